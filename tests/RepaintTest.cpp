// Widgets of the storage window that repaint only what a command changed,
// each in a window of its own and fed command by command as the storage
// window feeds it: after each, what it shows is what a whole paint shows,
// and a command that moves the head or the tail by a slot repaints only a
// small part of it.

#include "AreaPieces.h"
#include "CostChart.h"
#include "LinesText.h"
#include "Queue.h"
#include "QueueLesson.h"
#include "SlotRow.h"
#include "StaticTexts.h"
#include "WindowPixels.h"

#include <QPaintEvent>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <functional>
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
    void areaFallsIntoSeparatePieces_data();
    void areaFallsIntoSeparatePieces();
    void keptTextIsPlacedInItsBox_data();
    void keptTextIsPlacedInItsBox();
    void chartShowsWhatAWholePaintShows();
    void slotBarShowsWhatAWholePaintShows();
    void linesTextShowsWhatAWholePaintShows();
};

void TRepaintTest::areaFallsIntoSeparatePieces_data()
{
    QTest::addColumn<QList<QRect>>("rects");
    QTest::addColumn<QList<QRect>>("pieces");
    // A ring's repaint: rows of an arc's corner by the tail, and a line of
    // words far below.
    const QList<QRect> VRing{
        {179, 17, 30, 1}, {179, 18, 71, 21}, {194, 39, 56, 1}, {194, 40, 39, 76}, {0, 425, 411, 18}};
    QList<QRect> VMany;
    for (int i = 0; i <= coMostAreaRects; ++i)
        VMany << QRect(4 * i, 0, 2, 2);
    QTest::newRow("nothing") << QList<QRect>{} << QList<QRect>{};
    QTest::newRow("one rectangle") << QList<QRect>{{5, 5, 10, 10}} << QList<QRect>{{5, 5, 10, 10}};
    QTest::newRow("two apart") << QList<QRect>{{0, 0, 10, 10}, {20, 0, 10, 10}}
                               << QList<QRect>{{0, 0, 10, 10}, {20, 0, 10, 10}};
    QTest::newRow("a pixel between") << QList<QRect>{{0, 0, 10, 10}, {11, 0, 10, 10}}
                                     << QList<QRect>{{0, 0, 10, 10}, {11, 0, 10, 10}};
    QTest::newRow("sharing a corner") << QList<QRect>{{0, 0, 10, 10}, {10, 10, 10, 10}} << QList<QRect>{{0, 0, 20, 20}};
    QTest::newRow("ring: arc and words") << VRing << QList<QRect>{{179, 17, 71, 99}, {0, 425, 411, 18}};
    // Two that touch make a piece whose rectangle covers a third that
    // touches neither: it joins them, so that no two pieces overlap.
    QTest::newRow("a third in the corner of two")
        << QList<QRect>{{0, 0, 10, 2}, {0, 2, 2, 20}, {8, 15, 10, 10}} << QList<QRect>{{0, 0, 18, 25}};
    QTest::newRow("too many to group") << VMany << QList<QRect>{{0, 0, 4 * coMostAreaRects + 2, 2}};
}

void TRepaintTest::areaFallsIntoSeparatePieces()
{
    QFETCH(QList<QRect>, rects);
    QFETCH(QList<QRect>, pieces);
    QRegion VArea;
    for (const QRect &VRect : rects)
        VArea += VRect;
    const std::vector<QRect> VFound = AreaPieces(VArea);
    QList<QRect> VPieces(VFound.begin(), VFound.end());
    auto ByPlace = [](const QRect &A, const QRect &B) { return std::pair(A.y(), A.x()) < std::pair(B.y(), B.x()); };
    std::sort(VPieces.begin(), VPieces.end(), ByPlace);
    std::sort(pieces.begin(), pieces.end(), ByPlace);
    QCOMPARE(VPieces, pieces);
}

void TRepaintTest::keptTextIsPlacedInItsBox_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<double>("pointSize");
    QTest::newRow("left") << int(Qt::AlignLeft) << 12.0;
    QTest::newRow("centred") << int(Qt::AlignHCenter) << 12.0;
    QTest::newRow("right") << int(Qt::AlignRight) << 12.0;
    QTest::newRow("right, in a larger font") << int(Qt::AlignRight) << 24.0;
}

