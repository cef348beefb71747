// The storage window driven as a person drives it: opened from the main
// window, following its commands, its slots walked and a relocation stepped
// by keys; its drawings sampled where a slot or a copy's line must be.

#include "StorageForm.h"
#include "Accessibility.h"
#include "Main.h"
#include "QueueLesson.h"
#include "RelocationView.h"
#include "SlotRow.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>
#include <QtTest>

namespace {

TStorageForm *OpenStorageForm()
{
    for (QWidget *VWidget : QApplication::topLevelWidgets())
        if (auto *VForm = qobject_cast<TStorageForm *>(VWidget); VForm && VForm->isVisible())
            return VForm;
    return nullptr;
}

// Whether AWindow's least size, with the frame its window system gives it,
// fits the free area of its screen.
bool FitsItsScreen(QWidget *AWindow)
{
    const QMargins VFrame = AWindow->windowHandle() ? AWindow->windowHandle()->frameMargins() : QMargins();
    const QSize VLeast = AWindow->minimumSizeHint().grownBy(VFrame);
    const QSize VRoom = AWindow->screen()->availableGeometry().size();
    return VLeast.width() <= VRoom.width() && VLeast.height() <= VRoom.height();
}

// Whether AWindow's screen leaves it room to grow with larger text: the
// storage window is made for a screen of 1080 pixels, such as a
// projector's, and fills most of a smaller one as it opens.
bool HasRoomToGrow(QWidget *AWindow)
{
    return AWindow->screen()->availableGeometry().height() >= 1000;
}

QImage Rendered(QWidget *AWidget)
{
    QImage VImage(AWidget->size(), QImage::Format_RGB32);
    AWidget->render(&VImage);
    return VImage;
}

} // namespace

class TStorageFormTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensByItsKeyWithoutTypingAndByAClick();
    void followsEveryCommandAndClosesWithTheMainWindow();
    void eachNewTextIsShownFromItsStart_data();
    void eachNewTextIsShownFromItsStart();
    void textIsReadLineByLine_data();
    void textIsReadLineByLine();
    void slotsAreWalkedAndSaid();
    void relocationIsSteppedElementByElement_data();
    void relocationIsSteppedElementByElement();
    void zoomChangesTheTextSize();
    void zoomKeepsTheWindowOnItsScreen_data();
    void zoomKeepsTheWindowOnItsScreen();
    void costTextIsShownWhole_data();
    void costTextIsShownWhole();
    void takesTheSizeAskedBeforeItIsShown();
    void predictionsAreMarkedByKeysJudgedAndSaid();
    void worstCaseRunsBesideTheTextbookRule();
    void questionAfterACommandIsAnsweredAndJudged();
    void copyIsMadeByHand();

private:
    void Click(const char *AButton, int ATimes = 1);
    QString Steps() const;

    TMainForm *FForm = nullptr;
};

void TStorageFormTest::init()
{
    FForm = new TMainForm;
    FForm->show();
    QApplication::setActiveWindow(FForm);
    QVERIFY(QTest::qWaitForWindowActive(FForm));
}

void TStorageFormTest::cleanup()
{
    delete FForm;
    FForm = nullptr;
}

void TStorageFormTest::Click(const char *AButton, int ATimes)
{
    for (int i = 0; i < ATimes; ++i)
        QTest::mouseClick(FForm->findChild<QPushButton *>(AButton), Qt::LeftButton);
}

QString TStorageFormTest::Steps() const
{
    return OpenStorageForm()->findChild<QPlainTextEdit *>("CommandSteps")->toPlainText();
}

void TStorageFormTest::opensByItsKeyWithoutTypingAndByAClick()
{
    auto *VField = FForm->findChild<QLineEdit *>("PutEdit");
    auto *VLog = FForm->findChild<QPlainTextEdit *>("HistoryMemo");
    const QString VLogBefore = VLog->toPlainText();
    for (QWidget *VFocus : {static_cast<QWidget *>(VField), static_cast<QWidget *>(VLog)}) {
        VFocus->setFocus();
        QTest::keyClick(VFocus, Qt::Key_F2);
        TStorageForm *VStorage = OpenStorageForm();
        QVERIFY(VStorage);
        QCOMPARE(VStorage->windowTitle(), QString("Varnelle: Storage"));
        VStorage->close();
    }
    QCOMPARE(VField->text(), QString("0"));
    QCOMPARE(VLog->toPlainText(), VLogBefore);
    QVERIFY(!OpenStorageForm());
    QTest::mouseClick(FForm->findChild<QWidget *>("QueuePicture"), Qt::LeftButton);
    QVERIFY(OpenStorageForm());
    // At most one.
    QTest::keyClick(FForm, Qt::Key_F2);
    QCOMPARE(FForm->findChildren<TStorageForm *>().size(), 1);
}

