#include "CostChart.h"

#include "Accessibility.h"
#include "Contrast.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The narrowest spacing of bars at which each stays visible.
constexpr int coNarrowestPitch = 2;
// The spacings of bars the chart takes, narrowest first: the chart changes
// spacing only now and then while it fills.
constexpr int coPitches[] = {coNarrowestPitch, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256};

const char *const coBoundWords = "a run of Puts costs at most 3 per Put";
const char *const coCaption = "cost of each operation, the newest at the right";

// AText broken at words into lines of at most AWidth pixels, at most AMost
// of them, the last cut short with an ellipsis where the words go on.
QStringList WrappedLines(const QString &AText, const QFont &AFont, int AWidth, int AMost)
{
    QStringList VLines;
    if (AMost <= 0 || AWidth <= 0)
        return VLines;
    QTextLayout VLayout(AText, AFont);
    QTextOption VOption;
    VOption.setWrapMode(QTextOption::WordWrap);
    VLayout.setTextOption(VOption);
    VLayout.beginLayout();
    int VRest = 0;
    for (QTextLine VLine = VLayout.createLine(); VLine.isValid(); VLine = VLayout.createLine()) {
        VLine.setLineWidth(AWidth);
        if (VLines.size() == AMost) {
            VRest = VLine.textStart();
            break;
        }
        VLines << AText.mid(VLine.textStart(), VLine.textLength()).trimmed();
    }
    VLayout.endLayout();
    if (VRest > 0)
        VLines.back() = QFontMetrics(AFont).elidedText(VLines.back() + QLatin1Char(' ') + AText.mid(VRest),
                                                        Qt::ElideRight, AWidth);
    return VLines;
}

QString CostText(std::int64_t ACost)
{
    return QString::number(ACost);
}

} // namespace

