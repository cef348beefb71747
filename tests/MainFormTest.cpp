// The window driven as a person drives it: mouse clicks on the buttons, keys
// into the value field, and the history log read back.

#include "Application.h"
#include "FailingAllocator.h"
#include "Main.h"
#include "MainFormProbe.h"
#include "SessionDriver.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <QTextBlock>
#include <QTextDocument>

#include <functional>
#include <iterator>
#include <set>

namespace {

// Drives a live TMainForm with synthetic mouse clicks and key presses and compares what the window
// then shows, above all the lines of its history log, with expected text. Before each test
// function and each row of its table, init builds and shows a new form and looks up its controls,
// and cleanup deletes it, so no queue or log carries over. Command tests describe a session as a
// list of TAction, which Perform turns into events, and build the expected lines with Transcript.
// The trim tests instead edit the log's document through text cursors, then let the next Put cut
// the log to a bound set through TMainFormProbe.
const QStringList coStartLog = {"History:", "Intern: [ __ __ __ __ __ __ __ __]", "Extern: []"};

// One thing a person does: type a text into the value field (replacing what
// is there), or click a button by its caption.
struct TAction
{
    // Selects how Perform reads FText: as the text to type for Type, as a button's caption for
    // Click. The enumerators are scoped to the struct, so the functions Type and Click below can
    // share their names.
    enum { Type, Click } FKind;
    QString FText;
};

TAction Type(const QString &AText)
{
    return {TAction::Type, AText};
}

TAction Click(const QString &ACaption)
{
    return {TAction::Click, ACaption};
}

// Repeats one click ACount times, so Clicks("Put", 5) from a new form puts 0 to 4, the field
// stepping on by itself. Lists from here can be joined with + to literal action lists.
QList<TAction> Clicks(const QString &ACaption, int ACount)
{
    return QList<TAction>(ACount, Click(ACaption));
}

// Builds the log lines of one command: the command, then the inner and outer view with their
// prefixes. An empty ACommand gives the two views alone. AInternal has three characters a slot, "
// __" for a free one, and AExternal lists the elements from the oldest on.
QStringList Transcript(const QString &ACommand, const QString &AInternal, const QString &AExternal)
{
    QStringList VLines;
    if (!ACommand.isEmpty())
        VLines << ACommand;
    // The + binds tighter than <<, so this appends exactly two strings, each with its prefix
    // already joined on.
    return VLines << "Intern: " + AInternal << "Extern: " + AExternal;
}

} // namespace

// Lets a test table hold action lists in a column and QFETCH read them back. The macro has to
// stand at global scope, hence outside the unnamed namespaces, and ahead of the first use of the
// type in addColumn.
Q_DECLARE_METATYPE(QList<TAction>)

class TMainFormTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithAnEmptyQueueAndItsViews();
    void layoutFollowsTheForm_data();
    void layoutFollowsTheForm();
    void panelKeepsItsWidthOnResize();
    void countLabelReadsWholeBesideItsField_data();
    void countLabelReadsWholeBesideItsField();
    void windowKeepsItsControlsAtItsMinimumSize();
    void logShowsItsEndAfterAResize();
    void tabVisitsTheControlsInOrder();
    void logUsesAFixedPitchFontInBlackOnLight();
    void logStaysReadableUnderADarkTheme();
    void logFollowsItsEnd();
    void typingIsLimitedButProgramTextIsNot_data();
    void typingIsLimitedButProgramTextIsNot();
    void returnAndEscapePressNothingSpacePresses();
    void putFollowsTheValidityOfTheField_data();
    void putFollowsTheValidityOfTheField();
    void commandsWriteTheirTranscripts_data();
    void commandsWriteTheirTranscripts();
    void putAdvancesTheFieldPastTheLargestValueWithoutWrapping();
    void randomOnlyFillsTheField();
    void pictureFollowsEveryCommand();
    void disabledButtonsChangeNothing();
    void removeOnAnEmptyQueueIsGuardedByTheHandler();
    void putOfATextThatIsNoNumberLogsItThenReportsTheError();
    void randomSessionMatchesAnIndependentModel();
    void errorEscapingAHandlerIsReportedAndTheWindowGoesOn();
    void reportNamesAnUnknownError();
    void logDropsItsOldestTranscriptsAtItsBound();
    void trimDropsWholeTranscriptsWhateverTheUserEdited_data();
    void trimDropsWholeTranscriptsWhateverTheUserEdited();
    void undoTakesBackTheUsersEditsButNoTranscript();
    void undoHistoryStaysWithinTheLogsBound();
    void everyFocusableControlIsNamedAndDescribed();
    void buttonsAndFieldsExplainThemselves();

private:
    template <typename T>
    T *Control(const char *AName) const;
    QPushButton *ButtonCaptioned(const QString &ACaption) const;
    QStringList Log() const;
    void TypeIntoField(const QString &AText);
    void Perform(const TAction &AAction);
    QMessageBox *OpenReport() const;

    // The form is the one object owned here. The pointers below it refer to its child widgets, are
    // valid from init to cleanup, and must not be deleted on their own.
    TMainForm *FForm = nullptr;
    QPushButton *FClear = nullptr;
    QPushButton *FRemove = nullptr;
    QPushButton *FPut = nullptr;
    QPushButton *FRandom = nullptr;
    QLineEdit *FPutEdit = nullptr;
    QLineEdit *FCountEdit = nullptr;
    QPlainTextEdit *FHistory = nullptr;
};

// Qt Test calls this by its name ahead of every test function and every data row. The window has
// to be active before a test starts, because the focus checks and key presses rely on it; if it
// does not become active, the QVERIFY fails and the test body is not run.
void TMainFormTest::init()
{
    FForm = new TMainForm;
    FClear = Control<QPushButton>("ClearButton");
    FRemove = Control<QPushButton>("RemoveButton");
    FPut = Control<QPushButton>("PutButton");
    FRandom = Control<QPushButton>("RandomButton");
    FPutEdit = Control<QLineEdit>("PutEdit");
    FCountEdit = Control<QLineEdit>("CountEdit");
    FHistory = Control<QPlainTextEdit>("HistoryMemo");
    FForm->show();
    QApplication::setActiveWindow(FForm);
    QVERIFY(QTest::qWaitForWindowActive(FForm));
}

