#include "RelocationView.h"

#include "Accessibility.h"
#include "Contrast.h"
#include "SlotRow.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// What a slot holds at the step shown.
enum class TCellState { Free, Waiting, Copied, Filled };

} // namespace

TRelocationView::TRelocationView(QWidget *AParent)
    : TKeptPicture(AParent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Relocation"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Describe();
}

void TRelocationView::SetRelocation(const TRelocation &ARelocation, bool AShown)
{
    // Every command sets the view again, mostly to "no relocation" as it
    // was; the redraw would go into the cost of each command.
    if (ARelocation == FRelocation && AShown == FShown && FStep == 0)
        return;
    FRelocation = ARelocation;
    FShown = AShown;
    FStep = 0;
    FPicked = -1;
    FCursor = IsByHand() ? FRelocation.FOldHead : 0;
    Describe();
    RedrawAll();
}

// A step forward or back changes the two cells of one element and the
// lines of it and of the one before; a jump, the cells and lines between.
// On bars a jump changes long runs, and all is drawn again.
void TRelocationView::SetStep(std::int32_t AStep)
{
    if (AStep < 0 || AStep > FRelocation.FCount)
        throw TRangeError();
    const std::int32_t VOld = std::exchange(FStep, AStep);
    const QString VText = StepText();
    Describe();
    if (FShown && VOld != FStep) {
        const std::int32_t VLow = std::min(VOld, FStep);
        const std::int32_t VHigh = std::max(VOld, FStep);
        if (IsBar() && VHigh - VLow > 1) {
            RedrawAll();
        } else {
            const TLayout VLayout = Layout();
            QRegion VChanged;
            for (std::int32_t i = std::max(0, VLow - 1); i < VHigh; ++i) {
                VChanged += CellRect(VLayout, true, RelocationSource(FRelocation, i)).toAlignedRect();
                VChanged += CellRect(VLayout, false, i).toAlignedRect();
                for (const QRect &VRect : LineRects(VLayout, i))
                    VChanged += VRect;
            }
            Redraw(VChanged);
        }
    }
    emit StepChanged(FStep, VText);
}

QString TRelocationView::StepText() const
{
    if (!FShown)
        return QStringLiteral("the last command did not relocate");
    if (FStep == 0)
        return QStringLiteral("before the copy: %1 slots, a new array of %2")
            .arg(FRelocation.FOldCapacity)
            .arg(FRelocation.FNewCapacity);
    return QString::fromStdString(RelocationStepText(FRelocation, FStep - 1))
        + (FStep == FRelocation.FCount ? QStringLiteral("; all copied") : QString());
}

QPointF TRelocationView::SlotPoint(bool AOld, std::int32_t ASlot) const
{
    const TLayout VLayout = Layout();
    const QRectF VArray = ArrayRect(VLayout, AOld);
    return {VArray.left() + (ASlot + 0.5) * VLayout.FSlotWidth, VArray.center().y()};
}

void TRelocationView::SetByHand(bool AOn)
{
    if (AOn == FByHand)
        return;
    FByHand = AOn;
    Unpick();
    if (IsByHand()) {
        FCursor = FRelocation.FOldHead;
        SetStep(0);
    }
    Describe();
    RedrawAll();
}

bool TRelocationView::IsByHand() const
{
    return FByHand && FShown && !IsBar();
}

int TRelocationView::ItemCount() const
{
    return FShown ? FRelocation.FOldCapacity + FRelocation.FNewCapacity : 0;
}

QString TRelocationView::ItemWords(int AItem) const
{
    if (AItem < 0 || AItem >= ItemCount())
        return {};
    const bool VOld = AItem < FRelocation.FOldCapacity;
    const std::int32_t VSlot = VOld ? AItem : AItem - FRelocation.FOldCapacity;
    QString VWords = QString::fromStdString(CopySlotText(FRelocation, FStep, VOld, VSlot));
    if (VOld && VSlot == FPicked)
        VWords += QStringLiteral(", picked");
    return VWords;
}

QRect TRelocationView::ItemRect(int AItem) const
{
    if (AItem < 0 || AItem >= ItemCount())
        return {};
    const bool VOld = AItem < FRelocation.FOldCapacity;
    return CellRect(Layout(), VOld, VOld ? AItem : AItem - FRelocation.FOldCapacity).toAlignedRect();
}

int TRelocationView::CurrentItem() const
{
    return IsByHand() ? FCursor : -1;
}

