// The picture of the storage, rendered offscreen for shapes handed to it
// directly, up to 2^30 slots: each slot is sampled on the ring and must be
// filled exactly where the queue holds an element; after each command the
// kept image is what a whole paint makes; every label stands clear of the
// ring and its numbers and is drawn as the painter draws its text.

#include "QueuePicture.h"
#include "KeptPicture.h"
#include "WindowPixels.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

Q_DECLARE_METATYPE(TQueueShape)

namespace {

constexpr std::int32_t coMega = 1 << 20;
constexpr std::int32_t coGiga = 1 << 30;

// How far a pixel is from a colour, summed over the three channels.
int Distance(QColor A, QColor B)
{
    return std::abs(A.red() - B.red()) + std::abs(A.green() - B.green()) + std::abs(A.blue() - B.blue());
}

bool HoldsElement(const TQueueShape &AShape, std::int64_t ASlot)
{
    return (ASlot - AShape.FHead + AShape.FCapacity) % AShape.FCapacity < AShape.FCount;
}

// The area a widget's paints covered since the last call.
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

// What a picture of AShape after a command from APrevious slots, with
// those predicted marks, shows when painted whole.
QImage WholePaint(QSize ASize, bool ANumbers, const TQueueShape &AShape, std::int32_t APrevious,
                  std::optional<std::int32_t> AHead, std::optional<std::int32_t> ATail)
{
    TQueuePicture VPicture;
    VPicture.resize(ASize);
    VPicture.SetSlotNumbers(ANumbers);
    VPicture.SetShape(AShape, APrevious);
    VPicture.SetPredictedMarks(AHead, ATail);
    return VPicture.Image().copy();
}

// How far the point of ABox nearest to ACentre, and the one farthest from
// it, lie from it.
std::pair<double, double> Distances(const QRectF &ABox, const QPointF &ACentre)
{
    auto Nearest = [](double ALow, double AHigh, double AAt) { return std::max({ALow - AAt, 0.0, AAt - AHigh}); };
    auto Farthest = [](double ALow, double AHigh, double AAt) {
        return std::max(std::abs(ALow - AAt), std::abs(AHigh - AAt));
    };
    return {
        std::hypot(Nearest(ABox.left(), ABox.right(), ACentre.x()), Nearest(ABox.top(), ABox.bottom(), ACentre.y())),
        std::hypot(Farthest(ABox.left(), ABox.right(), ACentre.x()), Farthest(ABox.top(), ABox.bottom(), ACentre.y()))};
}

} // namespace

class TQueuePictureTest : public QObject
{
    Q_OBJECT

private slots:
    void ringIsFilledExactlyWhereElementsAre_data();
    void ringIsFilledExactlyWhereElementsAre();
    void repaintAfterEachCommandMatchesAWholePaint();
    void newFontPlacesTheMarksAnew();
    void labelsStandClearAndReadAsThePainterWritesThem_data();
    void labelsStandClearAndReadAsThePainterWritesThem();
    void textsGrowWithTheDrawingWithinBounds_data();
    void textsGrowWithTheDrawingWithinBounds();
    void smallMovesAreThoseOfTheEndsByAFewSlots_data();
    void smallMovesAreThoseOfTheEndsByAFewSlots();
    void shorterSpanGoesTheShorterWayRound();
};

