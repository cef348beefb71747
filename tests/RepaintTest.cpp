// Widgets of the storage window that repaint only what a command changed,
// each in a window of its own and fed command by command as the storage
// window feeds it: after each, what it shows is what a whole paint shows,
// and a command that moves the head or the tail by a slot repaints only a
// small part of it.

#include "CostChart.h"
#include "LinesText.h"
#include "Queue.h"
#include "QueueLesson.h"
#include "RelocationView.h"
#include "SlotRow.h"
#include "WindowPixels.h"

#include <QPaintEvent>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

// A widget in a window of its own, watched through its paints.
class TRepaintWatch : public QObject
{
public:
    explicit TRepaintWatch(QWidget *AWidget)
        : QObject(AWidget)
        , FWidget(AWidget)
    {
        AWidget->installEventFilter(this);
    }

    // What is wrong with the widget's repaint after the change just made:
    // where ASmall, that it painted a quarter of itself or more; that a
    // whole paint shows something else. Empty where nothing is.
    QString Check(bool ASmall)
    {
        const QImage VShown = ShownPixels(*FWidget);
        QString VWrong;
        const std::int64_t VPainted = std::exchange(FArea, 0);
        if (ASmall && VPainted >= std::int64_t(FWidget->width()) * FWidget->height() / 4)
            VWrong += QStringLiteral(" repainted %1 pixels;").arg(VPainted);
        FWidget->update();
        const int VApart = DifferentPixels(VShown, ShownPixels(*FWidget));
        FArea = 0;
        if (VApart > 0)
            VWrong += QStringLiteral(" %1 pixels apart from a whole paint").arg(VApart);
        return VWrong;
    }

protected:
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::Paint)
            for (const QRect &VRect : static_cast<QPaintEvent *>(AEvent)->region())
                FArea += std::int64_t(VRect.width()) * VRect.height();
        return false;
    }

private:
    QWidget *FWidget;
    std::int64_t FArea = 0;
};

} // namespace

class TRepaintTest : public QObject
{
    Q_OBJECT

private slots:
    void chartShowsWhatAWholePaintShows();
    void slotBarShowsWhatAWholePaintShows();
    void slotCellsShowWhatAWholePaintShows();
    void relocationStepsShowWhatAWholePaintShows_data();
    void relocationStepsShowWhatAWholePaintShows();
    void linesTextShowsWhatAWholePaintShows();
};

