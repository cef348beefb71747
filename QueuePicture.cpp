#include "QueuePicture.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The ring's width as a share of its outer radius.
constexpr double coRingWidth = 0.42;
// Below this, in pixels, an arc of elements is drawn this wide regardless.
constexpr double coShortestRun = 2.0;
// The words take three lines: capacity and count, head and tail, a
// relocation; the ring keeps its place whether the third is there or not.
constexpr int coWordLines = 3;
// Below this pixel size the values in the sectors are left out.
constexpr int coSmallestValuePixels = 7;

const QString coHeadLabel = QStringLiteral("head");
const QString coTailLabel = QStringLiteral("tail");
// Head and tail at one slot, above or below the ring, and beside it.
const QString coSharedLabel = QStringLiteral("head = tail");
const QString coSharedBesideLabel = QStringLiteral("head =\ntail");
const QString coPredictedHeadLabel = QStringLiteral("H?");
const QString coPredictedTailLabel = QStringLiteral("T?");

QString Plural(std::int64_t ACount, const char *AOne, const char *AMany)
{
    return QString::number(ACount) + QLatin1Char(' ') + QLatin1String(ACount == 1 ? AOne : AMany);
}

// A number of slots, from 2^20 on as a power of two, short enough for the
// picture's narrow lines and still exact.
QString Slots(std::int32_t ACapacity, bool AShort)
{
    constexpr std::int32_t coShortFrom = 1 << 20;
    if (!AShort || ACapacity < coShortFrom)
        return QString::number(ACapacity);
    int VPower = 0;
    while ((std::int64_t(1) << VPower) < ACapacity)
        ++VPower;
    return QStringLiteral("2^%1").arg(VPower);
}

// The direction of the angle AFraction of a full turn clockwise from the
// top, in screen coordinates (y downwards).
QPointF Direction(double AFraction)
{
    const double VRadians = 2 * std::numbers::pi * AFraction;
    return {std::sin(VRadians), -std::cos(VRadians)};
}

QPointF SlotDirection(std::int32_t ASlot, std::int32_t ACapacity)
{
    return Direction((ASlot + 0.5) / ACapacity);
}

// Whether a label in direction ADirection from the ring's centre stands
// above or below the ring rather than beside it.
bool IsAboveOrBelow(const QPointF &ADirection)
{
    return std::abs(ADirection.y()) >= std::abs(ADirection.x());
}

// The ring's arcs are built of pieces that end where a 64th of the turn
// begins, so that the part of a run drawn for a small area is, within that
// area, the very curves of the whole run: its smoothed edge gives those
// pixels the same shade as a whole paint does.
constexpr int coRingPieces = 64;

// Where the pieces of the ring from AFrom to ATo begin and end.
std::vector<double> PieceStops(double AFrom, double ATo)
{
    std::vector<double> VStops{AFrom};
    for (double VPiece = std::floor(AFrom * coRingPieces) + 1; VPiece / coRingPieces < ATo; ++VPiece)
        VStops.push_back(VPiece / coRingPieces);
    VStops.push_back(ATo);
    return VStops;
}

// The part of the ring from AFrom to ATo, fractions of a full turn
// clockwise from the top. Each piece of each edge is a cubic curve through
// its ends, along the circle's tangents there: for a 64th of a turn it
// strays from the circle by under a billionth of the radius.
QPainterPath RingPart(const QPointF &ACentre, double AOuter, double AInner, double AFrom, double ATo)
{
    const std::vector<double> VStops = PieceStops(AFrom, ATo);
    std::vector<QPointF> VDirections;
    for (const double VStop : VStops)
        VDirections.push_back(Direction(VStop));
    // The tangent, clockwise, where the direction from the centre is ADirection.
    auto Tangent = [](const QPointF &ADirection) { return QPointF(-ADirection.y(), ADirection.x()); };
    QPainterPath VPath(ACentre + AOuter * VDirections.front());
    // The piece of the edge at ARadius from stop AStart to its neighbour
    // AEnd, either way round: its control points stand along the tangents
    // at its ends, as far as the piece's turn asks.
    auto CurveTo = [&](double ARadius, std::size_t AStart, std::size_t AEnd) {
        const double VTurn = std::abs(VStops[AEnd] - VStops[AStart]);
        const double VReach = ARadius * (4.0 / 3.0 * std::tan(std::numbers::pi / 2 * VTurn));
        const double VWay = AEnd > AStart ? VReach : -VReach;
        const QPointF VEndPoint = ACentre + ARadius * VDirections[AEnd];
        VPath.cubicTo(ACentre + ARadius * VDirections[AStart] + VWay * Tangent(VDirections[AStart]),
                      VEndPoint - VWay * Tangent(VDirections[AEnd]), VEndPoint);
    };
    for (std::size_t i = 0; i + 1 < VStops.size(); ++i)
        CurveTo(AOuter, i, i + 1);
    VPath.lineTo(ACentre + AInner * VDirections.back());
    for (std::size_t i = VStops.size() - 1; i > 0; --i)
        CurveTo(AInner, i, i - 1);
    VPath.closeSubpath();
    return VPath;
}