void TQueuePictureTest::ringIsFilledExactlyWhereElementsAre_data()
{
    // Rows of a table, one a line.
    // clang-format off
    QTest::addColumn<TQueueShape>("shape");
    QTest::addColumn<int>("previousCapacity");
    QTest::addColumn<QString>("description");
    QTest::newRow("start-up") << TQueueShape{8, 0, 0, {}} << 8
                              << "8 slots, no elements, head and tail at slot 0";
    QTest::newRow("five puts, three removals")
        << TQueueShape{8, 3, 2, {3, 4}} << 8
        << "8 slots, 2 elements from slot 3 to slot 4, head at slot 3, tail at slot 5";
    QTest::newRow("wrapped") << TQueueShape{8, 3, 7, {3, 4, 5, 6, 7, 8, 9}} << 8
                             << "8 slots, 7 elements from slot 3 round to slot 1, head at slot 3, tail at slot 2";
    QTest::newRow("seven in eight") << TQueueShape{8, 0, 7, {0, 1, 2, 3, 4, 5, 6}} << 8
                                    << "8 slots, 7 elements from slot 0 to slot 6, head at slot 0, tail at slot 7";
    QTest::newRow("doubled") << TQueueShape{16, 0, 8, {0, 1, 2, 3, 4, 5, 6, 7}} << 8
                             << "16 slots, 8 elements from slot 0 to slot 7, head at slot 0, tail at slot 8; "
                                "grew from 8 to 16 slots";
    QTest::newRow("halved") << TQueueShape{8, 0, 7, {1, 2, 3, 4, 5, 6, 7}} << 16
                            << "8 slots, 7 elements from slot 0 to slot 6, head at slot 0, tail at slot 7; "
                               "shrank from 16 to 8 slots";
    QTest::newRow("one element") << TQueueShape{8, 7, 1, {5}} << 8
                                 << "8 slots, 1 element at slot 7, head at slot 7, tail at slot 0";
    QTest::newRow("64 slots, wrapped") << TQueueShape{64, 60, 10, {}} << 64
                                       << "64 slots, 10 elements from slot 60 round to slot 5, head at slot 60, "
                                          "tail at slot 6";
    QTest::newRow("128 slots") << TQueueShape{128, 100, 40, {}} << 128
                               << "128 slots, 40 elements from slot 100 round to slot 11, head at slot 100, "
                                  "tail at slot 12";
    QTest::newRow("2^20 slots, a few across the wrap")
        << TQueueShape{coMega, coMega - 2, 5, {}} << coMega / 2
        << "1048576 slots, 5 elements from slot 1048574 round to slot 2, head at slot 1048574, tail at slot 3; "
           "grew from 524288 to 1048576 slots";
    QTest::newRow("2^30 slots, a few across the wrap")
        << TQueueShape{coGiga, coGiga - 3, 6, {}} << coGiga
        << "1073741824 slots, 6 elements from slot 1073741821 round to slot 2, head at slot 1073741821, "
           "tail at slot 3";
    QTest::newRow("2^30 slots, half full")
        << TQueueShape{coGiga, 1000, coGiga / 2, {}} << coGiga
        << "1073741824 slots, 536870912 elements from slot 1000 to slot 536871911, head at slot 1000, "
           "tail at slot 536871912";
    // clang-format on
}

