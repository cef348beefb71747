#include "SlotRow.h"

#include "AreaPieces.h"
#include "QueueLesson.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Room around the cells, and between the lines of cells.
constexpr double coMargin = 4;

// Above this many slots a bar stands in for the cells.
constexpr std::int32_t coCellSlots = coShapeValueSlots;

} // namespace

TSlotRow::TSlotRow(QWidget *AParent)
    : QWidget(AParent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Storage slots"));
    QSizePolicy VPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    VPolicy.setHeightForWidth(true);
    setSizePolicy(VPolicy);
    SetShape(TQueueShape{}, {});
}

void TSlotRow::SetShape(const TQueueShape &AShape, TSlotReader AReader)
{
    // The height follows the capacity alone; asking for a new layout on
    // every command would lay the whole window out again each time.
    const bool VResized = AShape.FCapacity != FShape.FCapacity;
    const TQueueShape VOld = std::exchange(FShape, AShape);
    FReader = std::move(AReader);
    FCurrent = std::min(FCurrent, FShape.FCapacity - 1);
    setAccessibleDescription(CurrentSlotText());
    if (VResized)
        updateGeometry();
    // A bar changes only where the head and the tail moved, which most
    // commands move by a slot.
    if (IsSmallShapeMove(VOld, FShape))
        update(BarChange(VOld));
    else
        update();
}

void TSlotRow::SetCurrentSlot(std::int32_t ASlot)
{
    if (ASlot < 0 || ASlot >= FShape.FCapacity)
        throw TRangeError();
    FCurrent = ASlot;
    const QString VText = CurrentSlotText();
    setAccessibleDescription(VText);
    update();
    emit CurrentSlotChanged(VText);
}

QString TSlotRow::CurrentSlotText() const
{
    const std::optional<std::int32_t> VValue = Holds(FCurrent) ? Value(FCurrent) : std::nullopt;
    return QString::fromStdString(SlotText(FShape, FCurrent, VValue ? &*VValue : nullptr));
}

QPointF TSlotRow::SlotPoint(std::int32_t ASlot) const
{
    if (FShape.FCapacity > coCellSlots) {
        const QRectF VBar = BarRect();
        return {VBar.left() + VBar.width() * (ASlot + 0.5) / FShape.FCapacity, VBar.center().y()};
    }
    return CellRect(ASlot).center();
}

QSize TSlotRow::sizeHint() const
{
    return {640, heightForWidth(640)};
}

// Eight cells to a line at the least: narrower, 64 slots would need more
// lines than a screen has.
QSize TSlotRow::minimumSizeHint() const
{
    const int VWidth = int(std::ceil(8 * Grid(0).FCell + 2 * coMargin));
    return {VWidth, heightForWidth(VWidth)};
}

int TSlotRow::heightForWidth(int AWidth) const
{
    if (FShape.FCapacity > coCellSlots)
        return int(std::ceil(RowHeight() + 2 * coMargin));
    const TGrid VGrid = Grid(AWidth);
    const int VLines = (FShape.FCapacity + VGrid.FColumns - 1) / VGrid.FColumns;
    return int(std::ceil(VLines * RowHeight() + 2 * coMargin));
}

void TSlotRow::paintEvent(QPaintEvent *AEvent)
{
    QPainter VPainter(this);
    VPainter.setRenderHint(QPainter::Antialiasing);
    if (FShape.FCapacity > coCellSlots)
        PaintBar(VPainter, AEvent->region());
    else
        PaintCells(VPainter);
}

void TSlotRow::keyPressEvent(QKeyEvent *AEvent)
{
    switch (AEvent->key()) {
    case Qt::Key_Left:
        if (FCurrent > 0)
            SetCurrentSlot(FCurrent - 1);
        break;
    case Qt::Key_Right:
        if (FCurrent + 1 < FShape.FCapacity)
            SetCurrentSlot(FCurrent + 1);
        break;
    case Qt::Key_Home:
        SetCurrentSlot(0);
        break;
    case Qt::Key_End:
        SetCurrentSlot(FShape.FCapacity - 1);
        break;
    case Qt::Key_H:
        emit HeadMarked(FCurrent);
        break;
    case Qt::Key_T:
        emit TailMarked(FCurrent);
        break;
    default:
        QWidget::keyPressEvent(AEvent);
    }
}

