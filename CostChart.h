// The cost of the most recent operations, one bar each, the elements it
// wrote below those it copied, with the running average over every
// operation so far as a line and the bound doubling promises a run of Puts
// as a dashed one, both over the bars. A legend above says what each colour
// and line is, with the average as a number, and beneath it a line of words
// says why the average climbs when relocations follow one another at one
// boundary (BoundaryExplanation). The cost axis has a few numbers; its top
// follows the typical costs (CostChartScale), and a bar above it is cut,
// with a break mark and its cost written beside it. Its accessible
// description says the same in words.
//
// Beside them, on request, the costs of the same operations under the
// textbook rule (TTextbookQueue): its bars as outlines over the queue's,
// its running average as a second line in its own colour, both in the
// legend.
//
// Every size follows from the widget's size and its font: texts are never
// smaller than the font, grow with the height, and take at most a third of
// the smaller side.
//
// Bars stand a whole number of pixels apart from the plot's left edge, the
// newest the rightmost. Once the plot is full, the bars move left a quarter
// of it at a time, and the next operations fill the room that leaves. After
// a few new operations, when neither the frame (spacing, scale, legend
// rows, the words) changes, the chart draws the new bars, and where they
// moved, moves the bars it drew and redraws only what moving cannot give,
// each part a rectangle of its own function; otherwise it redraws the whole.

#ifndef COSTCHART_H
#define COSTCHART_H

#include "KeptPicture.h"
#include "QueueLesson.h"

#include <QFont>
#include <QRect>
#include <QStringList>

#include <vector>

class TCostChart : public TKeptPicture
{
    Q_OBJECT

public:
    explicit TCostChart(QWidget *AParent = nullptr);

    // ATextbook: the textbook rule's costs of the same operations, or
    // nullptr for none.
    void SetCosts(const TCostCounter &ACounter, const TCostCounter *ATextbook = nullptr);
    // How many of the most recent operations the chart shows at its width.
    std::size_t Shown() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void Draw(QPainter &APainter, const QRegion &AArea) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void changeEvent(QEvent *AEvent) override;

private:
    // What the legend says, in its order: the average last, whose number
    // changes with every operation.
    enum class TMark { Written, Copied, Bound, Average, Textbook, TextbookAverage };

    struct TLegendItem
    {
        TMark FMark;
        QString FText;
        QRect FRect; // empty where the legend has no room for it
    };

    // Where everything stands, reckoned when the size, the font or the
    // costs change.
    struct TLayout
    {
        QFont FFont; // the font of every text
        int FText = 1; // its pixel size, from which the other sizes follow
        int FLine = 1; // the height of a line of text
        int FMargin = 1;
        int FGap = 1;
        int FLineWidth = 1; // of the axes and the bound
        std::vector<TLegendItem> FLegend;
        QStringList FCaption; // the words beneath the legend, a line each
        QRect FCaptionRect;
        int FNumbersWidth = 0; // the numbers of the cost axis
        QRect FPlot; // the axes' lines at its left and bottom edges
        QRect FBars; // the plot within the axes, where the bars move
        std::size_t FShown = 0;
        int FPitch = 1; // whole pixels from one bar to the next
        TCostScale FScale;
        int FSpikeReach = 0; // how far left of a cut bar its cost is written
    };

    TLayout Layout() const;
    void LayOutLegend(TLayout &ALayout) const;
    void LayOutPlot(TLayout &ALayout, int ATop, int ANumbersWidth) const;
    static bool IsSameFrame(const TLayout &A, const TLayout &B);

    // The rectangles a command redraws, each from one function.
    QRect NewBarsRect(const TLayout &ALayout, std::size_t AAdded, bool AMoved) const;
    static QRect OldestBarRect(const TLayout &ALayout);
    static QRect RoomRect(const TLayout &ALayout);
    static QRect BoundLineRect(const TLayout &ALayout);
    QRect BoundLabelRect(const TLayout &ALayout) const;
    static QRect AverageRect(const TLayout &ALayout, TMark AMark = TMark::Average);

    static int BarLeft(const TLayout &ALayout, std::size_t AIndex);
    static int BarWidth(const TLayout &ALayout);
    static int CostY(const TLayout &ALayout, double ACost);
    static int AverageWidth(const TLayout &ALayout);
    static int BreakMargin(const TLayout &ALayout);
    QRect SpikeLabelRect(const TLayout &ALayout, std::size_t AIndex) const;
    const TCostCounter::TRecent &ShownOperation(std::size_t AIndex) const;
    // The textbook rule's cost of the same operation; nullptr where the
    // chart shows none.
    const TCostCounter::TRecent *ShownTextbook(std::size_t AIndex) const;

    void DrawLegend(QPainter &APainter, const QRegion &AArea);
    void DrawAxes(QPainter &APainter, const QRegion &AArea);
    void DrawBars(QPainter &APainter, const QRegion &AArea);
    void DrawAverage(QPainter &APainter, const QRegion &AArea);
    void DrawBound(QPainter &APainter, const QRegion &AArea);
    void DrawSpikeLabels(QPainter &APainter, const QRegion &AArea);

    QColor Background() const;
    QColor TextColor() const;
    QColor MarkColor(TMark AMark) const;
    void Describe();

    std::deque<TCostCounter::TRecent> FRecent;
    std::deque<TCostCounter::TRecent> FTextbookRecent;
    bool FShowsTextbook = false;
    std::int64_t FOperations = 0;
    TLayout FLayout;
};

#endif
