// The long soak of the real window: VARNELLE_SOAK_ACTIONS random actions
// (default 5000; 100000 for the full soak, see the README), then the whole
// log against the prediction, and memory that grew only with the log.

#include "Main.h"
#include "ResidentMemory.h"
#include "SessionDriver.h"

#include <QPlainTextEdit>
#include <QtTest>

class TWindowSoak : public QObject
{
    Q_OBJECT

private slots:
    void logMatchesThePredictionAfterALongSession();
};

void TWindowSoak::logMatchesThePredictionAfterALongSession()
{
    const int VActions = qEnvironmentVariableIsSet("VARNELLE_SOAK_ACTIONS")
        ? qEnvironmentVariableIntValue("VARNELLE_SOAK_ACTIONS")
        : 5000;
    const quint64 VSeed = qEnvironmentVariableIsSet("VARNELLE_SOAK_SEED")
        ? qEnvironmentVariable("VARNELLE_SOAK_SEED").toULongLong()
        : quint64(QDateTime::currentMSecsSinceEpoch());
    qInfo("%d actions, seed %llu", VActions, VSeed);
    TMainForm VForm;
    VForm.show();
    QApplication::setActiveWindow(&VForm);
    QVERIFY(QTest::qWaitForWindowActive(&VForm));
    const qint64 VStartMemory = ResidentBytes();
    QElapsedTimer VTimer;
    VTimer.start();

    TSessionDriver VSession(&VForm, VSeed);
    VSession.Run(VActions);
    if (QTest::currentTestFailed())
        qWarning("seed %llu", VSeed);
    QVERIFY(!QTest::currentTestFailed());

    const QString VLog = VForm.findChild<QPlainTextEdit *>("HistoryMemo")->toPlainText();
    QCOMPARE(VLog.split('\n'), VSession.Expected());
    const qint64 VGrowth = ResidentBytes() - VStartMemory;
    qInfo("%lld ms; log of %lld characters in %lld lines; memory grew by %lld bytes (%.1f per character)",
          VTimer.elapsed(), qint64(VLog.size()), qint64(VSession.Expected().size()), VGrowth,
          double(VGrowth) / VLog.size());
    // The log's document costs up to 4 bytes a character and 1 KiB a line;
    // anything beyond that and a fixed allowance would be a leak. Under
    // AddressSanitizer freed memory is held back on purpose, so there
    // LeakSanitizer judges instead.
#ifndef __SANITIZE_ADDRESS__
    if (VStartMemory < 0)
        QSKIP("this system does not tell a process its resident memory");
    const qint64 VLines = VSession.Expected().size();
    QVERIFY(VGrowth <= 4 * qint64(VLog.size()) + 1024 * VLines + 64 * 1024 * 1024);
#endif
}

QTEST_MAIN(TWindowSoak)
#include "WindowSoak.moc"