void TQueuePictureTest::ringIsFilledExactlyWhereElementsAre()
{
    QFETCH(TQueueShape, shape);
    QFETCH(int, previousCapacity);
    QFETCH(QString, description);
    TQueuePicture VPicture;
    QPalette VPalette;
    VPalette.setColor(QPalette::Window, Qt::white);
    VPalette.setColor(QPalette::WindowText, Qt::black);
    VPalette.setColor(QPalette::Highlight, QColor(0, 90, 200));
    VPalette.setColor(QPalette::HighlightedText, Qt::white);
    VPicture.setPalette(VPalette);
    // An odd width, which puts slot 0's edge in the middle of a pixel.
    VPicture.resize(321, 360);
    VPicture.SetShape(TQueueShape{previousCapacity, 0, 0, {}});
    VPicture.SetShape(shape);
    QCOMPARE(VPicture.accessibleDescription(), description);

    const QImage VImage = VPicture.grab().toImage();
    auto Filled = [&](std::int64_t ASlot) {
        const QColor VPixel = VImage.pixelColor(VPicture.SlotPoint(std::int32_t(ASlot), 0.15).toPoint());
        return Distance(VPixel, VPalette.color(QPalette::Highlight)) < Distance(VPixel, Qt::white);
    };
    // Every slot where there are sectors. Drawn to scale, a slot is far
    // less than a pixel: the middle of each run of elements (one, or two
    // when they wrap) and of the free stretch, away from their edges.
    QList<std::int64_t> VSlots;
    if (shape.FCapacity <= coShapeValueSlots) {
        for (std::int64_t VSlot = 0; VSlot < shape.FCapacity; ++VSlot)
            VSlots << VSlot;
    } else {
        const std::int64_t VEnd = std::int64_t(shape.FHead) + shape.FCount;
        const std::int64_t VFirstRunEnd = std::min<std::int64_t>(VEnd, shape.FCapacity);
        VSlots << (shape.FHead + VFirstRunEnd) / 2 << (VEnd + shape.FCapacity + shape.FHead) / 2 % shape.FCapacity;
        if (VEnd > shape.FCapacity)
            VSlots << (VEnd - shape.FCapacity) / 2;
    }
    for (std::int64_t VSlot : VSlots)
        QVERIFY2(Filled(VSlot) == HoldsElement(shape, VSlot), qPrintable(QString("slot %1").arg(VSlot)));
    // Elements that wrap round well past slot 0 fill the line between the
    // last slot and slot 0 in full: no paler seam where two smoothed edges
    // would meet.
    const std::int32_t VNear = shape.FCapacity / 32;
    if (shape.FCapacity > coShapeValueSlots && HoldsElement(shape, shape.FCapacity - VNear) && HoldsElement(shape, VNear))
        for (const double VDepth : {0.3, 0.5, 0.7}) {
            const TQueuePicture::TRingPlace VRing = VPicture.RingPlace();
            const QPointF VAt = VRing.FCentre - QPointF(0, VRing.FOuter - VDepth * (VRing.FOuter - VRing.FInner));
            const QColor VPixel = VImage.pixelColor(int(VAt.x()), int(VAt.y()));
            QVERIFY2(Distance(VPixel, VPalette.color(QPalette::Highlight)) < 24,
                     qPrintable(QString("at slot 0, depth %1: %2").arg(VDepth).arg(VPixel.name())));
        }
}

// Drawn to scale, a command repaints only what it changed: what the kept
// image then holds must be what a whole paint makes, and the repaint small.
// Commands from a queue of 500 elements in 1,024 slots and one of half of
// 2^30: puts and removals, the head and the tail each across the wrap, a
// run short enough to be drawn wider; predicted marks set, moved onto the
// real ones and cleared between them.
void TQueuePictureTest::repaintAfterEachCommandMatchesAWholePaint()
{
    // One window for both, shown once: a window system may take its time
    // over a second one.
    TQueuePicture VPicture;
    const QSize VSize(480, 420);
    VPicture.resize(VSize);
    VPicture.SetSlotNumbers(true);
    VPicture.show();
    QVERIFY(QTest::qWaitForWindowExposed(&VPicture));
    TPaintedArea VPainted(&VPicture);
    for (const std::int32_t VCapacity : {1024, coGiga}) {
        TQueueShape VShape{VCapacity, VCapacity - 24, VCapacity / 2, {}};
        VPicture.SetShape(VShape);
        VPicture.SetPredictedMarks(std::nullopt, std::nullopt);
        QCoreApplication::processEvents();
        VPainted.Take();
        std::optional<std::int32_t> VHead;
        std::optional<std::int32_t> VTail;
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
        const std::vector<std::pair<const char *, std::function<void()>>> VCommands = {
            {"Put", Put},
            {"predicted", Predict(VShape.FHead + 1, 3)},
            {"Put", Put},
            {"RemFirst", RemFirst},
            {"predicted on the real marks", Predict(VShape.FHead + 1, ShapeTail(VShape) + 2)},
            {"tail wraps",
             [&] {
                 VShape = {VCapacity, VCapacity - 24, 23, {}};
             }},
            {"Put across the wrap", Put},
            {"predicted cleared", Predict(std::nullopt, std::nullopt)},
            {"RemFirst", RemFirst},
            {"head near the wrap",
             [&] {
                 VShape = {VCapacity, VCapacity - 2, 3, {}};
             }},
            {"RemFirst", RemFirst},
            {"head across the wrap", RemFirst},
            {"Put", Put},
            {"RemFirst", RemFirst},
        };
        for (const auto &[VName, VCommand] : VCommands) {
            const TQueueShape VBefore = VShape;
            VCommand();
            VPicture.SetShape(VShape);
            VPicture.SetPredictedMarks(VHead, VTail);
            QCoreApplication::processEvents();
            const QString VWhat = QStringLiteral("%1 at %2 slots").arg(VName).arg(VCapacity);
            QCOMPARE(VPicture.Shape().FHead, VShape.FHead);
            QVERIFY2(DifferentPixels(VPicture.Image(), WholePaint(VSize, true, VShape, VCapacity, VHead, VTail)) == 0,
                     qPrintable(VWhat));
            // A command next to the last one repaints a few small rectangles.
            if (IsSmallShapeMove(VBefore, VShape) || (VBefore.FHead == VShape.FHead && VBefore.FCount == VShape.FCount))
                QVERIFY2(VPainted.Take() < std::int64_t(VSize.width()) * VSize.height() / 4, qPrintable(VWhat));
            VPainted.Take();
        }
    }
}