int TRelocationView::ItemAt(const QPointF &APoint) const
{
    if (!FShown)
        return -1;
    const TLayout VLayout = Layout();
    for (bool VOld : {true, false}) {
        const QRectF VArray = ArrayRect(VLayout, VOld);
        if (VArray.contains(APoint)) {
            const std::int32_t VSlot = std::clamp(std::int32_t((APoint.x() - VArray.left()) / VLayout.FSlotWidth), 0,
                                                  Capacity(VOld) - 1);
            return VOld ? VSlot : FRelocation.FOldCapacity + VSlot;
        }
    }
    return -1;
}

QSize TRelocationView::sizeHint() const
{
    const int VPixels = QFontInfo(font()).pixelSize();
    return {640, 16 * VPixels};
}

QSize TRelocationView::minimumSizeHint() const
{
    const int VPixels = QFontInfo(font()).pixelSize();
    return {12 * VPixels, 11 * VPixels};
}

void TRelocationView::Draw(QPainter &APainter, const QRegion &AArea)
{
    if (!FShown)
        return;
    APainter.setRenderHint(QPainter::Antialiasing);
    const TLayout VLayout = Layout();
    for (bool VOld : {true, false}) {
        DrawArray(APainter, VLayout, VOld);
        if (IsBar())
            DrawBar(APainter, VLayout, VOld);
        else
            DrawCells(APainter, VLayout, VOld, AArea);
    }
    DrawLines(APainter, VLayout, AArea);
    if (IsByHand())
        DrawHand(APainter, VLayout);
}

void TRelocationView::keyPressEvent(QKeyEvent *AEvent)
{
    if (IsByHand()) {
        const std::int32_t VOldCapacity = FRelocation.FOldCapacity;
        const bool VOld = FCursor < VOldCapacity;
        const int VFirst = VOld ? 0 : VOldCapacity;
        const int VLast = VOld ? VOldCapacity - 1 : ItemCount() - 1;
        const std::int32_t VSlot = FCursor - VFirst;
        switch (AEvent->key()) {
        case Qt::Key_Right:
            MoveCursor(std::min(FCursor + 1, VLast));
            return;
        case Qt::Key_Left:
            MoveCursor(std::max(FCursor - 1, VFirst));
            return;
        case Qt::Key_Home:
            MoveCursor(VFirst);
            return;
        case Qt::Key_End:
            MoveCursor(VLast);
            return;
        case Qt::Key_Up:
            MoveCursor(std::min(VSlot, VOldCapacity - 1));
            return;
        case Qt::Key_Down:
            MoveCursor(VOldCapacity + std::min(VSlot, FRelocation.FNewCapacity - 1));
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            Act(FCursor);
            return;
        case Qt::Key_Escape:
            if (FPicked >= 0) {
                Unpick();
                emit HandSaid(QStringLiteral("let go"));
                return;
            }
            break;
        default:
            break;
        }
        QWidget::keyPressEvent(AEvent);
        return;
    }
    switch (AEvent->key()) {
    case Qt::Key_Right:
        if (FStep < FRelocation.FCount)
            SetStep(FStep + 1);
        break;
    case Qt::Key_Left:
        if (FStep > 0)
            SetStep(FStep - 1);
        break;
    case Qt::Key_Home:
        SetStep(0);
        break;
    case Qt::Key_End:
        SetStep(FRelocation.FCount);
        break;
    default:
        QWidget::keyPressEvent(AEvent);
    }
}

void TRelocationView::mousePressEvent(QMouseEvent *AEvent)
{
    const int VItem = IsByHand() ? ItemAt(AEvent->position()) : -1;
    if (VItem < 0) {
        TKeptPicture::mousePressEvent(AEvent);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    MoveCursor(VItem);
    Act(VItem);
}

void TRelocationView::focusInEvent(QFocusEvent *AEvent)
{
    TKeptPicture::focusInEvent(AEvent);
    // After the toolkit has told of the view's own focus, which follows
    // this event.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus() && IsByHand())
                SayCursor();
        },
        Qt::QueuedConnection);
}

bool TRelocationView::IsBar() const
{
    return std::max(FRelocation.FOldCapacity, FRelocation.FNewCapacity) > coShapeValueSlots;
}

