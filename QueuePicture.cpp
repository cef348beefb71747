#include "QueuePicture.h"

#include "AreaPieces.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

namespace {

// The ring's width as a share of its outer radius.
constexpr double coRingWidth = 0.42;
// Below this, in pixels, an arc of elements is drawn this wide regardless.
constexpr double coShortestRun = 2.0;
// The words take three lines: capacity and count, head and tail, a
// relocation; the ring keeps its place whether the third is there or not.
constexpr int coWordLines = 3;
// The room between the ring and a mark's label.
constexpr double coMarkLength = 5.0;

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

// The part of the ring from AFrom to ATo, fractions of a full turn
// clockwise from the top.
QPainterPath RingPart(const QPointF &ACentre, double AOuter, double AInner, double AFrom, double ATo)
{
    const QRectF VOuter(ACentre - QPointF(AOuter, AOuter), QSizeF(2 * AOuter, 2 * AOuter));
    const QRectF VInner(ACentre - QPointF(AInner, AInner), QSizeF(2 * AInner, 2 * AInner));
    // Qt counts degrees anticlockwise from three o'clock.
    const double VStart = 90.0 - 360.0 * AFrom;
    const double VSweep = -360.0 * (ATo - AFrom);
    QPainterPath VPath;
    VPath.arcMoveTo(VOuter, VStart);
    VPath.arcTo(VOuter, VStart, VSweep);
    VPath.arcTo(VInner, VStart + VSweep, -VSweep);
    VPath.closeSubpath();
    return VPath;
}

// The turns, as fractions of a full turn clockwise from the top, in which
// APiece lies as seen from ACentre, widened by AMargin at each side; none
// where the piece holds the centre, or lies so near it that it spans half a
// turn, and every turn is then in it.
std::optional<std::pair<double, double>> TurnsOf(const QRectF &APiece, const QPointF &ACentre, double AMargin)
{
    if (APiece.adjusted(-2, -2, 2, 2).contains(ACentre))
        return std::nullopt;
    auto Turn = [&](const QPointF &APoint) {
        const QPointF VAway = APoint - ACentre;
        return std::atan2(VAway.x(), -VAway.y()) / (2 * std::numbers::pi);
    };
    const double VMiddle = Turn(APiece.center());
    double VLow = 0;
    double VHigh = 0;
    for (const QPointF &VCorner : {APiece.topLeft(), APiece.topRight(), APiece.bottomLeft(), APiece.bottomRight()}) {
        const double VApart = std::remainder(Turn(VCorner) - VMiddle, 1.0);
        VLow = std::min(VLow, VApart);
        VHigh = std::max(VHigh, VApart);
    }
    if (VHigh - VLow + 2 * AMargin >= 0.5)
        return std::nullopt;
    return std::pair(VMiddle + VLow - AMargin, VMiddle + VHigh + AMargin);
}

// Whether ARect holds any pixel of a ring about ACentre between the radii
// AInner and AOuter, or of its smoothed edges.
bool ReachesRing(const QRectF &ARect, const QPointF &ACentre, double AOuter, double AInner)
{
    const double VNearX = std::max({ARect.left() - ACentre.x(), 0.0, ACentre.x() - ARect.right()});
    const double VNearY = std::max({ARect.top() - ACentre.y(), 0.0, ACentre.y() - ARect.bottom()});
    const double VFarX = std::max(std::abs(ACentre.x() - ARect.left()), std::abs(ACentre.x() - ARect.right()));
    const double VFarY = std::max(std::abs(ACentre.y() - ARect.top()), std::abs(ACentre.y() - ARect.bottom()));
    return std::hypot(VNearX, VNearY) <= AOuter + 2 && std::hypot(VFarX, VFarY) >= AInner - 2;
}

} // namespace

TQueuePicture::TQueuePicture(QWidget *AParent)
    : QWidget(AParent)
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
    // that changed are painted again, not the whole ring.
    const bool VPartly = IsSmallShapeMove(FShape, AShape);
    QRegion VChanged;
    QStringList VOldWords;
    if (VPartly) {
        VChanged = MarksRegion();
        VOldWords = Words();
    }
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
        update();
        return;
    }
    const TRing VRing = Ring();
    VChanged += MarksRegion();
    VChanged += ArcRect(VRing, VOldHead, FShape.FHead);
    VChanged += ArcRect(VRing, VOldTail, Tail());
    const QStringList VWords = Words();
    for (qsizetype i = 0; i < VWords.size(); ++i)
        if (VWords[i] != VOldWords[i])
            VChanged += WordsRect(int(i));
    update(VChanged);
}