// A picture given a larger font draws what a picture made with it draws.
void TQueuePictureTest::newFontPlacesTheMarksAnew()
{
    const TQueueShape VShape{1024, 1000, 500, {}};
    auto Drawn = [&](TQueuePicture &APicture) {
        APicture.resize(320, 360);
        APicture.SetShape(VShape);
        QImage VImage(APicture.size(), QImage::Format_ARGB32_Premultiplied);
        VImage.fill(Qt::white);
        APicture.render(&VImage);
        return VImage;
    };
    TQueuePicture VChanged;
    Drawn(VChanged);
    QFont VLarger = VChanged.font();
    VLarger.setPointSizeF(VLarger.pointSizeF() * 2);
    VChanged.setFont(VLarger);
    TQueuePicture VMade;
    VMade.setFont(VLarger);
    // Shown before, so that neither says that the storage grew.
    VMade.SetShape(VShape);
    QCOMPARE(DifferentPixels(Drawn(VChanged), Drawn(VMade)), 0);
}

// The head and the tail at one slot and at neighbouring slots, at every
// slot of 8, 16 and 64, with the predicted marks on the same slots, small
// and large, with the texts in the widget's font and grown.
void TQueuePictureTest::labelsStandClearAndReadAsThePainterWritesThem_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("numbers");
    QTest::addColumn<TQueueShape>("shape");
    QTest::addColumn<QString>("label");
    // Beside the ring the shared label takes two lines.
    const QString VShared[] = {"head = tail", "head =\ntail", "head =\ntail", "head = tail",
                               "head = tail", "head =\ntail", "head =\ntail", "head = tail"};
    for (std::int32_t VSlot = 0; VSlot < 8; ++VSlot)
        QTest::addRow("head = tail at %d of 8", VSlot)
            << QSize(300, 300) << true << TQueueShape{8, VSlot, 0, {}} << VShared[VSlot];
    const QList<QSize> VSizes{{300, 300}, {900, 500}, {160, 135}};
    for (const QSize &VSize : VSizes)
        for (const std::int32_t VCapacity : {8, 16, 64})
            for (std::int32_t VSlot = 0; VSlot < VCapacity; ++VSlot) {
                const bool VNumbers = VSize.width() > 200;
                QTest::addRow("%dx%d, %d slots, head = tail at %d", VSize.width(), VSize.height(), VCapacity, VSlot)
                    << VSize << VNumbers << TQueueShape{VCapacity, VSlot, 0, {}} << QString();
                QTest::addRow("%dx%d, %d slots, head at %d, tail next", VSize.width(), VSize.height(), VCapacity, VSlot)
                    << VSize << VNumbers << TQueueShape{VCapacity, VSlot, 1, {}} << QString();
            }
}