// Fills the ring between the radii AOuter and AInner from AFrom to ATo
// where it reaches AArea: only the pieces that reach it, each run of them
// one path. A path is filled whole before the painter's clip cuts it, which
// for half of a large ring costs as much as the rest of a command.
void FillRingPart(QPainter &APainter, const QPointF &ACentre, double AOuter, double AInner, double AFrom, double ATo,
                  const QRegion &AArea, const QBrush &ABrush)
{
    const std::vector<double> VStops = PieceStops(AFrom, ATo);
    // A piece's corners, widened by its smoothed edge and by how far its
    // arc bulges past them: under a pixel and a half up to 1,000 pixels.
    const int VMargin = 3 + int(std::ceil(AOuter * (1 - std::cos(std::numbers::pi / coRingPieces))));
    std::vector<QPointF> VDirections;
    for (const double VStop : VStops)
        VDirections.push_back(Direction(VStop));
    auto Reaches = [&](std::size_t APiece) {
        double VLeft = HUGE_VAL, VRight = -HUGE_VAL, VTop = HUGE_VAL, VBottom = -HUGE_VAL;
        for (const QPointF &VDirection : {VDirections[APiece], VDirections[APiece + 1]})
            for (const double VRadius : {AOuter, AInner}) {
                const QPointF VPoint = ACentre + VRadius * VDirection;
                VLeft = std::min(VLeft, VPoint.x());
                VRight = std::max(VRight, VPoint.x());
                VTop = std::min(VTop, VPoint.y());
                VBottom = std::max(VBottom, VPoint.y());
            }
        return AArea.intersects(QRectF(QPointF(VLeft, VTop), QPointF(VRight, VBottom))
                                    .toAlignedRect()
                                    .adjusted(-VMargin, -VMargin, VMargin, VMargin));
    };
    std::size_t VFirst = 0;
    for (std::size_t i = 0; i + 1 < VStops.size(); ++i) {
        const bool VReaches = Reaches(i);
        if (VReaches && i + 2 < VStops.size())
            continue;
        const std::size_t VEnd = VReaches ? i + 1 : i;
        if (VFirst < VEnd)
            APainter.fillPath(RingPart(ACentre, AOuter, AInner, VStops[VFirst], VStops[VEnd]), ABrush);
        VFirst = i + 1;
    }
}

// The pixels a path may touch, its smoothed edge and its outline included.
QRect Reach(const QPainterPath &APath)
{
    return APath.controlPointRect().toAlignedRect().adjusted(-2, -2, 2, 2);
}

// The room between a predicted mark's text, of AHeight, and its box.
double BoxPadding(double AHeight)
{
    return std::max(2.0, AHeight / 8);
}

} // namespace

TQueuePicture::TQueuePicture(QWidget *AParent)
    : TKeptPicture(AParent)
{
    setFocusPolicy(Qt::NoFocus);
    setAccessibleDescription(Description());
}

void TQueuePicture::SetShape(const TQueueShape &AShape)
{
    SetShape(AShape, FShape.FCapacity);
}

void TQueuePicture::SetShape(const TQueueShape &AShape, std::int32_t APreviousCapacity)
{
    // A command at a large capacity mostly moves the head or the tail by a
    // slot; only the arcs they crossed, their marks and the lines of words
    // that changed are drawn again, not the whole ring.
    const bool VPartly = IsSmallShapeMove(FShape, AShape);
    const TLayout VLayout = Layout();
    const std::vector<TMark> VOldMarks = VPartly ? Marks(VLayout) : std::vector<TMark>();
    const QStringList VOldWords = Words();
    const std::int32_t VOldHead = FShape.FHead;
    const std::int32_t VOldTail = Tail();
    FPreviousCapacity = APreviousCapacity;
    FShape = AShape;
    // The toolkit tells assistive technology of every description set, even
    // an unchanged one.
    const QString VDescription = Description();
    if (VDescription != accessibleDescription())
        setAccessibleDescription(VDescription);
    if (!VPartly) {
        RedrawAll();
        return;
    }
    QRegion VChanged;
    const std::vector<TMark> VMarks = Marks(VLayout);
    for (std::size_t i = 0; i < std::max(VOldMarks.size(), VMarks.size()); ++i) {
        const bool VOld = i < VOldMarks.size();
        const bool VNew = i < VMarks.size();
        if (VOld && VNew && VOldMarks[i] == VMarks[i])
            continue;
        if (VOld)
            VChanged += MarkRect(VOldMarks[i]);
        if (VNew)
            VChanged += MarkRect(VMarks[i]);
    }
    // An end that stayed changed no slot; a run drawn wider than it is lies
    // within the rectangle of the end that moved.
    if (VOldHead != FShape.FHead)
        VChanged += ArcRect(VLayout, VOldHead, FShape.FHead);
    if (VOldTail != Tail())
        VChanged += ArcRect(VLayout, VOldTail, Tail());
    const QStringList VWords = Words();
    for (qsizetype i = 0; i < VWords.size(); ++i)
        if (VWords[i] != VOldWords[i])
            VChanged += WordsRect(VLayout, int(i));
    Redraw(VChanged);
}