// Runs after a failed test too, so a check that returns early leaks no form. Deleting the form
// also deletes its controls; the other pointers are set anew by the next init.
void TMainFormTest::cleanup()
{
    delete FForm;
    FForm = nullptr;
}

// Looks a control up by object name and type, at any depth below the form. A wrong name or type
// ends the whole program through qFatal, so callers use the result without testing it for null.
template <typename T>
T *TMainFormTest::Control(const char *AName) const
{
    T *VControl = FForm->findChild<T *>(AName);
    if (!VControl)
        qFatal("no control named %s", AName);
    return VControl;
}

QPushButton *TMainFormTest::ButtonCaptioned(const QString &ACaption) const
{
    for (QPushButton *VButton : {FClear, FRemove, FPut, FRandom})
        if (VButton->text() == ACaption)
            return VButton;
    // qFatal does not return, which is why no value follows the loop.
    qFatal("no button captioned %s", qPrintable(ACaption));
}

QStringList TMainFormTest::Log() const
{
    return FHistory->toPlainText().split('\n');
}

// Replaces the field's text by keys alone, so the field's own limit on typing applies: no more
// than two characters of AText arrive. Longer texts have to be set with setText. Selecting and
// deleting first makes it work whatever the field held, and an empty AText leaves the field empty.
void TMainFormTest::TypeIntoField(const QString &AText)
{
    FPutEdit->setFocus();
    QTest::keyClick(FPutEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(FPutEdit, Qt::Key_Backspace);
    QTest::keyClicks(FPutEdit, AText);
}

// A click on a disabled button is delivered but has no effect, so an action list can run through
// without an error even when one of its commands did nothing. The checks after it have to catch
// that.
void TMainFormTest::Perform(const TAction &AAction)
{
    if (AAction.FKind == TAction::Type)
        TypeIntoField(AAction.FText);
    else
        QTest::mouseClick(ButtonCaptioned(AAction.FText), Qt::LeftButton);
}

// Finds the visible error report among the top-level windows, or returns null. Tests call it
// straight after a click, which works because the click returns while the report is still open. A
// report that was closed but not yet destroyed is passed over by the isVisible test.
QMessageBox *TMainFormTest::OpenReport() const
{
    for (QWidget *VWidget : QApplication::topLevelWidgets())
        if (VWidget->objectName() == "ExceptionReport" && VWidget->isVisible())
            return qobject_cast<QMessageBox *>(VWidget);
    return nullptr;
}

void TMainFormTest::startsWithAnEmptyQueueAndItsViews()
{
    QCOMPARE(FForm->windowTitle(), QString("Varnelle: Unbounded Queue"));
    QCOMPARE(Log(), coStartLog);
    QCOMPARE(FCountEdit->text(), QString("0"));
    QVERIFY(FCountEdit->isReadOnly());
    QCOMPARE(FRemove->text(), QString("RemFirst"));
    QVERIFY(!FRemove->isEnabled());
    QCOMPARE(FPut->text(), QString("Put"));
    QVERIFY(FPut->isEnabled());
    QCOMPARE(FClear->text(), QString("Clear"));
    QVERIFY(FClear->isEnabled());
    QCOMPARE(FRandom->text(), QString("Random"));
    QVERIFY(FRandom->isEnabled());
    QCOMPARE(FPutEdit->text(), QString("0"));
    QCOMPARE(Control<QLabel>("Label1")->text(), QString("Count"));
    QCOMPARE(QApplication::focusWidget(), FClear);
    QVERIFY(MainForm == nullptr); // only the program entry sets the global
}

void TMainFormTest::layoutFollowsTheForm_data()
{
    // Rows of a table, one a line.
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    // Geometry is relative to the parent named in the row. The panel starts at x 430 and is 170
    // wide, which fills the 600 of the form, so ClearButton's x of 10 lies at 440 in the form.
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("Panel1") << "Panel1" << "MainForm" << QRect(430, 0, 170, 300);
    QTest::newRow("HistoryMemo") << "HistoryMemo" << "MainForm" << QRect(0, 0, 430, 300);
    QTest::newRow("ClearButton") << "ClearButton" << "Panel1" << QRect(10, 32, 75, 25);
    QTest::newRow("RemoveButton") << "RemoveButton" << "Panel1" << QRect(10, 64, 75, 25);
    QTest::newRow("PutButton") << "PutButton" << "Panel1" << QRect(10, 96, 75, 25);
    QTest::newRow("RandomButton") << "RandomButton" << "Panel1" << QRect(90, 128, 75, 25);
    QTest::newRow("PutEdit") << "PutEdit" << "Panel1" << QRect(90, 96, 75, 23);
    QTest::newRow("CountEdit") << "CountEdit" << "Panel1" << QRect(90, 8, 75, 23);
    // clang-format on
}

void TMainFormTest::layoutFollowsTheForm()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QCOMPARE(FForm->pos(), QPoint(142, 135)); // where the frame goes
    QCOMPARE(FForm->size(), QSize(600, 300)); // the client area
    QWidget *VControl = Control<QWidget>(qPrintable(name));
    QCOMPARE(VControl->parentWidget()->objectName(), parent);
    QCOMPARE(VControl->geometry(), geometry);
}

void TMainFormTest::panelKeepsItsWidthOnResize()
{
    QLabel *VLabel = Control<QLabel>("Label1");
    // Taken before the resize, so the later comparison shows that the label did not move within
    // the panel.
    const QRect VLabelPlace = VLabel->geometry();
    FForm->resize(800, 450);
    // The log gets what the fixed panel leaves: 800 - 170 = 630. The check retries, since the new
    // layout may need the event loop to run; the comparisons after it can then be made at once.
    QTRY_COMPARE(Control<QWidget>("Panel1")->geometry(), QRect(630, 0, 170, 450));
    QCOMPARE(FHistory->geometry(), QRect(0, 0, 630, 450));
    QCOMPARE(FPut->geometry(), QRect(10, 96, 75, 25));
    QCOMPARE(VLabel->geometry(), VLabelPlace);
}

void TMainFormTest::countLabelReadsWholeBesideItsField_data()
{
    // Rows of a table, one a line.
    // clang-format off
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("the desktop's font") << 0;
    QTest::newRow("a large font") << 24;
    // clang-format on
}

