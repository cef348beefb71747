#include "SlotRow.h"

#include "Contrast.h"
#include "QueueLesson.h"

#include <QAccessible>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The head's and the tail's marks, under their cells or the bar, and the
// two at one cell.
const QString coHeadMark = QStringLiteral("head");
const QString coTailMark = QStringLiteral("tail");
const QString coSharedMark = QStringLiteral("h=t");

QFont PixelFont(const QFont &ABase, double APixels)
{
    QFont VFont = ABase;
    VFont.setPixelSize(std::max(1, int(APixels)));
    return VFont;
}

} // namespace

TSlotRow::TSlotRow(QWidget *AParent)
    : TKeptPicture(AParent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Storage slots"));
    setAccessibleDescription(QStringLiteral("Left and Right walk the slots, Home and End go to the first and the last, "
                                            "Shift+H to the head and Shift+T to the tail; with Predict on, "
                                            "H and T mark the slot as the head's or the tail's"));
    // Its height follows its width through its size hint, not as a height
    // for width, which a layout takes for the least height too: given
    // less, the row makes its lines smaller.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void TSlotRow::SetShape(const TQueueShape &AShape, TSlotReader AReader)
{
    const TQueueShape VOld = std::exchange(FShape, AShape);
    FReader = std::move(AReader);
    FCurrent = std::min(FCurrent, FShape.FCapacity - 1);
    // The height follows the capacity alone; asking for a new layout on
    // every command would lay the whole window out again each time.
    if (VOld.FCapacity != FShape.FCapacity)
        updateGeometry();
    RedrawChange(VOld, FPredictedHead, FPredictedTail);
}

void TSlotRow::SetCurrentSlot(std::int32_t ASlot)
{
    if (ASlot < 0 || ASlot >= FShape.FCapacity)
        throw TRangeError();
    const std::int32_t VOld = std::exchange(FCurrent, ASlot);
    if (VOld != FCurrent && hasFocus()) {
        Redraw(SlotRect(VOld));
        Redraw(SlotRect(FCurrent));
        SayCurrentSlot();
    }
}

QString TSlotRow::SlotWords(std::int32_t ASlot) const
{
    const std::optional<std::int32_t> VValue = Holds(ASlot) ? Value(ASlot) : std::nullopt;
    return QString::fromStdString(SlotText(FShape, ASlot, VValue ? &*VValue : nullptr));
}

void TSlotRow::SetPredicting(bool AOn)
{
    if (AOn == FPredicting)
        return;
    FPredicting = AOn;
    updateGeometry();
    RedrawAll();
}

void TSlotRow::SetPredictedMarks(std::optional<std::int32_t> AHead, std::optional<std::int32_t> ATail)
{
    const std::optional<std::int32_t> VOldHead = std::exchange(FPredictedHead, AHead);
    const std::optional<std::int32_t> VOldTail = std::exchange(FPredictedTail, ATail);
    RedrawChange(FShape, VOldHead, VOldTail);
}

QPointF TSlotRow::SlotPoint(std::int32_t ASlot) const
{
    const TLayout VLayout = Layout(width(), height());
    if (IsBar()) {
        const QRectF VBar = BarRect(VLayout);
        return {(BarX(VLayout, ASlot) + BarX(VLayout, std::int64_t(ASlot) + 1)) / 2, VBar.center().y()};
    }
    return CellRect(VLayout, ASlot).center();
}

QSize TSlotRow::sizeHint() const
{
    return {coHintWidth, heightForWidth(isVisible() ? std::max(width(), coHintWidth) : coHintWidth)};
}

// Eight cells to a line at the least: narrower, 64 slots would need more
// lines than a screen has.
QSize TSlotRow::minimumSizeHint() const
{
    const QFontMetricsF VMetrics(font());
    const double VLeast = std::max(VMetrics.horizontalAdvance(QStringLiteral("-999")),
                                   VMetrics.horizontalAdvance(coHeadMark))
        + 0.3 * QFontInfo(font()).pixelSize();
    const int VWidth = int(std::ceil(8 * VLeast + 2 * Layout(0).FMargin));
    // The lines at the width the row has, at the least size their text
    // may take: at its least width, 64 slots take eight lines, which would
    // hold the whole window taller than a screen at any width.
    // Until the row is shown, it has not the width it will have: the width
    // it asks for stands in for it.
    const int VAt = std::max(VWidth, isVisible() ? width() : coHintWidth);
    return {VWidth, int(std::ceil(LinesHeight(Layout(VAt, 0))))};
}

void TSlotRow::resizeEvent(QResizeEvent *AEvent)
{
    TKeptPicture::resizeEvent(AEvent);
    if (AEvent->size().width() != AEvent->oldSize().width())
        updateGeometry();
}

int TSlotRow::heightForWidth(int AWidth) const
{
    return int(std::ceil(LinesHeight(Layout(AWidth))));
}

void TSlotRow::Draw(QPainter &APainter, const QRegion &AArea)
{
    APainter.setRenderHint(QPainter::Antialiasing);
    const TLayout VLayout = Layout(width(), height());
    if (IsBar())
        DrawBar(APainter, VLayout, AArea);
    else
        DrawCells(APainter, VLayout, AArea);
}

void TSlotRow::keyPressEvent(QKeyEvent *AEvent)
{
    const bool VShift = AEvent->modifiers() & Qt::ShiftModifier;
    switch (AEvent->key()) {
    case Qt::Key_Left:
        if (FCurrent > 0)
            SetCurrentSlot(FCurrent - 1);
        else
            emit EdgePassed(QStringLiteral("slot 0 is the first"));
        break;
    case Qt::Key_Right:
        if (FCurrent + 1 < FShape.FCapacity)
            SetCurrentSlot(FCurrent + 1);
        else
            emit EdgePassed(QStringLiteral("slot %1 is the last").arg(FCurrent));
        break;
    case Qt::Key_Home:
        SetCurrentSlot(0);
        break;
    case Qt::Key_End:
        SetCurrentSlot(FShape.FCapacity - 1);
        break;
    case Qt::Key_H:
        if (VShift)
            SetCurrentSlot(FShape.FHead);
        else
            emit HeadMarked(FCurrent);
        break;
    case Qt::Key_T:
        if (VShift)
            SetCurrentSlot(ShapeTail(FShape));
        else
            emit TailMarked(FCurrent);
        break;
    default:
        QWidget::keyPressEvent(AEvent);
    }
}

void TSlotRow::mousePressEvent(QMouseEvent *AEvent)
{
    setFocus(Qt::MouseFocusReason);
    if (const std::int32_t VSlot = SlotAt(AEvent->position()); VSlot >= 0)
        SetCurrentSlot(VSlot);
}

void TSlotRow::focusInEvent(QFocusEvent *AEvent)
{
    TKeptPicture::focusInEvent(AEvent);
    Redraw(SlotRect(FCurrent));
    // After the toolkit has told of the row's own focus, which follows
    // this event.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus())
                SayCurrentSlot();
        },
        Qt::QueuedConnection);
}