void TQueuePicture::SetSlotNumbers(bool AShown)
{
    if (FSlotNumbers == AShown)
        return;
    FSlotNumbers = AShown;
    RedrawAll();
}

void TQueuePicture::SetPredictedMarks(std::optional<std::int32_t> AHead, std::optional<std::int32_t> ATail)
{
    if (AHead == FPredictedHead && ATail == FPredictedTail)
        return;
    const TLayout VLayout = Layout();
    QRegion VChanged;
    for (const TMark &VMark : PredictedMarks(VLayout))
        VChanged += MarkRect(VMark);
    FPredictedHead = AHead;
    FPredictedTail = ATail;
    for (const TMark &VMark : PredictedMarks(VLayout))
        VChanged += MarkRect(VMark);
    Redraw(VChanged);
}

QString TQueuePicture::Description() const
{
    const std::int32_t VTail = Tail();
    const std::int32_t VLast = static_cast<std::int32_t>((std::int64_t(FShape.FHead) + FShape.FCount - 1)
                                                         % FShape.FCapacity);
    QString VText = Plural(FShape.FCapacity, "slot", "slots") + QStringLiteral(", ");
    if (FShape.FCount == 0) {
        VText += QStringLiteral("no elements, head and tail at slot %1").arg(FShape.FHead);
    } else {
        if (FShape.FCount == 1)
            VText += QStringLiteral("1 element at slot %1").arg(FShape.FHead);
        else
            VText += QStringLiteral("%1 elements from slot %2 %3to slot %4")
                         .arg(FShape.FCount)
                         .arg(FShape.FHead)
                         .arg(VLast < FShape.FHead ? QStringLiteral("round ") : QString())
                         .arg(VLast);
        VText += QStringLiteral(", head at slot %1, tail at slot %2").arg(FShape.FHead).arg(VTail);
    }
    if (FPreviousCapacity != FShape.FCapacity)
        VText += QStringLiteral("; ") + Relocation(false);
    return VText;
}

QPointF TQueuePicture::SlotPoint(std::int32_t ASlot, double ADepth) const
{
    const TRingPlace VRing = RingPlace();
    const double VRadius = VRing.FOuter - ADepth * (VRing.FOuter - VRing.FInner);
    return VRing.FCentre + VRadius * SlotDirection(ASlot, FShape.FCapacity);
}

TQueuePicture::TRingPlace TQueuePicture::RingPlace() const
{
    return Layout().FRing;
}

QFont TQueuePicture::LabelFont() const
{
    return Layout().FFont;
}

std::vector<std::pair<QString, QRectF>> TQueuePicture::MarkLabels() const
{
    const TLayout VLayout = Layout();
    std::vector<std::pair<QString, QRectF>> VLabels;
    for (const std::vector<TMark> &VMarks : {Marks(VLayout), PredictedMarks(VLayout)})
        for (const TMark &VMark : VMarks)
            if (!VMark.FLabel.isEmpty())
                VLabels.emplace_back(VMark.FLabel, VMark.FBox);
    return VLabels;
}

QSize TQueuePicture::minimumSizeHint() const
{
    // A ring of 32 pixels across with its marks, and the words beneath.
    const int VLine = fontMetrics().lineSpacing();
    const int VMark = VLine + 7;
    return {150, 32 + 2 * VMark + coWordLines * VLine};
}