void TSlotRow::mousePressEvent(QMouseEvent *AEvent)
{
    setFocus(Qt::MouseFocusReason);
    const QPointF VAt = AEvent->position();
    if (FShape.FCapacity > coCellSlots) {
        const QRectF VBar = BarRect();
        const double VShare = (VAt.x() - VBar.left()) / VBar.width();
        SetCurrentSlot(std::clamp(std::int32_t(VShare * FShape.FCapacity), 0, FShape.FCapacity - 1));
        return;
    }
    for (std::int32_t VSlot = 0; VSlot < FShape.FCapacity; ++VSlot)
        if (CellRect(VSlot).contains(VAt)) {
            SetCurrentSlot(VSlot);
            return;
        }
}

void TSlotRow::focusInEvent(QFocusEvent *AEvent)
{
    QWidget::focusInEvent(AEvent);
    emit CurrentSlotChanged(CurrentSlotText());
}

// Cells wide enough for "-99" and the slot numbers, as many to a line as
// the width takes.
TSlotRow::TGrid TSlotRow::Grid(int AWidth) const
{
    const double VCell = fontMetrics().horizontalAdvance(QStringLiteral("-999")) + 6;
    const int VColumns = std::max(1, int((AWidth - 2 * coMargin) / VCell));
    return {VCell, VColumns};
}

// A line of cells: the slot numbers, the cells, the head and tail marks.
double TSlotRow::RowHeight() const
{
    return 3 * fontMetrics().lineSpacing() + coMargin;
}

QRectF TSlotRow::CellRect(std::int32_t ASlot) const
{
    const TGrid VGrid = Grid(width());
    const int VLine = ASlot / VGrid.FColumns;
    const int VColumn = ASlot % VGrid.FColumns;
    const double VLineHeight = fontMetrics().lineSpacing();
    return {coMargin + VColumn * VGrid.FCell, coMargin + VLine * RowHeight() + VLineHeight, VGrid.FCell, VLineHeight};
}

QRectF TSlotRow::BarRect() const
{
    const double VLineHeight = fontMetrics().lineSpacing();
    return {coMargin, coMargin + VLineHeight, width() - 2 * coMargin, VLineHeight};
}

bool TSlotRow::Holds(std::int32_t ASlot) const
{
    return ShapePlace(FShape, ASlot) < FShape.FCount;
}

std::optional<std::int32_t> TSlotRow::Value(std::int32_t ASlot) const
{
    const std::int64_t VPlace = ShapePlace(FShape, ASlot);
    if (VPlace < std::int64_t(FShape.FValues.size()))
        return FShape.FValues[std::size_t(VPlace)];
    if (FReader)
        return FReader(ASlot);
    return std::nullopt;
}