// Each label lies within the widget, above the words, meets no other, and
// stands outside the ring and the band of its numbers, or, predicted, in
// the ring's hole; and within its box the widget shows what the painter's
// own drawing of its text there shows: nothing else drawn over it, no line
// run into another.
void TQueuePictureTest::labelsStandClearAndReadAsThePainterWritesThem()
{
    QFETCH(QSize, size);
    QFETCH(bool, numbers);
    QFETCH(TQueueShape, shape);
    QFETCH(QString, label);
    TQueuePicture VPicture;
    VPicture.resize(size);
    VPicture.SetSlotNumbers(numbers);
    VPicture.SetShape(shape);
    if (numbers)
        VPicture.SetPredictedMarks(shape.FHead, ShapeTail(shape));
    const QImage VImage = VPicture.Image().copy();
    const TQueuePicture::TRingPlace VRing = VPicture.RingPlace();
    const auto VLabels = VPicture.MarkLabels();
    const double VWordsTop = size.height() - 3 * std::ceil(QFontMetricsF(VPicture.LabelFont()).lineSpacing());
    // The predicted marks' labels: one each, or one for both where they
    // stand too close for two.
    const std::size_t VReal = shape.FCount == 0 ? 1 : 2;
    QVERIFY(VLabels.size() == VReal + (numbers ? 2 : 0) || (numbers && VLabels.size() == VReal + 1));
    if (!label.isEmpty())
        QCOMPARE(VLabels.front().first, label);

    QImage VWritten(VImage.size(), QImage::Format_ARGB32_Premultiplied);
    VWritten.fill(VPicture.palette().color(VPicture.backgroundRole()));
    QPainter VPainter(&VWritten);
    VPainter.setFont(VPicture.LabelFont());
    VPainter.setPen(VPicture.palette().color(QPalette::WindowText));
    for (std::size_t i = 0; i < VLabels.size(); ++i) {
        const auto &[VText, VBox] = VLabels[i];
        const QString VWhat = QStringLiteral("%1 at %2,%3 %4x%5")
                                  .arg(VText)
                                  .arg(VBox.x())
                                  .arg(VBox.y())
                                  .arg(VBox.width())
                                  .arg(VBox.height());
        QVERIFY2(QRectF(VPicture.rect()).contains(VBox), qPrintable(VWhat));
        QVERIFY2(VBox.bottom() <= VWordsTop, qPrintable(VWhat));
        const auto [VNearest, VFarthest] = Distances(VBox, VRing.FCentre);
        QVERIFY2(VNearest > VRing.FNumbersOuter || VFarthest < VRing.FInner, qPrintable(VWhat));
        for (std::size_t j = 0; j < i; ++j)
            QVERIFY2(!VBox.intersects(VLabels[j].second), qPrintable(VWhat + " meets " + VLabels[j].first));
        VPainter.drawText(VBox, Qt::AlignCenter, VText);
        int VApart = 0;
        int VInk = 0;
        const QRect VPixels = VBox.toAlignedRect();
        for (int y = VPixels.top(); y <= VPixels.bottom(); ++y)
            for (int x = VPixels.left(); x <= VPixels.right(); ++x) {
                if (!VBox.contains(QPointF(x + 0.5, y + 0.5)))
                    continue;
                const QColor VShown = VImage.pixelColor(x, y);
                const QColor VMeant = VWritten.pixelColor(x, y);
                VApart += Distance(VShown, VMeant) > 48;
                VInk += Distance(VMeant, VPicture.palette().color(VPicture.backgroundRole())) > 48;
            }
        QVERIFY2(VInk > 0, qPrintable(VWhat));
        QVERIFY2(VApart == 0, qPrintable(VWhat + QStringLiteral(": %1 pixels apart").arg(VApart)));
    }
}