void TQueuePicture::Draw(QPainter &APainter, const QRegion &AArea)
{
    const TLayout VLayout = Layout();
    APainter.setRenderHint(QPainter::Antialiasing);
    if (FShape.FCapacity <= coShapeValueSlots)
        DrawSectors(APainter, VLayout, AArea);
    else
        DrawRuns(APainter, VLayout, AArea);
    DrawSlotNumbers(APainter, VLayout, AArea);
    APainter.setFont(VLayout.FFont);
    DrawMarks(APainter, Marks(VLayout), AArea);
    DrawMarks(APainter, PredictedMarks(VLayout), AArea);
    DrawWords(APainter, VLayout, AArea);
}

void TQueuePicture::mousePressEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() == Qt::LeftButton)
        emit Clicked();
    QWidget::mousePressEvent(AEvent);
}

// The texts first, in the widget's font or grown with the widget; the
// words beneath; the ring as large as the labels round it leave room for:
// a label above or below takes a line, one beside takes its width.
// The label of a head and a tail at one slot beside the ring: in the
// main window's narrow picture, whose ring is as wide as the labels beside
// it leave room for, the two words over each other, no wider than one.
QString TQueuePicture::SharedBesideLabel() const
{
    return FSlotNumbers ? coSharedBesideLabel : coHeadLabel + QLatin1Char('\n') + coTailLabel;
}

TQueuePicture::TLayout TQueuePicture::Layout() const
{
    TLayout VLayout;
    VLayout.FFont = font();
    if (FSlotNumbers)
        VLayout.FFont.setPixelSize(
            GrownTextPixels(std::max(1, QFontInfo(font()).pixelSize()), std::min(width(), height())));
    const QFontMetricsF VMetrics(VLayout.FFont);
    VLayout.FLineHeight = std::ceil(VMetrics.lineSpacing());
    VLayout.FTick = std::max(5.0, VMetrics.height() / 3);
    VLayout.FGap = 2;
    VLayout.FRingAreaHeight = std::max(0.0, height() - coWordLines * VLayout.FLineHeight);
    const bool VNumbers = FSlotNumbers && FShape.FCapacity <= coShapeValueSlots;
    VLayout.FBand = VNumbers ? VMetrics.height() + 2 : 0;

    const QPointF VCentre(width() / 2.0, VLayout.FRingAreaHeight / 2);
    const double VBesideWidth = std::max(VMetrics.size(0, SharedBesideLabel()).width(),
                                         VMetrics.size(0, coHeadLabel).width());
    const double VClear = std::min(VCentre.y() - VMetrics.height(), VCentre.x() - VBesideWidth);
    const double VOuter = std::max(4.0, VClear - VLayout.FGap - VLayout.FTick - VLayout.FBand);
    VLayout.FRing = {VCentre, VOuter * (1 - coRingWidth), VOuter, VOuter + VLayout.FBand};

    // Every slot's number where they fit side by side, else every second,
    // fourth, and so on.
    VLayout.FNumberStep = 1;
    if (VNumbers) {
        const double VRoom = 2 * std::numbers::pi * (VOuter + VLayout.FBand / 2) / FShape.FCapacity;
        const double VWidest = VMetrics.horizontalAdvance(QString::number(FShape.FCapacity - 1)) + VLayout.FGap * 2;
        while (VLayout.FNumberStep < FShape.FCapacity && VRoom * VLayout.FNumberStep < VWidest)
            VLayout.FNumberStep *= 2;
    }
    return VLayout;
}

std::int32_t TQueuePicture::Tail() const
{
    return ShapeTail(FShape);
}

// "grew from 8 to 16 slots", "shrank from 64 to 8 slots", or nothing.
QString TQueuePicture::Relocation(bool AShort) const
{
    if (FPreviousCapacity == FShape.FCapacity)
        return QString();
    return QStringLiteral("%1 from %2 to %3 slots")
        .arg(FShape.FCapacity > FPreviousCapacity ? QStringLiteral("grew") : QStringLiteral("shrank"))
        .arg(Slots(FPreviousCapacity, AShort))
        .arg(Slots(FShape.FCapacity, AShort));
}