// From the top: the old array's title, marks and numbers, its cells; the
// room for the lines; the new array's cells, numbers, marks and title. The
// texts grow with the height and the width, never below the font's size,
// but all six rows of them take at most about half the height; the cells
// take what the lines leave, up to a square or two and a half rows of text.
TRelocationView::TLayout TRelocationView::Layout() const
{
    const double VFontPixels = QFontInfo(font()).pixelSize();
    TLayout VLayout{};
    VLayout.FMargin = std::max(2.0, 0.3 * VFontPixels);
    const double VText = std::max(VFontPixels, std::min(height() / 16.0, width() / 36.0));
    VLayout.FTextPixels = std::max(1.0, std::floor(std::min(VText, height() / 15.0)));
    VLayout.FRowHeight = std::ceil(1.3 * VLayout.FTextPixels);
    VLayout.FSlotWidth = std::max(1.0, width() - 2 * VLayout.FMargin)
        / std::max(FRelocation.FOldCapacity, FRelocation.FNewCapacity);
    const double VRest = std::max(3.0, height() - 2 * VLayout.FMargin - 6 * VLayout.FRowHeight);
    VLayout.FCellHeight = std::floor(std::max(1.0, std::min(0.3 * VRest, std::max(2.5 * VLayout.FTextPixels, VLayout.FSlotWidth))));
    VLayout.FOldTop = VLayout.FMargin + 3 * VLayout.FRowHeight;
    VLayout.FNewTop = height() - VLayout.FMargin - 3 * VLayout.FRowHeight - VLayout.FCellHeight;
    VLayout.FLine = std::max(1.0, VLayout.FTextPixels / 12.0);
    return VLayout;
}

std::int32_t TRelocationView::Capacity(bool AOld) const
{
    return AOld ? FRelocation.FOldCapacity : FRelocation.FNewCapacity;
}

QRectF TRelocationView::ArrayRect(const TLayout &ALayout, bool AOld) const
{
    return {ALayout.FMargin, AOld ? ALayout.FOldTop : ALayout.FNewTop, ALayout.FSlotWidth * Capacity(AOld),
            ALayout.FCellHeight};
}

QRectF TRelocationView::CellRect(const TLayout &ALayout, bool AOld, std::int32_t ASlot) const
{
    const QRectF VArray = ArrayRect(ALayout, AOld);
    const QRectF VCell(VArray.left() + ASlot * ALayout.FSlotWidth, VArray.top(), ALayout.FSlotWidth, VArray.height());
    if (!IsBar())
        return VCell;
    const double VSpill = 3 + ALayout.FLine;
    return VCell.adjusted(-VSpill, -ALayout.FLine, VSpill, ALayout.FLine);
}

// Pieces of the line a few times its width long, each as wide as the bold
// line and a little more: together they cover it and little else.
std::vector<QRect> TRelocationView::LineRects(const TLayout &ALayout, std::int32_t AIndex) const
{
    const QPointF VFrom = LineStart(ALayout, AIndex);
    const QPointF VTo = LineEnd(ALayout, AIndex);
    const double VHalf = 1.5 * ALayout.FLine + 2;
    const double VLength = std::hypot(VTo.x() - VFrom.x(), VTo.y() - VFrom.y());
    const int VPieces = std::clamp(int(std::ceil(VLength / (8 * VHalf + 16))), 1, 32);
    std::vector<QRect> VRects;
    for (int i = 0; i < VPieces; ++i) {
        const QPointF VA = VFrom + (VTo - VFrom) * (double(i) / VPieces);
        const QPointF VB = VFrom + (VTo - VFrom) * (double(i + 1) / VPieces);
        VRects.push_back(QRectF(VA, VB).normalized().adjusted(-VHalf, -VHalf, VHalf, VHalf).toAlignedRect());
    }
    return VRects;
}

QPointF TRelocationView::LineStart(const TLayout &ALayout, std::int32_t AIndex) const
{
    const QRectF VArray = ArrayRect(ALayout, true);
    return {VArray.left() + (RelocationSource(FRelocation, AIndex) + 0.5) * ALayout.FSlotWidth, VArray.bottom()};
}

QPointF TRelocationView::LineEnd(const TLayout &ALayout, std::int32_t AIndex) const
{
    const QRectF VArray = ArrayRect(ALayout, false);
    return {VArray.left() + (AIndex + 0.5) * ALayout.FSlotWidth, VArray.top()};
}