void TQueuePicture::SetSlotNumbers(bool AShown)
{
    FSlotNumbers = AShown;
    update();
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

QPointF TQueuePicture::SlotPoint(std::int32_t ASlot, double ADepth) const
{
    const TRing VRing = Ring();
    const double VRadius = VRing.FOuter - ADepth * (VRing.FOuter - VRing.FInner);
    return VRing.FCentre + VRadius * Direction((ASlot + 0.5) / FShape.FCapacity);
}

QSize TQueuePicture::minimumSizeHint() const
{
    // A ring of 32 pixels across with its marks, and the words beneath.
    const int VMark = TextLineHeight() + int(coMarkLength) + 2;
    return {150, 32 + 2 * VMark + coWordLines * TextLineHeight()};
}

void TQueuePicture::paintEvent(QPaintEvent *AEvent)
{
    QPainter VPainter(this);
    VPainter.setRenderHint(QPainter::Antialiasing);
    const TRing VRing = Ring();
    if (FShape.FCapacity <= coSectorSlots)
        PaintSectors(VPainter, VRing);
    else
        PaintRuns(VPainter, VRing, AEvent->region());
    PaintSlotNumbers(VPainter, VRing);
    PaintMarks(VPainter, VRing, AEvent->region());
    PaintWords(VPainter, AEvent->region());
}

void TQueuePicture::mousePressEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() == Qt::LeftButton)
        emit Clicked();
    QWidget::mousePressEvent(AEvent);
}

void TQueuePicture::changeEvent(QEvent *AEvent)
{
    QWidget::changeEvent(AEvent);
    if (AEvent->type() == QEvent::FontChange)
        FLabelSizes.clear();
}

// The ring fills what the words and the marks' labels leave of the widget.
TQueuePicture::TRing TQueuePicture::Ring() const
{
    const double VHeight = height() - coWordLines * TextLineHeight();
    const double VLabelWidth = LabelSize(QStringLiteral("head")).width();
    const double VAcross = width() / 2.0 - VLabelWidth - coMarkLength - 2 - NumberBand();
    const double VDown = VHeight / 2.0 - TextLineHeight() - coMarkLength - 2 - NumberBand();
    const double VOuter = std::max(4.0, std::min(VAcross, VDown));
    return {QPointF(width() / 2.0, VHeight / 2.0), VOuter, VOuter * (1 - coRingWidth)};
}

int TQueuePicture::TextLineHeight() const
{
    return fontMetrics().lineSpacing();
}

QSizeF TQueuePicture::LabelSize(const QString &ALabel) const
{
    auto VFound = FLabelSizes.constFind(ALabel);
    if (VFound == FLabelSizes.constEnd())
        VFound = FLabelSizes.insert(ALabel, QFontMetricsF(font()).size(0, ALabel));
    return *VFound;
}

// Slot numbers in a smaller face than the words, so that 64 of them can
// stand round a large ring.
QFont TQueuePicture::NumberFont() const
{
    QFont VFont = font();
    if (VFont.pointSizeF() > 0)
        VFont.setPointSizeF(VFont.pointSizeF() * 0.8);
    else
        VFont.setPixelSize(std::max(1, VFont.pixelSize() * 4 / 5));
    return VFont;
}

// The room the slot numbers take outside the ring.
double TQueuePicture::NumberBand() const
{
    if (!FSlotNumbers || FShape.FCapacity > coSectorSlots)
        return 0;
    return QFontMetricsF(NumberFont()).height() + 2;
}

// Each slot's number just outside its sector, where the numbers fit side by
// side round the ring.
void TQueuePicture::PaintSlotNumbers(QPainter &APainter, const TRing &ARing) const
{
    const double VBand = NumberBand();
    if (VBand == 0)
        return;
    const QFont VFont = NumberFont();
    const QFontMetricsF VMetrics(VFont);
    const double VRadius = ARing.FOuter + VBand / 2;
    const double VRoom = 2 * std::numbers::pi * VRadius / FShape.FCapacity;
    if (VMetrics.horizontalAdvance(QString::number(FShape.FCapacity - 1)) + 2 > VRoom)
        return;
    APainter.setFont(VFont);
    APainter.setPen(palette().color(QPalette::WindowText));
    for (std::int32_t VSlot = 0; VSlot < FShape.FCapacity; ++VSlot) {
        const QPointF VAt = ARing.FCentre + VRadius * Direction((VSlot + 0.5) / FShape.FCapacity);
        const QRectF VBox(VAt - QPointF(VRoom / 2, VBand / 2), QSizeF(VRoom, VBand));
        APainter.drawText(VBox, Qt::AlignCenter, QString::number(VSlot));
    }
}