void TStorageFormTest::followsEveryCommandAndClosesWithTheMainWindow()
{
    FForm->OpenStorageForm();
    QCOMPARE(Steps(), QString("no command yet: 0 elements in 8 slots"));
    Click("PutButton", 8);
    QVERIFY(Steps().startsWith("Put 7: wrote 7 into slot 7\n"));
    QVERIFY(Steps().contains("grew from 8 to 16 slots"));
    Click("RemoveButton");
    QVERIFY(Steps().contains("7 is below 8, half of 16: halved"));
    Click("ClearButton");
    QVERIFY(Steps().startsWith("Clear: 7 removals, one RemFirst at a time\n"));
    QVERIFY(Steps().endsWith("head and tail left at slot 7, where the last removal left them"));
    Click("RandomButton");
    QCOMPARE(Steps(), QString("Random: the queue did not change"));
    const QString VCost = OpenStorageForm()->findChild<QPlainTextEdit *>("CostText")->toPlainText();
    QVERIFY2(VCost.startsWith("operations: 16\nelements written: 8\nelements copied by relocations: 15\n"),
             qPrintable(VCost));
    // Tabbed to, a field is read from its cursor: each new text from its start.
    for (const char *VName : {"CommandSteps", "CostText"})
        QCOMPARE(OpenStorageForm()->findChild<QPlainTextEdit *>(VName)->textCursor().position(), 0);
    FForm->close();
    QVERIFY(!OpenStorageForm());
}

// A reader who moved the cursor of a field to its end, or selected its
// text, reads the next command's text from its start, as one who did not;
// the field shows the whole of a long text, with nothing to scroll.
void TStorageFormTest::eachNewTextIsShownFromItsStart_data()
{
    QTest::addColumn<bool>("ACursorToEnd");
    QTest::newRow("cursor at the end") << true;
    QTest::newRow("text selected") << false;
}

void TStorageFormTest::eachNewTextIsShownFromItsStart()
{
    QFETCH(bool, ACursorToEnd);
    FForm->OpenStorageForm();
    auto *VSteps = OpenStorageForm()->findChild<QPlainTextEdit *>("CommandSteps");
    auto LongText = [&] {
        Click("PutButton", 40);
        Click("ClearButton");
        QApplication::processEvents();
    };
    LongText();
    if (ACursorToEnd)
        VSteps->moveCursor(QTextCursor::End);
    else
        VSteps->selectAll();
    LongText();
    QCOMPARE(VSteps->textCursor().position(), 0);
    QVERIFY(!VSteps->textCursor().hasSelection());
    QTRY_COMPARE(VSteps->verticalScrollBar()->maximum(), 0);
    QTextCursor VEnd(VSteps->document());
    VEnd.movePosition(QTextCursor::End);
    QVERIFY2(VSteps->cursorRect(VEnd).bottom() < VSteps->viewport()->height(), "the last line is shown whole");
}

// A reader walks the text of a field line by line with the arrow keys, and
// cannot change it.
void TStorageFormTest::textIsReadLineByLine_data()
{
    QTest::addColumn<QString>("AField");
    QTest::newRow("steps") << "CommandSteps";
    QTest::newRow("cost") << "CostText";
}

void TStorageFormTest::textIsReadLineByLine()
{
    QFETCH(QString, AField);
    Click("PutButton");
    FForm->OpenStorageForm();
    TStorageForm *VStorage = OpenStorageForm();
    QApplication::setActiveWindow(VStorage);
    QVERIFY(QTest::qWaitForWindowActive(VStorage));
    auto *VText = VStorage->findChild<QPlainTextEdit *>(AField);
    VText->setFocus();
    const QString VBefore = VText->toPlainText();
    QCOMPARE(VText->textCursor().position(), 0);
    QTest::keyClick(VText, Qt::Key_Down);
    const QTextCursor VCursor = VText->textCursor();
    QVERIFY2(VCursor.position() > 0, "the caret went down a line");
    QVERIFY(VCursor.block().layout()->lineForTextPosition(VCursor.positionInBlock()).lineNumber()
                + VCursor.blockNumber()
            == 1);
    QTest::keyClicks(VText, "x");
    QTest::keyClick(VText, Qt::Key_Delete);
    QCOMPARE(VText->toPlainText(), VBefore);
    // A screen reader reads the line at the caret whole, however narrow
    // the field wraps it on the screen.
    const QString VLine = VText->document()->findBlockByNumber(1).text();
    VText->setMaximumWidth(VText->fontMetrics().horizontalAdvance(VLine) / 2);
    QTRY_VERIFY(VText->document()->findBlockByNumber(1).layout()->lineCount() > 1);
    QAccessibleTextInterface *VReader = QAccessible::queryAccessibleInterface(VText)->textInterface();
    QVERIFY(VReader);
    int VStart = 0;
    int VEnd = 0;
    const int VLastWord = VCursor.block().position() + int(VLine.size()) - 1;
    for (const int VOffset : {VReader->cursorPosition(), VLastWord})
        QCOMPARE(VReader->textAtOffset(VOffset, QAccessible::LineBoundary, &VStart, &VEnd).trimmed(), VLine);
}

