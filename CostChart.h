// The cost of the most recent operations, one bar each (writes and copies
// together), with the running average over every operation so far as a
// line and the bound doubling promises Puts as a dashed one. The scale
// follows the largest bar shown, so a growth's spike and the comb of
// relocations at a boundary both stand out. Its accessible description says
// the same in words.

#ifndef COSTCHART_H
#define COSTCHART_H

#include "QueueLesson.h"

#include <QStaticText>
#include <QWidget>

class TCostChart : public QWidget
{
    Q_OBJECT

public:
    explicit TCostChart(QWidget *AParent = nullptr);

    void SetCosts(const TCostCounter &ACounter);
    // How many of the most recent operations the chart shows at its width.
    std::size_t Shown() const;
    // Where the bar of the ANth shown operation (from 0, oldest first) stands.
    QRectF BarRect(std::size_t AIndex, const TOperationCost &ACost) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    QRectF PlotRect() const;
    double Top() const;
    void Describe();

    std::deque<TCostCounter::TRecent> FRecent;
    // The two lines of words, laid out once and again only when they change.
    QStaticText FTitle;
    QStaticText FBoundLabel;
};

#endif