// The current slot's item takes the focus, as an item of a list does: a
// screen reader speaks it as the item it is.
void TSlotRow::SayCurrentSlot()
{
    QAccessibleEvent VEvent(this, QAccessible::Focus);
    VEvent.setChild(FCurrent);
    QAccessible::updateAccessibility(&VEvent);
}

void TSlotRow::focusOutEvent(QFocusEvent *AEvent)
{
    TKeptPicture::focusOutEvent(AEvent);
    Redraw(SlotRect(FCurrent));
}

// A bar's texts aim at a fiftieth of the width, as cells' do.
TSlotRow::TLayout TSlotRow::Layout(int AWidth) const
{
    const double VFontPixels = QFontInfo(font()).pixelSize();
    TLayout VLayout{};
    VLayout.FMargin = std::max(2.0, 0.3 * VFontPixels);
    const double VRoom = std::max(1.0, AWidth - 2 * VLayout.FMargin);
    if (IsBar()) {
        const double VTarget = std::max(VFontPixels, VRoom / 50);
        VLayout.FColumns = 1;
        VLayout.FLines = 1;
        VLayout.FCellWidth = VRoom;
        VLayout.FValuePixels = int(1.4 * VTarget);
        VLayout.FLabelPixels = int(VTarget);
    } else {
        const QFontMetricsF VMetrics(font());
        // Cells as wide as the values a lesson puts, two digits; a longer
        // value, or a mark, gets smaller letters in its cell, and the lines
        // stay few.
        const double VWidest = VMetrics.horizontalAdvance(QStringLiteral("99"));
        const TCellSizes VSizes = CellSizes(FShape.FCapacity, VRoom, int(VFontPixels), VWidest);
        VLayout.FColumns = VSizes.FColumns;
        VLayout.FLines = VSizes.FLines;
        VLayout.FCellWidth = VSizes.FCellWidth;
        VLayout.FValuePixels = VSizes.FValuePixels;
        VLayout.FLabelPixels = VSizes.FLabelPixels;
    }
    SetHeights(VLayout);
    return VLayout;
}