void TStorageFormTest::slotsAreWalkedAndSaid()
{
    Click("PutButton", 5);
    Click("RemoveButton", 3);
    FForm->OpenStorageForm();
    TStorageForm *VStorage = OpenStorageForm();
    QApplication::setActiveWindow(VStorage);
    QVERIFY(QTest::qWaitForWindowActive(VStorage));
    auto *VRow = VStorage->findChild<TSlotRow *>("SlotRow");
    // A list of the slots, which opens on the head's.
    QAccessibleInterface *VList = QAccessible::queryAccessibleInterface(VRow);
    QCOMPARE(VList->role(), QAccessible::List);
    QCOMPARE(VList->childCount(), 8);
    QCOMPARE(VRow->CurrentSlot(), 3);
    VRow->setFocus();
    auto Focused = [&] {
        QAccessibleInterface *VItem = VList->focusChild();
        return VItem && VItem->state().focused && VItem->state().selected ? VItem->text(QAccessible::Name) : QString();
    };
    const struct
    {
        Qt::Key FKey;
        Qt::KeyboardModifiers FModifiers;
        QString FSaid;
    } VSteps[] = {
        {Qt::Key_Home, Qt::NoModifier, "slot 0 of 8, free"},
        {Qt::Key_T, Qt::ShiftModifier, "slot 5 of 8, free, tail"},
        {Qt::Key_H, Qt::ShiftModifier, "slot 3 of 8, element 1 of 2, value 3, head"},
        {Qt::Key_Right, Qt::NoModifier, "slot 4 of 8, element 2 of 2, value 4"},
        {Qt::Key_End, Qt::NoModifier, "slot 7 of 8, free"},
    };
    for (const auto &VStep : VSteps) {
        QTest::keyClick(VRow, VStep.FKey, VStep.FModifiers);
        QCOMPARE(Focused(), VStep.FSaid);
        QCOMPARE(VList->indexOfChild(VList->focusChild()), VRow->CurrentSlot());
    }
    // Past the last slot the row says so, and stays.
    QTest::keyClick(VRow, Qt::Key_Right);
    QCOMPARE(VStorage->findChild<QWidget *>("Announcer")->accessibleName(), QString("slot 7 is the last"));
    QCOMPARE(VRow->CurrentSlot(), 7);
    // The cells as drawn: filled exactly at the elements.
    const QImage VImage = Rendered(VRow);
    for (std::int32_t VSlot = 0; VSlot < 8; ++VSlot) {
        const QPoint VAt = VRow->SlotPoint(VSlot).toPoint() + QPoint(-8, -4); // clear of the value's glyphs
        const bool VFilled = VImage.pixelColor(VAt) == VRow->palette().color(QPalette::Highlight);
        QCOMPARE(VFilled, VSlot == 3 || VSlot == 4);
    }
    // The items go with the slots when the storage shrinks.
    Click("PutButton", 10);
    QCOMPARE(VList->childCount(), 16);
    QAccessibleInterface *VItem = VList->child(12);
    QVERIFY(VItem && VItem->isValid());
    Click("ClearButton");
    QCOMPARE(VList->childCount(), 8);
    QVERIFY(!VList->child(12));
}

void TStorageFormTest::relocationIsSteppedElementByElement_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("text");
    QTest::newRow("first") << 1 << "element 1 of 8: slot 3 of the old array to slot 0 of the new";
    QTest::newRow("middle, across the wrap") << 6 << "element 6 of 8: slot 0 of the old array to slot 5 of the new";
    QTest::newRow("last") << 8 << "element 8 of 8: slot 2 of the old array to slot 7 of the new; all copied";
}

// Five Puts, three RemFirsts and six Puts: the growth copies 3 .. 10 from
// slots 3 .. 7, 0 .. 2 of the old array.
void TStorageFormTest::relocationIsSteppedElementByElement()
{
    QFETCH(int, step);
    QFETCH(QString, text);
    Click("PutButton", 5);
    Click("RemoveButton", 3);
    Click("PutButton", 6);
    FForm->OpenStorageForm();
    auto *VView = OpenStorageForm()->findChild<TRelocationView *>("RelocationView");
    VView->setFocus();
    for (int i = 0; i < step; ++i)
        QTest::keyClick(VView, Qt::Key_Right);
    QCOMPARE(VView->Step(), step);
    QCOMPARE(VView->StepText(), text);
    QCOMPARE(OpenStorageForm()->findChild<QLabel *>("StepText")->text(), text);
    // The last copy's line, bold, through the middle between its two slots.
    const std::int32_t VFrom = RelocationSource(VView->Relocation(), step - 1);
    const QPointF VMiddle = (VView->SlotPoint(true, VFrom) + VView->SlotPoint(false, step - 1)) / 2;
    // Its core, a pixel or two wide and smoothed at its edges, is found
    // within a pixel of the point, wherever the view's size puts the line.
    const QImage VImage = Rendered(VView);
    bool VOnLine = false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            VOnLine = VOnLine
                || VImage.pixelColor(VMiddle.toPoint() + QPoint(dx, dy)) == VView->palette().color(QPalette::Link);
    QVERIFY2(VOnLine, qPrintable(VImage.pixelColor(VMiddle.toPoint()).name()));
    QTest::keyClick(VView, Qt::Key_Left);
    QCOMPARE(VView->Step(), step - 1);
    QTest::keyClick(VView, Qt::Key_Home);
    QCOMPARE(VView->Step(), 0);
}