void TRepaintTest::chartShowsWhatAWholePaintShows()
{
    TCostChart VChart;
    VChart.resize(400, 220);
    VChart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&VChart));
    QVERIFY2(!ShownPixels(VChart).isNull(), "the window paints into an image");
    TRepaintWatch VWatch(&VChart);
    TQueueOfInt VQueue;
    TCostCounter VCost;
    auto Put = [&] { VCost.Add(PutRecorded(VQueue, 5)); };
    auto RemFirst = [&] { VCost.Add(RemFirstRecorded(VQueue)); };
    bool VPutNext = true;
    auto PutOrRemFirst = [&] {
        VPutNext ? Put() : RemFirst();
        VPutNext = !VPutNext;
    };
    auto Clear = [&] {
        while (!VQueue.IsEmpty())
            RemFirst();
    };
    auto PutsToEight = [&] {
        for (int i = 0; i < 8; ++i)
            Put();
    };
    auto PutsTo32 = [&] {
        Clear();
        for (int i = 0; i < 32; ++i)
            Put();
    };
    // From 32 elements in 64 slots: a shrink, a growth, then ten Put and
    // RemFirst pairs; two spikes of some thirty, side by side, in every 22
    // operations.
    int VStep = 0;
    auto ShrinkGrowAndPairs = [&] {
        VStep % 22 == 0 || (VStep % 22 > 1 && VStep % 2 == 1) ? RemFirst() : Put();
        ++VStep;
    };
    auto LargerText = [&] {
        QFont VFont = VChart.font();
        VFont.setPointSizeF(VFont.pointSizeF() * 1.5);
        VChart.setFont(VFont);
    };
    struct TPhase
    {
        const char *FName;
        int FCommands;
        std::function<void()> FCommand;
        // Whether each command of the phase repaints under a quarter of
        // the chart: one more bar at an unchanged spacing and scale.
        bool FSmall;
    };
    const std::vector<TPhase> VPhases = {
        {"first Puts, the bars narrowing", 30, Put, false},
        {"Puts until the chart is full, a growth among them", 200, Put, false},
        {"steady, the growth at 128 slots cut in view", 20, PutOrRemFirst, true},
        {"the growth's spike leaving the chart", 200, PutOrRemFirst, false},
        {"steady Puts and RemFirsts", 20, PutOrRemFirst, true},
        {"larger text", 1, LargerText, false},
        {"steady, in the larger text", 20, PutOrRemFirst, true},
        {"a Clear, many operations at once", 1, Clear, false},
        {"eight Puts", 1, PutsToEight, false},
        {"the 8/16 comb leaving the chart", 200, PutOrRemFirst, false},
        {"the 8/16 comb", 20, PutOrRemFirst, true},
        {"counts reset", 1, [&] { VCost.Reset(); }, false},
        {"first Put after the reset", 1, Put, false},
        {"a Clear and 32 Puts, a growth to 64 slots", 1, PutsTo32, false},
        {"relocations at 32/64 among steady pairs, cut", 220, ShrinkGrowAndPairs, false},
        {"relocations at 32/64 among steady pairs, in a full chart", 44, ShrinkGrowAndPairs, true},
    };
    // A chart given the same costs at once and painted whole, as a
    // window's first paint paints it.
    auto WholePaint = [&] {
        TCostChart VWhole;
        VWhole.setFont(VChart.font());
        VWhole.resize(VChart.size());
        VWhole.SetCosts(VCost);
        return VWhole.Image().convertToFormat(QImage::Format_RGB32);
    };
    for (const TPhase &VPhase : VPhases)
        for (int i = 0; i < VPhase.FCommands; ++i) {
            VPhase.FCommand();
            VChart.SetCosts(VCost);
            QString VWrong = VWatch.Check(VPhase.FSmall);
            // What the window shows is the chart's kept image, which
            // must be what a new chart paints whole.
            const QImage VKept = VChart.Image().convertToFormat(QImage::Format_RGB32);
            const QImage VWhole = WholePaint();
            if (VKept.size() != VWhole.size())
                VWrong += QStringLiteral(" kept at another size than a whole paint");
            else if (const int VApart = VKept == VWhole ? 0 : DifferentPixels(VKept, VWhole); VApart > 0)
                VWrong += QStringLiteral(" %1 pixels apart from a new chart's whole paint").arg(VApart);
            QVERIFY2(VWrong.isEmpty(), qPrintable(VPhase.FName + VWrong));
        }
}