void TQueuePictureTest::textsGrowWithTheDrawingWithinBounds_data()
{
    QTest::addColumn<int>("fontPixels");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("pixels");
    QTest::newRow("small: the font") << 12 << 300 << 14;
    QTest::newRow("small, a larger font") << 16 << 300 << 16;
    QTest::newRow("half of a full screen") << 12 << 450 << 18;
    QTest::newRow("large") << 12 << 900 << 25;
    QTest::newRow("zoomed far in: a 16th of the side") << 40 << 300 << 18;
    QTest::newRow("a very small drawing: a 16th of the side") << 12 << 135 << 8;
}

void TQueuePictureTest::textsGrowWithTheDrawingWithinBounds()
{
    QFETCH(int, fontPixels);
    QFETCH(int, side);
    QFETCH(int, pixels);
    QCOMPARE(GrownTextPixels(fontPixels, side), pixels);
}

// Only these changes let a drawing to scale repaint the slots the head and
// the tail crossed.
void TQueuePictureTest::smallMovesAreThoseOfTheEndsByAFewSlots_data()
{
    // Rows of a table, one a line.
    // clang-format off
    QTest::addColumn<TQueueShape>("before");
    QTest::addColumn<TQueueShape>("after");
    QTest::addColumn<bool>("small");
    QTest::newRow("a Put") << TQueueShape{1024, 100, 500, {}} << TQueueShape{1024, 100, 501, {}} << true;
    QTest::newRow("a RemFirst") << TQueueShape{1024, 100, 500, {}} << TQueueShape{1024, 101, 499, {}} << true;
    QTest::newRow("the head across the wrap") << TQueueShape{1024, 1023, 5, {}} << TQueueShape{1024, 0, 4, {}} << true;
    QTest::newRow("the tail a sixteenth on") << TQueueShape{1024, 0, 100, {}} << TQueueShape{1024, 0, 164, {}} << true;
    QTest::newRow("the tail further") << TQueueShape{1024, 0, 100, {}} << TQueueShape{1024, 0, 165, {}} << false;
    QTest::newRow("emptied") << TQueueShape{1024, 5, 1, {}} << TQueueShape{1024, 6, 0, {}} << false;
    QTest::newRow("filled") << TQueueShape{1024, 0, 1023, {}} << TQueueShape{1024, 0, 1024, {}} << false;
    QTest::newRow("another capacity") << TQueueShape{1024, 0, 1024, {}} << TQueueShape{2048, 0, 1025, {}} << false;
    QTest::newRow("each slot drawn apart") << TQueueShape{64, 0, 10, {}} << TQueueShape{64, 0, 11, {}} << false;
    // clang-format on
}

void TQueuePictureTest::smallMovesAreThoseOfTheEndsByAFewSlots()
{
    QFETCH(TQueueShape, before);
    QFETCH(TQueueShape, after);
    QFETCH(bool, small);
    QCOMPARE(IsSmallShapeMove(before, after), small);
}

void TQueuePictureTest::shorterSpanGoesTheShorterWayRound()
{
    struct TCase
    {
        std::int32_t FFrom;
        std::int32_t FTo;
        TSlotSpan FSpan;
    } VCases[] = {
        {3, 5, {3, 2}}, {5, 3, {3, 2}}, {1023, 1, {1023, 2}}, {1, 1023, {1023, 2}}, {7, 7, {7, 0}}, {0, 512, {0, 512}},
    };
    for (const TCase &VCase : VCases) {
        const TSlotSpan VSpan = ShorterSpan(1024, VCase.FFrom, VCase.FTo);
        const QString VWhat = QStringLiteral("%1 to %2").arg(VCase.FFrom).arg(VCase.FTo);
        QVERIFY2(VSpan.FFirst == VCase.FSpan.FFirst && VSpan.FSteps == VCase.FSpan.FSteps, qPrintable(VWhat));
    }
}

QTEST_MAIN(TQueuePictureTest)
#include "QueuePictureTest.moc"