void TStorageFormTest::zoomChangesTheTextSize()
{
    FForm->OpenStorageForm();
    TStorageForm *VStorage = OpenStorageForm();
    QApplication::setActiveWindow(VStorage);
    QVERIFY(QTest::qWaitForWindowActive(VStorage));
    if (!FitsItsScreen(VStorage))
        QSKIP("this screen is too small for the storage window at its starting size");
    const QSize VOpening = VStorage->size();
    const int VStart = QFontInfo(VStorage->font()).pixelSize();
    QTest::keyClick(VStorage, Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(QFontInfo(VStorage->font()).pixelSize() < VStart);
    QTest::keyClick(VStorage, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(QFontInfo(VStorage->font()).pixelSize(), VStart);
    if (!HasRoomToGrow(VStorage))
        QSKIP("larger text needs room for the window to grow, which this screen has not");
    const int VRing = VStorage->findChild<QWidget *>("StorageRing")->minimumWidth();
    QTest::keyClick(VStorage, Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(QFontInfo(VStorage->font()).pixelSize() > VStart);
    // The drawings grow with the text, never squeezed by it.
    QVERIFY(VStorage->findChild<QWidget *>("StorageRing")->minimumWidth() > VRing);
    QTest::keyClick(VStorage, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(QFontInfo(VStorage->font()).pixelSize(), VStart);
    QCOMPARE(VStorage->size(), VOpening);
}

// Zoomed in step by step, maximised or not, the window's least size never
// passes its screen's free area: a step that would is not taken, and a
// maximised window stays so. No drawing is made smaller by the larger
// text. Ctrl+0 gives back the starting text and the size the window opened
// at.
void TStorageFormTest::zoomKeepsTheWindowOnItsScreen_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<bool>("full");
    QTest::newRow("at its opening size") << false << false;
    QTest::newRow("maximised") << true << false;
    // Relocation after relocation beside the textbook rule, explained, and
    // a prediction's marks: the most the window shows at once.
    QTest::newRow("maximised, showing all it can") << true << true;
}

void TStorageFormTest::zoomKeepsTheWindowOnItsScreen()
{
    QFETCH(bool, maximised);
    QFETCH(bool, full);
    FForm->OpenStorageForm();
    TStorageForm *VStorage = OpenStorageForm();
    QApplication::setActiveWindow(VStorage);
    QVERIFY(QTest::qWaitForWindowActive(VStorage));
    if (!FitsItsScreen(VStorage))
        QSKIP("this screen is too small for the storage window at its starting size");
    const QSize VOpening = VStorage->size();
    const QRect VRoom = VStorage->screen()->availableGeometry();
    if (maximised) {
        VStorage->showMaximized();
        QTRY_VERIFY(VStorage->isMaximized());
        // The text grows with the room once the window has it.
        QTRY_VERIFY(VStorage->frameGeometry().width() >= VRoom.width());
    }
    if (full) {
        if (VRoom.height() < 1000)
            QSKIP("all the window shows at once is made to fit a screen of 1080 pixels");
        VStorage->findChild<QCheckBox *>("Textbook")->setChecked(true);
        VStorage->findChild<QSpinBox *>("WorstSlots")->setValue(8);
        QTest::mouseClick(VStorage->findChild<QPushButton *>("WorstCase"), Qt::LeftButton);
        VStorage->findChild<QCheckBox *>("Predict")->setChecked(true);
        QApplication::processEvents();
        QVERIFY(VStorage->findChild<QWidget *>("RelocationView")->isVisible());
    }
    // Within the screen's height (a maximised frame's borders may reach
    // past its edges, as on Windows), and all it shows within the window.
    auto FitsMaximised = [&] {
        for (const char *VName : {"CostChart", "RelocationView", "CostText"})
            if (!VStorage->rect().contains(VStorage->findChild<QWidget *>(VName)->geometry()))
                return false;
        return VStorage->height() <= VRoom.height();
    };
    if (maximised) {
        QTRY_VERIFY2(FitsMaximised(), qPrintable(QString("%1 x %2").arg(VStorage->width()).arg(VStorage->height())));
    } else {
        // In the screen's bottom right corner, where any growth from where
        // it stands runs off the screen.
        VStorage->move(VRoom.bottomRight() - VStorage->frameGeometry().bottomRight() + VStorage->pos());
        QTRY_COMPARE(VStorage->frameGeometry().bottomRight(), VRoom.bottomRight());
    }
    const int VStart = QFontInfo(VStorage->font()).pixelSize();
    int VLargest = VStart;
    for (int i = 0; i < 12; ++i) {
        std::vector<std::pair<QWidget *, QSize>> VDrawings;
        for (TKeptPicture *VDrawing : VStorage->findChildren<TKeptPicture *>())
            if (VDrawing->isVisible())
                VDrawings.emplace_back(VDrawing, VDrawing->size());
        QTest::keyClick(VStorage, Qt::Key_Plus, Qt::ControlModifier);
        QApplication::processEvents();
        QVERIFY2(FitsItsScreen(VStorage), qPrintable(QString("after %1 steps").arg(i + 1)));
        for (const auto &[VDrawing, VSize] : VDrawings)
            QVERIFY2(VDrawing->width() >= VSize.width() && VDrawing->height() >= VSize.height(),
                     qPrintable(QString("after %1 steps, %2: %3 x %4, from %5 x %6")
                                    .arg(i + 1)
                                    .arg(VDrawing->objectName())
                                    .arg(VDrawing->width())
                                    .arg(VDrawing->height())
                                    .arg(VSize.width())
                                    .arg(VSize.height())));
        // A maximised frame may reach past the screen's edges by its
        // borders, as on Windows.
        QVERIFY2(maximised || VRoom.contains(VStorage->frameGeometry()),
                 qPrintable(QString("after %1 steps: %2,%3 %4x%5")
                                .arg(i + 1)
                                .arg(VStorage->frameGeometry().x())
                                .arg(VStorage->frameGeometry().y())
                                .arg(VStorage->frameGeometry().width())
                                .arg(VStorage->frameGeometry().height())));
        QCOMPARE(VStorage->isMaximized(), maximised);
        if (maximised)
            QVERIFY2(FitsMaximised(), qPrintable(QString("after %1 steps: %2 x %3")
                                                     .arg(i + 1)
                                                     .arg(VStorage->width())
                                                     .arg(VStorage->height())));
        VLargest = std::max(VLargest, QFontInfo(VStorage->font()).pixelSize());
    }
    // A window not maximised grows with its text where the screen has
    // room; a maximised one cannot grow, and may take no step at all.
    if (!maximised && HasRoomToGrow(VStorage))
        QVERIFY(VLargest > VStart);
    QTest::keyClick(VStorage, Qt::Key_0, Qt::ControlModifier);
    QApplication::processEvents();
    QCOMPARE(QFontInfo(VStorage->font()).pixelSize(), VStart);
    if (!maximised)
        QCOMPARE(VStorage->size(), VOpening);
}

// Seven Puts, then a prediction of the eighth, which grows: the head by H
// in the slots, the tail typed, the capacity chosen by its first letter.
// The cost's field is as high as its text at the field's width: none of
// the text is cut off at its foot, nor is a line left empty, as the window
// opens, made wide, with its text made larger, or with numbers far longer.
void TStorageFormTest::costTextIsShownWhole_data()
{
    QTest::addColumn<QString>("AChange");
    QTest::newRow("as it opens") << "";
    QTest::newRow("made wide") << "wide";
    QTest::newRow("text larger") << "zoom";
    QTest::newRow("numbers far longer") << "numbers";
}

void TStorageFormTest::costTextIsShownWhole()
{
    QFETCH(QString, AChange);
    FForm->OpenStorageForm();
    TStorageForm *VStorage = OpenStorageForm();
    Click("PutButton", 9);
    auto *VCost = VStorage->findChild<QPlainTextEdit *>("CostText");
    auto Spare = [&] {
        QTextCursor VEnd(VCost->document());
        VEnd.movePosition(QTextCursor::End);
        return VCost->viewport()->height() - VCost->cursorRect(VEnd).bottom();
    };
    auto Fits = [&] { return Spare() > 0 && Spare() < VCost->fontMetrics().lineSpacing(); };
    QTRY_VERIFY2(Fits(), qPrintable(QString::number(Spare())));
    const int VLines = VCost->document()->lineCount();
    QVERIFY2(VLines > 1, "the text wraps");
    if (AChange == "wide")
        VStorage->resize(2 * VStorage->width(), VStorage->height());
    if (AChange == "zoom")
        VStorage->Zoom(3);
    if (AChange == "numbers") {
        // In a narrow window, where a line holds fewer characters; each Put
        // grows a full array of 2^29 elements: the counts take up to fifteen
        // digits, and the text more lines, at once.
        VStorage->resize(VStorage->minimumSizeHint().width(), VStorage->height());
        QTRY_VERIFY2(Fits(), qPrintable(QString::number(Spare())));
        const int VShortLines = VCost->document()->lineCount();
        TCostCounter VCounter;
        for (int i = 0; i < 1000000; ++i)
            VCounter.Add({TOperationKind::Put, {1 << 29, 0, 1 << 29, {}}, {1 << 30, 0, (1 << 29) + 1, {}}, 0});
        VStorage->ShowCost(VCounter, VCounter);
        // Longer numbers take as many lines or more: how many more, the
        // platform's font decides; what matters is that all of them show.
        QVERIFY2(VCost->document()->lineCount() >= VShortLines, "longer numbers take fewer lines");
        QVERIFY2(Fits(), qPrintable(QString::number(Spare())));
    }
    QTRY_VERIFY2(Fits(), qPrintable(QString::number(Spare())));
    QCOMPARE(VCost->verticalScrollBar()->maximum(), 0);
}

// A window given 64 slots and their costs before it is shown takes the
// height asked of it, or its least where that is more: not the height its
// cost's field wanted at the width it had before it was laid out.
void TStorageFormTest::takesTheSizeAskedBeforeItIsShown()
{
    TQueueOfInt VQueue;
    TCostCounter VCost;
    TCommandRecord VRecord;
    for (std::int32_t i = 0; i < 40; ++i) {
        VRecord = BeginCommand(TCommandKind::Put, QueueShape(VQueue));
        const TQueueOperation VOperation = PutRecorded(VQueue, i);
        VCost.Add(VOperation);
        AddOperation(VRecord, VOperation);
        EndCommand(VRecord, QueueShape(VQueue));
    }
    QCOMPARE(VRecord.FAfter.FCapacity, 64);
    TStorageForm VStorage;
    VStorage.ShowCommand(VRecord, VCost, VCost, [](std::int32_t) { return std::optional<std::int32_t>(); });
    VStorage.resize(1280, 800);
    VStorage.show();
    QVERIFY(QTest::qWaitForWindowExposed(&VStorage));
    QApplication::processEvents();
    // Its height, where the screen has room for it: a smaller screen may
    // make it smaller, never taller.
    const int VAsked = std::max(800, VStorage.minimumHeight());
    QVERIFY2(VStorage.height() <= VAsked, qPrintable(QString::number(VStorage.height())));
    const QMargins VFrame = VStorage.windowHandle()->frameMargins();
    if (VStorage.screen()->availableGeometry().height() - VFrame.top() - VFrame.bottom() >= VAsked)
        QCOMPARE(VStorage.height(), VAsked);
}

void TStorageFormTest::predictionsAreMarkedByKeysJudgedAndSaid()
{
    Click("PutButton", 7);
    FForm->OpenStorageForm();
    TStorageForm *VStorage = OpenStorageForm();
    QApplication::setActiveWindow(VStorage);
    QVERIFY(QTest::qWaitForWindowActive(VStorage));
    auto *VPredict = VStorage->findChild<QCheckBox *>("Predict");
    auto *VVerdict = VStorage->findChild<QPlainTextEdit *>("Verdict");
    auto *VAnnouncer = FForm->findChild<QWidget *>("Announcer");

    // Off: nothing is asked, nothing judged.
    QVERIFY(!VStorage->findChild<QSpinBox *>("HeadMark")->isVisible());
    Click("PutButton");
    Click("RemoveButton");
    QVERIFY(!VAnnouncer->accessibleName().contains("Prediction"));

    // A row for a prediction's marks under the cells only while one is
    // made: the drawings below have that room otherwise.
    auto *VRow = VStorage->findChild<TSlotRow *>("SlotRow");
    const int VRowHeight = VRow->heightForWidth(VRow->width());
    VPredict->setFocus();
    QTest::keyClick(VPredict, Qt::Key_Space);
    QVERIFY(VPredict->isChecked());
    QVERIFY(VRow->heightForWidth(VRow->width()) > VRowHeight);
    // The marks make the window taller, never cut off at its foot, where
    // its screen has the room.
    auto *VChart = VStorage->findChild<QWidget *>("CostChart");
    if (FitsItsScreen(VStorage))
        QTRY_VERIFY2(VStorage->rect().contains(VChart->geometry()),
                 qPrintable(QStringLiteral("a chart at %1 to %2 in a window %3 high")
                                .arg(VChart->y())
                                .arg(VChart->geometry().bottom())
                                .arg(VStorage->height())));
    VRow->setFocus();
    QTest::keyClick(VRow, Qt::Key_Home);
    QTest::keyClick(VRow, Qt::Key_H);
    auto *VTail = VStorage->findChild<QSpinBox *>("TailMark");
    VTail->setFocus();
    QTest::keyClick(VTail, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(VTail, "8");
    // The capacity's choices are radio buttons, which speak as they change.
    auto *VStays = VStorage->findChild<QRadioButton *>("Capacitystays");
    auto *VDoubles = VStorage->findChild<QRadioButton *>("Capacitydoubles");
    VStays->setFocus();
    QTest::keyClick(VStays, Qt::Key_Space);
    QTest::keyClick(VStays, Qt::Key_Right);
    QVERIFY(VDoubles->isChecked() && VDoubles->hasFocus() && !VStays->isChecked());

    Click("PutButton");
    QVERIFY2(VVerdict->toPlainText().startsWith("3 of 3 right.\nhead: right, slot 0.\ntail: right, slot 8."),
             qPrintable(VVerdict->toPlainText()));
    // Said short, once, without the symbols a screen reader reads out.
    QVERIFY2(VAnnouncer->accessibleName().endsWith(
                 "Prediction, 3 of 3 right. Head, right. Tail, right. Capacity, right."),
             qPrintable(VAnnouncer->accessibleName()));
    QCOMPARE(VStorage->findChild<QLabel *>("Score")->text(), QString("3 of 3 predictions right"));
    // The marks start afresh; a wrong guess is explained.
    QVERIFY(!VStays->isChecked() && !VDoubles->isChecked());
    VStays->setFocus();
    QTest::keyClick(VStays, Qt::Key_Space);
    Click("RemoveButton");
    QVERIFY2(
        VVerdict->toPlainText().contains(
            "capacity: you said it stays, it halves, from 16 to 8 slots: it halves as soon as fewer than half the "
            "slots are used, 7 of 16 here"),
        qPrintable(VVerdict->toPlainText()));
    QCOMPARE(VStorage->findChild<QLabel *>("Score")->text(), QString("3 of 4 predictions right"));
    VPredict->setChecked(false);
    QCOMPARE(VRow->heightForWidth(VRow->width()), VRowHeight);
}

// One click brings the queue to a boundary and alternates Put and
// RemFirst there, each an ordinary command in the log; the textbook rule's
// shadow copies nothing there, and the window says so.
void TStorageFormTest::worstCaseRunsBesideTheTextbookRule()
{
    Click("PutButton", 3);
    FForm->OpenStorageForm();
    TStorageForm *VStorage = OpenStorageForm();
    auto *VTextbook = VStorage->findChild<QCheckBox *>("Textbook");
    VTextbook->setChecked(true);
    auto *VSlots = VStorage->findChild<QSpinBox *>("WorstSlots");
    VSlots->setValue(8);
    VSlots->stepBy(1);
    QCOMPARE(VSlots->value(), 16);
    VSlots->stepBy(-1);
    VStorage->findChild<QSpinBox *>("WorstTimes")->setValue(5);
    auto *VLog = FForm->findChild<QPlainTextEdit *>("HistoryMemo");
    const int VLinesBefore = VLog->document()->blockCount();
    QTest::mouseClick(VStorage->findChild<QPushButton *>("WorstCase"), Qt::LeftButton);
    // A Clear, 7 Puts to 7 of 8 slots, then 5 times Put and RemFirst: 18
    // commands of three lines each.
    QCOMPARE(VLog->document()->blockCount() - VLinesBefore, 18 * 3);
    QCOMPARE(FForm->findChild<QLineEdit *>("CountEdit")->text(), QString("7"));
    // The last RemFirst halved 16 slots to 8; the textbook rule kept 16.
    QVERIFY2(Steps().contains("the textbook rule keeps 16 slots: 7 is not below 4"), qPrintable(Steps()));
    const QString VCost = VStorage->findChild<QPlainTextEdit *>("CostText")->toPlainText();
    // Five alternations that copy 8 and 7 each under the queue's own
    // rule; under the textbook's only the first Put, which fills 8 slots,
    // copies.
    QVERIFY2(VCost.contains("the textbook rule: 8 elements copied"), qPrintable(VCost));
    QVERIFY2(VCost.contains("elements copied by relocations: 75"), qPrintable(VCost));
}

QTEST_MAIN(TStorageFormTest)
// Where marks cannot show an idea, a question follows the command: answered
// by keyboard, judged at once, counted in the score, and said.
void TStorageFormTest::questionAfterACommandIsAnsweredAndJudged()
{
    Click("PutButton", 5);
    FForm->OpenStorageForm();
    TStorageForm *VStorage = OpenStorageForm();
    VStorage->findChild<QCheckBox *>("Predict")->setChecked(true);
    auto *VBox = VStorage->findChild<QWidget *>("Question");
    QVERIFY(!VBox->isVisible());
    Click("RemoveButton");
    QVERIFY(VBox->isVisible() && !VStorage->findChild<QSpinBox *>("HeadMark")->isVisible());
    QCOMPARE(VBox->accessibleName(), QString("What does slot 0 hold now?"));
    auto *VCleared = VStorage->findChild<QRadioButton *>("Answer1");
    QCOMPARE(VCleared->text(), QString("nothing"));
    VCleared->setFocus();
    QTest::keyClick(VCleared, Qt::Key_Space);
    QCOMPARE(VStorage->findChild<QLabel *>("Score")->text(), QString("0 of 1 predictions right"));
    const QString VVerdict = VStorage->findChild<QPlainTextEdit *>("Verdict")->toPlainText();
    QVERIFY2(VVerdict.contains("answer: you said nothing, it is 0, unread: "), qPrintable(VVerdict));
    QVERIFY2(VVerdict.contains("stays in slot 0 until a Put writes over it"), qPrintable(VVerdict));
    const QString VSaid = VStorage->findChild<TAnnouncer *>()->accessibleName();
    QVERIFY2(VSaid.startsWith("Answer, you said nothing, it is 0, unread."), qPrintable(VSaid));
    // Answered, the question gives way to the marks for the next command.
    QVERIFY(!VBox->isVisible());
    QVERIFY(VStorage->findChild<QSpinBox *>("HeadMark")->isVisible());

    Click("PutButton");
    QCOMPARE(VBox->accessibleName(), QString("Where does the next Put write?"));
    auto *VTail = VStorage->findChild<QRadioButton *>("Answer0");
    QVERIFY(VTail->isEnabled() && !VTail->isChecked());
    QVERIFY(!VStorage->findChild<QRadioButton *>("Answer2")->isVisible());
    VTail->click();
    QCOMPARE(VStorage->findChild<QLabel *>("Score")->text(), QString("1 of 2 predictions right"));
}

// A wrapped growth (8 elements, the first at slot 3 of 8) copied by hand:
// a wrong slot, then the right move, by keys; a wrong element, then the
// right one, by clicks. Each move is judged and counted, the slot reached
// is the focused item, and the step buttons wait while the student copies.
void TStorageFormTest::copyIsMadeByHand()
{
    Click("PutButton", 5);
    Click("RemoveButton", 3);
    Click("PutButton", 6);
    FForm->OpenStorageForm();
    TStorageForm *VStorage = OpenStorageForm();
    auto *VView = VStorage->findChild<TRelocationView *>("RelocationView");
    auto *VScore = VStorage->findChild<QLabel *>("Score");
    auto *VStepText = VStorage->findChild<QLabel *>("StepText");
    VStorage->findChild<QCheckBox *>("ByHand")->setChecked(true);
    QVERIFY(VView->IsByHand());
    QVERIFY(!VStorage->findChild<QPushButton *>("StepForward")->isEnabled());
    QApplication::setActiveWindow(VStorage);
    QVERIFY(QTest::qWaitForWindowActive(VStorage));
    VView->setFocus();
    auto Focused = [VView] {
        QAccessibleInterface *VItem = QAccessible::queryAccessibleInterface(VView)->focusChild();
        return VItem ? VItem->text(QAccessible::Name) : QString();
    };
    QTest::keyClick(VView, Qt::Key_Return);
    QVERIFY2(Focused().startsWith("old slot 3 of 8, element 1 of 8,") && Focused().endsWith(", to copy, picked"),
             qPrintable(Focused() + " / " + VStepText->text()));
    QTest::keyClick(VView, Qt::Key_Down);
    QCOMPARE(Focused(), QString("new slot 3 of 16, free"));
    QTest::keyClick(VView, Qt::Key_Return);
    QCOMPARE(VStepText->text(), QString("element 1 of 8 goes to slot 0: the copy puts the queue in order from slot 0"));
    QCOMPARE(VView->Step(), 0);
    QCOMPARE(VScore->text(), QString("0 of 1 predictions right"));

    QTest::keyClick(VView, Qt::Key_Up);
    QTest::keyClick(VView, Qt::Key_Return);
    QTest::keyClick(VView, Qt::Key_Down);
    QTest::keyClick(VView, Qt::Key_Home);
    QTest::keyClick(VView, Qt::Key_Return);
    QCOMPARE(VView->Step(), 1);
    QCOMPARE(VStepText->text(), QString("right: element 1 of 8: slot 3 of the old array to slot 0 of the new"));
    QCOMPARE(VScore->text(), QString("1 of 2 predictions right"));

    auto ClickSlot = [VView](bool AOld, int ASlot) {
        QTest::mouseClick(VView, Qt::LeftButton, {}, VView->SlotPoint(AOld, ASlot).toPoint());
    };
    ClickSlot(true, 0);
    ClickSlot(false, 1);
    QVERIFY2(VStepText->text().startsWith("the next element to copy is element 2 of 8, at slot 4 of the old array"),
             qPrintable(VStepText->text()));
    ClickSlot(true, 4);
    ClickSlot(false, 1);
    QCOMPARE(VView->Step(), 2);
    QCOMPARE(VScore->text(), QString("2 of 4 predictions right"));

    VStorage->findChild<QCheckBox *>("ByHand")->setChecked(false);
    QVERIFY(!VView->IsByHand());
    QVERIFY(VStorage->findChild<QPushButton *>("StepForward")->isEnabled());
}

#include "StorageFormTest.moc"
