#include "Application.h"

#include <QIcon>
#include <QMessageBox>

TApplication::TApplication(int &AArgc, char **AArgv)
    : QApplication(AArgc, AArgv)
{
    // The installed icon theme's icon where there is one, else our own;
    // the desktop file name lets a Wayland desktop match window and menu entry.
    setWindowIcon(QIcon::fromTheme(QStringLiteral("org.varnelle.UnboundedQueue"), QIcon(QStringLiteral(":/icon.png"))));
    setDesktopFileName(QStringLiteral("org.varnelle.UnboundedQueue"));
}

void TApplication::ShowException(const QString &AMessage)
{
    auto *VReport = new QMessageBox(QMessageBox::Critical, QStringLiteral("Error"), AMessage, QMessageBox::Ok,
                                    QApplication::activeWindow());
    VReport->setObjectName(QStringLiteral("ExceptionReport"));
    VReport->setAttribute(Qt::WA_DeleteOnClose);
    VReport->open();
}