// A kept text lands in its box where the painter's own drawing of the text
// in that box puts it, and follows a new font: its ink starts, ends, and
// stands up and down where that drawing's does.
void TRepaintTest::keptTextIsPlacedInItsBox()
{
    QFETCH(int, alignment);
    QFETCH(double, pointSize);
    const QRectF VBox(50, 20, 300, 80);
    const QString VText = QStringLiteral("tail 1023");
    TStaticTexts VTexts;
    QFont VFont = QGuiApplication::font();
    VFont.setPointSizeF(12);
    VTexts.Text(VText, VFont);
    VFont.setPointSizeF(pointSize);
    auto Ink = [&](const std::function<void(QPainter &)> &ADraw) {
        QImage VImage(400, 120, QImage::Format_ARGB32_Premultiplied);
        VImage.fill(Qt::white);
        QPainter VPainter(&VImage);
        VPainter.setFont(VFont);
        VPainter.setPen(Qt::black);
        ADraw(VPainter);
        VPainter.end();
        QRect VInk;
        for (int y = 0; y < VImage.height(); ++y)
            for (int x = 0; x < VImage.width(); ++x)
                if (qGray(VImage.pixel(x, y)) < 128)
                    VInk |= QRect(x, y, 1, 1);
        return VInk;
    };
    const QRect VKept = Ink([&](QPainter &APainter) { VTexts.Draw(APainter, VBox, Qt::Alignment(alignment), VText); });
    const QRect VDrawn = Ink([&](QPainter &APainter) { APainter.drawText(VBox, alignment | Qt::AlignVCenter, VText); });
    QVERIFY(!VDrawn.isEmpty());
    const QString VWhere = QStringLiteral("kept %1,%2 %3x%4, drawn %5,%6 %7x%8")
                               .arg(VKept.x())
                               .arg(VKept.y())
                               .arg(VKept.width())
                               .arg(VKept.height())
                               .arg(VDrawn.x())
                               .arg(VDrawn.y())
                               .arg(VDrawn.width())
                               .arg(VDrawn.height());
    for (const auto &[VKeptEdge, VDrawnEdge] :
         {std::pair(VKept.left(), VDrawn.left()), std::pair(VKept.right(), VDrawn.right()),
          std::pair(VKept.top(), VDrawn.top()), std::pair(VKept.bottom(), VDrawn.bottom())})
        QVERIFY2(std::abs(VKeptEdge - VDrawnEdge) <= 2, qPrintable(VWhere));
}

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
    for (const TPhase &VPhase : VPhases)
        for (int i = 0; i < VPhase.FCommands; ++i) {
            VPhase.FCommand();
            VChart.SetCosts(VCost);
            const QString VWrong = VWatch.Check(VPhase.FSmall);
            QVERIFY2(VWrong.isEmpty(), qPrintable(VPhase.FName + VWrong));
        }
}

// The row of 1,024 slots, drawn to scale, through puts and removals, each
// end across the wrap, empty and full.
void TRepaintTest::slotBarShowsWhatAWholePaintShows()
{
    TSlotRow VRow;
    VRow.resize(400, VRow.heightForWidth(400));
    TQueueShape VShape{1024, 1000, 500, {}};
    VRow.SetShape(VShape, {});
    VRow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&VRow));
    QVERIFY2(!ShownPixels(VRow).isNull(), "the window paints into an image");
    TRepaintWatch VWatch(&VRow);
    auto Put = [&] { ++VShape.FCount; };
    auto RemFirst = [&] {
        VShape.FHead = (VShape.FHead + 1) % VShape.FCapacity;
        --VShape.FCount;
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
        const QString VWrong = VWatch.Check(VCommand.FSmall);
        QVERIFY2(VWrong.isEmpty(), qPrintable(VCommand.FName + VWrong));
    }
}

// A field of lines given one new text after another, as the storage window
// gives its steps and its costs: a line that changed repaints that line
// alone, and what the field shows is its text as a whole paint shows it.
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
        {"a line shorter", {"Put 0: wrote 0 into slot 24", "tail: slot 24 to slot 25", "count: 9 to 1"}, true},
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