TCostChart::TCostChart(QWidget *AParent)
    : TKeptPicture(AParent)
{
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("Cost chart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    FLayout = Layout();
    Describe();
}

void TCostChart::SetCosts(const TCostCounter &ACounter, const TCostCounter *ATextbook)
{
    const TLayout VBefore = FLayout;
    const bool VShowedTextbook = std::exchange(FShowsTextbook, ATextbook != nullptr);
    if (ATextbook)
        FTextbookRecent = ATextbook->Recent();
    else
        FTextbookRecent.clear();
    const std::int64_t VOldestBefore = FOperations - std::int64_t(VBefore.FShown) + 1;
    const std::int64_t VAdded = ACounter.Operations() - FOperations;
    // Only the new operations are copied, when the chart holds the ones
    // before them.
    const std::deque<TCostCounter::TRecent> &VRecent = ACounter.Recent();
    if (VAdded > 0 && std::size_t(VAdded) < VRecent.size() && !FRecent.empty()
        && FRecent.back().FNumber == (VRecent.end() - VAdded - 1)->FNumber) {
        FRecent.insert(FRecent.end(), VRecent.end() - VAdded, VRecent.end());
        while (FRecent.size() > TCostCounter::coRecent)
            FRecent.pop_front();
    } else {
        FRecent = VRecent;
    }
    FOperations = ACounter.Operations();
    FLayout = Layout();
    Describe();
    // How many bars the oldest shown moved by.
    const std::int64_t VMoved = FOperations - std::int64_t(FLayout.FShown) + 1 - VOldestBefore;
    if (VAdded <= 0 || VAdded >= std::int64_t(FLayout.FShown) || VMoved < 0 || VMoved >= std::int64_t(FLayout.FShown)
        || VBefore.FShown == 0 || !IsSameFrame(VBefore, FLayout) || VShowedTextbook != FShowsTextbook) {
        RedrawAll();
        return;
    }
    QRegion VChanged;
    if (VMoved > 0) {
        const int VDistance = int(VMoved) * FLayout.FPitch;
        ScrollAcross(-VDistance, FLayout.FBars);
        const QRect VLabel = BoundLabelRect(FLayout);
        VChanged = QRegion(OldestBarRect(FLayout)) + RoomRect(FLayout) + BoundLineRect(FLayout)
            + VLabel.translated(-VDistance, 0) + VLabel;
    }
    VChanged += NewBarsRect(FLayout, std::size_t(VAdded), VMoved > 0);
    VChanged += AverageRect(VBefore).united(AverageRect(FLayout));
    if (FShowsTextbook)
        VChanged += AverageRect(VBefore, TMark::TextbookAverage).united(AverageRect(FLayout, TMark::TextbookAverage));
    Redraw(VChanged);
}

std::size_t TCostChart::Shown() const
{
    return FLayout.FShown;
}

QSize TCostChart::sizeHint() const
{
    return {640, 10 * fontMetrics().lineSpacing()};
}

QSize TCostChart::minimumSizeHint() const
{
    return {160, 4 * fontMetrics().lineSpacing()};
}

// The texts first, then the plot: what stands over the bars is drawn after
// them, the bound's words last of all.
void TCostChart::Draw(QPainter &APainter, const QRegion &AArea)
{
    APainter.setFont(FLayout.FFont);
    DrawLegend(APainter, AArea);
    DrawAxes(APainter, AArea);
    if (!AArea.intersects(FLayout.FBars))
        return;
    APainter.save();
    APainter.setClipRect(FLayout.FBars, Qt::IntersectClip);
    DrawBars(APainter, AArea);
    DrawAverage(APainter, AArea);
    DrawBound(APainter, AArea);
    DrawSpikeLabels(APainter, AArea);
    const QRect VLabel = BoundLabelRect(FLayout);
    if (AArea.intersects(VLabel)) {
        APainter.fillRect(VLabel, Background());
        APainter.setPen(TextColor());
        APainter.drawText(VLabel, Qt::AlignCenter,
                          QFontMetrics(FLayout.FFont).elidedText(QString::fromLatin1(coBoundWords), Qt::ElideRight,
                                                                 VLabel.width() - FLayout.FGap));
    }
    APainter.restore();
}

void TCostChart::resizeEvent(QResizeEvent *AEvent)
{
    FLayout = Layout();
    Describe();
    TKeptPicture::resizeEvent(AEvent);
}

void TCostChart::changeEvent(QEvent *AEvent)
{
    if (AEvent->type() == QEvent::FontChange)
        FLayout = Layout();
    TKeptPicture::changeEvent(AEvent);
}

// Texts from the font's pixel size up, growing with the height (and the
// width, so that a wide short chart keeps its words on a line); the legend
// and the words beneath take at most a third of the smaller side, and the
// plot the rest.
TCostChart::TLayout TCostChart::Layout() const
{
    TLayout VLayout;
    const int VFloor = std::max(1, QFontInfo(font()).pixelSize());
    VLayout.FText = std::max(VFloor, int(std::min(height() / 24.0, width() / 40.0)));
    VLayout.FFont = font();
    VLayout.FFont.setPixelSize(VLayout.FText);
    const QFontMetrics VMetrics(VLayout.FFont);
    VLayout.FLine = VMetrics.height();
    VLayout.FMargin = std::max(2, VLayout.FText / 2);
    VLayout.FGap = std::max(2, VLayout.FText / 3);
    VLayout.FLineWidth = std::max(1, VLayout.FText / 10);
    LayOutLegend(VLayout);
    int VTop = VLayout.FMargin;
    for (const TLegendItem &VItem : VLayout.FLegend)
        if (!VItem.FRect.isEmpty())
            VTop = std::max(VTop, VItem.FRect.bottom() + 1);
    const int VTextBottom = VLayout.FMargin + std::min(width(), height()) / 3;
    const std::string VExplanation = BoundaryExplanation(FRecent);
    const QString VWords = VExplanation.empty() ? QString::fromLatin1(coCaption)
                                                : QString::fromStdString(VExplanation);
    VLayout.FCaption = WrappedLines(VWords, VLayout.FFont, width() - 2 * VLayout.FMargin,
                                    (VTextBottom - VTop) / VLayout.FLine);
    VLayout.FCaptionRect = QRect(VLayout.FMargin, VTop, width() - 2 * VLayout.FMargin,
                                 int(VLayout.FCaption.size()) * VLayout.FLine);
    VTop += VLayout.FCaptionRect.height();
    // The numbers' column fits four digits; a larger top widens it, and
    // the scale is reckoned again for the bars that then fit.
    const int VDigits = VMetrics.horizontalAdvance(QStringLiteral("0000"));
    LayOutPlot(VLayout, VTop, VDigits);
    const int VTopWidth = VMetrics.horizontalAdvance(CostText(VLayout.FScale.FTop));
    if (VTopWidth > VDigits)
        LayOutPlot(VLayout, VTop, VTopWidth);
    // The widest cost a cut bar may have written beside it: the largest.
    std::int64_t VLargest = 0;
    for (auto VOperation = FRecent.end() - static_cast<std::ptrdiff_t>(VLayout.FShown); VOperation != FRecent.end();
         ++VOperation)
        VLargest = std::max(VLargest, VOperation->FCost.Total());
    VLayout.FSpikeReach = VMetrics.horizontalAdvance(CostText(VLargest)) + 2 * VLayout.FGap
        + 2 * BreakMargin(VLayout) + BarWidth(VLayout) + 2;
    return VLayout;
}

// The legend's items flow along rows below the top margin; an item with
// no room left in the third of the chart the texts may take is left out.
void TCostChart::LayOutLegend(TLayout &ALayout) const
{
    const QFontMetrics VMetrics(ALayout.FFont);
    const QString VAverage = QStringLiteral("average %1").arg(
        FOperations == 0 || FRecent.empty() ? 0.0 : FRecent.back().FAverageCost, 0, 'f', 2);
    ALayout.FLegend = {{TMark::Written, QStringLiteral("elements written"), {}},
                       {TMark::Copied, QStringLiteral("elements copied"), {}},
                       {TMark::Bound, QStringLiteral("bound"), {}},
                       {TMark::Average, VAverage, {}}};
    if (FShowsTextbook) {
        ALayout.FLegend.push_back({TMark::Textbook, QStringLiteral("textbook rule"), {}});
        ALayout.FLegend.push_back(
            {TMark::TextbookAverage,
             QStringLiteral("its average %1")
                 .arg(FOperations == 0 || FTextbookRecent.empty() ? 0.0 : FTextbookRecent.back().FAverageCost, 0, 'f', 2),
             {}});
    }
    const int VRight = width() - ALayout.FMargin;
    const int VBottom = ALayout.FMargin + std::min(width(), height()) / 3;
    int x = ALayout.FMargin;
    int y = ALayout.FMargin;
    for (TLegendItem &VItem : ALayout.FLegend) {
        const int VWidth = 3 * ALayout.FText / 2 + ALayout.FGap + VMetrics.horizontalAdvance(VItem.FText);
        if (x > ALayout.FMargin && x + VWidth > VRight) {
            x = ALayout.FMargin;
            y += ALayout.FLine;
        }
        if (y + ALayout.FLine > VBottom || VWidth > VRight - ALayout.FMargin)
            break;
        VItem.FRect = QRect(x, y, VWidth, ALayout.FLine);
        x += VWidth + ALayout.FText;
    }
}

// The plot below ATop, right of the axis's numbers, and the bars in it: as
// many as fit at the narrowest spacing, at the widest spacing that fits
// them, ending at its right.
void TCostChart::LayOutPlot(TLayout &ALayout, int ATop, int ANumbersWidth) const
{
    ALayout.FNumbersWidth = ANumbersWidth;
    const int VLeft = ALayout.FMargin + ANumbersWidth + 2 * ALayout.FGap;
    const int VTop = ATop + ALayout.FMargin + ALayout.FLine / 2;
    const int VBottom = height() - ALayout.FMargin - ALayout.FLine / 2;
    ALayout.FPlot = QRect(VLeft, VTop, std::max(0, width() - ALayout.FMargin - VLeft), std::max(0, VBottom - VTop));
    ALayout.FBars = ALayout.FPlot.adjusted(ALayout.FLineWidth, 0, 0, -ALayout.FLineWidth);
    const int VWidth = std::max(0, ALayout.FBars.width());
    const std::size_t VSlots = std::min(std::size_t(VWidth / coNarrowestPitch), TCostCounter::coRecent);
    ALayout.FShown = std::min(FRecent.size(), VSlots);
    const int VRoom = VWidth / int(std::max<std::size_t>(ALayout.FShown, 1));
    ALayout.FPitch = coNarrowestPitch;
    for (int VPitch : coPitches)
        if (VPitch <= VRoom)
            ALayout.FPitch = VPitch;
    // Once more operations came than fit, the bars move a quarter of the
    // plot at a time, leaving room at the right that the next ones fill:
    // moving them costs as much as the rest of a command, so they move at
    // one command in many. The room follows from the count alone, as a
    // chart drawn afresh would have it.
    if (FRecent.size() > VSlots) {
        const std::int64_t VStep = std::max<std::int64_t>(1, std::int64_t(VSlots) / 4);
        const std::int64_t VBeyond = FOperations - std::int64_t(VSlots);
        ALayout.FShown = VSlots - std::size_t(VBeyond > 0 ? (VStep - VBeyond % VStep) % VStep : 0);
    }
    // The scale follows the costs of as many operations as the plot holds,
    // shown or just moved out: it stays while the room fills, where the
    // share of spikes among fewer bars would move it back and forth.
    ALayout.FScale = CostChartScale(FRecent, VSlots);
}

// Whether the bars may move with everything else where it stood: all but
// the average's number and the bars themselves is as it was.
bool TCostChart::IsSameFrame(const TLayout &A, const TLayout &B)
{
    if (A.FText != B.FText || A.FPlot != B.FPlot || A.FBars != B.FBars || A.FPitch != B.FPitch
        || A.FScale != B.FScale || A.FSpikeReach != B.FSpikeReach || A.FCaption != B.FCaption
        || A.FLegend.size() != B.FLegend.size())
        return false;
    for (std::size_t i = 0; i < A.FLegend.size(); ++i)
        if (A.FLegend[i].FMark != TMark::Average && A.FLegend[i].FMark != TMark::TextbookAverage
            && A.FLegend[i].FRect != B.FLegend[i].FRect)
            return false;
    return true;
}

// The newest bars, with the average's step to them and its end past the
// last; where one of them is cut, also the costs written left of it, and
// those of the cut bars within its reach, which it may leave out. Where
// the bars stayed, and none is cut, only from the highest of these down:
// above it the new columns show what they showed, and a short rectangle is
// repainted sooner than a tall one of the same width. Where they moved,
// the new columns came in with the move, and are drawn whole.
QRect TCostChart::NewBarsRect(const TLayout &ALayout, std::size_t AAdded, bool AMoved) const
{
    const std::size_t VFirst = ALayout.FShown - std::min(AAdded, ALayout.FShown);
    const int VMargin = AverageWidth(ALayout) + 4;
    const int VRight = std::min(ALayout.FBars.left() + ALayout.FBars.width(),
                                BarLeft(ALayout, ALayout.FShown) + VMargin);
    int VLeft = BarLeft(ALayout, VFirst) - ALayout.FPitch - VMargin;
    bool VCut = false;
    int VTop = ALayout.FBars.top() + ALayout.FBars.height();
    auto Reaches = [&](double ACost) { VTop = std::min(VTop, CostY(ALayout, ACost) - VMargin); };
    // The average's step starts at the bar before the first new one.
    for (std::size_t i = VFirst > 0 ? VFirst - 1 : 0; i < ALayout.FShown; ++i) {
        const TCostCounter::TRecent &VOperation = ShownOperation(i);
        const TCostCounter::TRecent *VShadow = ShownTextbook(i);
        Reaches(VOperation.FAverageCost);
        if (VShadow)
            Reaches(VShadow->FAverageCost);
        if (i < VFirst)
            continue;
        VCut = VCut || VOperation.FCost.Total() > ALayout.FScale.FTop;
        Reaches(double(VOperation.FCost.Total()));
        if (VShadow)
            Reaches(double(VShadow->FCost.Total()));
    }
    VTop = VCut || AMoved ? ALayout.FBars.top() : std::max(VTop, ALayout.FBars.top());
    for (std::size_t i = ALayout.FShown; VCut && i-- > 0;) {
        if (BarLeft(ALayout, i) < BarLeft(ALayout, VFirst) - ALayout.FSpikeReach)
            break;
        if (ShownOperation(i).FCost.Total() > ALayout.FScale.FTop)
            VLeft = std::min(VLeft, SpikeLabelRect(ALayout, i).left());
    }
    return QRect(VLeft, VTop, VRight - VLeft, ALayout.FBars.top() + ALayout.FBars.height() - VTop);
}

// Left of the oldest bar's middle, where the average's step from a bar
// moved out of view leaves a stub.
QRect TCostChart::OldestBarRect(const TLayout &ALayout)
{
    const int VRight = BarLeft(ALayout, 0) + ALayout.FPitch + AverageWidth(ALayout) + 4;
    return QRect(ALayout.FBars.left(), ALayout.FBars.top(), VRight - ALayout.FBars.left(), ALayout.FBars.height());
}

// Right of the newest bar, where the next ones will stand.
QRect TCostChart::RoomRect(const TLayout &ALayout)
{
    const int VLeft = BarLeft(ALayout, ALayout.FShown);
    return QRect(VLeft, ALayout.FBars.top(), ALayout.FBars.left() + ALayout.FBars.width() - VLeft,
                 ALayout.FBars.height());
}

QRect TCostChart::BoundLineRect(const TLayout &ALayout)
{
    const int y = CostY(ALayout, coPutCostBound) - ALayout.FLineWidth / 2;
    return QRect(ALayout.FBars.left(), y, ALayout.FBars.width(), ALayout.FLineWidth);
}

// The bound's words on their own background, at the left just above the
// dashed line, or below it where there is no room above.
QRect TCostChart::BoundLabelRect(const TLayout &ALayout) const
{
    const QFontMetrics VMetrics(ALayout.FFont);
    const int VWidth = std::min(VMetrics.horizontalAdvance(QString::fromLatin1(coBoundWords)) + 2 * ALayout.FGap,
                                ALayout.FBars.width() - 2 * ALayout.FText);
    const QRect VLine = BoundLineRect(ALayout);
    int y = VLine.top() - ALayout.FGap / 2 - ALayout.FLine;
    if (y < ALayout.FBars.top())
        y = VLine.bottom() + 1 + ALayout.FGap / 2;
    return QRect(ALayout.FBars.left() + ALayout.FText, y, std::max(0, VWidth), ALayout.FLine);
}

// The average's item, whose number changes with each operation; a command
// redraws it as it was and as it is.
QRect TCostChart::AverageRect(const TLayout &ALayout, TMark AMark)
{
    for (const TLegendItem &VItem : ALayout.FLegend)
        if (VItem.FMark == AMark)
            return VItem.FRect;
    return {};
}

int TCostChart::BarLeft(const TLayout &ALayout, std::size_t AIndex)
{
    return ALayout.FBars.left() + int(AIndex) * ALayout.FPitch;
}

int TCostChart::BarWidth(const TLayout &ALayout)
{
    return ALayout.FPitch <= 3 ? std::max(1, ALayout.FPitch - 1) : ALayout.FPitch - ALayout.FPitch / 4;
}

// The row a cost reaches on the scale, in whole pixels; a cost above the
// top reaches the top.
int TCostChart::CostY(const TLayout &ALayout, double ACost)
{
    const double VCost = std::clamp(ACost, 0.0, double(ALayout.FScale.FTop));
    return ALayout.FBars.top() + ALayout.FBars.height()
        - int(std::lround(ALayout.FBars.height() * VCost / double(ALayout.FScale.FTop)));
}

int TCostChart::AverageWidth(const TLayout &ALayout)
{
    return std::max(2, ALayout.FText / 6);
}

// How far a break mark reaches past its bar on each side.
int TCostChart::BreakMargin(const TLayout &ALayout)
{
    return std::max(3, ALayout.FText / 3);
}

// The cost of a cut bar, written at the plot's top left of its break mark.
QRect TCostChart::SpikeLabelRect(const TLayout &ALayout, std::size_t AIndex) const
{
    const int VWidth = QFontMetrics(ALayout.FFont).horizontalAdvance(CostText(ShownOperation(AIndex).FCost.Total()))
        + 2 * ALayout.FGap;
    const int VRight = BarLeft(ALayout, AIndex) - BreakMargin(ALayout) - 1;
    return QRect(VRight - VWidth, ALayout.FBars.top(), VWidth, ALayout.FLine);
}

const TCostCounter::TRecent &TCostChart::ShownOperation(std::size_t AIndex) const
{
    return *(FRecent.end() - static_cast<std::ptrdiff_t>(FLayout.FShown - AIndex));
}

// Both counters take every operation, so the same place from the end holds
// the same operation, unless one was started again without the other.
const TCostCounter::TRecent *TCostChart::ShownTextbook(std::size_t AIndex) const
{
    const std::size_t VFromEnd = FLayout.FShown - AIndex;
    if (!FShowsTextbook || VFromEnd > FTextbookRecent.size())
        return nullptr;
    const TCostCounter::TRecent &VShadow = *(FTextbookRecent.end() - static_cast<std::ptrdiff_t>(VFromEnd));
    return VShadow.FNumber == ShownOperation(AIndex).FNumber ? &VShadow : nullptr;
}

// Each item: its mark (a swatch, the dashed or the solid line) and its
// words; then the words beneath.
void TCostChart::DrawLegend(QPainter &APainter, const QRegion &AArea)
{
    const TLayout &VLayout = FLayout;
    APainter.setPen(TextColor());
    for (const TLegendItem &VItem : VLayout.FLegend) {
        if (!AArea.intersects(VItem.FRect))
            continue;
        const QRect VMark(VItem.FRect.left(), VItem.FRect.top(), 3 * VLayout.FText / 2, VItem.FRect.height());
        const int VMiddle = VMark.center().y();
        switch (VItem.FMark) {
        case TMark::Written:
        case TMark::Copied:
            APainter.fillRect(QRect(VMark.left(), VMiddle - VLayout.FText / 3, VMark.width(), 2 * (VLayout.FText / 3)),
                              MarkColor(VItem.FMark));
            break;
        case TMark::Bound:
            for (int x = VMark.left(); x < VMark.right(); x += VLayout.FText / 2 + VLayout.FGap)
                APainter.fillRect(QRect(x, VMiddle - VLayout.FLineWidth / 2,
                                        std::min(VLayout.FText / 2, VMark.right() + 1 - x), VLayout.FLineWidth),
                                  MarkColor(TMark::Bound));
            break;
        case TMark::Average:
            APainter.fillRect(QRect(VMark.left(), VMiddle - AverageWidth(VLayout) / 2, VMark.width(),
                                    AverageWidth(VLayout)),
                              MarkColor(TMark::Average));
            break;
        case TMark::Textbook:
            APainter.save();
            APainter.setPen(QPen(MarkColor(TMark::Textbook), VLayout.FLineWidth));
            APainter.setBrush(Qt::NoBrush);
            APainter.drawRect(QRect(VMark.left(), VMiddle - VLayout.FText / 3, VMark.width() - VLayout.FLineWidth,
                                    2 * (VLayout.FText / 3)));
            APainter.restore();
            break;
        case TMark::TextbookAverage:
            APainter.save();
            APainter.fillRect(QRect(VMark.left(), VMiddle - AverageWidth(VLayout) / 2, VMark.width(),
                                    AverageWidth(VLayout)),
                              MarkColor(TMark::TextbookAverage));
            APainter.restore();
            break;
        }
        APainter.drawText(VItem.FRect.adjusted(VMark.width() + VLayout.FGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          VItem.FText);
    }
    if (!AArea.intersects(VLayout.FCaptionRect))
        return;
    for (int i = 0; i < VLayout.FCaption.size(); ++i)
        APainter.drawText(QRect(VLayout.FCaptionRect.left(), VLayout.FCaptionRect.top() + i * VLayout.FLine,
                                VLayout.FCaptionRect.width(), VLayout.FLine),
                          Qt::AlignLeft | Qt::AlignVCenter, VLayout.FCaption[i]);
}

// The axes' lines, the cost's numbers with their ticks, and faint lines
// across the plot at each, behind the bars. A number is left out where it
// would touch the one below it.
void TCostChart::DrawAxes(QPainter &APainter, const QRegion &AArea)
{
    const TLayout &VLayout = FLayout;
    const QRect VPlot = VLayout.FPlot;
    if (VPlot.isEmpty())
        return;
    const QColor VText = TextColor();
    APainter.fillRect(QRect(VPlot.left(), VPlot.top(), VLayout.FLineWidth, VPlot.height()), VText);
    APainter.fillRect(QRect(VPlot.left(), VPlot.bottom() + 1 - VLayout.FLineWidth, VPlot.width(), VLayout.FLineWidth),
                      VText);
    QColor VFaint = Background();
    VFaint.setRgbF(0.85f * VFaint.redF() + 0.15f * VText.redF(), 0.85f * VFaint.greenF() + 0.15f * VText.greenF(),
                   0.85f * VFaint.blueF() + 0.15f * VText.blueF());
    APainter.setPen(VText);
    int VLastNumber = VPlot.bottom() + VLayout.FLine;
    for (std::int64_t VCost = 0; VCost <= VLayout.FScale.FTop; VCost += VLayout.FScale.FStep) {
        const int y = CostY(VLayout, double(VCost));
        if (VCost > 0)
            APainter.fillRect(QRect(VLayout.FBars.left(), y, VLayout.FBars.width(), 1), VFaint);
        APainter.fillRect(QRect(VPlot.left() - VLayout.FGap, y - VLayout.FLineWidth / 2, VLayout.FGap,
                                VLayout.FLineWidth),
                          VText);
        if (VLastNumber - y < VLayout.FLine)
            continue;
        VLastNumber = y;
        const QRect VNumber(VLayout.FMargin, y - VLayout.FLine / 2, VLayout.FNumbersWidth, VLayout.FLine);
        if (AArea.intersects(VNumber))
            APainter.drawText(VNumber, Qt::AlignRight | Qt::AlignVCenter, CostText(VCost));
    }
}

// Each bar, the elements written below those copied; a bar above the scale
// is cut below the top with a break mark.
void TCostChart::DrawBars(QPainter &APainter, const QRegion &AArea)
{
    const TLayout &VLayout = FLayout;
    const int VWidth = BarWidth(VLayout);
    const int VBottom = VLayout.FBars.top() + VLayout.FBars.height();
    const int VBreak = VLayout.FBars.top() + VLayout.FLine + VLayout.FGap;
    const int VBreakHeight = std::max(3, VLayout.FText / 3);
    const int VMargin = BreakMargin(VLayout);
    for (std::size_t i = 0; i < VLayout.FShown; ++i) {
        const int x = BarLeft(VLayout, i);
        if (!AArea.intersects(QRect(x - VMargin, VLayout.FBars.top(), VWidth + 2 * VMargin, VLayout.FBars.height())))
            continue;
        const TOperationCost &VCost = ShownOperation(i).FCost;
        const int VWritten = CostY(VLayout, double(VCost.FWrites));
        const int VTop = CostY(VLayout, double(VCost.Total()));
        APainter.fillRect(QRect(x, VWritten, VWidth, VBottom - VWritten), MarkColor(TMark::Written));
        APainter.fillRect(QRect(x, VTop, VWidth, VWritten - VTop), MarkColor(TMark::Copied));
        if (const TCostCounter::TRecent *VShadow = ShownTextbook(i)) {
            const double VTotal = std::min<double>(double(VShadow->FCost.Total()), double(VLayout.FScale.FTop));
            const int VShadowTop = CostY(VLayout, VTotal);
            APainter.save();
            APainter.setPen(QPen(MarkColor(TMark::Textbook), VLayout.FLineWidth, Qt::SolidLine, Qt::SquareCap,
                                 Qt::MiterJoin));
            APainter.setBrush(Qt::NoBrush);
            APainter.drawRect(QRectF(x + VLayout.FLineWidth / 2.0, VShadowTop + VLayout.FLineWidth / 2.0,
                                     VWidth - VLayout.FLineWidth, VBottom - VShadowTop - VLayout.FLineWidth));
            APainter.restore();
        }
        if (VCost.Total() <= VLayout.FScale.FTop)
            continue;
        const QRect VGap(x - VMargin, VBreak, VWidth + 2 * VMargin, VBreakHeight);
        APainter.fillRect(VGap, Background());
        APainter.fillRect(QRect(VGap.left(), VGap.top(), VGap.width(), VLayout.FLineWidth), TextColor());
        APainter.fillRect(QRect(VGap.left(), VGap.bottom() + 1 - VLayout.FLineWidth, VGap.width(), VLayout.FLineWidth),
                          TextColor());
    }
}

// The running average, a line through each bar's middle, drawn as one
// stroke, whose overlapping steps are not blended twice; only the part
// near the area, of up to a thousand points, with two more at each end,
// so that its joins in the area are those of the whole line.
void TCostChart::DrawAverage(QPainter &APainter, const QRegion &AArea)
{
    const TLayout &VLayout = FLayout;
    if (VLayout.FShown < 2)
        return;
    const double VWidth = AverageWidth(VLayout);
    const double VHeight = VLayout.FBars.height();
    auto Middle = [&](std::size_t AIndex) { return BarLeft(VLayout, AIndex) + VLayout.FPitch / 2.0; };
    // The part of the area in the plot: the legend's average above it,
    // repainted with every new bar, would stretch the line across the
    // plot between them.
    const QRect VArea = (AArea & VLayout.FBars).boundingRect();
    std::size_t VFrom = 0;
    while (VFrom + 1 < VLayout.FShown && Middle(VFrom + 1) < VArea.left() - VWidth - 1)
        ++VFrom;
    std::size_t VTo = VFrom;
    while (VTo + 1 < VLayout.FShown && Middle(VTo) <= VArea.right() + VWidth + 1)
        ++VTo;
    VFrom = VFrom < 2 ? 0 : VFrom - 2;
    VTo = std::min(VTo + 2, VLayout.FShown - 1);
    QPolygonF VLine;
    for (std::size_t i = VFrom; i <= VTo; ++i) {
        const double VCost = std::min(ShownOperation(i).FAverageCost, double(VLayout.FScale.FTop));
        VLine << QPointF(Middle(i), VLayout.FBars.top() + VHeight - VHeight * VCost / double(VLayout.FScale.FTop));
    }
    APainter.setRenderHint(QPainter::Antialiasing);
    APainter.setPen(QPen(MarkColor(TMark::Average), VWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    APainter.drawPolyline(VLine);
    // The textbook rule's average, in its own colour, through the same bars.
    QPolygonF VTextbook;
    for (std::size_t i = VFrom; i <= VTo; ++i)
        if (const TCostCounter::TRecent *VShadow = ShownTextbook(i)) {
            const double VCost = std::min(VShadow->FAverageCost, double(VLayout.FScale.FTop));
            VTextbook << QPointF(Middle(i), VLayout.FBars.top() + VHeight - VHeight * VCost / double(VLayout.FScale.FTop));
        }
    if (VTextbook.size() > 1) {
        APainter.setPen(QPen(MarkColor(TMark::TextbookAverage), VWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        APainter.drawPolyline(VTextbook);
    }
    APainter.setRenderHint(QPainter::Antialiasing, false);
}

// The bound's dashes, from the plot's left edge.
void TCostChart::DrawBound(QPainter &APainter, const QRegion &AArea)
{
    const TLayout &VLayout = FLayout;
    const QRect VLine = BoundLineRect(VLayout);
    if (!AArea.intersects(VLine))
        return;
    const int VDash = VLayout.FText / 2 + 1;
    for (int x = VLine.left(); x <= VLine.right(); x += VDash + VLayout.FGap)
        APainter.fillRect(QRect(x, VLine.top(), VDash, VLine.height()) & VLine, MarkColor(TMark::Bound));
}

// The cost of each cut bar, on a background, unless a newer cut bar stands
// within the reach of a cost written left of it: the newest of a cluster
// is written, and no cost covers another's bar or break mark.
void TCostChart::DrawSpikeLabels(QPainter &APainter, const QRegion &AArea)
{
    const TLayout &VLayout = FLayout;
    int VNewer = BarLeft(VLayout, VLayout.FShown) + VLayout.FSpikeReach + 1; // the newest cut bar's left so far
    for (std::size_t i = VLayout.FShown; i-- > 0;) {
        const std::int64_t VTotal = ShownOperation(i).FCost.Total();
        if (VTotal <= VLayout.FScale.FTop)
            continue;
        const int VLeft = BarLeft(VLayout, i);
        const bool VClear = VNewer - VLeft > VLayout.FSpikeReach;
        VNewer = VLeft;
        const QRect VLabel = SpikeLabelRect(VLayout, i);
        if (!VClear || !AArea.intersects(VLabel))
            continue;
        APainter.fillRect(VLabel, Background());
        APainter.setPen(TextColor());
        APainter.drawText(VLabel, Qt::AlignCenter, CostText(VTotal));
    }
}

QColor TCostChart::Background() const
{
    return palette().color(backgroundRole());
}

QColor TCostChart::TextColor() const
{
    return ReadableOn(Background(), palette());
}

// Written elements in the palette's highlight; copies in an orange and
// the average in a purple, each lighter on a dark background, so that
// the three stand apart in any palette.
QColor TCostChart::MarkColor(TMark AMark) const
{
    const bool VDark = Background().lightnessF() < 0.5;
    switch (AMark) {
    case TMark::Written:
        return palette().color(QPalette::Highlight);
    case TMark::Copied:
        return VDark ? QColor(0xf0, 0x96, 0x46) : QColor(0xc8, 0x50, 0x0a);
    case TMark::Average:
        return VDark ? QColor(0xe8, 0x82, 0xe0) : QColor(0x8c, 0x1e, 0x82);
    case TMark::Textbook:
    case TMark::TextbookAverage:
        return VDark ? QColor(0x6e, 0xdc, 0x8c) : QColor(0x00, 0x6e, 0x28);
    case TMark::Bound:
        break;
    }
    return TextColor();
}

void TCostChart::Describe()
{
    QString VText = QString::fromStdString(CostChartDescription(FRecent, FLayout.FShown));
    const std::string VExplanation = BoundaryExplanation(FRecent);
    if (!VExplanation.empty())
        VText += QStringLiteral(". ") + QString::fromStdString(VExplanation);
    VText = ForTheEar(VText);
    if (VText != accessibleDescription())
        setAccessibleDescription(VText);
}