// An array's title, its head's and tail's marks and its slot numbers, on
// the side away from the lines: the old array's above it, the new one's
// below. Cells show every number; a bar its first and last.
void TRelocationView::DrawArray(QPainter &APainter, const TLayout &ALayout, bool AOld)
{
    const QRectF VArray = ArrayRect(ALayout, AOld);
    const double VRow = ALayout.FRowHeight;
    auto RowTop = [&](int ARow) { // 0 next to the cells, 2 the title's
        return AOld ? VArray.top() - (ARow + 1) * VRow : VArray.bottom() + ARow * VRow;
    };
    const std::int32_t VCapacity = Capacity(AOld);
    const QColor VOnWindow = ReadableOn(palette().color(backgroundRole()), palette());
    QFont VFont = font();
    VFont.setPixelSize(int(ALayout.FTextPixels));
    APainter.setPen(VOnWindow);
    APainter.setFont(VFont);
    const QString VTitle = AOld ? QStringLiteral("old array, %1 slots, before the copy").arg(VCapacity)
                                : QStringLiteral("new array, %1 slots, after it").arg(VCapacity);
    APainter.drawText(QRectF(ALayout.FMargin, RowTop(2), width() - 2 * ALayout.FMargin, VRow),
                      Qt::AlignLeft | Qt::AlignVCenter, VTitle);

    const std::int32_t VHead = AOld ? FRelocation.FOldHead : 0;
    const std::int32_t VTail = std::int32_t((std::int64_t(VHead) + FRelocation.FCount) % VCapacity);
    const QFontMetricsF VMetrics(VFont);
    auto Middle = [&](std::int32_t ASlot) { return VArray.left() + (ASlot + 0.5) * ALayout.FSlotWidth; };
    if (VHead == VTail) {
        const QString VMark = QStringLiteral("head = tail");
        const double VWidth = VMetrics.horizontalAdvance(VMark) + 2;
        const double VLeft = std::clamp(Middle(VHead) - VWidth / 2, 0.0, std::max(0.0, width() - VWidth));
        APainter.drawText(QRectF(VLeft, RowTop(1), VWidth, VRow), Qt::AlignCenter, VMark);
    } else {
        const double VHeadWidth = VMetrics.horizontalAdvance(QStringLiteral("head")) + 2;
        const double VTailWidth = VMetrics.horizontalAdvance(QStringLiteral("tail")) + 2;
        const TLabelPlaces VPlaces =
            PlaceTwoLabels(Middle(VHead), VHeadWidth, Middle(VTail), VTailWidth, 0, width());
        APainter.drawText(QRectF(VPlaces.FLeft1, RowTop(1), VHeadWidth, VRow), Qt::AlignCenter, QStringLiteral("head"));
        APainter.drawText(QRectF(VPlaces.FLeft2, RowTop(1), VTailWidth, VRow), Qt::AlignCenter, QStringLiteral("tail"));
    }

    if (IsBar()) {
        const QRectF VNumbers(VArray.left(), RowTop(0), VArray.width(), VRow);
        APainter.drawText(VNumbers, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("0"));
        APainter.drawText(VNumbers, Qt::AlignRight | Qt::AlignVCenter, QString::number(VCapacity - 1));
        return;
    }
    for (std::int32_t VSlot = 0; VSlot < VCapacity; ++VSlot) {
        const QString VNumber = QString::number(VSlot);
        APainter.setFont(FittedFont(font(), int(ALayout.FTextPixels), VNumber, ALayout.FSlotWidth - 2));
        APainter.drawText(QRectF(VArray.left() + VSlot * ALayout.FSlotWidth, RowTop(0), ALayout.FSlotWidth, VRow),
                          Qt::AlignCenter, VNumber);
    }
}