// The layout at AWidth within AMostHeight: where its lines need more, their
// text and cells are made smaller to fit, down to half their size.
TSlotRow::TLayout TSlotRow::Layout(int AWidth, double AMostHeight) const
{
    TLayout VLayout = Layout(AWidth);
    const double VNeeded = LinesHeight(VLayout);
    if (IsBar() || VNeeded <= AMostHeight)
        return VLayout;
    const double VShare = std::max(coLeastShare, AMostHeight / VNeeded);
    VLayout.FValuePixels = std::max(1, int(VLayout.FValuePixels * VShare));
    VLayout.FLabelPixels = std::max(1, int(VLayout.FLabelPixels * VShare));
    SetHeights(VLayout);
    return VLayout;
}

void TSlotRow::SetHeights(TLayout &ALayout) const
{
    // The slot numbers and the head's and tail's marks, and a prediction's.
    ALayout.FTextRows = FPredicting ? 3 : 2;
    ALayout.FRowHeight = std::ceil(1.35 * ALayout.FLabelPixels);
    ALayout.FCellHeight = std::ceil(1.8 * ALayout.FValuePixels);
    ALayout.FLineHeight =
        ALayout.FTextRows * ALayout.FRowHeight + ALayout.FCellHeight + std::ceil(ALayout.FRowHeight / 3);
}

double TSlotRow::LinesHeight(const TLayout &ALayout)
{
    return 2 * ALayout.FMargin + ALayout.FLines * ALayout.FLineHeight - ALayout.FRowHeight / 3;
}

// A slot's column on its line, from the top of its number to the foot of
// its prediction's mark; on a bar, the slot's stretch of it, a few pixels
// wider each side for a run drawn wider than it and for the antialiased
// edges, from the top of the row to its foot.
QRectF TSlotRow::SlotRect(const TLayout &ALayout, std::int32_t ASlot) const
{
    if (IsBar()) {
        const double VLeft = BarX(ALayout, ASlot) - 3;
        return {VLeft, 0, BarX(ALayout, std::int64_t(ASlot) + 1) + 3 - VLeft, double(height())};
    }
    const int VLine = ASlot / ALayout.FColumns;
    const int VColumn = ASlot % ALayout.FColumns;
    return {ALayout.FMargin + VColumn * ALayout.FCellWidth, ALayout.FMargin + VLine * ALayout.FLineHeight,
            ALayout.FCellWidth, ALayout.FTextRows * ALayout.FRowHeight + ALayout.FCellHeight};
}

QRect TSlotRow::SlotRect(std::int32_t ASlot) const
{
    return SlotRect(Layout(width(), height()), ASlot).toAlignedRect();
}

std::int32_t TSlotRow::SlotAt(const QPointF &APoint) const
{
    const TLayout VLayout = Layout(width(), height());
    if (IsBar()) {
        const QRectF VBar = BarRect(VLayout);
        const double VShare = (APoint.x() - VBar.left()) / VBar.width();
        return std::clamp(std::int32_t(VShare * FShape.FCapacity), 0, FShape.FCapacity - 1);
    }
    for (std::int32_t VSlot = 0; VSlot < FShape.FCapacity; ++VSlot)
        if (SlotRect(VLayout, VSlot).contains(APoint))
            return VSlot;
    return -1;
}

// The cell inside its column, clear of the focus frame round the column.
QRectF TSlotRow::CellRect(const TLayout &ALayout, std::int32_t ASlot) const
{
    const QRectF VSlot = SlotRect(ALayout, ASlot);
    const double VInset = std::max(2.0, ALayout.FLabelPixels / 8.0) + 1;
    return {VSlot.left() + VInset, VSlot.top() + ALayout.FRowHeight, VSlot.width() - 2 * VInset, ALayout.FCellHeight};
}