// One sector a slot: filled where an element lies, outlined where the slot
// is free; where there is room, each element's value in its sector.
void TQueuePicture::PaintSectors(QPainter &APainter, const TRing &ARing) const
{
    const double VSlots = FShape.FCapacity;
    // The values go in where the widest of them fits its sector in a font
    // that can still be read.
    QFont VFont = font();
    const double VMiddle = (ARing.FOuter + ARing.FInner) / 2;
    const double VChord = 2 * VMiddle * std::sin(std::numbers::pi / VSlots) * 0.9;
    const double VThickness = (ARing.FOuter - ARing.FInner) * 0.8;
    double VWidest = 0;
    VFont.setPixelSize(std::max(1, int(std::min(VThickness, VChord))));
    for (std::int32_t VValue : FShape.FValues)
        VWidest = std::max(VWidest, QFontMetricsF(VFont).horizontalAdvance(QString::number(VValue)));
    if (VWidest > VChord)
        VFont.setPixelSize(std::max(1, int(VFont.pixelSize() * VChord / VWidest)));
    const bool VValuesFit = !FShape.FValues.empty() && VFont.pixelSize() >= 7;

    APainter.setFont(VFont);
    for (std::int32_t VSlot = 0; VSlot < FShape.FCapacity; ++VSlot) {
        const std::int32_t VPlace = (VSlot - FShape.FHead + FShape.FCapacity) % FShape.FCapacity;
        const bool VUsed = VPlace < FShape.FCount;
        const QPainterPath VSector = RingPart(ARing.FCentre, ARing.FOuter, ARing.FInner, VSlot / VSlots,
                                              (VSlot + 1) / VSlots);
        APainter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        APainter.setBrush(VUsed ? palette().brush(QPalette::Highlight) : Qt::NoBrush);
        APainter.drawPath(VSector);
        if (VUsed && VValuesFit) {
            const QPointF VAt = ARing.FCentre + VMiddle * Direction((VSlot + 0.5) / VSlots);
            const QRectF VBox(VAt - QPointF(VChord / 2, VThickness / 2), QSizeF(VChord, VThickness));
            APainter.setPen(palette().color(QPalette::HighlightedText));
            APainter.drawText(VBox, Qt::AlignCenter, QString::number(FShape.FValues[std::size_t(VPlace)]));
        }
    }
}

