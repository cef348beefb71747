#include "RelocationView.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr double coMargin = 4;

} // namespace

TRelocationView::TRelocationView(QWidget *AParent)
    : QWidget(AParent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Relocation"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void TRelocationView::SetRelocation(const TRelocation &ARelocation, bool AShown)
{
    // Every command sets the view again, mostly to "no relocation" as it
    // was; the repaint would go into the cost of each command.
    if (ARelocation == FRelocation && AShown == FShown && FStep == 0)
        return;
    FRelocation = ARelocation;
    FShown = AShown;
    FStep = 0;
    setAccessibleDescription(StepText());
    update();
}

void TRelocationView::SetStep(std::int32_t AStep)
{
    if (AStep < 0 || AStep > FRelocation.FCount)
        throw TRangeError();
    FStep = AStep;
    const QString VText = StepText();
    setAccessibleDescription(VText);
    update();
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
    return CellRect(AOld, ASlot).center();
}

QSize TRelocationView::sizeHint() const
{
    return {640, 6 * fontMetrics().lineSpacing()};
}

QSize TRelocationView::minimumSizeHint() const
{
    return {160, 4 * fontMetrics().lineSpacing()};
}

void TRelocationView::paintEvent(QPaintEvent *)
{
    QPainter VPainter(this);
    VPainter.setRenderHint(QPainter::Antialiasing);
    if (!FShown) {
        VPainter.setPen(palette().color(QPalette::WindowText));
        VPainter.drawText(rect(), Qt::AlignCenter, StepText());
        return;
    }
    PaintArray(VPainter, true);
    PaintArray(VPainter, false);
    PaintLines(VPainter);
}

void TRelocationView::keyPressEvent(QKeyEvent *AEvent)
{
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

// The old array on the first line of cells, the new one on the last, with
// room for the lines between; each as wide as the widget takes, to scale.
QRectF TRelocationView::ArrayRect(bool AOld) const
{
    const double VLine = fontMetrics().lineSpacing();
    const double VWidth = width() - 2 * coMargin;
    const std::int32_t VLargest = std::max(FRelocation.FOldCapacity, FRelocation.FNewCapacity);
    const std::int32_t VCapacity = AOld ? FRelocation.FOldCapacity : FRelocation.FNewCapacity;
    const double VArrayWidth = VWidth * VCapacity / VLargest;
    const double VTop = AOld ? coMargin + VLine : height() - coMargin - 2 * VLine;
    return {coMargin, VTop, VArrayWidth, VLine};
}

QRectF TRelocationView::CellRect(bool AOld, std::int32_t ASlot) const
{
    const QRectF VArray = ArrayRect(AOld);
    const std::int32_t VCapacity = AOld ? FRelocation.FOldCapacity : FRelocation.FNewCapacity;
    const double VCell = VArray.width() / VCapacity;
    return {VArray.left() + ASlot * VCell, VArray.top(), VCell, VArray.height()};
}

void TRelocationView::PaintArray(QPainter &APainter, bool AOld) const
{
    const QRectF VArray = ArrayRect(AOld);
    const std::int32_t VCapacity = AOld ? FRelocation.FOldCapacity : FRelocation.FNewCapacity;
    const QString VTitle = AOld ? QStringLiteral("old array, %1 slots").arg(VCapacity)
                                : QStringLiteral("new array, %1 slots").arg(VCapacity);
    APainter.setPen(palette().color(QPalette::WindowText));
    const double VLine = fontMetrics().lineSpacing();
    APainter.drawText(QRectF(VArray.left(), AOld ? VArray.top() - VLine : VArray.bottom(), width(), VLine),
                      Qt::AlignLeft | Qt::AlignVCenter, VTitle);
    APainter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    APainter.setBrush(palette().brush(QPalette::Base));
    APainter.drawRect(VArray);
    const QBrush VFill = palette().brush(QPalette::Highlight);
    if (VCapacity > coShapeValueSlots) {
        // To scale: in the old array the elements not yet copied (one or two
        // runs from the head), in the new one the copied part from slot 0.
        auto Fill = [&](std::int64_t AFrom, std::int64_t ATo) {
            if (AFrom >= ATo)
                return;
            const double VLeft = VArray.left() + VArray.width() * AFrom / VCapacity;
            APainter.fillRect(
                QRectF(VLeft, VArray.top(), std::max(2.0, VArray.width() * (ATo - AFrom) / VCapacity), VArray.height()),
                VFill);
        };
        if (AOld) {
            const std::int64_t VFrom = std::int64_t(FRelocation.FOldHead) + FStep;
            const std::int64_t VEnd = std::int64_t(FRelocation.FOldHead) + FRelocation.FCount;
            Fill(std::min<std::int64_t>(VFrom, VCapacity), std::min<std::int64_t>(VEnd, VCapacity));
            Fill(std::max<std::int64_t>(VFrom - VCapacity, 0), VEnd - VCapacity);
        } else {
            Fill(0, FStep);
        }
        return;
    }
    // Cells: in the old array every element, those already copied greyed;
    // in the new array the copied ones.
    for (std::int32_t i = 0; i < FRelocation.FCount; ++i) {
        const std::int32_t VSlot = AOld ? RelocationSource(FRelocation, i) : i;
        const bool VCopied = i < FStep;
        if (!AOld && !VCopied)
            continue;
        const QRectF VCell = CellRect(AOld, VSlot);
        APainter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        APainter.setBrush(AOld && VCopied ? palette().brush(QPalette::Mid) : VFill);
        APainter.drawRect(VCell);
        // A value only where it fits its cell whole.
        const QString VValue = std::size_t(i) < FRelocation.FValues.size()
            ? QString::number(FRelocation.FValues[std::size_t(i)])
            : QString();
        if (!VValue.isEmpty() && fontMetrics().horizontalAdvance(VValue) + 2 <= VCell.width()) {
            APainter.setPen(palette().color(QPalette::HighlightedText));
            APainter.drawText(VCell, Qt::AlignCenter, VValue);
        }
    }
    APainter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    APainter.setBrush(Qt::NoBrush);
    for (std::int32_t VSlot = 0; VSlot < VCapacity; ++VSlot)
        APainter.drawRect(CellRect(AOld, VSlot));
}

// A line for each copy made, from the old slot to the new; the last one
// drawn bold. Above coShapeValueSlots slots only the last one, whose place is
// all a step changes.
void TRelocationView::PaintLines(QPainter &APainter) const
{
    if (FStep == 0)
        return;
    const bool VEvery = std::max(FRelocation.FOldCapacity, FRelocation.FNewCapacity) <= coShapeValueSlots;
    APainter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    auto Line = [&](std::int32_t AIndex) {
        const QRectF VFrom = CellRect(true, RelocationSource(FRelocation, AIndex));
        const QRectF VTo = CellRect(false, AIndex);
        APainter.drawLine(QPointF(VFrom.center().x(), VFrom.bottom()), QPointF(VTo.center().x(), VTo.top()));
    };
    if (VEvery)
        for (std::int32_t i = 0; i + 1 < FStep; ++i)
            Line(i);
    APainter.setPen(QPen(palette().color(QPalette::Link), 3));
    Line(FStep - 1);
}