QRectF TSlotRow::BarRect(const TLayout &ALayout) const
{
    return {ALayout.FMargin, ALayout.FMargin + ALayout.FRowHeight, ALayout.FCellWidth, ALayout.FCellHeight};
}

double TSlotRow::BarX(const TLayout &ALayout, std::int64_t ASlot) const
{
    return ALayout.FMargin + ALayout.FCellWidth * double(ASlot) / FShape.FCapacity;
}

// One mark, "head = tail", where the head and the tail share a slot: on a
// bar it has the room a cell has not.
std::vector<QRectF> TSlotRow::BarMarkRects(const TLayout &ALayout, const TQueueShape &AShape) const
{
    const QFontMetricsF VMetrics(PixelFont(font(), ALayout.FLabelPixels));
    const QRectF VBar = BarRect(ALayout);
    const double VTop = VBar.bottom() + ALayout.FRowHeight / 4;
    const double VHeight = ALayout.FRowHeight;
    auto Middle = [&](std::int32_t ASlot) {
        return (BarX(ALayout, ASlot) + BarX(ALayout, std::int64_t(ASlot) + 1)) / 2;
    };
    const std::int32_t VTail = ShapeTail(AShape);
    if (VTail == AShape.FHead) {
        const double VWidth = VMetrics.horizontalAdvance(QStringLiteral("head = tail")) + 2;
        const double VLeft = std::clamp(Middle(VTail) - VWidth / 2, 0.0, std::max(0.0, width() - VWidth));
        return {QRectF(VLeft, VTop, VWidth, VHeight)};
    }
    const double VHeadWidth = VMetrics.horizontalAdvance(coHeadMark) + 2;
    const double VTailWidth = VMetrics.horizontalAdvance(coTailMark) + 2;
    const TLabelPlaces VPlaces =
        PlaceTwoLabels(Middle(AShape.FHead), VHeadWidth, Middle(VTail), VTailWidth, 0, width());
    return {QRectF(VPlaces.FLeft1, VTop, VHeadWidth, VHeight), QRectF(VPlaces.FLeft2, VTop, VTailWidth, VHeight)};
}