// The ring to scale: the elements as one filled arc, or two when they wrap
// round past the last slot, and the outline over them. The arcs are
// painted into one piece of the area to paint at a time, clipped to it, and
// only the parts that reach into it: clipped to all of an area whose pieces
// lie far apart (by the head, by the tail, the lines of words), the
// rasteriser works across the rows of them all, and every part was filled.
// The outline goes onto one rectangle of the area at a time.
void TQueuePicture::PaintRuns(QPainter &APainter, const TRing &ARing, const QRegion &AArea) const
{
    const double VSlots = FShape.FCapacity;
    const std::int64_t VEnd = std::int64_t(FShape.FHead) + FShape.FCount;
    const double VShortest = coShortestRun / (2 * std::numbers::pi * (ARing.FOuter + ARing.FInner) / 2);
    std::vector<TArcPart> VParts;
    auto AddRun = [&](std::int64_t AFrom, std::int64_t ATo) {
        if (AFrom >= ATo)
            return;
        double VFrom = AFrom / VSlots;
        double VTo = ATo / VSlots;
        if (VTo - VFrom < VShortest) {
            const double VMiddle = (VFrom + VTo) / 2;
            VFrom = VMiddle - VShortest / 2;
            VTo = VMiddle + VShortest / 2;
        }
        AddArcParts(VParts, ARing, VFrom, VTo);
    };
    AddRun(FShape.FHead, std::min<std::int64_t>(VEnd, FShape.FCapacity));
    AddRun(0, VEnd - FShape.FCapacity);

    const QBrush VBrush = palette().brush(QPalette::Highlight);
    const QRect VSquare = QRectF(ARing.FCentre - QPointF(ARing.FOuter, ARing.FOuter),
                                 QSizeF(2 * ARing.FOuter, 2 * ARing.FOuter))
                              .toAlignedRect()
                              .adjusted(-2, -2, 2, 2);
    // A piece by the ring's edge gets only the stretch of each part that
    // lies in its turns: its ends, cut a few pixels outside the piece, are
    // clipped away, and along the ring the stretch has the edges the whole
    // part has there.
    const double VMargin = 3 / (2 * std::numbers::pi * ARing.FInner);
    // Only the rectangles of the area that reach the ring hold any of it.
    // The marks' labels and the lines of words lie beside it: in a piece
    // with them, the parts were filled across all the turns between.
    QRegion VRingArea;
    for (const QRect &VRect : AArea)
        if (ReachesRing(QRectF(VRect), ARing.FCentre, ARing.FOuter, ARing.FInner))
            VRingArea += VRect;
    PaintPieceByPiece(APainter, VRingArea, VSquare, [&](const QRect &APiece) {
        // The piece's turns, and a turn either way, which the parts may
        // reach round the top; every turn where the piece holds the centre.
        std::vector<std::pair<double, double>> VStretches{{-1.0, 2.0}};
        if (const auto VTurns = TurnsOf(QRectF(APiece), ARing.FCentre, VMargin)) {
            VStretches.clear();
            for (int VRound = -1; VRound <= 1; ++VRound)
                VStretches.emplace_back(VTurns->first + VRound, VTurns->second + VRound);
        }
        for (const TArcPart &VPart : VParts)
            for (const auto &[VFirst, VLast] : VStretches) {
                const double VFrom = std::max(VPart.FFrom, VFirst);
                const double VTo = std::min(VPart.FTo, VLast);
                if (VFrom >= VTo)
                    continue;
                const QPainterPath VPath = RingPart(ARing.FCentre, ARing.FOuter, ARing.FInner, VFrom, VTo);
                if (APiece.intersects(VPath.controlPointRect().toAlignedRect())) {
                    APainter.setRenderHint(QPainter::Antialiasing, VPart.FSmooth);
                    APainter.fillPath(VPath, VBrush);
                }
            }
    });
    APainter.setRenderHint(QPainter::Antialiasing, true);
    PaintOutline(APainter, ARing, VRingArea, VSquare);
}

// The ring's two circles, drawn into an image once for each size and
// colour: antialiased circles of a large ring cost as much as the rest of
// its paint, on every command.
void TQueuePicture::PaintOutline(QPainter &APainter, const TRing &ARing, const QRegion &AArea,
                                 const QRect &AReach) const
{
    const QColor VColor = palette().color(QPalette::WindowText);
    const qreal VRatio = devicePixelRatioF();
    // Whole pixels, so that the circles land where the arcs' edges do.
    const QPoint VOrigin(int(std::floor(ARing.FCentre.x() - ARing.FOuter)) - 1,
                         int(std::floor(ARing.FCentre.y() - ARing.FOuter)) - 1);
    const int VSide = int(std::ceil(2 * ARing.FOuter)) + 3;
    if (FOutline.isNull() || FOutlineRing != ARing || FOutlineColor != VColor
        || FOutline.devicePixelRatio() != VRatio) {
        FOutline = QImage(QSize(VSide, VSide) * VRatio, QImage::Format_ARGB32_Premultiplied);
        FOutline.setDevicePixelRatio(VRatio);
        FOutline.fill(Qt::transparent);
        QPainter VPainter(&FOutline);
        VPainter.setRenderHint(QPainter::Antialiasing);
        VPainter.translate(-QPointF(VOrigin));
        VPainter.setPen(QPen(VColor, 1));
        VPainter.setBrush(Qt::NoBrush);
        VPainter.drawEllipse(ARing.FCentre, ARing.FOuter, ARing.FOuter);
        VPainter.drawEllipse(ARing.FCentre, ARing.FInner, ARing.FInner);
        FOutlineRing = ARing;
        FOutlineColor = VColor;
    }
    PaintRectByRect(APainter, AArea, AReach, [&](const QRect &) { APainter.drawImage(VOrigin, FOutline); });
}

