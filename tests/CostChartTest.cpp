// The cost chart in a window of its own, fed command by command as the
// storage window feeds it: after each, what it shows, moved or painted
// anew, is what a whole paint shows, and a steady run of single operations
// repaints only a small part of it.

#include "CostChart.h"
#include "Queue.h"
#include "QueueLesson.h"
#include "WindowPixels.h"

#include <QPaintEvent>
#include <QtTest>

#include <functional>
#include <utility>
#include <vector>

namespace {

// The area of the paints a widget receives.
class TPaintedArea : public QObject
{
public:
    explicit TPaintedArea(QWidget *AWidget)
        : QObject(AWidget)
    {
        AWidget->installEventFilter(this);
    }
    std::int64_t Take() { return std::exchange(FArea, 0); }

protected:
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::Paint)
            for (const QRect &VRect : static_cast<QPaintEvent *>(AEvent)->region())
                FArea += std::int64_t(VRect.width()) * VRect.height();
        return false;
    }

private:
    std::int64_t FArea = 0;
};

} // namespace

class TCostChartTest : public QObject
{
    Q_OBJECT

private slots:
    void eachCommandShowsWhatAWholePaintShows();
};

void TCostChartTest::eachCommandShowsWhatAWholePaintShows()
{
    TCostChart VChart;
    VChart.resize(400, 220);
    VChart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&VChart));
    QVERIFY2(!ShownPixels(VChart).isNull(), "the window paints into an image");
    TPaintedArea VPainted(&VChart);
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
    };
    const std::int64_t VWhole = std::int64_t(VChart.width()) * VChart.height();
    for (const TPhase &VPhase : VPhases)
        for (int i = 0; i < VPhase.FCommands; ++i) {
            VPhase.FCommand();
            VChart.SetCosts(VCost);
            const QImage VShown = ShownPixels(VChart);
            if (VPhase.FSmall)
                QVERIFY2(VPainted.Take() < VWhole / 4, VPhase.FName);
            VChart.update();
            QVERIFY2(DifferentPixels(VShown, ShownPixels(VChart)) == 0, VPhase.FName);
            VPainted.Take();
        }
}

QTEST_MAIN(TCostChartTest)
#include "CostChartTest.moc"