// A label of ASize in direction ADirection: by its tick, slid along the
// ring's side so that it leans the way the tick points, kept within the
// area above the words, and then moved out from the ring until no point of
// it lies within the circle of its ticks' ends. Where it meets ATaken, the
// label of the other mark, it goes beside that label first.
QRectF TQueuePicture::PlaceLabel(const TLayout &ALayout, const QPointF &ADirection, const QSizeF &ASize,
                                 const QRectF &ATaken) const
{
    const QPointF VCentre = ALayout.FRing.FCentre;
    const double VClear = ALayout.FRing.FNumbersOuter + ALayout.FTick + ALayout.FGap;
    const QPointF VAnchor = VCentre + VClear * ADirection;
    // How far the circle reaches across at a distance ANear from its centre.
    auto Clearance = [&](double ANear) { return std::sqrt(std::max(0.0, VClear * VClear - ANear * ANear)); };
    auto Nearest = [](double ALow, double AHigh, double AAt) { return std::max({ALow - AAt, 0.0, AAt - AHigh}); };
    QRectF VBox(QPointF(), ASize);
    if (IsAboveOrBelow(ADirection)) {
        double VLeft = VAnchor.x() + (ADirection.x() - 1) * ASize.width() / 2;
        auto Settle = [&] {
            VLeft = std::clamp(VLeft, 0.0, std::max(0.0, width() - ASize.width()));
            VBox.moveLeft(VLeft);
            const double VReach = Clearance(Nearest(VLeft, VLeft + ASize.width(), VCentre.x()));
            if (ADirection.y() < 0)
                VBox.moveBottom(std::min(VAnchor.y(), VCentre.y() - VReach));
            else
                VBox.moveTop(std::max(VAnchor.y(), VCentre.y() + VReach));
        };
        Settle();
        if (VBox.intersects(ATaken)) {
            const bool VRight = VBox.center().x() >= ATaken.center().x();
            if (VRight && ATaken.right() + ALayout.FGap + ASize.width() <= width())
                VLeft = ATaken.right() + ALayout.FGap;
            else if (ATaken.left() - ALayout.FGap - ASize.width() >= 0)
                VLeft = ATaken.left() - ALayout.FGap - ASize.width();
            else
                VLeft = ATaken.right() + ALayout.FGap;
            Settle();
        }
    } else {
        double VTop = VAnchor.y() + (ADirection.y() - 1) * ASize.height() / 2;
        auto Settle = [&] {
            VTop = std::clamp(VTop, 0.0, std::max(0.0, ALayout.FRingAreaHeight - ASize.height()));
            VBox.moveTop(VTop);
            const double VReach = Clearance(Nearest(VTop, VTop + ASize.height(), VCentre.y()));
            if (ADirection.x() < 0)
                VBox.moveRight(std::min(VAnchor.x(), VCentre.x() - VReach));
            else
                VBox.moveLeft(std::max(VAnchor.x(), VCentre.x() + VReach));
        };
        Settle();
        if (VBox.intersects(ATaken)) {
            // Under the first, or over it; where the edge of the room pushes
            // it back onto the first, the other way.
            const double VUnder = ATaken.bottom() + ALayout.FGap;
            const double VOver = ATaken.top() - ALayout.FGap - ASize.height();
            const bool VBelow = VBox.center().y() >= ATaken.center().y();
            VTop = VBelow ? VUnder : VOver;
            Settle();
            if (VBox.intersects(ATaken)) {
                VTop = VBelow ? VOver : VUnder;
                Settle();
            }
        }
    }
    return VBox;
}

// A tick outside the ring and its numbers at the head's slot and one at
// the tail's, each with its label; one label where they share a slot.
std::vector<TQueuePicture::TMark> TQueuePicture::Marks(const TLayout &ALayout) const
{
    const QFontMetricsF VMetrics(ALayout.FFont);
    const double VFrom = ALayout.FRing.FNumbersOuter + 1;
    const double VTo = ALayout.FRing.FNumbersOuter + ALayout.FTick;
    std::vector<TMark> VMarks;
    QRectF VTaken;
    auto AddMark = [&](std::int32_t ASlot, const QString &ALabel) {
        const QPointF VDirection = SlotDirection(ASlot, FShape.FCapacity);
        const QPointF VCentre = ALayout.FRing.FCentre;
        const QRectF VBox = PlaceLabel(ALayout, VDirection, VMetrics.size(0, ALabel), VTaken);
        VMarks.push_back({QLineF(VCentre + VFrom * VDirection, VCentre + VTo * VDirection), VBox, ALabel, false});
        VTaken = VBox;
    };
    if (Tail() == FShape.FHead) {
        const bool VAboveOrBelow = IsAboveOrBelow(SlotDirection(FShape.FHead, FShape.FCapacity));
        AddMark(FShape.FHead, VAboveOrBelow ? coSharedLabel : SharedBesideLabel());
    } else {
        AddMark(FShape.FHead, coHeadLabel);
        AddMark(Tail(), coTailLabel);
    }
    return VMarks;
}

