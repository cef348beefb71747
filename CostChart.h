// The cost of the most recent operations, one bar each (writes and copies
// together), with the running average over every operation so far as a
// line and the bound doubling promises Puts as a dashed one. The scale
// follows the largest bar shown, so a growth's spike and the comb of
// relocations at a boundary both stand out. Its accessible description says
// the same in words.
//
// Bars stand a whole number of pixels apart, the newest at the right edge of
// the plot: after a few new operations, when neither the spacing nor the
// scale changes, the chart moves what it drew and paints only what moving
// cannot give, and what it shows is what a whole paint would show.

#ifndef COSTCHART_H
#define COSTCHART_H

#include "QueueLesson.h"

#include <QColor>
#include <QImage>
#include <QStaticText>
#include <QWidget>

#include <utility>

class TCostChart : public QWidget
{
    Q_OBJECT

public:
    explicit TCostChart(QWidget *AParent = nullptr);

    void SetCosts(const TCostCounter &ACounter);
    // How many of the most recent operations the chart shows at its width.
    std::size_t Shown() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void changeEvent(QEvent *AEvent) override;

private:
    // Where the bars stand, reckoned once for a paint or a change.
    struct TLayout
    {
        QRectF FPlot;
        std::size_t FShown = 0;
        int FPitch = 1; // whole pixels from one bar to the next
        int FRight = 0; // the right edge of the newest bar's place
        double FTop = 1; // the cost the plot's top stands for
    };

    TLayout Layout() const;
    static QRect Bar(const TLayout &ALayout, std::size_t AIndex, const TOperationCost &ACost);
    QString Title(const TLayout &ALayout) const;
    static int BarLeft(const TLayout &ALayout, std::size_t AIndex);
    static std::pair<std::size_t, std::size_t> ShownNear(const TLayout &ALayout, int ALeft, int ARight);
    static double CostY(const TLayout &ALayout, double ACost);
    int ContentTop(const TLayout &ALayout) const;
    void ScrollBars(const TLayout &ALayout, int ADistance, int AContentTop);
    void Describe(const TLayout &ALayout);
    const QImage &BoundLabelImage(const QPointF &AOffset, const QColor &AColor) const;

    std::deque<TCostCounter::TRecent> FRecent;
    std::int64_t FOperations = 0;
    // The two lines of words, laid out once and again only when they change.
    QStaticText FTitle;
    QStaticText FBoundLabel;
    mutable QImage FBoundImage;
    mutable QPointF FBoundImageOffset;
    mutable QColor FBoundImageColor;
};

#endif
