#include "CostChart.h"

#include "AreaPieces.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double coMargin = 4;
// The narrowest spacing of bars at which each stays visible.
constexpr int coNarrowestPitch = 2;
// The spacings of bars the chart takes, narrowest first.
constexpr int coPitches[] = {coNarrowestPitch, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256};
// The bound's dashes: so many pixels long, one starting every period.
constexpr int coDashLength = 4;
constexpr int coDashPeriod = 6;

// Sets the text of AText only when it changes, so that its layout is kept,
// and lays it out in AFont, the painter's: laid out in another, it would be
// laid out again to be drawn.
void SetText(QStaticText &AText, const QString &AString, const QFont &AFont)
{
    if (AText.text() != AString) {
        AText.setTextFormat(Qt::PlainText);
        AText.setText(AString);
        AText.prepare(QTransform(), AFont);
    }
}

} // namespace

TCostChart::TCostChart(QWidget *AParent)
    : QWidget(AParent)
{
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("Cost chart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // An opaque widget, whose drawing the toolkit can move.
    setAutoFillBackground(true);
    Describe(Layout());
}

void TCostChart::SetCosts(const TCostCounter &ACounter)
{
    const TLayout VBefore = Layout();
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
    const TLayout VAfter = Layout();
    Describe(VAfter);
    if (VAdded > 0 && VAdded < std::int64_t(VAfter.FShown) && VBefore.FShown > 0 && VBefore.FPitch == VAfter.FPitch
        && VBefore.FTop == VAfter.FTop)
        ScrollBars(VAfter, int(VAdded) * VAfter.FPitch, ContentTop(VAfter));
    else
        update();
}

std::size_t TCostChart::Shown() const
{
    return Layout().FShown;
}

QSize TCostChart::sizeHint() const
{
    return {640, 10 * fontMetrics().lineSpacing()};
}

QSize TCostChart::minimumSizeHint() const
{
    return {160, 4 * fontMetrics().lineSpacing()};
}

void TCostChart::paintEvent(QPaintEvent *AEvent)
{
    // Only what lies in the area to paint: a command usually asks for a few
    // bars at the edges and the bound's label. Lines clipped to an area of
    // several pieces are slow to draw.
    const QRegion VArea = AEvent->region();
    QPainter VPainter(this);
    const TLayout VLayout = Layout();
    const QRectF VPlot = VLayout.FPlot;
    const QColor VText = palette().color(QPalette::WindowText);
    const int VLeft = int(VPlot.left());
    const int VBottom = int(VPlot.bottom());
    VPainter.fillRect(QRect(VLeft, VBottom, VLayout.FRight - VLeft, 1), VText);
    VPainter.fillRect(QRect(VLeft, int(VPlot.top()), 1, VBottom - int(VPlot.top())), VText);
    const double VLine = fontMetrics().lineSpacing();
    SetText(FTitle, Title(VLayout), font());
    const QPointF VTitleAt(0, (VLine - FTitle.size().height()) / 2);
    VPainter.setPen(VText);
    if (VArea.intersects(QRectF(VTitleAt, FTitle.size()).toAlignedRect()))
        VPainter.drawStaticText(VTitleAt, FTitle);
    if (VLayout.FShown == 0)
        return;
    const int VPitch = VLayout.FPitch;
    const auto VFirst = FRecent.end() - static_cast<std::ptrdiff_t>(VLayout.FShown);
    const QColor VCopying = palette().color(QPalette::Link);
    const QColor VWriting = palette().color(QPalette::Highlight);
    // The running average, and the bound a run of Puts keeps to. The average
    // is drawn as separate segments: stroked as one path across the width,
    // its nearly level run put over a thousand cells on each of a few rows
    // of the antialiasing rasteriser, which keeps them in sorted lists, and
    // took some 3 ms of the window's paint; the segments take a tenth. Its
    // two pixels of width are two lines of one, a pixel apart: the
    // rasteriser draws thin lines by a quicker path, which halves its time,
    // and takes that path only when clipped to one rectangle.
    auto AverageAt = [&](std::size_t AIndex) {
        const double VAverageCost = (VFirst + static_cast<std::ptrdiff_t>(AIndex))->FAverageCost;
        return QPointF(BarLeft(VLayout, AIndex) + VPitch / 2.0, CostY(VLayout, VAverageCost));
    };
    VPainter.setPen(QPen(VText, 1));
    std::vector<QLineF> VSteps;
    // One piece of the area at a time, and in each only the bars near it:
    // a command asks for a few bars at each edge, of a thousand.
    PaintPieceByPiece(VPainter, VArea, rect(), [&](const QRect &APiece) {
        const auto [VFrom, VTo] = ShownNear(VLayout, APiece.left(), APiece.right());
        for (std::size_t i = VFrom; i < VTo; ++i) {
            const TOperationCost &VCost = (VFirst + static_cast<std::ptrdiff_t>(i))->FCost;
            const QRect VBar = Bar(VLayout, i, VCost);
            if (APiece.intersects(VBar))
                VPainter.fillRect(VBar, VCost.FCopies > 0 ? VCopying : VWriting);
        }
        VSteps.clear();
        for (std::size_t i = std::max<std::size_t>(VFrom, 1); i < VTo; ++i) {
            const QLineF VStep(AverageAt(i - 1), AverageAt(i));
            // Its pixels, smoothed, and those of its copy a pixel lower.
            if (APiece.intersects(QRectF(VStep.p1(), VStep.p2()).normalized().toAlignedRect().adjusted(-2, -2, 2, 3)))
                VSteps.push_back(VStep);
        }
        if (VSteps.empty())
            return;
        VPainter.setRenderHint(QPainter::Antialiasing);
        VPainter.drawLines(VSteps.data(), static_cast<int>(VSteps.size()));
        VPainter.translate(0, 1);
        VPainter.drawLines(VSteps.data(), static_cast<int>(VSteps.size()));
        VPainter.resetTransform();
        VPainter.setRenderHint(QPainter::Antialiasing, false);
    });
    // The bound, dashed.
    const double VBound = CostY(VLayout, coPutCostBound);
    for (int x = VLeft; x < VLayout.FRight; x += coDashPeriod) {
        const QRect VDash = QRect(x, int(VBound), coDashLength, 1)
            & QRect(VLeft, int(VBound), VLayout.FRight - VLeft, 1);
        if (VArea.intersects(VDash))
            VPainter.fillRect(VDash, VText);
    }
    SetText(FBoundLabel, QStringLiteral("3 per Put: what doubling promises"), font());
    const QPointF VLabelAt(VPlot.left() + 4, VBound - FBoundLabel.size().height());
    if (VArea.intersects(QRectF(VLabelAt, FBoundLabel.size()).toAlignedRect())) {
        const QPoint VWhole(int(std::floor(VLabelAt.x())), int(std::floor(VLabelAt.y())));
        VPainter.drawImage(VWhole, BoundLabelImage(VLabelAt - VWhole, VText));
    }
}

// The bound's label, drawn once into an image for each font, place within
// a pixel and colour: the bars move under it on every command, and its
// glyphs, drawn again each time, cost as much as the rest of the chart.
const QImage &TCostChart::BoundLabelImage(const QPointF &AOffset, const QColor &AColor) const
{
    const qreal VRatio = devicePixelRatioF();
    if (FBoundImage.isNull() || FBoundImageOffset != AOffset || FBoundImageColor != AColor
        || FBoundImage.devicePixelRatio() != VRatio) {
        const QSize VSize = (FBoundLabel.size() + QSizeF(1, 1)).toSize();
        FBoundImage = QImage(VSize * VRatio, QImage::Format_ARGB32_Premultiplied);
        FBoundImage.setDevicePixelRatio(VRatio);
        FBoundImage.fill(Qt::transparent);
        QPainter VPainter(&FBoundImage);
        VPainter.setFont(font());
        VPainter.setPen(AColor);
        VPainter.drawStaticText(AOffset, FBoundLabel);
        FBoundImageOffset = AOffset;
        FBoundImageColor = AColor;
    }
    return FBoundImage;
}

void TCostChart::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    Describe(Layout());
}