// Antialiasing a filled arc costs the rasteriser its whole extent: a long
// arc of a ring 400 pixels across took some 100 us, a tenth of what a
// command's repaint of the storage window may take. So the arc's body is
// filled without it and only its two ends with it, the ends overlapping the
// body; the outline, drawn over the arc, smooths its curved edges.
void TQueuePicture::AddArcParts(std::vector<TArcPart> &AParts, const TRing &ARing, double AFrom, double ATo) const
{
    auto Add = [&](double AFrom, double ATo, bool ASmooth) { AParts.push_back({AFrom, ATo, ASmooth}); };
    // Two pixels at the inner edge, as a fraction of a full turn: more than
    // the unsmoothed edge strays from the true one.
    const double VEnd = 2.0 / (2 * std::numbers::pi * ARing.FInner);
    if (ATo - AFrom <= 4 * VEnd) {
        Add(AFrom, ATo, true);
        return;
    }
    Add(AFrom + VEnd, ATo - VEnd, false);
    Add(AFrom, AFrom + 2 * VEnd, true);
    Add(ATo - 2 * VEnd, ATo, true);
}

// A tick outside the ring at the head's slot and one at the tail's, each
// with its label; one label where they share a slot, on one line above or
// below the ring and on two beside it, where there is room for each.
std::vector<TQueuePicture::TMark> TQueuePicture::Marks(const TRing &ARing) const
{
    const std::int32_t VTail = Tail();
    std::vector<TMark> VMarks;
    QRectF VTaken;
    auto AddMark = [&](std::int32_t ASlot, const QString &ALabel) {
        const QPointF VDirection = Direction((ASlot + 0.5) / FShape.FCapacity);
        const QPointF VFrom = ARing.FCentre + (ARing.FOuter + NumberBand() + 1) * VDirection;
        const QPointF VTo = ARing.FCentre + (ARing.FOuter + NumberBand() + coMarkLength) * VDirection;
        const QSizeF VSize = LabelSize(ALabel);
        QPointF VCentre = VTo
            + QPointF(VDirection.x() * (VSize.width() / 2 + 1), VDirection.y() * (VSize.height() / 2 + 1));
        QRectF VBox(VCentre - QPointF(VSize.width() / 2, VSize.height() / 2), VSize);
        // Within the widget, even if that means over the ring's edge.
        auto KeepInside = [&] {
            VBox.moveLeft(std::clamp(VBox.left(), 0.0, std::max(0.0, width() - VBox.width())));
            VBox.moveTop(
                std::clamp(VBox.top(), 0.0, std::max(0.0, height() - coWordLines * TextLineHeight() - VBox.height())));
        };
        KeepInside();
        // Two labels close together: the second goes beside the first, on
        // its own side of it where there is room; beside the ring, under or
        // over it.
        if (VBox.intersects(VTaken) && std::abs(VDirection.x()) > std::abs(VDirection.y())) {
            if (VBox.center().y() >= VTaken.center().y())
                VBox.moveTop(VTaken.bottom() + 1);
            else
                VBox.moveBottom(VTaken.top() - 1);
            KeepInside();
        } else if (VBox.intersects(VTaken)) {
            const bool VRight = VBox.center().x() >= VTaken.center().x();
            if (VRight && VTaken.right() + 4 + VBox.width() <= width())
                VBox.moveLeft(VTaken.right() + 4);
            else if (VTaken.left() - 4 - VBox.width() >= 0)
                VBox.moveRight(VTaken.left() - 4);
            else
                VBox.moveLeft(VTaken.right() + 4);
            KeepInside();
        }
        VMarks.push_back({QLineF(VFrom, VTo), VBox, ALabel});
        VTaken = VBox;
    };
    if (VTail == FShape.FHead) {
        const QPointF VDirection = Direction((FShape.FHead + 0.5) / FShape.FCapacity);
        const bool VBeside = std::abs(VDirection.x()) > std::abs(VDirection.y());
        AddMark(FShape.FHead, VBeside ? QStringLiteral("head\ntail") : QStringLiteral("head = tail"));
    } else {
        AddMark(FShape.FHead, QStringLiteral("head"));
        AddMark(VTail, QStringLiteral("tail"));
    }
    return VMarks;
}