// "Count" ends where the form's box ends, 5 pixels before its field, grows to
// the left as far as the word needs, and stands level with the field's text.
void TMainFormTest::countLabelReadsWholeBesideItsField()
{
    QFETCH(int, pixelSize);
    const QFont VOld = QApplication::font();
    QFont VFont = VOld;
    if (pixelSize > 0)
        VFont.setPixelSize(pixelSize);
    // The font is changed only while the second form is built. It is put back ahead of the checks
    // because a failing check returns from the function at once and would leave the large font to
    // the tests that follow.
    QApplication::setFont(VFont);
    TMainForm VForm;
    QApplication::setFont(VOld);
    const QLabel *VLabel = VForm.findChild<QLabel *>("Label1");
    const QLineEdit *VField = VForm.findChild<QLineEdit *>("CountEdit");
    // QRect::right() is x + width - 1, hence the + 1. The field starts at 90, and 90 - 5 = 85.
    QCOMPARE(VLabel->geometry().right() + 1, 85);
    // With the right edge fixed at 85, an x of at most 55 means a width of at least 30; wider text
    // moves x further left.
    QVERIFY(VLabel->x() <= 55);
    QVERIFY(VLabel->width() >= VLabel->fontMetrics().horizontalAdvance(VLabel->text()));
    QCOMPARE(VLabel->geometry().center().y(), VField->geometry().center().y());
    QVERIFY(VLabel->alignment() & Qt::AlignVCenter);
    QVERIFY(VLabel->alignment() & Qt::AlignRight);
    QCOMPARE(VLabel->buddy(), VField);
    if (pixelSize > 0)
        QVERIFY(VLabel->width() > 30); // the case that cut the word before
}

// Shrunk as far as it goes, the window still shows every control of the
// panel whole and a few columns of the log.
void TMainFormTest::windowKeepsItsControlsAtItsMinimumSize()
{
    // A size below the minimum is raised to it, so asking for one pixel gives the smallest window
    // the form allows, without naming that size here.
    FForm->resize(1, 1);
    QTRY_COMPARE(FForm->size(), FForm->minimumSize());
    QWidget *VPanel = Control<QWidget>("Panel1");
    QTRY_COMPARE(VPanel->width(), 170);
    // Direct children only: their geometry is in the panel's own coordinates and can be held
    // against its rect, while that of a deeper widget would be relative to some other parent.
    for (QWidget *VControl : VPanel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QVERIFY2(VPanel->rect().contains(VControl->geometry()), qPrintable(VControl->objectName()));
    QVERIFY(FHistory->viewport()->width() >= 10 * QFontMetrics(FHistory->font()).horizontalAdvance('0'));
    const QWidget *VPicture = Control<QWidget>("QueuePicture");
    QVERIFY(VPicture->height() >= VPicture->minimumSizeHint().height());
}

void TMainFormTest::logShowsItsEndAfterAResize()
{
    for (int i = 0; i < 60; ++i)
        QTest::mouseClick(FPut, Qt::LeftButton);
    QScrollBar *VBar = FHistory->verticalScrollBar();
    // The sizes go up, down and up again, so both a growing and a shrinking view must end at the
    // last line. Requiring maximum() > 0 keeps the test from passing merely because everything
    // fits and both values are 0.
    for (const QSize &VSize : {QSize(900, 500), QSize(400, 260), QSize(700, 300)}) {
        FForm->resize(VSize);
        QTRY_VERIFY(VBar->maximum() > 0 && VBar->value() == VBar->maximum());
        // The last line is in sight.
        QTextCursor VEnd(FHistory->document());
        VEnd.movePosition(QTextCursor::End);
        // cursorRect gives viewport coordinates, so it can be compared with the viewport's rect.
        // This checks the line itself, which the scroll bar's value alone does not prove to be
        // visible.
        QVERIFY(FHistory->viewport()->rect().contains(FHistory->cursorRect(VEnd)));
    }
    // Scrolled away by the user, the log stays where it was put.
    QTest::qWait(50);
    // The wait above lets any work still pending from the last resize finish, so that it cannot
    // move the bar after this line has set it.
    VBar->setValue(0);
    FForm->resize(600, 300);
    // A plain wait, not a retrying check: the value is 0 already, so a retry would succeed at once
    // and miss a jump to the end that comes a little later.
    QTest::qWait(50);
    QCOMPARE(VBar->value(), 0);
}

void TMainFormTest::tabVisitsTheControlsInOrder()
{
    QTest::mouseClick(FPut, Qt::LeftButton); // RemFirst is enabled, and so takes part
    const QString VLogText = FHistory->toPlainText();
    FClear->setFocus();
    // The ring from Clear back to Clear. The read-only count field takes part too. Each Tab goes
    // to whatever has the focus, so the step from the log to Clear works only if the log passes
    // Tab on instead of inserting it.
    const QList<QWidget *> VExpected = {FRemove, FPut, FRandom, FPutEdit, FCountEdit, FHistory, FClear};
    for (QWidget *VNext : VExpected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), VNext);
    }
    QCOMPARE(FHistory->toPlainText(), VLogText); // Tab moved on, it wrote nothing
}