// The row of 1,024 slots, drawn to scale, through puts and removals, each
// end across the wrap, empty and full, and a prediction's marks set and
// moved: after each, the row shows what a new row given the same shape and
// marks paints whole.
void TRepaintTest::slotBarShowsWhatAWholePaintShows()
{
    TSlotRow VRow;
    VRow.SetPredicting(true);
    VRow.resize(400, VRow.heightForWidth(400));
    TQueueShape VShape{1024, 1000, 500, {}};
    std::optional<std::int32_t> VHead;
    std::optional<std::int32_t> VTail;
    VRow.SetShape(VShape, {});
    VRow.setFocusPolicy(Qt::NoFocus); // the focus frame is drawn over the image, not in it
    VRow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&VRow));
    QVERIFY2(!ShownPixels(VRow).isNull(), "the window paints into an image");
    TRepaintWatch VWatch(&VRow);
    auto Put = [&] { ++VShape.FCount; };
    auto RemFirst = [&] {
        VShape.FHead = (VShape.FHead + 1) % VShape.FCapacity;
        --VShape.FCount;
    };
    auto Predict = [&](std::optional<std::int32_t> AHead, std::optional<std::int32_t> ATail) {
        return [&, AHead, ATail] {
            VHead = AHead;
            VTail = ATail;
        };
    };
    struct TCommand
    {
        const char *FName;
        std::function<void()> FChange;
        bool FSmall;
    };
    const std::vector<TCommand> VCommands = {
        {"Put", Put, true},
        {"RemFirst", RemFirst, true},
        {"tail at the last slot",
         [&] {
             VShape = {1024, 1000, 23, {}};
         },
         false},
        {"Put across the wrap", Put, true},
        {"Put after the wrap", Put, true},
        {"head and tail predicted", Predict(1000, 30), true},
        {"tail predicted next to the head", Predict(1000, 1001), true},
        {"both predicted at one slot", Predict(5, 5), true},
        {"prediction cleared", Predict(std::nullopt, std::nullopt), true},
        {"head at the last slot",
         [&] {
             VShape = {1024, 1023, 3, {}};
         },
         false},
        {"RemFirst across the wrap", RemFirst, true},
        {"RemFirst to one element", RemFirst, true},
        {"RemFirst to none", RemFirst, false},
        {"Put into the empty queue", Put, false},
        {"all but one slot used",
         [&] {
             VShape = {1024, 500, 1023, {}};
         },
         false},
        {"Put filling the last slot", Put, false},
        {"RemFirst from the full queue", RemFirst, false},
    };
    for (const TCommand &VCommand : VCommands) {
        VCommand.FChange();
        VRow.SetShape(VShape, {});
        VRow.SetPredictedMarks(VHead, VTail);
        QString VWrong = VWatch.Check(VCommand.FSmall);
        TSlotRow VWhole;
        VWhole.SetPredicting(true);
        VWhole.resize(VRow.size());
        VWhole.SetShape(VShape, {});
        VWhole.SetPredictedMarks(VHead, VTail);
        const QImage VShown = ShownPixels(VRow).convertToFormat(QImage::Format_RGB32);
        if (const int VApart = DifferentPixels(VShown, VWhole.Image().convertToFormat(QImage::Format_RGB32)); VApart > 0)
            VWrong += QStringLiteral(" %1 pixels apart from a new row's whole paint").arg(VApart);
        QVERIFY2(VWrong.isEmpty(), qPrintable(VCommand.FName + VWrong));
    }
}