// A dashed tick into the ring's hole at each predicted slot, and its label
// in a box beyond it; a second box that would meet the first goes further
// in.
std::vector<TQueuePicture::TMark> TQueuePicture::PredictedMarks(const TLayout &ALayout) const
{
    const QFontMetricsF VMetrics(ALayout.FFont);
    const QPointF VCentre = ALayout.FRing.FCentre;
    const double VFrom = ALayout.FRing.FInner - 1;
    const double VTo = ALayout.FRing.FInner - 2 * ALayout.FTick;
    std::vector<TMark> VMarks;
    auto AddMark = [&](std::optional<std::int32_t> ASlot, const QString &ALabel) {
        if (!ASlot || *ASlot < 0 || *ASlot >= FShape.FCapacity)
            return;
        const QPointF VDirection = SlotDirection(*ASlot, FShape.FCapacity);
        const QSizeF VSize = VMetrics.size(0, ALabel);
        const double VPadding = BoxPadding(VSize.height());
        const double VHalfDiagonal = std::hypot(VSize.width() / 2 + VPadding, VSize.height() / 2 + VPadding);
        double VDistance = VTo - ALayout.FGap - VHalfDiagonal;
        auto Box = [&] {
            return QRectF(VCentre + VDistance * VDirection - QPointF(VSize.width() / 2, VSize.height() / 2), VSize);
        };
        auto Meets = [&](const QRectF &ABox) {
            const double VRoom = 2 * VPadding + ALayout.FGap;
            return !VMarks.empty() && ABox.adjusted(-VRoom, -VRoom, VRoom, VRoom).intersects(VMarks.front().FBox);
        };
        const QLineF VTick(VCentre + VFrom * VDirection, VCentre + VTo * VDirection);
        // Two marks too close for a box each in the hole, such as on
        // neighbouring slots of a small ring: one box says both, where the
        // first stands, and the second keeps its tick.
        if (Meets(Box())) {
            TMark &VFirst = VMarks.front();
            VFirst.FLabel += QLatin1Char(' ') + ALabel;
            const QSizeF VBoth = VMetrics.size(0, VFirst.FLabel);
            const double VBothPadding = BoxPadding(VBoth.height());
            const double VBothDistance = VTo - ALayout.FGap
                - std::hypot(VBoth.width() / 2 + VBothPadding, VBoth.height() / 2 + VBothPadding);
            const QPointF VFirstDirection = (VFirst.FTick.p1() - VCentre) / VFrom;
            VFirst.FBox = QRectF(VCentre + VBothDistance * VFirstDirection - QPointF(VBoth.width() / 2, VBoth.height() / 2),
                                 VBoth);
            VMarks.push_back({VTick, QRectF(), QString(), true});
            return;
        }
        VMarks.push_back({VTick, Box(), ALabel, true});
    };
    AddMark(FPredictedHead, coPredictedHeadLabel);
    AddMark(FPredictedTail, coPredictedTailLabel);
    return VMarks;
}

// The pixels a mark may touch: its tick, its label, and a predicted one's
// box round its label.
QRect TQueuePicture::MarkRect(const TMark &AMark) const
{
    const double VPadding = AMark.FPredicted ? BoxPadding(AMark.FBox.height()) + 1 : 0;
    const QRectF VBox = AMark.FBox.adjusted(-VPadding, -VPadding, VPadding, VPadding);
    return VBox.united(QRectF(AMark.FTick.p1(), AMark.FTick.p2()).normalized()).toAlignedRect().adjusted(-2, -2, 2, 2);
}

// The pixels the arc between the edges of slots AFrom and ATo, the shorter
// way round, may touch, with the slot on either side and room for a run
// drawn wider than it is.
QRect TQueuePicture::ArcRect(const TLayout &ALayout, std::int32_t AFrom, std::int32_t ATo) const
{
    const TRingPlace &VRing = ALayout.FRing;
    const std::int32_t VCapacity = FShape.FCapacity;
    const TSlotSpan VSpan = ShorterSpan(VCapacity, AFrom, ATo);
    const double VFrom = double(VSpan.FFirst - 1) / VCapacity;
    const double VTo = double(VSpan.FFirst + VSpan.FSteps + 2) / VCapacity;
    // Points on the outer edge a 64th of a turn apart stray less than a
    // pixel from the arc between them at any size this widget takes.
    const int VSteps = int(std::ceil((VTo - VFrom) * 64)) + 1;
    QPolygonF VPoints{VRing.FCentre + VRing.FInner * Direction(VFrom), VRing.FCentre + VRing.FInner * Direction(VTo)};
    for (int i = 0; i <= VSteps; ++i)
        VPoints << VRing.FCentre + VRing.FOuter * Direction(VFrom + (VTo - VFrom) * i / VSteps);
    constexpr double coRoom = coShortestRun + 3;
    return VPoints.boundingRect().adjusted(-coRoom, -coRoom, coRoom, coRoom).toAlignedRect();
}

