// A write to the log that fails half way (here a signal of the document
// throws once its text is in, as an allocation after it would) leaves the
// log to the user: an edit afterwards can be undone, and is counted with
// its transcript when the bound drops old transcripts.
//
// Qt is built without exceptions, so the one thrown here leaves some of
// Qt's own objects behind as it passes; this program runs without leak
// detection for that reason alone.

#include "Main.h"
#include "MainFormProbe.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>

#include <new>
#include <utility>

class TLogFailureTest : public QObject
{
    Q_OBJECT

private slots:
    void logStaysTheUsersAfterAFailedWrite();
};

namespace {

QMessageBox *OpenReport()
{
    for (QWidget *VWidget : QApplication::topLevelWidgets())
        if (VWidget->objectName() == "ExceptionReport" && VWidget->isVisible())
            return qobject_cast<QMessageBox *>(VWidget);
    return nullptr;
}

} // namespace

void TLogFailureTest::logStaysTheUsersAfterAFailedWrite()
{
    TMainForm VForm;
    VForm.show();
    QApplication::setActiveWindow(&VForm);
    QVERIFY(QTest::qWaitForWindowActive(&VForm));
    auto *VHistory = VForm.findChild<QPlainTextEdit *>("HistoryMemo");
    auto *VPut = VForm.findChild<QPushButton *>("PutButton");
    const auto Log = [VHistory] { return VHistory->toPlainText().split('\n'); };
    const QStringList VStart = Log();

    bool VFail = true;
    connect(VHistory->document(), &QTextDocument::contentsChanged, &VForm, [&VFail] {
        if (std::exchange(VFail, false))
            throw std::bad_alloc();
    });
    QTest::mouseClick(VPut, Qt::LeftButton);
    QMessageBox *VReport = OpenReport();
    QVERIFY(VReport);
    VReport->accept();
    QTRY_VERIFY(!OpenReport());
    QCOMPARE(Log(), VStart + QStringList{"Put 0"});

    VHistory->setFocus();
    VHistory->moveCursor(QTextCursor::End);
    QTest::keyClicks(VHistory, "x");
    QCOMPARE(Log().last(), QString("Put 0x"));
    QTest::keyClick(VHistory, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Log().last(), QString("Put 0"));

    // The failed command's line opens the next command's transcript; the
    // user's "y" goes with it, and the bound drops it whole.
    QTest::keyClicks(VHistory, "y");
    TMainFormProbe::SetMaxHistoryLength(VForm, 1);
    QTest::mouseClick(VPut, Qt::LeftButton);
    QTest::mouseClick(VPut, Qt::LeftButton);
    QCOMPARE(Log(), (QStringList{"History:", "Put 1", "Intern: [  0  1 __ __ __ __ __ __]", "Extern: [  0  1]"}));
}

QTEST_MAIN(TLogFailureTest)
#include "LogFailureTest.moc"