// Each cell as its state tells: filled with its value (an element still to
// copy, or one copied into the new array), tinted with hatched bands under
// a dashed outline and its value greyed (copied away), an empty outline
// (free). The digits take about half the cell's height, smaller where the
// value is wider than the cell.
void TRelocationView::DrawCells(QPainter &APainter, const TLayout &ALayout, bool AOld, const QRegion &AArea)
{
    const std::int32_t VCapacity = Capacity(AOld);
    const double VLine = ALayout.FLine;
    for (std::int32_t VSlot = 0; VSlot < VCapacity; ++VSlot) {
        const QRectF VCell = CellRect(ALayout, AOld, VSlot);
        if (!AArea.intersects(VCell.toAlignedRect()))
            continue;
        std::int32_t VIndex = VSlot;
        TCellState VState = VSlot < FStep ? TCellState::Filled : TCellState::Free;
        if (AOld) {
            VIndex = std::int32_t((std::int64_t(VSlot) - FRelocation.FOldHead + VCapacity) % VCapacity);
            VState = VIndex >= FRelocation.FCount ? TCellState::Free
                : VIndex < FStep                  ? TCellState::Copied
                                                  : TCellState::Waiting;
        }
        const QRectF VInside = VCell.adjusted(VLine / 2, VLine / 2, -VLine / 2, -VLine / 2);
        const QColor VFill = CellFill(VState == TCellState::Free     ? TCellFill::Free
                                          : VState == TCellState::Copied ? TCellFill::Copied
                                                                         : TCellFill::Element,
                                      palette());
        APainter.setPen(Qt::NoPen);
        APainter.setBrush(VFill);
        APainter.drawRect(VInside);
        if (VState == TCellState::Copied) {
            QBrush VHatch(ReadableOn(VFill, palette()), Qt::BDiagPattern);
            VHatch.setTransform(QTransform::fromScale(VLine, VLine));
            const double VBand = 0.2 * VInside.height();
            APainter.fillRect(QRectF(VInside.left(), VInside.top(), VInside.width(), VBand), VHatch);
            APainter.fillRect(QRectF(VInside.left(), VInside.bottom() - VBand, VInside.width(), VBand), VHatch);
        }
        APainter.setPen(QPen(palette().color(QPalette::WindowText), VLine,
                             VState == TCellState::Copied ? Qt::DashLine : Qt::SolidLine));
        APainter.setBrush(Qt::NoBrush);
        APainter.drawRect(VInside);
        // The element picked for a move by hand, framed dashed inside its
        // cell in the colour its digits take there.
        if (AOld && VSlot == FPicked && IsByHand()) {
            const double VWidth = std::max(2.0, 2 * VLine);
            APainter.setPen(QPen(ReadableOn(VFill, palette()), VWidth, Qt::DashLine));
            APainter.drawRect(VInside.adjusted(2 * VWidth, 2 * VWidth, -2 * VWidth, -2 * VWidth));
        }
        if (VState == TCellState::Free || std::size_t(VIndex) >= FRelocation.FValues.size())
            continue;
        const QString VValue = QString::number(FRelocation.FValues[std::size_t(VIndex)]);
        APainter.setPen(VState == TCellState::Copied ? GreyedOn(VFill, palette()) : ReadableOn(VFill, palette()));
        APainter.setFont(FittedFont(font(), std::max(1, int(0.55 * VInside.height())), VValue, VInside.width() - 2 * VLine));
        APainter.drawText(VInside, Qt::AlignCenter, VValue);
    }
}

// To scale: in the old array the copied elements tinted and hatched, those
// still to copy filled, one or two runs each from the head; in the new
// array the copied part filled from slot 0. A run is two pixels wide at
// the least.
void TRelocationView::DrawBar(QPainter &APainter, const TLayout &ALayout, bool AOld)
{
    const QRectF VArray = ArrayRect(ALayout, AOld);
    const std::int32_t VCapacity = Capacity(AOld);
    APainter.setPen(Qt::NoPen);
    APainter.setBrush(CellFill(TCellFill::Free, palette()));
    APainter.drawRect(VArray);
    const QColor VCopied = CellFill(TCellFill::Copied, palette());
    QBrush VHatch(ReadableOn(VCopied, palette()), Qt::BDiagPattern);
    VHatch.setTransform(QTransform::fromScale(ALayout.FLine, ALayout.FLine));
    auto Run = [&](std::int64_t AFrom, std::int64_t ATo, bool ACopied) {
        if (AFrom >= ATo)
            return;
        const double VLeft = VArray.left() + ALayout.FSlotWidth * AFrom;
        const QRectF VRun(VLeft, VArray.top(), std::max(2.0, ALayout.FSlotWidth * (ATo - AFrom)), VArray.height());
        APainter.fillRect(VRun, ACopied ? VCopied : CellFill(TCellFill::Element, palette()));
        if (ACopied)
            APainter.fillRect(VRun, VHatch);
    };
    // The runs from AFrom to ATo elements on from the head, cut at the
    // array's end.
    auto Runs = [&](std::int64_t AFrom, std::int64_t ATo, bool ACopied) {
        const std::int64_t VHead = AOld ? FRelocation.FOldHead : 0;
        const std::int64_t VFrom = VHead + AFrom;
        const std::int64_t VTo = VHead + ATo;
        Run(std::min<std::int64_t>(VFrom, VCapacity), std::min<std::int64_t>(VTo, VCapacity), ACopied);
        Run(std::max<std::int64_t>(VFrom - VCapacity, 0), VTo - VCapacity, ACopied);
    };
    if (AOld) {
        Runs(0, FStep, true);
        Runs(FStep, FRelocation.FCount, false);
    } else {
        Runs(0, FStep, false);
    }
    APainter.setPen(QPen(palette().color(QPalette::WindowText), ALayout.FLine));
    APainter.setBrush(Qt::NoBrush);
    APainter.drawRect(VArray);
}