void TMainFormTest::logUsesAFixedPitchFontInBlackOnLight()
{
    // The widths as drawn, not the font's claim to be fixed-pitch.
    const QFontMetricsF VMetrics(FHistory->font());
    // Each of these characters, from the narrow i to the wide W and the blank, must be as wide as
    // the underscore, or the slots of the Intern line would not stand in columns.
    for (const QChar VChar : QStringLiteral("iWm1 [."))
        QCOMPARE(VMetrics.horizontalAdvance(VChar), VMetrics.horizontalAdvance('_'));
    QCOMPARE(QFontInfo(FHistory->font()).pixelSize(), 13);
    QCOMPARE(FHistory->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(FHistory->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(FHistory->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // Lines break at spaces only: breaking a long word anywhere costs time in
    // the square of its length, and a line of wide numbers is one long word.
    QCOMPARE(FHistory->wordWrapMode(), QTextOption::WordWrap);
    QCOMPARE(FHistory->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(FHistory->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QVERIFY(!FHistory->isReadOnly());
}

void TMainFormTest::logStaysReadableUnderADarkTheme()
{
    const QPalette VOld = QApplication::palette();
    QPalette VDark(QColor(40, 40, 40), QColor(30, 30, 30));
    VDark.setColor(QPalette::Text, Qt::white);
    VDark.setColor(QPalette::Base, QColor(20, 20, 20));
    // As with the font test, the application's palette is dark only while the form is built and is
    // restored ahead of the checks, so a failure here cannot darken later tests.
    QApplication::setPalette(VDark);
    TMainForm VForm;
    QPlainTextEdit *VHistory = VForm.findChild<QPlainTextEdit *>("HistoryMemo");
    QApplication::setPalette(VOld);
    QCOMPARE(VHistory->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(VHistory->palette().color(QPalette::Base), QColor(Qt::white));
}

void TMainFormTest::logFollowsItsEnd()
{
    for (int i = 0; i < 40; ++i)
        QTest::mouseClick(FPut, Qt::LeftButton);
    QScrollBar *VBar = FHistory->verticalScrollBar();
    // Makes the next comparison mean something: without lines to scroll, value and maximum would
    // both be 0.
    QVERIFY(VBar->maximum() > 0);
    QCOMPARE(VBar->value(), VBar->maximum());
}

void TMainFormTest::typingIsLimitedButProgramTextIsNot_data()
{
    // Rows of a table, one a line.
    // clang-format off
    QTest::addColumn<QString>("programText");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");
    // Keys: text is typed; "^A" selects all, "<" is Backspace, "|" is End,
    // "^V" pastes the clipboard.
    QTest::newRow("typing stops at two") << "" << "123" << "" << "12";
    QTest::newRow("typing replaces a selection") << "0" << "^A57" << "" << "57";
    // The selection is replaced, so its one character does not count and two places are free:
    // "98765" is cut to "98".
    QTest::newRow("paste is cut to fit") << "0" << "^A^V" << "98765" << "98";
    QTest::newRow("paste into a full field") << "12" << "|^V" << "98765" << "12";
    // The limit counts UTF-16 units. The pasted text has three, one for the letter and two for the
    // emoji; cutting after two would leave half a surrogate pair, so only "a" goes in.
    QTest::newRow("paste keeps characters whole") << "" << "^V" << "a\U0001F600" << "a";
    // The two units of the pair fill the field exactly, so the emoji is accepted whole.
    QTest::newRow("paste of a pair that fits") << "" << "^V" << "\U0001F600" << "\U0001F600";
    QTest::newRow("program text is kept whole") << "2147483648" << "" << "" << "2147483648";
    // A text set by the program may exceed the limit and still be shortened bit by bit: two
    // Backspaces take 2147483648 to 21474836, which is not cut down to two characters.
    QTest::newRow("deleting from a long text") << "2147483648" << "|<<" << "" << "21474836";
    // With three characters there is no room left, so the 7 is refused and the existing text is
    // not touched.
    QTest::newRow("no growth past a long text") << "100" << "|7" << "" << "100";
    QTest::newRow("long text replaced by typing") << "100" << "^A5" << "" << "5";
    // clang-format on
}

void TMainFormTest::typingIsLimitedButProgramTextIsNot()
{
    QFETCH(QString, programText);
    QFETCH(QString, keys);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);
    QApplication::clipboard()->setText(clipboard);
    FPutEdit->setText(programText);
    FPutEdit->setFocus();
    // setText leaves the cursor at the end. Starting from 0 makes a row's "|" necessary wherever
    // it works at the end of the text.
    FPutEdit->setCursorPosition(0);
    for (int i = 0; i < keys.size(); ++i) {
        // The two-character codes are tried first, and the ++i after the comma skips their second
        // character; without it the "A" of "^A" would be typed as a letter.
        if (keys.mid(i, 2) == "^A")
            QTest::keyClick(FPutEdit, Qt::Key_A, Qt::ControlModifier), ++i;
        else if (keys.mid(i, 2) == "^V")
            QTest::keyClick(FPutEdit, Qt::Key_V, Qt::ControlModifier), ++i;
        else if (keys[i] == '<')
            QTest::keyClick(FPutEdit, Qt::Key_Backspace);
        else if (keys[i] == '|')
            QTest::keyClick(FPutEdit, Qt::Key_End);
        else
            QTest::keyClicks(FPutEdit, keys.mid(i, 1));
    }
    QCOMPARE(FPutEdit->text(), expected);
}

void TMainFormTest::returnAndEscapePressNothingSpacePresses()
{
    const QStringList VBefore = Log();
    for (QWidget *VFocus : QList<QWidget *>{FPut, FClear, FPutEdit}) {
        VFocus->setFocus();
        // Return and Enter on a focused button would be the easiest way to run a command by
        // accident, so both buttons and the field are tried, and the log must not gain a line.
        for (Qt::Key VKey : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(VFocus, VKey);
    }
    QCOMPARE(Log(), VBefore);
    FPut->setFocus();
    QTest::keyClick(FPut, Qt::Key_Space);
    QCOMPARE(Log(), VBefore + Transcript("Put 0", "[  0 __ __ __ __ __ __ __]", "[  0]"));
}

void TMainFormTest::putFollowsTheValidityOfTheField_data()
{
    // Rows of a table, one a line.
    // clang-format off
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    // The first five rows are no number at all or only the start of one. The two with a blank show
    // that its place matters: " 5" is accepted, while "5 " is not.
    QTest::newRow("empty") << "" << false;
    QTest::newRow("minus alone") << "-" << false;
    QTest::newRow("plus alone") << "+" << false;
    QTest::newRow("prefix alone") << "$" << false;
    QTest::newRow("letters") << "ab" << false;
    QTest::newRow("trailing blank") << "5 " << false;
    QTest::newRow("digit") << "7" << true;
    QTest::newRow("negative") << "-9" << true;
    QTest::newRow("hexadecimal") << "$F" << true;
    QTest::newRow("leading blank") << " 5" << true;
    // clang-format on
}

void TMainFormTest::putFollowsTheValidityOfTheField()
{
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    TypeIntoField(typed);
    QCOMPARE(FPutEdit->text(), typed);
    QCOMPARE(FPut->isEnabled(), enabled);
    // Shows that the button also comes back after an invalid text, and does not merely stay as the
    // row left it.
    TypeIntoField("7");
    QVERIFY(FPut->isEnabled());
}

void TMainFormTest::commandsWriteTheirTranscripts_data()
{
    // Rows of a table, one a line.
    // clang-format off
    QTest::addColumn<QList<TAction>>("actions");
    QTest::addColumn<QStringList>("appended");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("count");

    const QString VEightFree = " __ __ __ __ __ __ __ __";
    // The field column is the text after the last action. A successful Put moves the field to its
    // value plus one, so a typed 5 leaves 6.
    QTest::newRow("put a typed value")
        << QList<TAction>{Type("5"), Click("Put")}
        << Transcript("Put 5", "[  5 __ __ __ __ __ __ __]", "[  5]") << "6" << "1";
    QTest::newRow("put then remove")
        << QList<TAction>{Type("5"), Click("Put"), Click("RemFirst")}
        << Transcript("Put 5", "[  5 __ __ __ __ __ __ __]", "[  5]")
               + Transcript("Pop", "[ __ __ __ __ __ __ __ __]", "[]")
        << "6" << "0";
    // The log repeats the text as typed, the views show its value: $F is stored as 15, and the
    // field goes on in decimal with 16.
    QTest::newRow("hexadecimal as typed")
        << QList<TAction>{Type("$F"), Click("Put")}
        << Transcript("Put $F", "[ 15 __ __ __ __ __ __ __]", "[ 15]") << "16" << "1";
    // The two blanks in "Put  5" are the one after the command and the one typed. "08" is read as
    // 8, so the field goes on with 9.
    QTest::newRow("text logged as typed")
        << QList<TAction>{Type(" 5"), Click("Put"), Type("08"), Click("Put")}
        << Transcript("Put  5", "[  5 __ __ __ __ __ __ __]", "[  5]")
               + Transcript("Put 08", "[  5  8 __ __ __ __ __ __]", "[  5  8]")
        << "9" << "2";
    // The field reaches 100 although typing stops at two characters, since the program sets it.
    // Numbers are padded to three places with no separator, so 99 and 100 stand together as "
    // 99100".
    QTest::newRow("past 99 the field holds three digits")
        << QList<TAction>{Type("99"), Click("Put"), Click("Put")}
        << Transcript("Put 99", "[ 99 __ __ __ __ __ __ __]", "[ 99]")
               + Transcript("Put 100", "[ 99100 __ __ __ __ __ __]", "[ 99100]")
        << "101" << "2";
    QTest::newRow("clear on an empty queue")
        << QList<TAction>{Click("Clear")} << Transcript("Clear", "[ __ __ __ __ __ __ __ __]", "[]") << "0"
        << "0";

    QStringList VEightPuts;
    QString VElements;
    // Builds the eight transcripts. After Put i there are i + 1 elements and 7 - i free slots of
    // three characters each, so i = 2 gives three numbers and left(15), five times " __".
    for (int i = 0; i < 8; ++i) {
        VElements += QString("%1").arg(i, 3);
        VEightPuts += Transcript(QString("Put %1").arg(i), "[" + VElements + VEightFree.left(3 * (7 - i)) + "]",
                                 "[" + VElements + "]");
    }
    // The last Put is the exception: its eighth element fills the storage, which doubles to 16
    // slots. The next to last entry is that transcript's Intern line, replaced here by eight
    // elements followed by eight free slots.
    VEightPuts[VEightPuts.size() - 2] = "Intern: [" + VElements + VEightFree + "]";
    QTest::newRow("the eighth put doubles the storage") << Clicks("Put", 8) << VEightPuts << "8" << "8";

    // Puts 0 to 4 fill slots 0 to 4, and three removals move the head to slot 3. Then 5, 6 and 7
    // take slots 5 to 7, and 8 and 9 go on at slots 0 and 1, leaving slot 2 free. The Extern line
    // still reads from 3 to 9.
    QTest::newRow("wrap around")
        << Clicks("Put", 5) + Clicks("RemFirst", 3) + Clicks("Put", 5)
        << Transcript("Put 9", "[  8  9 __  3  4  5  6  7]", "[  3  4  5  6  7  8  9]") << "10" << "7";
    // Eight elements stand in 16 slots. One removal leaves seven, less than half, so the storage
    // goes back to 8 slots and the elements are moved to start at slot 0.
    QTest::newRow("removal below half halves the storage")
        << Clicks("Put", 8) + QList<TAction>{Click("RemFirst")}
        << Transcript("Pop", "[  1  2  3  4  5  6  7 __]", "[  1  2  3  4  5  6  7]") << "8" << "7";
    // The first removal leaves 1 to 7 in 8 slots with the head at slot 0. Seven more move the head
    // to slot 7 without further shrinking, so the next Put lands in the last slot.
    QTest::newRow("clear shrinks step by step and keeps the head")
        << Clicks("Put", 8) + QList<TAction>{Click("Clear"), Click("Put")}
        << Transcript("Clear", "[ __ __ __ __ __ __ __ __]", "[]")
               + Transcript("Put 8", "[ __ __ __ __ __ __ __  8]", "[  8]")
        << "9" << "1";
    // clang-format on
}

void TMainFormTest::commandsWriteTheirTranscripts()
{
    QFETCH(QList<TAction>, actions);
    QFETCH(QStringList, appended);
    QFETCH(QString, field);
    QFETCH(QString, count);
    for (const TAction &VAction : actions)
        Perform(VAction);
    const QStringList VLog = Log();
    QVERIFY(VLog.size() >= coStartLog.size() + appended.size());
    // Compares only the end of the log, so a row can list just the transcripts it is about: the
    // wrap-around row runs 13 commands and states the last one. The size check above keeps the
    // start position from going negative.
    QCOMPARE(VLog.mid(VLog.size() - appended.size()), appended);
    QCOMPARE(FPutEdit->text(), field);
    QCOMPARE(FCountEdit->text(), count);
    QCOMPARE(FRemove->isEnabled(), count != "0");
    QVERIFY(FPut->isEnabled());
}

void TMainFormTest::putAdvancesTheFieldPastTheLargestValueWithoutWrapping()
{
    // Set by the program, since ten digits cannot be typed into the field.
    FPutEdit->setText("2147483647");
    QVERIFY(FPut->isEnabled());
    QTest::mouseClick(FPut, Qt::LeftButton);
    // The start-up log is three lines, so mid(3) is this command's transcript. A number wider than
    // three places is written in full, with no blank before it.
    QCOMPARE(Log().mid(3), Transcript("Put 2147483647", "[2147483647 __ __ __ __ __ __ __]", "[2147483647]"));
    // One more than the largest 32-bit value. It must appear as such, not as -2147483648, and as
    // it cannot be put, the button is disabled and the next click adds nothing to the six lines.
    QCOMPARE(FPutEdit->text(), QString("2147483648"));
    QVERIFY(!FPut->isEnabled());
    QTest::mouseClick(FPut, Qt::LeftButton);
    QCOMPARE(Log().size(), 6);
}

void TMainFormTest::randomOnlyFillsTheField()
{
    QTest::mouseClick(FPut, Qt::LeftButton);
    const QStringList VLog = Log();
    std::set<int> VSeen;
    for (int i = 0; i < 2000; ++i) {
        QTest::mouseClick(FRandom, Qt::LeftButton);
        bool VOk = false;
        const int VValue = FPutEdit->text().toInt(&VOk);
        QVERIFY(VOk && VValue >= 0 && VValue <= 99);
        // Comparing with the number written back rules out forms such as "07" or "+7", which would
        // convert just as well.
        QCOMPARE(FPutEdit->text(), QString::number(VValue));
        VSeen.insert(VValue);
        QVERIFY(FPut->isEnabled());
    }
    // Each draw misses a given value with chance 0.99, so the chance that some value is missing is
    // about 100 times 0.99 to the power of 2000. Fewer draws would soon make this check fail by
    // luck.
    QCOMPARE(VSeen.size(), std::size_t(100)); // missing one by chance: about 2e-7
    QCOMPARE(Log(), VLog);
    QCOMPARE(FCountEdit->text(), QString("1"));
}

// The picture is refreshed with the log, and says what the last command did
// to the storage until the next one.
void TMainFormTest::pictureFollowsEveryCommand()
{
    const QWidget *VPicture = Control<QWidget>("QueuePicture");
    auto Described = [&] { return VPicture->accessibleDescription(); };
    QCOMPARE(Described(), QString("8 slots, no elements, head and tail at slot 0"));
    for (int i = 0; i < 8; ++i)
        QTest::mouseClick(FPut, Qt::LeftButton);
    QCOMPARE(Described(),
             QString("16 slots, 8 elements from slot 0 to slot 7, head at slot 0, tail at slot 8; "
                     "grew from 8 to 16 slots"));
    // Random touches only the field, so the note about the last resize has to remain.
    QTest::mouseClick(FRandom, Qt::LeftButton);
    QVERIFY(Described().endsWith("grew from 8 to 16 slots"));
    QTest::mouseClick(FRemove, Qt::LeftButton);
    QCOMPARE(Described(),
             QString("8 slots, 7 elements from slot 0 to slot 6, head at slot 0, tail at slot 7; "
                     "shrank from 16 to 8 slots"));
    QTest::mouseClick(FRemove, Qt::LeftButton);
    // This removal resizes nothing, so the note is gone. The head simply moves on to slot 1.
    QCOMPARE(Described(), QString("8 slots, 6 elements from slot 1 to slot 6, head at slot 1, tail at slot 7"));
    // 6 + 40 = 46 elements: the storage doubles on reaching 8, 16 and 32 elements and ends at 64
    // slots.
    for (int i = 0; i < 40; ++i)
        QTest::mouseClick(FPut, Qt::LeftButton);
    QTest::mouseClick(FClear, Qt::LeftButton);
    // Clear halves the storage at 31, 15 and 7 elements, and the note joins these steps into one,
    // from 64 to 8. At the last step the seven remaining elements start at slot 0, so removing
    // them leaves head and tail at slot 7.
    QCOMPARE(Described(), QString("8 slots, no elements, head and tail at slot 7; shrank from 64 to 8 slots"));
    QVERIFY(VPicture->isVisible());
    QCOMPARE(VPicture->focusPolicy(), Qt::NoFocus);
}

void TMainFormTest::disabledButtonsChangeNothing()
{
    QTest::mouseClick(FRemove, Qt::LeftButton);
    TypeIntoField("-");
    QTest::mouseClick(FPut, Qt::LeftButton);
    QCOMPARE(Log(), coStartLog);
    QCOMPARE(FCountEdit->text(), QString("0"));
}

// RemFirst's own test for emptiness, apart from its disabled button.
void TMainFormTest::removeOnAnEmptyQueueIsGuardedByTheHandler()
{
    // Enables the button by force, so the click really reaches the handler. The handler has to
    // return before it logs anything or raises an error.
    FRemove->setEnabled(true);
    QTest::mouseClick(FRemove, Qt::LeftButton);
    QCOMPARE(Log(), coStartLog);
    QVERIFY(!OpenReport());
    QCOMPARE(FCountEdit->text(), QString("0"));
}

// A Put that reaches its handler with no number in the field (a stray event
// past the disabled button): the line is logged as the field holds it, then
// the conversion fails, the error is reported, and the queue is untouched.
void TMainFormTest::putOfATextThatIsNoNumberLogsItThenReportsTheError()
{
    TypeIntoField("ab");
    QVERIFY(!FPut->isEnabled());
    FPut->setEnabled(true);
    QTest::mouseClick(FPut, Qt::LeftButton);
    QCOMPARE(Log(), coStartLog + QStringList{"Put ab"});
    QMessageBox *VReport = OpenReport();
    QVERIFY(VReport);
    QCOMPARE(VReport->text(), QString("\"ab\" is an invalid integer"));
    VReport->accept();
    QCOMPARE(FCountEdit->text(), QString("0"));
    QCOMPARE(FPutEdit->text(), QString("ab"));
    TypeIntoField("4");
    QTest::mouseClick(FPut, Qt::LeftButton);
    // The 4 stands in slot 0 as the only element, which shows that the failed Put left neither an
    // element nor a moved tail.
    QCOMPARE(Log().mid(Log().size() - 2), QStringList({"Intern: [  4 __ __ __ __ __ __ __]", "Extern: [  4]"}));
}

// A few hundred random actions; the whole log must equal the one an
// independent model of the queue predicts.
void TMainFormTest::randomSessionMatchesAnIndependentModel()
{
    TSessionDriver VSession(FForm, 20261215);
    VSession.Run(400);
    QCOMPARE(Log(), VSession.Expected());
}

void TMainFormTest::errorEscapingAHandlerIsReportedAndTheWindowGoesOn()
{
    for (int i = 0; i < 7; ++i)
        QTest::mouseClick(FPut, Qt::LeftButton);
    const QStringList VBefore = Log();
    // Armed after the seven puts and just ahead of the eighth, the one that fills the storage. The
    // size is 16 * 4 = 64 bytes.
    FailNextArrayNew(16 * sizeof(std::int32_t)); // the growth from 8 to 16 slots
    QTest::mouseClick(FPut, Qt::LeftButton);
    // The armed failure was used up, so the click really asked for the larger array and the report
    // comes from there.
    QVERIFY(!ArrayNewFailurePending());
    QMessageBox *VReport = OpenReport();
    QVERIFY(VReport);
    QCOMPARE(VReport->text(), QString("std::bad_alloc"));
    QCOMPARE(Log(), VBefore + QStringList{"Put 7"}); // the handler's work up to the error
    QCOMPARE(FPutEdit->text(), QString("7"));
    VReport->accept();
    QTRY_VERIFY(!OpenReport());
    QTest::mouseClick(FPut, Qt::LeftButton);
    // The repeated Put succeeds and 7 appears once, so the failed attempt had not kept its
    // element.
    QCOMPARE(Log().last(), QString("Extern: [  0  1  2  3  4  5  6  7]"));
    QCOMPARE(FCountEdit->text(), QString("8"));
}

void TMainFormTest::reportNamesAnUnknownError()
{
    // Throws something that is no std::exception, so there is no message to show and the report
    // falls back on a fixed text.
    TApplication::Run([] { throw 42; });
    QMessageBox *VReport = OpenReport();
    QVERIFY(VReport);
    QCOMPARE(VReport->text(), QString("Unknown error"));
    VReport->accept();
}

void TMainFormTest::logDropsItsOldestTranscriptsAtItsBound()
{
    // Room for "History:" and about three short transcripts.
    TMainFormProbe::SetMaxHistoryLength(*FForm, 200);
    for (int i = 0; i < 6; ++i)
        QTest::mouseClick(FPut, Qt::LeftButton);
    const QStringList VLog = Log();
    // characterCount() includes the document's final paragraph separator, so it is one more than
    // the length of the text.
    QVERIFY(FHistory->document()->characterCount() <= 200);
    QCOMPARE(VLog.first(), QString("History:"));
    QCOMPARE(VLog.mid(VLog.size() - 3), Transcript("Put 5", "[  0  1  2  3  4  5 __ __]", "[  0  1  2  3  4  5]"));
    // Whole transcripts only: a command line, then its two views.
    QCOMPARE((VLog.size() - 1) % 3, 0);
    for (int i = 1; i < VLog.size(); i += 3)
        QVERIFY2(VLog[i].startsWith("Put ") && VLog[i + 1].startsWith("Intern: ") && VLog[i + 2].startsWith("Extern: "),
                 qPrintable(VLog.join('|')));
    // Six transcripts and the heading make 19 lines, so fewer means that at least one Put was
    // dropped besides the start-up views.
    QVERIFY(VLog.size() < 1 + 3 * 6);

    // A transcript longer than the bound by itself still stands whole.
    TMainFormProbe::SetMaxHistoryLength(*FForm, 30);
    // Clear's transcript has 5 + 34 + 10 characters and two line breaks, 51 in all, so it cannot
    // meet a bound of 30. Everything older goes, and the heading and this transcript stay.
    QTest::mouseClick(FClear, Qt::LeftButton);
    QCOMPARE(Log(), QStringList{"History:"} + Transcript("Clear", "[ __ __ __ __ __ __ __ __]", "[]"));
}

namespace {

// A user's edit of the log, made at the place of a line of it.
struct TLogEdit
{
    const char *FName;
    // Gets the log's document after three puts, so line numbers 0 to 11 are valid in it.
    std::function<void(QTextDocument *)> FEdit;
    QStringList FKept; // the log after the trim, bar the newest transcript
};

// The cursor stands at the start of the line. ALine counts blocks from 0 and must exist in the
// document as it is at that moment, after any earlier edits.
QTextCursor AtLine(QTextDocument *ADocument, int ALine)
{
    return QTextCursor(ADocument->findBlockByNumber(ALine));
}

void DeleteLine(QTextDocument *ADocument, int ALine)
{
    QTextCursor VCursor = AtLine(ADocument, ALine);
    VCursor.movePosition(QTextCursor::PreviousCharacter); // with the break before it
    VCursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    VCursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    VCursor.removeSelectedText();
}

// AText may begin with a line break, which then makes a new line below ALine.
void TypeAtEndOfLine(QTextDocument *ADocument, int ALine, const QString &AText)
{
    QTextCursor VCursor = AtLine(ADocument, ALine);
    VCursor.movePosition(QTextCursor::EndOfBlock);
    VCursor.insertText(AText);
}

// The log after start-up and Put 0, 1, 2 is "History:" (line 0), the
// start-up views (lines 1-2) and three transcripts (lines 3-5, 6-8, 9-11).
const QStringList coPut1 = {"Put 1", "Intern: [  0  1 __ __ __ __ __ __]", "Extern: [  0  1]"};
// These two must stay above coLogEdits: constants of one source file are initialised in the order
// they are written, and the table copies both.
const QStringList coPut2 = {"Put 2", "Intern: [  0  1  2 __ __ __ __ __]", "Extern: [  0  1  2]"};

// Each entry names an edit, makes it, and gives what must be left once the start-up views and Put
// 0 are dropped. Text added to the heading or to a kept transcript stays with it, text in a
// dropped one goes. A lost heading leaves an empty first line in its place.
const TLogEdit coLogEdits[] = {
    {"nothing edited", [](QTextDocument *) {}, QStringList{"History:"} + coPut1 + coPut2},
    {"an Extern line deleted", [](QTextDocument *D) { DeleteLine(D, 5); }, QStringList{"History:"} + coPut1 + coPut2},
    {"an Extern line typed under History:", [](QTextDocument *D) { TypeAtEndOfLine(D, 0, "\nExtern: [typed]"); },
     QStringList{"History:", "Extern: [typed]"} + coPut1 + coPut2},
    {"History: deleted",
     [](QTextDocument *D) {
         QTextCursor VCursor = AtLine(D, 0);
         VCursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
         VCursor.removeSelectedText();
     },
     QStringList{""} + coPut1 + coPut2},
    {"History: deleted with its line",
     [](QTextDocument *D) {
         QTextCursor VCursor = AtLine(D, 1);
         VCursor.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
         VCursor.removeSelectedText();
     },
     QStringList{""} + coPut1 + coPut2},
    {"a note in a dropped transcript", [](QTextDocument *D) { TypeAtEndOfLine(D, 4, " note"); },
     QStringList{"History:"} + coPut1 + coPut2},
    {"a note in a kept transcript", [](QTextDocument *D) { TypeAtEndOfLine(D, 6, " note"); },
     QStringList{"History:", "Put 1 note"} + coPut1.mid(1) + coPut2},
    {"a line typed at the end", [](QTextDocument *D) { TypeAtEndOfLine(D, 11, "\nmy line"); },
     QStringList{"History:"} + coPut1 + coPut2 + QStringList{"my line"}},
    {"an edit across two transcripts",
     [](QTextDocument *D) {
         QTextCursor VCursor = AtLine(D, 5);
         VCursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, 2);
         VCursor.insertText("joined ");
     },
     QStringList{"History:"} + coPut2},
};

} // namespace

void TMainFormTest::trimDropsWholeTranscriptsWhateverTheUserEdited_data()
{
    // Rows of a table, one a line.
    // clang-format off
    QTest::addColumn<int>("edit");
    // The row carries only an index into coLogEdits, as a plain int needs no registration as a
    // meta type while the struct with its function would.
    for (int i = 0; i < int(std::size(coLogEdits)); ++i)
        QTest::newRow(coLogEdits[i].FName) << i;
    // clang-format on
}

// The bound is set so that the next transcript fits once the start-up views
// and the transcript of Put 0 (with whatever the user did to them) are gone.
void TMainFormTest::trimDropsWholeTranscriptsWhateverTheUserEdited()
{
    QFETCH(int, edit);
    const TLogEdit &VEdit = coLogEdits[edit];
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(FPut, Qt::LeftButton);
    VEdit.FEdit(FHistory->document());
    const QStringList VExpected = VEdit.FKept
        + QStringList{"Put 3", "Intern: [  0  1  2  3 __ __ __ __]", "Extern: [  0  1  2  3]"};
    // The + 1 is for the final separator that the document counts as a character. For the unedited
    // log the text has 8 + 58 + 61 + 64 = 191 characters, so the bound is 192: the expected log
    // fits exactly, and keeping Put 0 as well would exceed it.
    TMainFormProbe::SetMaxHistoryLength(*FForm, VExpected.join('\n').size() + 1);
    QTest::mouseClick(FPut, Qt::LeftButton);
    QCOMPARE(Log(), VExpected);
}

void TMainFormTest::undoTakesBackTheUsersEditsButNoTranscript()
{
    QTest::mouseClick(FPut, Qt::LeftButton);
    const QStringList VLog = Log();
    FHistory->setFocus();
    QTest::keyClick(FHistory, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(FHistory, Qt::Key_X);
    QCOMPARE(Log(), QStringList{"x"});
    QTest::keyClick(FHistory, Qt::Key_Z, Qt::ControlModifier);
    // Two undos must restore the whole text and go no further: neither the transcript of Put 0 nor
    // the start-up views may be taken back.
    QTest::keyClick(FHistory, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Log(), VLog);
    // Typed, then a command: undo keeps both the typing and the transcript.
    QTest::keyClick(FHistory, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(FHistory, " ok");
    QTest::mouseClick(FPut, Qt::LeftButton);
    const QStringList VAfter = Log();
    FHistory->setFocus();
    QTest::keyClick(FHistory, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Log(), VAfter);
    // The typed text stands on the last line of the earlier log, ahead of the new transcript, so
    // the command did not overwrite it.
    QCOMPARE(VAfter[VLog.size() - 1], VLog.last() + " ok");
    // Undo is still switched on after a command, so edits made from here on could be undone again.
    QVERIFY(FHistory->isUndoRedoEnabled());
}

void TMainFormTest::undoHistoryStaysWithinTheLogsBound()
{
    TMainFormProbe::SetMaxHistoryLength(*FForm, 40);
    FHistory->setFocus();
    QTest::keyClick(FHistory, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(FHistory, "abc");
    // The start-up log is 54 characters long and so above the bound of 40 already. Undo is
    // available all the same, so it is the typed characters that count here, not the length of the
    // text.
    QVERIFY(FHistory->document()->isUndoAvailable());
    QTest::keyClicks(FHistory, QString(38, 'x')); // 41 characters in all
    QVERIFY(!FHistory->document()->isUndoAvailable());
    QVERIFY(Log().last().endsWith("abc" + QString(38, 'x'))); // the text itself stays
}

void TMainFormTest::everyFocusableControlIsNamedAndDescribed()
{
    int VFocusable = 0;
    for (QWidget *VControl : FForm->findChildren<QWidget *>()) {
        // Widgets directly inside the log are parts of the text view itself, such as its viewport,
        // and are reached through the log's own name and description.
        if (VControl->focusPolicy() == Qt::NoFocus || VControl->parentWidget() == FHistory)
            continue;
        ++VFocusable;
        QAccessibleInterface *VAccessible = QAccessible::queryAccessibleInterface(VControl);
        QVERIFY(VAccessible);
        QVERIFY2(!VAccessible->text(QAccessible::Name).isEmpty(), qPrintable(VControl->objectName()));
        QVERIFY2(VAccessible->text(QAccessible::Description).endsWith('.'), qPrintable(VControl->objectName()));
    }
    // Four buttons, two fields and the log. The count keeps the loop from passing because it
    // skipped a control, and makes a newly added control show up here.
    QCOMPARE(VFocusable, 7);
    QCOMPARE(QAccessible::queryAccessibleInterface(FCountEdit)->text(QAccessible::Description),
             QString("Shows the number of elements in the queue."));
}

void TMainFormTest::buttonsAndFieldsExplainThemselves()
{
    for (QWidget *VControl : QList<QWidget *>{FClear, FRemove, FPut, FRandom, FPutEdit, FCountEdit, FHistory})
        QVERIFY2(!VControl->toolTip().isEmpty(), qPrintable(VControl->objectName()));
    QVERIFY(FRemove->toolTip().contains("oldest"));
    QVERIFY(FHistory->toolTip().contains("Intern:") && FHistory->toolTip().contains("\" __\"")
            && FHistory->toolTip().contains("Extern:"));
}

// Supplies main(), which creates the application object and runs the private slots in the order
// they are declared. The .moc file is included below because the Q_OBJECT class is declared in
// this source file and not in a header.
QTEST_MAIN(TMainFormTest)
#include "MainFormTest.moc"