// The lines of words beneath the ring: the size, the head and the tail, and
// a relocation (or nothing).
QStringList TQueuePicture::Words() const
{
    return {Slots(FShape.FCapacity, true) + QStringLiteral(" slots, ") + Plural(FShape.FCount, "element", "elements"),
            QStringLiteral("head %1, tail %2").arg(FShape.FHead).arg(Tail()), Relocation(true)};
}

QRect TQueuePicture::WordsRect(const TLayout &ALayout, int ALine) const
{
    const int VLine = int(ALayout.FLineHeight);
    return {0, height() - (coWordLines - ALine) * VLine, width(), VLine};
}

// One sector a slot: filled where an element lies, outlined where the slot
// is free; where there is room, each element's value in its sector.
void TQueuePicture::DrawSectors(QPainter &APainter, const TLayout &ALayout, const QRegion &AArea) const
{
    const TRingPlace &VRing = ALayout.FRing;
    const double VSlots = FShape.FCapacity;
    // The values go in where the widest of them fits its sector in a font
    // that can still be read.
    QFont VFont = font();
    const double VMiddle = (VRing.FOuter + VRing.FInner) / 2;
    const double VChord = 2 * VMiddle * std::sin(std::numbers::pi / VSlots) * 0.9;
    const double VThickness = (VRing.FOuter - VRing.FInner) * 0.8;
    double VWidest = 0;
    VFont.setPixelSize(std::max(1, int(std::min(VThickness, VChord))));
    for (std::int32_t VValue : FShape.FValues)
        VWidest = std::max(VWidest, QFontMetricsF(VFont).horizontalAdvance(QString::number(VValue)));
    if (VWidest > VChord)
        VFont.setPixelSize(std::max(1, int(VFont.pixelSize() * VChord / VWidest)));
    const bool VValuesFit = !FShape.FValues.empty() && VFont.pixelSize() >= coSmallestValuePixels;

    APainter.setFont(VFont);
    for (std::int32_t VSlot = 0; VSlot < FShape.FCapacity; ++VSlot) {
        const QPainterPath VSector = RingPart(VRing.FCentre, VRing.FOuter, VRing.FInner, VSlot / VSlots,
                                              (VSlot + 1) / VSlots);
        if (!AArea.intersects(Reach(VSector)))
            continue;
        const std::int32_t VPlace = (VSlot - FShape.FHead + FShape.FCapacity) % FShape.FCapacity;
        const bool VUsed = VPlace < FShape.FCount;
        APainter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        APainter.setBrush(VUsed ? palette().brush(QPalette::Highlight) : Qt::NoBrush);
        APainter.drawPath(VSector);
        if (VUsed && VValuesFit) {
            const QPointF VAt = VRing.FCentre + VMiddle * Direction((VSlot + 0.5) / VSlots);
            const QRectF VBox(VAt - QPointF(VChord / 2, VThickness / 2), QSizeF(VChord, VThickness));
            APainter.setPen(palette().color(QPalette::HighlightedText));
            APainter.drawText(VBox, Qt::AlignCenter, QString::number(FShape.FValues[std::size_t(VPlace)]));
        }
    }
}

// The ring to scale: the elements as one filled arc, past the last slot
// where they wrap round, and the outline over them, each only where it
// reaches the area drawn.
void TQueuePicture::DrawRuns(QPainter &APainter, const TLayout &ALayout, const QRegion &AArea) const
{
    const TRingPlace &VRing = ALayout.FRing;
    const double VSlots = FShape.FCapacity;
    const std::int64_t VEnd = std::int64_t(FShape.FHead) + FShape.FCount;
    const double VShortest = coShortestRun / (2 * std::numbers::pi * (VRing.FOuter + VRing.FInner) / 2);
    auto DrawRun = [&](std::int64_t AFrom, std::int64_t ATo) {
        if (AFrom >= ATo)
            return;
        double VFrom = AFrom / VSlots;
        double VTo = ATo / VSlots;
        if (VTo - VFrom < VShortest) {
            const double VMiddle = (VFrom + VTo) / 2;
            VFrom = VMiddle - VShortest / 2;
            VTo = VMiddle + VShortest / 2;
        }
        FillRingPart(APainter, VRing.FCentre, VRing.FOuter, VRing.FInner, VFrom, VTo, AArea,
                     palette().brush(QPalette::Highlight));
    };
    // A mark's label or a line of words beside the ring holds none of it:
    // the nearest point of AArea lies outside the ring and its smoothed
    // edge, or the farthest inside the hole.
    auto ReachesRing = [&](const QRect &ARect) {
        const QRectF VArea(ARect);
        const double VNearX = std::max({VArea.left() - VRing.FCentre.x(), 0.0, VRing.FCentre.x() - VArea.right()});
        const double VNearY = std::max({VArea.top() - VRing.FCentre.y(), 0.0, VRing.FCentre.y() - VArea.bottom()});
        const double VFarX = std::max(std::abs(VRing.FCentre.x() - VArea.left()), std::abs(VRing.FCentre.x() - VArea.right()));
        const double VFarY = std::max(std::abs(VRing.FCentre.y() - VArea.top()), std::abs(VRing.FCentre.y() - VArea.bottom()));
        return std::hypot(VNearX, VNearY) <= VRing.FOuter + 2 && std::hypot(VFarX, VFarY) >= VRing.FInner - 2;
    };
    if (std::none_of(AArea.begin(), AArea.end(), ReachesRing))
        return;
    // One arc, also across the wrap: two meeting at slot 0 would leave a
    // pale seam where their smoothed edges meet.
    DrawRun(FShape.FHead, VEnd);

    // The outline, a pixel wide, in pieces as the elements are.
    for (const double VRadius : {VRing.FOuter, VRing.FInner})
        FillRingPart(APainter, VRing.FCentre, VRadius + 0.5, VRadius - 0.5, 0, 1, AArea,
                     palette().brush(QPalette::WindowText));
}