void TSlotRow::PaintCells(QPainter &APainter) const
{
    const std::int32_t VTail = ShapeTail(FShape);
    const double VLineHeight = fontMetrics().lineSpacing();
    QFont VSmall = font();
    if (VSmall.pointSizeF() > 0)
        VSmall.setPointSizeF(VSmall.pointSizeF() * 0.8);
    for (std::int32_t VSlot = 0; VSlot < FShape.FCapacity; ++VSlot) {
        const QRectF VCell = CellRect(VSlot);
        const bool VUsed = Holds(VSlot);
        APainter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        APainter.setBrush(VUsed ? palette().brush(QPalette::Highlight) : palette().brush(QPalette::Base));
        APainter.drawRect(VCell.adjusted(1, 0, -1, 0));
        APainter.setFont(VSmall);
        APainter.drawText(VCell.translated(0, -VLineHeight), Qt::AlignCenter, QString::number(VSlot));
        APainter.setFont(font());
        const std::optional<std::int32_t> VValue = VUsed ? Value(VSlot) : std::nullopt;
        APainter.setPen(palette().color(VUsed ? QPalette::HighlightedText : QPalette::Text));
        APainter.drawText(VCell, Qt::AlignCenter, VUsed ? (VValue ? QString::number(*VValue) : QString()) : "__");
        QString VMark;
        if (VSlot == FShape.FHead)
            VMark = VSlot == VTail ? QStringLiteral("h=t") : QStringLiteral("head");
        else if (VSlot == VTail)
            VMark = QStringLiteral("tail");
        if (!VMark.isEmpty()) {
            APainter.setPen(palette().color(QPalette::WindowText));
            APainter.setFont(VSmall);
            APainter.drawText(VCell.translated(0, VLineHeight).adjusted(-VCell.width(), 0, VCell.width(), 0),
                              Qt::AlignHCenter | Qt::AlignTop, VMark);
            APainter.setFont(font());
        }
        if (VSlot == FCurrent && hasFocus()) {
            APainter.setPen(QPen(palette().color(QPalette::WindowText), 2, Qt::DotLine));
            APainter.setBrush(Qt::NoBrush);
            APainter.drawRect(VCell.adjusted(-1, -VLineHeight, 1, VLineHeight));
        }
    }
}

// The storage to scale: the elements as one run, or two where they wrap
// round, each at least two pixels wide; the head, the tail and the current
// slot as ticks; the first and last slot numbers at the ends.
void TSlotRow::PaintBar(QPainter &APainter, const QRegion &AArea) const
{
    const QRectF VBar = BarRect();
    const double VSlots = FShape.FCapacity;
    const std::int64_t VEnd = std::int64_t(FShape.FHead) + FShape.FCount;
    // The bar and its runs, into one rectangle of the area at a time: a
    // command asks for the few slots by the head and by the tail, far apart.
    // Clipped to one rectangle the engine cuts the bar's outline to it, and
    // each fill is cut to it here; clipped to several, both are rasterised
    // along the whole bar and only then clipped.
    APainter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    APainter.setBrush(Qt::NoBrush);
    PaintRectByRect(APainter, AArea, VBar.toAlignedRect().adjusted(-1, -1, 1, 1), [&](const QRect &ARect) {
        const QRectF VRect(ARect);
        auto PaintRun = [&](std::int64_t AFrom, std::int64_t ATo) {
            if (AFrom >= ATo)
                return;
            const double VLeft = VBar.left() + VBar.width() * AFrom / VSlots;
            const double VWidth = std::max(2.0, VBar.width() * (ATo - AFrom) / VSlots);
            const QRectF VRun = QRectF(VLeft, VBar.top(), VWidth, VBar.height()) & VRect;
            if (!VRun.isEmpty())
                APainter.fillRect(VRun, palette().brush(QPalette::Highlight));
        };
        APainter.fillRect(VBar & VRect, palette().brush(QPalette::Base));
        APainter.drawRect(VBar);
        PaintRun(FShape.FHead, std::min<std::int64_t>(VEnd, FShape.FCapacity));
        PaintRun(0, VEnd - FShape.FCapacity);
    });

    // The numbers of the first and the last slot, above the bar's ends,
    // where a command seldom asks for paint.
    APainter.setPen(palette().color(QPalette::WindowText));
    const QString VLast = QString::number(FShape.FCapacity - 1);
    const double VLastWidth = fontMetrics().horizontalAdvance(VLast);
    if (AArea.intersects(
            QRectF(VBar.left(), 0, fontMetrics().horizontalAdvance(QLatin1Char('0')), VBar.top()).toAlignedRect()))
        FTexts.Draw(APainter, QRectF(VBar.left(), 0, VBar.width(), VBar.top()), Qt::AlignLeft, QStringLiteral("0"));
    if (AArea.intersects(QRectF(VBar.right() - VLastWidth, 0, VLastWidth, VBar.top()).toAlignedRect()))
        FTexts.Draw(APainter, QRectF(VBar.left(), 0, VBar.width(), VBar.top()), Qt::AlignRight, VLast);
    for (const auto &[VSlot, VLabel] : Ticks(FShape)) {
        const double VX = SlotPoint(VSlot).x();
        APainter.drawLine(QPointF(VX, VBar.bottom()), QPointF(VX, VBar.bottom() + 4));
        const QRectF VLabelRect = TickLabelRect(VSlot, VLabel);
        if (AArea.intersects(VLabelRect.toAlignedRect()))
            FTexts.Draw(APainter, VLabelRect, Qt::AlignHCenter, VLabel);
    }
    if (hasFocus()) {
        const double VX = SlotPoint(FCurrent).x();
        APainter.setPen(QPen(palette().color(QPalette::WindowText), 2, Qt::DotLine));
        APainter.drawLine(QPointF(VX, VBar.top() - 3), QPointF(VX, VBar.bottom() + 3));
    }
}