// The words are laid out again in a new font, before they are placed.
void TCostChart::changeEvent(QEvent *AEvent)
{
    QWidget::changeEvent(AEvent);
    if (AEvent->type() == QEvent::FontChange) {
        FTitle.setText(QString());
        FBoundLabel.setText(QString());
        FBoundImage = QImage();
    }
}

// The plot below the title; as many bars as fit it at the narrowest
// spacing, spaced whole pixels apart and ending at its right.
// The scale's top is the largest bar shown, and never below the promised
// bound.
TCostChart::TLayout TCostChart::Layout() const
{
    TLayout VLayout;
    const double VLine = fontMetrics().lineSpacing();
    VLayout.FPlot = QRectF(coMargin, VLine + coMargin, width() - 2 * coMargin, height() - VLine - 2 * coMargin);
    const int VWidth = std::max(coNarrowestPitch, int(VLayout.FPlot.width()));
    const auto VFit = static_cast<std::size_t>(VWidth / coNarrowestPitch);
    VLayout.FShown = std::min({FRecent.size(), VFit, TCostCounter::coRecent});
    // The widest of a few spacings that fits, so that the spacing, and with
    // it the whole chart, changes only now and then while it fills.
    const int VRoom = VWidth / int(std::max<std::size_t>(VLayout.FShown, 1));
    VLayout.FPitch = coNarrowestPitch;
    for (int VPitch : coPitches)
        if (VPitch <= VRoom)
            VLayout.FPitch = VPitch;
    VLayout.FRight = int(VLayout.FPlot.left()) + VWidth;
    VLayout.FTop = coPutCostBound + 1;
    for (auto VOperation = FRecent.end() - static_cast<std::ptrdiff_t>(VLayout.FShown); VOperation != FRecent.end();
         ++VOperation)
        VLayout.FTop = std::max(VLayout.FTop, double(VOperation->FCost.Total()));
    return VLayout;
}