// The row of 16 and then 32 slots, each with its value, as a queue's
// commands change it, and a prediction's marks set on its cells: a command
// redraws the cells it changed, and the row shows what a new row paints.
void TRepaintTest::slotCellsShowWhatAWholePaintShows()
{
    TSlotRow VRow;
    VRow.SetPredicting(true);
    VRow.resize(500, VRow.heightForWidth(500));
    TQueueOfInt VQueue;
    for (int i = 0; i < 12; ++i)
        VQueue.Put(i);
    VRow.SetShape(QueueShape(VQueue), {});
    VRow.setFocusPolicy(Qt::NoFocus); // the focus frame is drawn over the image, not in it
    VRow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&VRow));
    TRepaintWatch VWatch(&VRow);
    std::optional<std::int32_t> VHead;
    std::optional<std::int32_t> VTail;
    struct TCommand
    {
        const char *FName;
        std::function<void()> FChange;
        bool FSmall;
    };
    const std::vector<TCommand> VCommands = {
        {"Put", [&] { VQueue.Put(-2147483647 - 1); }, true},
        {"RemFirst", [&] { VQueue.RemFirst(); }, true},
        {"a value too wide for its cell", [&] { VQueue.Put(1000000); }, true},
        {"Puts to the wrap", [&] { for (int i = 0; i < 4; ++i) VQueue.Put(i); }, false},
        {"head predicted", [&] { VHead = 3; }, true},
        {"tail predicted at the head's slot", [&] { VTail = 3; }, true},
        {"prediction moved", [&] { VHead = 0; VTail = 15; }, true},
        {"growth to 32 slots", [&] { VQueue.Put(7); VQueue.Put(8); }, false},
        {"prediction cleared", [&] { VHead.reset(); VTail.reset(); }, true},
    };
    for (const TCommand &VCommand : VCommands) {
        VCommand.FChange();
        VRow.SetShape(QueueShape(VQueue), {});
        VRow.SetPredictedMarks(VHead, VTail);
        QString VWrong = VWatch.Check(VCommand.FSmall);
        TSlotRow VWhole;
        VWhole.SetPredicting(true);
        VWhole.resize(VRow.size());
        VWhole.SetShape(QueueShape(VQueue), {});
        VWhole.SetPredictedMarks(VHead, VTail);
        const QImage VShown = ShownPixels(VRow).convertToFormat(QImage::Format_RGB32);
        const QImage VImage = VWhole.Image().convertToFormat(QImage::Format_RGB32);
        if (VShown.size() != VImage.size())
            VWrong += QStringLiteral(" shown at another size than a whole paint");
        else if (const int VApart = DifferentPixels(VShown, VImage); VApart > 0)
            VWrong += QStringLiteral(" %1 pixels apart from a new row's whole paint").arg(VApart);
        QVERIFY2(VWrong.isEmpty(), qPrintable(VCommand.FName + VWrong));
    }
}

void TRepaintTest::relocationStepsShowWhatAWholePaintShows_data()
{
    QTest::addColumn<int>("oldCapacity");
    QTest::addColumn<int>("oldHead");
    QTest::addColumn<int>("count");
    QTest::newRow("8 to 16, wrapped") << 8 << 3 << 8;
    QTest::newRow("64 to 32, wrapped") << 64 << 50 << 20;
    QTest::newRow("1,024 to 2,048, wrapped") << 1024 << 1000 << 1024;
}

// A relocation stepped as a person steps it, forward and back, across the
// old array's end, by jumps: a step redraws the two cells of its element
// and the lines it changed, and the view shows what a new view paints at
// that step.
void TRepaintTest::relocationStepsShowWhatAWholePaintShows()
{
    QFETCH(int, oldCapacity);
    QFETCH(int, oldHead);
    QFETCH(int, count);
    TRelocation VRelocation;
    VRelocation.FOldCapacity = oldCapacity;
    VRelocation.FNewCapacity = count == oldCapacity ? 2 * oldCapacity : oldCapacity / 2;
    VRelocation.FOldHead = oldHead;
    VRelocation.FCount = count;
    if (std::max(VRelocation.FOldCapacity, VRelocation.FNewCapacity) <= coShapeValueSlots)
        for (int i = 0; i < count; ++i)
            VRelocation.FValues.push_back(i % 3 == 0 ? -1000 * i : i);
    TRelocationView VView;
    VView.resize(600, 360);
    VView.SetRelocation(VRelocation, true);
    VView.setFocusPolicy(Qt::NoFocus); // the focus frame is drawn over the image, not in it
    VView.show();
    QVERIFY(QTest::qWaitForWindowExposed(&VView));
    TRepaintWatch VWatch(&VView);
    const std::int32_t VAcross = oldCapacity - oldHead; // the first copy from slot 0
    struct TStep
    {
        std::int32_t FStep;
        bool FSmall;
    };
    const std::vector<TStep> VSteps = {
        {1, true}, {2, true}, {1, true}, {VAcross - 1, false}, {VAcross, true}, {VAcross + 1, true},
        {VAcross, true}, {count, false}, {count - 1, true}, {0, false},
    };
    for (const TStep &VStep : VSteps) {
        VView.SetStep(VStep.FStep);
        QString VWrong = VWatch.Check(VStep.FSmall);
        TRelocationView VWhole;
        VWhole.resize(VView.size());
        VWhole.SetRelocation(VRelocation, true);
        VWhole.SetStep(VStep.FStep);
        const QImage VShown = ShownPixels(VView).convertToFormat(QImage::Format_RGB32);
        if (const int VApart = DifferentPixels(VShown, VWhole.Image().convertToFormat(QImage::Format_RGB32)); VApart > 0)
            VWrong += QStringLiteral(" %1 pixels apart from a new view's whole paint").arg(VApart);
        QVERIFY2(VWrong.isEmpty(), qPrintable(QStringLiteral("step %1:").arg(VStep.FStep) + VWrong));
    }
    VView.SetRelocation(VRelocation, false);
    const QImage VEmpty = VView.Image();
    const QColor VBackground = VView.palette().color(VView.backgroundRole());
    for (int y = 0; y < VEmpty.height(); y += 7)
        for (int x = 0; x < VEmpty.width(); x += 7)
            QCOMPARE(VEmpty.pixelColor(x, y), VBackground);
}

