// The application object: runs the event loop and reports errors that escape
// an event handler.

#ifndef APPLICATION_H
#define APPLICATION_H

#include <QApplication>
#include <QString>

#include <exception>

class TApplication : public QApplication
{
public:
    TApplication(int &AArgc, char **AArgv);

    // Runs one event handler. An error escaping it is reported to the user
    // here, because an exception unwinding into Qt's event loop ends the
    // program; the handler's work up to the error stays done.
    template <typename THandler>
    static void Run(THandler &&AHandler);
    // Shows AMessage in a dialog over the active window; the dialog does not
    // stop the event loop, so the program goes on while it is open.
    static void ShowException(const QString &AMessage);
};

template <typename THandler>
void TApplication::Run(THandler &&AHandler)
{
    try {
        AHandler();
    } catch (const std::exception &E) {
        ShowException(QString::fromUtf8(E.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown error"));
    }
}

#endif
