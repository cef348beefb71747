#include "Application.h"

#include <QMessageBox>

TApplication::TApplication(int &AArgc, char **AArgv)
    : QApplication(AArgc, AArgv)
{
}

void TApplication::ShowException(const QString &AMessage)
{
    auto *VReport = new QMessageBox(QMessageBox::Critical, QStringLiteral("Error"), AMessage,
                                    QMessageBox::Ok, QApplication::activeWindow());
    VReport->setObjectName(QStringLiteral("ExceptionReport"));
    VReport->setAttribute(Qt::WA_DeleteOnClose);
    VReport->open();
}