// The marks' boxes in the row below the head's and the tail's: the head's
// first, then the tail's; one box, "H T", where both mark one slot.
std::vector<QRectF> TSlotRow::BarPredictedRects(const TLayout &ALayout) const
{
    const QFontMetricsF VMetrics(PixelFont(font(), ALayout.FLabelPixels));
    const double VTop = BarRect(ALayout).bottom() + 1.25 * ALayout.FRowHeight;
    const double VHeight = ALayout.FRowHeight;
    auto Middle = [&](std::int32_t ASlot) {
        return (BarX(ALayout, ASlot) + BarX(ALayout, std::int64_t(ASlot) + 1)) / 2;
    };
    auto Box = [&](std::int32_t ASlot) {
        const double VWidth = VMetrics.horizontalAdvance(PredictedText(ASlot)) + VHeight / 2;
        return std::pair(Middle(ASlot), VWidth);
    };
    std::vector<QRectF> VRects;
    const bool VHead = !PredictedText(FPredictedHead.value_or(-1)).isEmpty();
    const bool VTail = !PredictedText(FPredictedTail.value_or(-1)).isEmpty() && FPredictedTail != FPredictedHead;
    if (VHead && VTail) {
        const auto [VHeadX, VHeadWidth] = Box(*FPredictedHead);
        const auto [VTailX, VTailWidth] = Box(*FPredictedTail);
        const TLabelPlaces VPlaces = PlaceTwoLabels(VHeadX, VHeadWidth, VTailX, VTailWidth, 0, width());
        VRects.emplace_back(VPlaces.FLeft1, VTop, VHeadWidth, VHeight);
        VRects.emplace_back(VPlaces.FLeft2, VTop, VTailWidth, VHeight);
    } else if (VHead || VTail) {
        const auto [VX, VWidth] = Box(VHead ? *FPredictedHead : *FPredictedTail);
        VRects.emplace_back(std::clamp(VX - VWidth / 2, 0.0, std::max(0.0, width() - VWidth)), VTop, VWidth, VHeight);
    }
    return VRects;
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

QString TSlotRow::MarkText(const TQueueShape &AShape, std::int32_t ASlot) const
{
    const bool VHead = ASlot == AShape.FHead;
    const bool VTail = ASlot == ShapeTail(AShape);
    if (VHead && VTail)
        return coSharedMark;
    if (VHead)
        return coHeadMark;
    return VTail ? coTailMark : QString();
}

QString TSlotRow::PredictedText(std::int32_t ASlot) const
{
    const bool VHead = FPredictedHead == ASlot;
    const bool VTail = FPredictedTail == ASlot;
    if (!FPredicting || ASlot < 0 || ASlot >= FShape.FCapacity || (!VHead && !VTail))
        return {};
    if (VHead && VTail)
        return QStringLiteral("H T");
    return VHead ? QStringLiteral("H") : QStringLiteral("T");
}

// Each slot in its column: its number, its cell filled where it holds an
// element, its value or "__", its mark, a prediction's mark in a dashed
// box, and with the focus a dotted frame round the current slot's column.
void TSlotRow::DrawCells(QPainter &APainter, const TLayout &ALayout, const QRegion &AArea)
{
    const QColor VOnWindow = ReadableOn(palette().color(backgroundRole()), palette());
    const double VLine = std::max(1.0, ALayout.FLabelPixels / 14.0);
    const double VFocusLine = std::max(2.0, ALayout.FLabelPixels / 8.0);
    for (std::int32_t VSlot = 0; VSlot < FShape.FCapacity; ++VSlot) {
        const QRectF VColumn = SlotRect(ALayout, VSlot);
        if (!AArea.intersects(VColumn.toAlignedRect()))
            continue;
        const QRectF VCell = CellRect(ALayout, VSlot);
        const QRectF VText = VCell.adjusted(VLine, 0, -VLine, 0);
        auto Row = [&](int ARow) {
            return QRectF(VText.left(), VColumn.top() + (ARow == 0 ? 0 : VCell.bottom() - VColumn.top())
                              + std::max(0, ARow - 1) * ALayout.FRowHeight,
                          VText.width(), ALayout.FRowHeight);
        };
        const QString VNumber = QString::number(VSlot);
        APainter.setPen(VOnWindow);
        APainter.setFont(FittedFont(font(), ALayout.FLabelPixels, VNumber, VText.width()));
        APainter.drawText(Row(0), Qt::AlignCenter, VNumber);

        const bool VUsed = Holds(VSlot);
        const QColor VFill = CellFill(VUsed ? TCellFill::Element : TCellFill::Free, palette());
        APainter.setPen(QPen(palette().color(QPalette::WindowText), VLine));
        APainter.setBrush(VFill);
        APainter.drawRect(VCell.adjusted(VLine / 2, VLine / 2, -VLine / 2, -VLine / 2));
        const std::optional<std::int32_t> VValue = VUsed ? Value(VSlot) : std::nullopt;
        const QString VValueText = VUsed ? (VValue ? QString::number(*VValue) : QString()) : QStringLiteral("__");
        APainter.setPen(ReadableOn(VFill, palette()));
        APainter.setFont(FittedFont(font(), ALayout.FValuePixels, VValueText, VText.width() - VLine));
        APainter.drawText(VCell, Qt::AlignCenter, VValueText);

        const QString VMark = FittedMark(font(), ALayout.FLabelPixels, MarkText(FShape, VSlot), VText.width());
        if (!VMark.isEmpty()) {
            APainter.setPen(VOnWindow);
            APainter.setFont(FittedFont(font(), ALayout.FLabelPixels, VMark, VText.width()));
            APainter.drawText(Row(1), Qt::AlignCenter, VMark);
        }
        const QString VPredicted = PredictedText(VSlot);
        if (!VPredicted.isEmpty()) {
            const QFont VFont = FittedFont(font(), ALayout.FLabelPixels, VPredicted, VText.width() - 2 * VLine - 2);
            const QRectF VRow = Row(2);
            const double VWidth = std::min(VText.width(), QFontMetricsF(VFont).horizontalAdvance(VPredicted) + 2 * VLine + 4);
            const QRectF VBox(VRow.center().x() - VWidth / 2, VRow.top() + VLine, VWidth, VRow.height() - 2 * VLine);
            APainter.setPen(QPen(VOnWindow, VLine, Qt::DashLine));
            APainter.setBrush(Qt::NoBrush);
            APainter.drawRoundedRect(VBox, VLine * 2, VLine * 2);
            APainter.setFont(VFont);
            APainter.drawText(VBox, Qt::AlignCenter, VPredicted);
        }
        if (VSlot == FCurrent && hasFocus()) {
            APainter.setPen(QPen(VOnWindow, VFocusLine, Qt::DotLine));
            APainter.setBrush(Qt::NoBrush);
            APainter.drawRect(VColumn.adjusted(VFocusLine / 2, VFocusLine / 2, -VFocusLine / 2, -VFocusLine / 2));
        }
    }
}

// The storage to scale: the elements as one run, or two where they wrap
// round, each at least two pixels wide; the first and last slot numbers at
// the ends; the head and the tail as ticks with their marks, a prediction's
// marks below them; with the focus, the current slot as a dotted line.
// Only the parts that meet AArea: a command marks the few slots the head
// and the tail crossed, and the labels far from them need no drawing.
void TSlotRow::DrawBar(QPainter &APainter, const TLayout &ALayout, const QRegion &AArea)
{
    const QRectF VBar = BarRect(ALayout);
    const QColor VOnWindow = ReadableOn(palette().color(backgroundRole()), palette());
    const double VLine = std::max(1.0, ALayout.FLabelPixels / 14.0);
    const QFont VLabelFont = PixelFont(font(), ALayout.FLabelPixels);
    APainter.setPen(QPen(palette().color(QPalette::WindowText), VLine));
    APainter.setBrush(CellFill(TCellFill::Free, palette()));
    APainter.drawRect(VBar);
    auto Run = [&](std::int64_t AFrom, std::int64_t ATo) {
        if (AFrom >= ATo)
            return;
        const double VLeft = BarX(ALayout, AFrom);
        const double VWidth = std::max(2.0, BarX(ALayout, ATo) - VLeft);
        APainter.fillRect(QRectF(VLeft, VBar.top(), VWidth, VBar.height()), CellFill(TCellFill::Element, palette()));
    };
    const std::int64_t VEnd = std::int64_t(FShape.FHead) + FShape.FCount;
    Run(FShape.FHead, std::min<std::int64_t>(VEnd, FShape.FCapacity));
    Run(0, VEnd - FShape.FCapacity);

    APainter.setPen(VOnWindow);
    APainter.setFont(VLabelFont);
    const QRectF VNumbers(VBar.left(), ALayout.FMargin, VBar.width(), ALayout.FRowHeight);
    if (AArea.intersects(VNumbers.toAlignedRect())) {
        APainter.drawText(VNumbers, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("0"));
        APainter.drawText(VNumbers, Qt::AlignRight | Qt::AlignVCenter, QString::number(FShape.FCapacity - 1));
    }

    const std::vector<QRectF> VMarks = BarMarkRects(ALayout, FShape);
    const std::int32_t VTail = ShapeTail(FShape);
    const std::vector<std::pair<std::int32_t, QString>> VTicks = VMarks.size() == 1
        ? std::vector<std::pair<std::int32_t, QString>>{{VTail, QStringLiteral("head = tail")}}
        : std::vector<std::pair<std::int32_t, QString>>{{FShape.FHead, coHeadMark},
                                                        {VTail, coTailMark}};
    for (std::size_t i = 0; i < VTicks.size(); ++i) {
        const double VX = SlotPoint(VTicks[i].first).x();
        APainter.setPen(QPen(VOnWindow, VLine));
        APainter.drawLine(QPointF(VX, VBar.bottom()), QPointF(VX, VMarks[i].top()));
        if (AArea.intersects(VMarks[i].toAlignedRect().adjusted(-1, -1, 1, 1)))
            APainter.drawText(VMarks[i], Qt::AlignCenter, VTicks[i].second);
    }

    const std::vector<QRectF> VPredicted = BarPredictedRects(ALayout);
    const bool VHeadFirst = FPredictedHead && !PredictedText(*FPredictedHead).isEmpty();
    for (std::size_t i = 0; i < VPredicted.size(); ++i) {
        const std::int32_t VSlot = i == 0 && VHeadFirst ? *FPredictedHead : *FPredictedTail;
        APainter.setPen(QPen(VOnWindow, VLine, Qt::DashLine));
        APainter.setBrush(Qt::NoBrush);
        APainter.drawRoundedRect(VPredicted[i].adjusted(VLine, VLine, -VLine, -VLine), VLine * 2, VLine * 2);
        APainter.drawText(VPredicted[i], Qt::AlignCenter, PredictedText(VSlot));
    }
    if (hasFocus()) {
        const double VX = SlotPoint(FCurrent).x();
        APainter.setPen(QPen(VOnWindow, 2, Qt::DotLine));
        APainter.drawLine(QPointF(VX, VBar.top() - ALayout.FRowHeight / 4), QPointF(VX, VBar.bottom() + ALayout.FRowHeight / 4));
    }
}

// What a change of the shape (from AOld) or of the prediction's marks (from
// AOldHead and AOldTail) redraws: the slots whose drawing changed; on a bar
// moved a little, the slots the head and the tail crossed and the marks
// before and after; else all.
void TSlotRow::RedrawChange(const TQueueShape &AOld, const std::optional<std::int32_t> &AOldHead,
                            const std::optional<std::int32_t> &AOldTail)
{
    if (AOld.FCapacity != FShape.FCapacity) {
        RedrawAll();
        return;
    }
    const TLayout VLayout = Layout(width(), height());
    if (!IsBar()) {
        const std::optional<std::int32_t> VNewHead = std::exchange(FPredictedHead, AOldHead);
        const std::optional<std::int32_t> VNewTail = std::exchange(FPredictedTail, AOldTail);
        std::vector<QString> VOldPredicted;
        for (std::int32_t VSlot = 0; VSlot < FShape.FCapacity; ++VSlot)
            VOldPredicted.push_back(PredictedText(VSlot));
        FPredictedHead = VNewHead;
        FPredictedTail = VNewTail;
        // The value a slot shows, where the shape's values tell it; empty
        // where only the reader can, which may read something new.
        auto Shown = [](const TQueueShape &AShape, std::int32_t ASlot) {
            const std::int64_t VPlace = ShapePlace(AShape, ASlot);
            if (VPlace >= AShape.FCount)
                return QStringLiteral("__");
            if (VPlace < std::int64_t(AShape.FValues.size()))
                return QString::number(AShape.FValues[std::size_t(VPlace)]);
            return QString();
        };
        QRegion VChanged;
        for (std::int32_t VSlot = 0; VSlot < FShape.FCapacity; ++VSlot) {
            const QString VShown = Shown(FShape, VSlot);
            if (VShown.isEmpty() || VShown != Shown(AOld, VSlot) || MarkText(AOld, VSlot) != MarkText(FShape, VSlot)
                || VOldPredicted[std::size_t(VSlot)] != PredictedText(VSlot))
                VChanged += SlotRect(VLayout, VSlot).toAlignedRect();
        }
        Redraw(VChanged);
        return;
    }
    const std::vector<QRectF> VNewPredicted = BarPredictedRects(VLayout);
    QRegion VChanged;
    if (AOldHead != FPredictedHead || AOldTail != FPredictedTail) {
        const std::optional<std::int32_t> VNewHead = std::exchange(FPredictedHead, AOldHead);
        const std::optional<std::int32_t> VNewTail = std::exchange(FPredictedTail, AOldTail);
        const std::vector<QRectF> VOldPredicted = BarPredictedRects(VLayout);
        FPredictedHead = VNewHead;
        FPredictedTail = VNewTail;
        for (const std::vector<QRectF> *VRects : {&VOldPredicted, &VNewPredicted})
            for (const QRectF &VRect : *VRects)
                VChanged += VRect.toAlignedRect();
    }
    if (AOld != FShape && !IsSmallShapeMove(AOld, FShape)) {
        RedrawAll();
        return;
    }
    auto AddSlots = [&](std::int64_t AFirst, std::int64_t ALast) {
        VChanged += (SlotRect(VLayout, std::int32_t(AFirst)) | SlotRect(VLayout, std::int32_t(ALast))).toAlignedRect();
    };
    auto AddCrossed = [&](std::int32_t AFrom, std::int32_t ATo) {
        const TSlotSpan VSpan = ShorterSpan(FShape.FCapacity, AFrom, ATo);
        const std::int64_t VLast = std::int64_t(VSpan.FFirst) + VSpan.FSteps;
        AddSlots(VSpan.FFirst, std::min<std::int64_t>(VLast, FShape.FCapacity - 1));
        if (VLast >= FShape.FCapacity)
            AddSlots(0, VLast - FShape.FCapacity);
    };
    if (AOld != FShape) {
        AddCrossed(AOld.FHead, FShape.FHead);
        AddCrossed(ShapeTail(AOld), ShapeTail(FShape));
        // A label that stayed where it was, with its words, is left.
        const std::vector<QRectF> VOldMarks = BarMarkRects(VLayout, AOld);
        const std::vector<QRectF> VNewMarks = BarMarkRects(VLayout, FShape);
        if (VOldMarks != VNewMarks)
            for (const std::vector<QRectF> *VMarks : {&VOldMarks, &VNewMarks})
                for (const QRectF &VRect : *VMarks)
                    VChanged += VRect.toAlignedRect().adjusted(-1, -1, 1, 1);
    }
    Redraw(VChanged);
}

TLabelPlaces PlaceTwoLabels(double AX1, double AWidth1, double AX2, double AWidth2, double ALeft, double ARight)
{
    auto Clamped = [&](double ALeftEdge, double AWidth) {
        return std::clamp(ALeftEdge, ALeft, std::max(ALeft, ARight - AWidth));
    };
    const double VLeft1 = Clamped(AX1 - AWidth1 / 2, AWidth1);
    const double VLeft2 = Clamped(AX2 - AWidth2 / 2, AWidth2);
    if (VLeft1 + AWidth1 <= VLeft2 || VLeft2 + AWidth2 <= VLeft1)
        return {VLeft1, VLeft2};
    const double VStart = Clamped((AX1 + AX2) / 2 - (AWidth1 + AWidth2) / 2, AWidth1 + AWidth2);
    if (AX1 <= AX2)
        return {VStart, VStart + AWidth1};
    return {VStart + AWidth2, VStart};
}

TCellSizes CellSizes(std::int32_t ACapacity, double ARoom, int AFontPixels, double AWidestText)
{
    const double VTarget = std::max<double>(AFontPixels, ARoom / 50);
    const double VLeast = AWidestText * VTarget / AFontPixels + 0.3 * VTarget;
    const int VFit = std::max(1, int(ARoom / VLeast));
    TCellSizes VSizes{};
    VSizes.FLines = (ACapacity + VFit - 1) / VFit;
    VSizes.FColumns = (ACapacity + VSizes.FLines - 1) / VSizes.FLines;
    VSizes.FCellWidth = ARoom / VSizes.FColumns;
    const double VValue = std::max<double>(AFontPixels, 0.46 * VSizes.FCellWidth);
    VSizes.FValuePixels = int(VValue);
    VSizes.FLabelPixels = int(std::max<double>(AFontPixels, std::min(0.75 * VValue, 0.4 * VSizes.FCellWidth)));
    return VSizes;
}

QFont FittedFont(const QFont &ABase, int APixels, const QString &AText, double AWidth)
{
    QFont VFont = PixelFont(ABase, APixels);
    for (int i = 0; i < 4; ++i) {
        const double VAdvance = QFontMetricsF(VFont).horizontalAdvance(AText);
        if (VAdvance <= AWidth || VFont.pixelSize() <= 1)
            break;
        VFont.setPixelSize(std::max(1, std::min(VFont.pixelSize() - 1, int(VFont.pixelSize() * AWidth / VAdvance))));
    }
    return VFont;
}

QString FittedMark(const QFont &ABase, int APixels, const QString &AMark, double AWidth)
{
    if (AMark != coHeadMark && AMark != coTailMark)
        return AMark;
    for (const QString &VWord : {coHeadMark, coTailMark})
        if (4 * FittedFont(ABase, APixels, VWord, AWidth).pixelSize() < 3 * APixels)
            return AMark.left(1);
    return AMark;
}
