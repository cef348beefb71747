// The picture of the storage, rendered offscreen for shapes handed to it
// directly, up to 2^30 slots: each slot is sampled on the ring and must be
// filled exactly where the queue holds an element. Text is never sampled.

#include "QueuePicture.h"
#include "WindowPixels.h"

#include <QImage>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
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

} // namespace

class TQueuePictureTest : public QObject
{
    Q_OBJECT

private slots:
    void ringIsFilledExactlyWhereElementsAre_data();
    void ringIsFilledExactlyWhereElementsAre();
    void repaintAfterEachCommandMatchesAWholePaint();
    void newFontPlacesTheMarksAnew();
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
    VPicture.resize(320, 360);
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
    if (shape.FCapacity <= coSectorSlots) {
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
}

// Drawn to scale, a command repaints only what it changed; what the window
// then holds must be what it holds after a repaint of the whole picture. Commands from
// a queue of 500 elements in 1,024 slots: puts and removals, the head and
// the tail each across the wrap, a run short enough to be drawn wider.
void TQueuePictureTest::repaintAfterEachCommandMatchesAWholePaint()
{
    TQueuePicture VPicture;
    VPicture.resize(320, 360);
    TQueueShape VShape{1024, 1000, 500, {}};
    VPicture.SetShape(VShape);
    VPicture.show();
    QVERIFY(QTest::qWaitForWindowExposed(&VPicture));
    auto Put = [&] { ++VShape.FCount; };
    auto RemFirst = [&] {
        VShape.FHead = (VShape.FHead + 1) % VShape.FCapacity;
        --VShape.FCount;
    };
    const std::vector<std::pair<const char *, std::function<void()>>> VCommands = {
        {"Put", Put},
        {"Put", Put},
        {"RemFirst", RemFirst},
        {"tail wraps",
         [&] {
             VShape = {1024, 1000, 23, {}};
         }},
        {"Put across the wrap", Put},
        {"RemFirst", RemFirst},
        {"head near the wrap",
         [&] {
             VShape = {1024, 1022, 3, {}};
         }},
        {"RemFirst", RemFirst},
        {"head across the wrap", RemFirst},
        {"Put", Put},
        {"RemFirst", RemFirst},
    };
    auto Shown = [&] { return ShownPixels(VPicture); };
    QVERIFY2(!Shown().isNull(), "the window paints into an image");
    for (const auto &[VName, VCommand] : VCommands) {
        VCommand();
        VPicture.SetShape(VShape);
        const QImage VAfterCommand = Shown();
        VPicture.update();
        // The ring's curved edges are smoothed by the outline over them, and
        // an arc of another length leaves a pixel or two there apart; an
        // edge or a label left from before the command leaves dozens.
        QVERIFY2(DifferentPixels(VAfterCommand, Shown()) <= 4, VName);
    }
}

// The marks' labels are measured once a font: a picture given a larger
// font draws what a picture made with it draws.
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

QTEST_MAIN(TQueuePictureTest)
#include "QueuePictureTest.moc"