// The head's tick and the tail's, with their labels; one, "h=t", where
// they share a slot.
std::vector<std::pair<std::int32_t, QString>> TSlotRow::Ticks(const TQueueShape &AShape)
{
    const std::int32_t VTail = ShapeTail(AShape);
    if (VTail == AShape.FHead)
        return {{AShape.FHead, QStringLiteral("h=t")}};
    return {{AShape.FHead, QStringLiteral("head")}, {VTail, QStringLiteral("tail")}};
}

// A tick's label, centred on its tick, but never cut by the widget's edges.
QRectF TSlotRow::TickLabelRect(std::int32_t ASlot, const QString &ALabel) const
{
    const double VX = SlotPoint(ASlot).x();
    const double VWidth = fontMetrics().horizontalAdvance(ALabel) + 4;
    const double VLeft = std::clamp(VX - VWidth / 2, 0.0, std::max(0.0, width() - VWidth));
    return {VLeft, BarRect().bottom() + 4, VWidth, double(fontMetrics().lineSpacing())};
}

// What changed on the bar since AOld, a small move away: the slots the
// head and the tail each crossed, from above the bar to the bottom, and
// the ticks' labels before and after.
QRegion TSlotRow::BarChange(const TQueueShape &AOld) const
{
    const QRectF VBar = BarRect();
    const std::int32_t VCapacity = FShape.FCapacity;
    const int VTop = int(VBar.top()) - 1;
    auto X = [&](std::int64_t ASlot) { return VBar.left() + VBar.width() * double(ASlot) / VCapacity; };
    QRegion VChange;
    auto AddSlots = [&](std::int64_t AFrom, std::int64_t ATo) {
        VChange += QRectF(X(AFrom) - 3, VTop, X(ATo) - X(AFrom) + 6, height() - VTop).toAlignedRect();
    };
    auto AddCrossed = [&](std::int32_t AFrom, std::int32_t ATo) {
        const TSlotSpan VSpan = ShorterSpan(VCapacity, AFrom, ATo);
        const std::int64_t VEnd = std::int64_t(VSpan.FFirst) + VSpan.FSteps + 1;
        AddSlots(VSpan.FFirst, std::min<std::int64_t>(VEnd, VCapacity));
        if (VEnd > VCapacity)
            AddSlots(0, VEnd - VCapacity);
    };
    AddCrossed(AOld.FHead, FShape.FHead);
    AddCrossed(ShapeTail(AOld), ShapeTail(FShape));
    for (const TQueueShape *VShape : {&AOld, &FShape})
        for (const auto &[VSlot, VLabel] : Ticks(*VShape))
            VChange += TickLabelRect(VSlot, VLabel).toAlignedRect().adjusted(-1, -1, 1, 1);
    return VChange;
}
