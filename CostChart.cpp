#include "CostChart.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double coMargin = 4;
// The narrowest bar that stays visible.
constexpr double coNarrowestBar = 2;

// The bar of the AIndexth of AShown operations in APlot, whose top stands
// for ATop; the paint reckons ATop once for all its bars.
QRectF Bar(const QRectF &APlot, std::size_t AShown, double ATop, std::size_t AIndex, const TOperationCost &ACost)
{
    const double VWidth = APlot.width() / std::max<std::size_t>(AShown, 1);
    const double VHeight = APlot.height() * double(ACost.Total()) / ATop;
    return {APlot.left() + AIndex * VWidth, APlot.bottom() - VHeight, std::max(1.0, VWidth - 1), VHeight};
}

// Sets the text of AText only when it changes, so that its layout is kept.
void SetText(QStaticText &AText, const QString &AString)
{
    if (AText.text() != AString) {
        AText.setTextFormat(Qt::PlainText);
        AText.setText(AString);
    }
}

} // namespace

TCostChart::TCostChart(QWidget *AParent)
    : QWidget(AParent)
{
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("Cost chart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Describe();
}

void TCostChart::SetCosts(const TCostCounter &ACounter)
{
    FRecent = ACounter.Recent();
    Describe();
    update();
}

std::size_t TCostChart::Shown() const
{
    const auto VFit = static_cast<std::size_t>(std::max(1.0, PlotRect().width() / coNarrowestBar));
    return std::min(FRecent.size(), std::min(VFit, TCostCounter::coRecent));
}

QRectF TCostChart::BarRect(std::size_t AIndex, const TOperationCost &ACost) const
{
    return Bar(PlotRect(), Shown(), Top(), AIndex, ACost);
}

QSize TCostChart::sizeHint() const
{
    return {640, 10 * fontMetrics().lineSpacing()};
}

QSize TCostChart::minimumSizeHint() const
{
    return {160, 4 * fontMetrics().lineSpacing()};
}

void TCostChart::paintEvent(QPaintEvent *)
{
    QPainter VPainter(this);
    const QRectF VPlot = PlotRect();
    const QColor VText = palette().color(QPalette::WindowText);
    VPainter.setPen(VText);
    VPainter.drawLine(VPlot.bottomLeft(), VPlot.bottomRight());
    VPainter.drawLine(VPlot.bottomLeft(), VPlot.topLeft());
    const double VLine = fontMetrics().lineSpacing();
    const std::size_t VShown = Shown();
    const double VTop = Top();
    SetText(FTitle,
            QStringLiteral("cost of each of the last %1 operations (top: %2)").arg(VShown).arg(std::llround(VTop)));
    VPainter.drawStaticText(QPointF(0, (VLine - FTitle.size().height()) / 2), FTitle);
    if (VShown == 0)
        return;
    const auto VFirst = FRecent.end() - static_cast<std::ptrdiff_t>(VShown);
    // Bars in whole pixels take the rasteriser's quickest path.
    const QColor VCopying = palette().color(QPalette::Link);
    const QColor VWriting = palette().color(QPalette::Highlight);
    for (std::size_t i = 0; i < VShown; ++i) {
        const TCostCounter::TRecent &VOperation = *(VFirst + static_cast<std::ptrdiff_t>(i));
        VPainter.fillRect(Bar(VPlot, VShown, VTop, i, VOperation.FCost).toRect(),
                          VOperation.FCost.FCopies > 0 ? VCopying : VWriting);
    }
    // The running average, and the bound a run of Puts keeps to. The average
    // is drawn as separate segments: stroked as one path across the width,
    // its nearly level run put over a thousand cells on each of a few rows
    // of the antialiasing rasteriser, which keeps them in sorted lists, and
    // took some 3 ms of the window's paint; the segments take a tenth. Its
    // two pixels of width are two lines of one, a pixel apart: the
    // rasteriser draws thin lines by a quicker path, which halves its time.
    const double VWidth = VPlot.width() / VShown;
    std::vector<QLineF> VAverage;
    QPointF VLast;
    for (std::size_t i = 0; i < VShown; ++i) {
        const double VY = VPlot.bottom()
            - VPlot.height() * (VFirst + static_cast<std::ptrdiff_t>(i))->FAverageCost / VTop;
        const QPointF VAt(VPlot.left() + (i + 0.5) * VWidth, VY);
        if (i > 0)
            VAverage.emplace_back(VLast, VAt);
        VLast = VAt;
    }
    VPainter.setRenderHint(QPainter::Antialiasing);
    VPainter.setPen(QPen(VText, 1));
    VPainter.drawLines(VAverage.data(), static_cast<int>(VAverage.size()));
    VPainter.translate(0, 1);
    VPainter.drawLines(VAverage.data(), static_cast<int>(VAverage.size()));
    VPainter.resetTransform();
    VPainter.setRenderHint(QPainter::Antialiasing, false);
    const double VBound = VPlot.bottom() - VPlot.height() * coPutCostBound / VTop;
    VPainter.setPen(QPen(VText, 1, Qt::DashLine));
    VPainter.drawLine(QPointF(VPlot.left(), VBound), QPointF(VPlot.right(), VBound));
    SetText(FBoundLabel, QStringLiteral("3 per Put: what doubling promises"));
    VPainter.drawStaticText(QPointF(VPlot.left() + 4, VBound - FBoundLabel.size().height()), FBoundLabel);
}

void TCostChart::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    Describe();
}

QRectF TCostChart::PlotRect() const
{
    const double VLine = fontMetrics().lineSpacing();
    return QRectF(coMargin, VLine + coMargin, width() - 2 * coMargin, height() - VLine - 2 * coMargin);
}

// The scale's top: the largest bar shown, and never below the promised bound.
double TCostChart::Top() const
{
    double VTop = coPutCostBound + 1;
    const std::size_t VShown = Shown();
    for (auto VOperation = FRecent.end() - static_cast<std::ptrdiff_t>(VShown); VOperation != FRecent.end();
         ++VOperation)
        VTop = std::max(VTop, double(VOperation->FCost.Total()));
    return VTop;
}

void TCostChart::Describe()
{
    const QString VText = QString::fromStdString(CostChartDescription(FRecent, Shown()));
    if (VText != accessibleDescription())
        setAccessibleDescription(VText);
}
