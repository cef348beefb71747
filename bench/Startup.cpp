// A process that starts, shows its window, and ends as soon as the window has
// first been painted: the real program's window (startup-varnelle) or one
// empty window of the same size (startup-bare), for bench/startup.sh to time
// and weigh side by side.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#ifdef VARNELLE_STARTUP_REAL
#include "Application.h"
#include "Main.h"
#endif

#include <memory>

namespace {

// Ends the event loop once the watched widget has painted.
class TFirstPaint : public QObject
{
public:
    bool eventFilter(QObject *AObject, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(AObject, AEvent);
    }
};

} // namespace

int main(int argc, char *argv[])
{
#ifdef VARNELLE_STARTUP_REAL
    TApplication VApplication(argc, argv);
    auto VWindow = std::make_unique<TMainForm>();
    MainForm = VWindow.get();
#else
    QApplication VApplication(argc, argv);
    auto VWindow = std::make_unique<QWidget>();
    VWindow->resize(600, 300);
#endif
    TFirstPaint VWatch;
    VWindow->installEventFilter(&VWatch);
    VWindow->show();
    return VApplication.exec();
}