// The bar of the AIndexth shown operation, in whole pixels, which the
// rasteriser fills by its quickest path.
QRect TCostChart::Bar(const TLayout &ALayout, std::size_t AIndex, const TOperationCost &ACost)
{
    const double VTop = CostY(ALayout, double(ACost.Total()));
    return QRectF(BarLeft(ALayout, AIndex), VTop, std::max(1, ALayout.FPitch - 1), ALayout.FPlot.bottom() - VTop)
        .toRect();
}

QString TCostChart::Title(const TLayout &ALayout) const
{
    // Without the count of bars, which would change with each operation
    // until the chart is full: the description in words says it.
    return QStringLiteral("cost of each operation, the newest last (top: %1)").arg(std::llround(ALayout.FTop));
}

// Where the bar of the AIndexth shown operation begins.
int TCostChart::BarLeft(const TLayout &ALayout, std::size_t AIndex)
{
    return ALayout.FRight - int(ALayout.FShown - AIndex) * ALayout.FPitch;
}

// The shown operations, from the first up to the second, whose bars lie
// within a bar's width and a few pixels of the columns ALeft to ARight: all
// whose bars, or the average's steps to and from them, may reach there.
std::pair<std::size_t, std::size_t> TCostChart::ShownNear(const TLayout &ALayout, int ALeft, int ARight)
{
    // The bar whose place holds the column AX: BarLeft() turned round.
    auto IndexAt = [&](int AX) {
        return std::int64_t(ALayout.FShown)
            - std::int64_t(std::ceil(double(ALayout.FRight - AX) / double(ALayout.FPitch)));
    };
    const auto VShown = std::int64_t(ALayout.FShown);
    const std::int64_t VFrom = std::clamp<std::int64_t>(IndexAt(ALeft - ALayout.FPitch - 3), 0, VShown);
    const std::int64_t VTo = std::clamp<std::int64_t>(IndexAt(ARight + ALayout.FPitch + 3) + 1, 0, VShown);
    return {std::size_t(VFrom), std::size_t(VTo)};
}

// The row a cost stands at on the scale.
double TCostChart::CostY(const TLayout &ALayout, double ACost)
{
    return ALayout.FPlot.bottom() - ALayout.FPlot.height() * ACost / ALayout.FTop;
}

// The highest row the bars and the average reach.
int TCostChart::ContentTop(const TLayout &ALayout) const
{
    double VTop = ALayout.FPlot.bottom();
    const auto VFirst = FRecent.end() - static_cast<std::ptrdiff_t>(ALayout.FShown);
    for (auto VOperation = VFirst; VOperation != FRecent.end(); ++VOperation) {
        VTop = std::min(VTop, CostY(ALayout, std::max(double(VOperation->FCost.Total()), VOperation->FAverageCost)));
    }
    return int(std::floor(VTop));
}

// Moves the bars ADistance pixels to the left, from the row AContentTop,
// the highest the bars and the average shown reach, down: most commands
// move only low bars. Asks for what moving does not give: the newest bars
// and the average's step to them; what lies left of the oldest bar, where
// bars moved out of view and a step from one leaves a stub, and the axis,
// which the oldest bar may cover; the bound's dashes and its label, which
// stay where they are, where they were moved; the title, when it changed.
void TCostChart::ScrollBars(const TLayout &ALayout, int ADistance, int AContentTop)
{
    const QRectF VPlot = ALayout.FPlot;
    const int VTop = std::max(int(VPlot.top()) - 2, AContentTop - 3);
    const int VHeight = int(std::ceil(VPlot.bottom())) + 2 - VTop;
    const int VLeft = int(VPlot.left()) + 1;
    const int VPitch = ALayout.FPitch;
    scroll(-ADistance, 0, QRect(VLeft, VTop, ALayout.FRight - VLeft, VHeight));
    const int VPlotTop = int(VPlot.top()) - 2;
    const int VPlotHeight = int(std::ceil(VPlot.bottom())) + 2 - VPlotTop;
    update(QRect(ALayout.FRight - ADistance - VPitch - 2, VPlotTop, ADistance + VPitch + 2, VPlotHeight));
    const int VOldest = BarLeft(ALayout, 0);
    update(QRect(VLeft - 1, VPlotTop, VOldest + VPitch + 3 - VLeft, VPlotHeight));
    const int VBound = int(CostY(ALayout, coPutCostBound));
    if (VBound >= VTop)
        update(QRect(VLeft, VBound, ALayout.FRight - VLeft, 1));
    const QSizeF VLabel = FBoundLabel.size();
    const QRect VLabelRect = QRectF(QPointF(VPlot.left() + 4, VBound - VLabel.height()), VLabel).toAlignedRect();
    if (VLabelRect.bottom() + 1 >= VTop)
        update(VLabelRect.adjusted(-ADistance - 1, -1, 1, 1));
    if (Title(ALayout) != FTitle.text())
        update(QRect(0, 0, width(), VPlotTop));
}

void TCostChart::Describe(const TLayout &ALayout)
{
    const QString VText = QString::fromStdString(CostChartDescription(FRecent, ALayout.FShown));
    if (VText != accessibleDescription())
        setAccessibleDescription(VText);
}