// The pixels the arc between the edges of slots AFrom and ATo, the shorter
// way round, may touch, with the slot on either side and room for a run
// drawn wider than it is.
QRect TQueuePicture::ArcRect(const TRing &ARing, std::int32_t AFrom, std::int32_t ATo) const
{
    const std::int32_t VCapacity = FShape.FCapacity;
    const TSlotSpan VSpan = ShorterSpan(VCapacity, AFrom, ATo);
    const double VFrom = double(VSpan.FFirst - 1) / VCapacity;
    const double VTo = double(VSpan.FFirst + VSpan.FSteps + 2) / VCapacity;
    // Points on the outer edge a 64th of a turn apart stray less than a
    // pixel from the arc between them at any size this widget takes.
    const int VSteps = int(std::ceil((VTo - VFrom) * 64)) + 1;
    QPolygonF VPoints{ARing.FCentre + ARing.FInner * Direction(VFrom), ARing.FCentre + ARing.FInner * Direction(VTo)};
    for (int i = 0; i <= VSteps; ++i)
        VPoints << ARing.FCentre + ARing.FOuter * Direction(VFrom + (VTo - VFrom) * i / VSteps);
    constexpr double coRoom = coShortestRun + 3;
    return VPoints.boundingRect().adjusted(-coRoom, -coRoom, coRoom, coRoom).toAlignedRect();
}

// Where the marks of the shape shown are drawn, ticks and labels.
QRegion TQueuePicture::MarksRegion() const
{
    QRegion VRegion;
    for (const TMark &VMark : Marks(Ring())) {
        VRegion += QRectF(VMark.FTick.p1(), VMark.FTick.p2()).normalized().adjusted(-2, -2, 2, 2).toAlignedRect();
        VRegion += VMark.FBox.adjusted(-2, -2, 2, 2).toAlignedRect();
    }
    return VRegion;
}

void TQueuePicture::PaintMarks(QPainter &APainter, const TRing &ARing, const QRegion &AArea) const
{
    APainter.setFont(font());
    for (const TMark &VMark : Marks(ARing)) {
        // Each part only where asked for: a command usually moves one mark.
        const QRect VTickReach =
            QRectF(VMark.FTick.p1(), VMark.FTick.p2()).normalized().toAlignedRect().adjusted(-2, -2, 2, 2);
        if (AArea.intersects(VTickReach)) {
            APainter.setPen(QPen(palette().color(QPalette::WindowText), 1.5));
            APainter.drawLine(VMark.FTick);
        }
        if (AArea.intersects(VMark.FBox.toAlignedRect())) {
            APainter.setPen(palette().color(QPalette::WindowText));
            FTexts.Draw(APainter, VMark.FBox, Qt::AlignHCenter, VMark.FLabel);
        }
    }
}

// The lines of words beneath the ring: the size, the head and the tail, and
// a relocation (or nothing).
QStringList TQueuePicture::Words() const
{
    return {Slots(FShape.FCapacity, true) + QStringLiteral(" slots, ") + Plural(FShape.FCount, "element", "elements"),
            QStringLiteral("head %1, tail %2").arg(FShape.FHead).arg(Tail()), Relocation(true)};
}

QRect TQueuePicture::WordsRect(int ALine) const
{
    return {0, height() - (coWordLines - ALine) * TextLineHeight(), width(), TextLineHeight()};
}

void TQueuePicture::PaintWords(QPainter &APainter, const QRegion &AArea) const
{
    APainter.setPen(palette().color(QPalette::WindowText));
    const QStringList VLines = Words();
    for (int i = 0; i < coWordLines; ++i) {
        const QRect VPlace = WordsRect(i);
        if (!AArea.intersects(VPlace))
            continue;
        // A line too long for the width, with numbers of ten digits, is
        // written smaller rather than cut, so that its numbers stay whole.
        QFont VFont = font();
        APainter.setFont(VFont);
        const double VWidth = FTexts.Text(VLines[i], VFont).size().width();
        if (VWidth <= width()) {
            FTexts.Draw(APainter, VPlace, Qt::AlignHCenter, VLines[i]);
            continue;
        }
        VFont.setPointSizeF(std::max(1.0, 0.95 * VFont.pointSizeF() * width() / VWidth));
        APainter.setFont(VFont);
        APainter.drawText(VPlace, Qt::AlignHCenter | Qt::AlignVCenter,
                          QFontMetrics(VFont).elidedText(VLines[i], Qt::ElideRight, width()));
    }
}