// Each shown slot's number in the band just outside its sector.
void TQueuePicture::DrawSlotNumbers(QPainter &APainter, const TLayout &ALayout, const QRegion &AArea) const
{
    if (ALayout.FBand == 0)
        return;
    const TRingPlace &VRing = ALayout.FRing;
    const double VRadius = VRing.FOuter + ALayout.FBand / 2;
    const double VRoom = 2 * std::numbers::pi * VRadius * ALayout.FNumberStep / FShape.FCapacity;
    APainter.setFont(ALayout.FFont);
    APainter.setPen(palette().color(QPalette::WindowText));
    for (std::int32_t VSlot = 0; VSlot < FShape.FCapacity; VSlot += ALayout.FNumberStep) {
        const QPointF VAt = VRing.FCentre + VRadius * SlotDirection(VSlot, FShape.FCapacity);
        const QRectF VBox(VAt - QPointF(VRoom / 2, ALayout.FBand / 2), QSizeF(VRoom, ALayout.FBand));
        if (AArea.intersects(VBox.toAlignedRect()))
            APainter.drawText(VBox, Qt::AlignCenter, QString::number(VSlot));
    }
}

void TQueuePicture::DrawMarks(QPainter &APainter, const std::vector<TMark> &AMarks, const QRegion &AArea) const
{
    const QColor VColor = palette().color(QPalette::WindowText);
    for (const TMark &VMark : AMarks) {
        if (!AArea.intersects(MarkRect(VMark)))
            continue;
        QPen VTickPen(VColor, 1.5);
        if (VMark.FPredicted)
            VTickPen.setDashPattern({2, 2});
        APainter.setPen(VTickPen);
        APainter.drawLine(VMark.FTick);
        APainter.setPen(VColor);
        APainter.setBrush(Qt::NoBrush);
        if (VMark.FLabel.isEmpty())
            continue;
        if (VMark.FPredicted) {
            const double VPadding = BoxPadding(VMark.FBox.height());
            APainter.drawRect(VMark.FBox.adjusted(-VPadding, -VPadding, VPadding, VPadding));
        }
        APainter.drawText(VMark.FBox, Qt::AlignCenter, VMark.FLabel);
    }
}

void TQueuePicture::DrawWords(QPainter &APainter, const TLayout &ALayout, const QRegion &AArea) const
{
    APainter.setPen(palette().color(QPalette::WindowText));
    const QStringList VLines = Words();
    for (int i = 0; i < coWordLines; ++i) {
        const QRect VPlace = WordsRect(ALayout, i);
        if (!AArea.intersects(VPlace))
            continue;
        // A line too long for the width, with numbers of ten digits, is
        // written smaller rather than cut, so that its numbers stay whole.
        QFont VFont = ALayout.FFont;
        const double VWidth = QFontMetricsF(VFont).horizontalAdvance(VLines[i]);
        if (VWidth > width())
            VFont.setPixelSize(std::max(1, int(0.95 * QFontInfo(VFont).pixelSize() * width() / VWidth)));
        APainter.setFont(VFont);
        APainter.drawText(VPlace, Qt::AlignHCenter | Qt::AlignVCenter, VLines[i]);
    }
}

int GrownTextPixels(int AFontPixels, int ASide)
{
    const int VGrown = std::max(AFontPixels, int(0.86 * std::sqrt(std::max(0, ASide))));
    return std::max(1, std::min(VGrown, ASide / 16));
}