// A line for each copy made, from the old slot to the new; the last one
// bold. On bars only the last one, whose place is all a step changes.
void TRelocationView::DrawLines(QPainter &APainter, const TLayout &ALayout, const QRegion &AArea)
{
    if (FStep == 0)
        return;
    auto Line = [&](std::int32_t AIndex) {
        const QPointF VFrom = LineStart(ALayout, AIndex);
        const QPointF VTo = LineEnd(ALayout, AIndex);
        const double VHalf = 1.5 * ALayout.FLine + 2;
        if (AArea.intersects(QRectF(VFrom, VTo).normalized().adjusted(-VHalf, -VHalf, VHalf, VHalf).toAlignedRect()))
            APainter.drawLine(VFrom, VTo);
    };
    if (!IsBar()) {
        APainter.setPen(QPen(ReadableOn(palette().color(backgroundRole()), palette()), ALayout.FLine));
        for (std::int32_t i = 0; i + 1 < FStep; ++i)
            Line(i);
    }
    APainter.setPen(QPen(palette().color(QPalette::Link), std::max(3.0, 3 * ALayout.FLine)));
    Line(FStep - 1);
}

void TRelocationView::MoveCursor(int AItem)
{
    if (AItem == FCursor)
        return;
    const int VOld = std::exchange(FCursor, AItem);
    Redraw(ItemRect(VOld));
    Redraw(ItemRect(FCursor));
    SayCursor();
}

void TRelocationView::Act(int AItem)
{
    const std::int32_t VOldCapacity = FRelocation.FOldCapacity;
    if (AItem < VOldCapacity) {
        if (FStep == FRelocation.FCount) {
            emit HandSaid(QStringLiteral("all %1 elements are copied").arg(FRelocation.FCount));
            return;
        }
        Unpick();
        const QString VWords = ItemWords(AItem);
        FPicked = AItem;
        Redraw(ItemRect(AItem));
        emit HandSaid(QStringLiteral("picked %1; now its slot in the new array").arg(VWords));
        return;
    }
    if (FPicked < 0) {
        emit HandSaid(QStringLiteral("pick an element of the old array first: Up goes to it"));
        return;
    }
    const std::int32_t VPicked = std::exchange(FPicked, -1);
    Redraw(ItemRect(VPicked));
    const std::string VMistake = CopyMoveMistake(FRelocation, FStep, VPicked, AItem - VOldCapacity);
    if (!VMistake.empty()) {
        emit CopyMoveJudged(false, QString::fromStdString(VMistake));
        return;
    }
    // The next pick starts where this one was.
    SetStep(FStep + 1);
    const int VCursor = std::exchange(FCursor, VPicked);
    Redraw(ItemRect(VCursor));
    Redraw(ItemRect(FCursor));
    emit CopyMoveJudged(true, QStringLiteral("right: ") + StepText());
}

void TRelocationView::Unpick()
{
    if (FPicked < 0)
        return;
    Redraw(ItemRect(std::exchange(FPicked, -1)));
}

// The item reached takes the focus, as an item of a list does.
void TRelocationView::SayCursor()
{
    if (!hasFocus())
        return;
    QAccessibleEvent VEvent(this, QAccessible::Focus);
    VEvent.setChild(FCursor);
    QAccessible::updateAccessibility(&VEvent);
}

void TRelocationView::Describe()
{
    QString VText = StepText();
    if (IsByHand())
        VText = QStringLiteral("You make the copy: Left and Right walk the slots, Up and Down go between the old "
                               "array and the new, Enter picks an element and then puts it. ")
            + VText;
    setAccessibleDescription(ForTheEar(VText));
}

// The slot reached framed solid, in the colour of the window's text, which
// stands out on a filled cell and on a free one alike.
void TRelocationView::DrawHand(QPainter &APainter, const TLayout &ALayout)
{
    const double VWidth = std::max(3.0, 3 * ALayout.FLine);
    APainter.setPen(QPen(palette().color(QPalette::WindowText), VWidth));
    APainter.setBrush(Qt::NoBrush);
    APainter.drawRect(QRectF(ItemRect(FCursor)).adjusted(VWidth / 2, VWidth / 2, -VWidth / 2, -VWidth / 2));
}