// A field of lines given one new text after another, as the storage window
// gives its steps and its costs: a line that changed within itself repaints
// that line alone, and what the field shows is its text as a whole paint
// shows it.
void TRepaintTest::linesTextShowsWhatAWholePaintShows()
{
    TLinesText VText(QStringLiteral("Lines"), QStringLiteral("Lines"));
    VText.resize(320, 240);
    VText.show();
    QVERIFY(QTest::qWaitForWindowExposed(&VText));
    QVERIFY2(!ShownPixels(VText).isNull(), "the window paints into an image");
    TRepaintWatch VWatch(VText.viewport());
    struct TChange
    {
        const char *FName;
        QStringList FLines;
        bool FSmall;
    };
    const QString VLong = QStringLiteral("a line far longer than the field is wide, which wraps onto a second line");
    const std::vector<TChange> VChanges = {
        {"first text", {"Put 0: wrote 0 into slot 23", "tail: slot 23 to slot 24", "count: 999 to 1000"}, false},
        {"numbers in two lines",
         {"Put 0: wrote 0 into slot 24", "tail: slot 24 to slot 25", "count: 999 to 1000"},
         true},
        // Characters removed from the end of a line are taken by the text's
        // layout for a change reaching into the next line: it lays out and
        // repaints the whole text.
        {"a line shorter at its end",
         {"Put 0: wrote 0 into slot 24", "tail: slot 24 to slot 25", "count: 9 to 1"},
         false},
        {"a line shorter within", {"Put 0: wrote 0 into slot 24", "tail: slot 4 to slot 25", "count: 9 to 1"}, true},
        {"a line longer", {"Put 0: wrote 0 into slot 24", "tail: slot 24 to slot 1025", "count: 9 to 1"}, true},
        {"a line from its first letter on",
         {"RemFirst: freed slot 24", "tail: slot 24 to slot 1025", "count: 9 to 1"},
         true},
        {"the same text", {"RemFirst: freed slot 24", "tail: slot 24 to slot 1025", "count: 9 to 1"}, true},
        {"a line wrapping", {"RemFirst: freed slot 24", VLong, "count: 9 to 1"}, false},
        {"a line fewer", {"RemFirst: freed slot 24", "count: 9 to 1"}, false},
        {"a line more", {"RemFirst: freed slot 24", "count: 9 to 1", "no change"}, false},
        {"one line", {"Random: the queue did not change"}, false},
    };
    for (const TChange &VChange : VChanges) {
        VText.SetLines(VChange.FLines);
        QCOMPARE(VText.toPlainText(), VChange.FLines.join(QLatin1Char('\n')));
        const QString VWrong = VWatch.Check(VChange.FSmall);
        QVERIFY2(VWrong.isEmpty(), qPrintable(VChange.FName + VWrong));
    }
}

QTEST_MAIN(TRepaintTest)
#include "RepaintTest.moc"
