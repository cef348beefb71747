// The storage as a row of cells, slot 0 at the left: above each cell its
// slot number, in it its value (or "__" where it is free), below it the
// head's and the tail's marks and a prediction's "H" and "T", broken onto
// as many lines as the width needs. Above coShapeValueSlots slots the row is
// one bar drawn to scale, the elements as one or two runs, the head and the
// tail as ticks, so a drawing costs the same at any size.
//
// Every size follows from the width and the font: the cells fill their
// lines, and the digits grow with the cells, never below the font's size
// unless a value is too wide for its cell. Everything drawn for a slot lies
// in its SlotRect, which is what a change of that slot redraws; on a bar, a
// small move of the head and the tail redraws only the slots they crossed
// and their marks.
//
// With the focus, Left, Right, Home and End walk the slots, the current
// one framed, and Shift+H and Shift+T go to the head's and the tail's
// slot; to assistive technology the row is a list of its slots
// (TSlotList), the current one focused. A step past the first or
// the last slot says so through EdgePassed. H and T mark the current slot
// as the head's or the tail's in a prediction.

#ifndef SLOTROW_H
#define SLOTROW_H

#include "KeptPicture.h"
#include "Queue.h"
#include "SlotList.h"

#include <functional>
#include <optional>
#include <vector>

class TSlotRow : public TKeptPicture, public TSlotList
{
    Q_OBJECT

public:
    // Reads the value of a slot where the shape holds no values (large
    // storage); may be empty, and the row then says no values there.
    using TSlotReader = std::function<std::optional<std::int32_t>(std::int32_t)>;

    explicit TSlotRow(QWidget *AParent = nullptr);

    void SetShape(const TQueueShape &AShape, TSlotReader AReader);
    const TQueueShape &Shape() const { return FShape; }
    std::int32_t Capacity() const { return FShape.FCapacity; }
    std::int32_t CurrentSlot() const { return FCurrent; }
    void SetCurrentSlot(std::int32_t ASlot);
    // What slot ASlot holds, in words.
    QString SlotWords(std::int32_t ASlot) const;
    // All that is drawn for slot ASlot: its number, cell, marks and focus.
    QRect SlotRect(std::int32_t ASlot) const;
    // The slot drawn at APoint, or -1 where none is.
    std::int32_t SlotAt(const QPointF &APoint) const;
    // Whether a prediction is being made: only then has each line a row
    // for its marks, which the drawings below take otherwise.
    void SetPredicting(bool AOn);
    // A prediction's marks: "H" at slot AHead, "T" at slot ATail, none
    // where empty or outside the storage, or while no prediction is made.
    void SetPredictedMarks(std::optional<std::int32_t> AHead, std::optional<std::int32_t> ATail);
    // The middle of slot ASlot's cell as drawn (for a bar, its place along it).
    QPointF SlotPoint(std::int32_t ASlot) const;

    int ItemCount() const override { return Capacity(); }
    QString ItemWords(int AItem) const override { return SlotWords(AItem); }
    QRect ItemRect(int AItem) const override { return SlotRect(AItem); }
    int CurrentItem() const override { return CurrentSlot(); }
    int ItemAt(const QPointF &APoint) const override { return SlotAt(APoint); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The height the lines need at AWidth at their full size. The window's
    // layout is not told of it: given less, the row makes its lines
    // smaller, and the drawings below keep their room.
    int heightForWidth(int AWidth) const override;

signals:
    // A key asked to go past the first or the last slot: "slot 0 is the
    // first".
    void EdgePassed(const QString &AText);
    // H or T pressed on the current slot: a prediction's head or tail mark.
    void HeadMarked(std::int32_t ASlot);
    void TailMarked(std::int32_t ASlot);

protected:
    void resizeEvent(QResizeEvent *AEvent) override;
    void Draw(QPainter &APainter, const QRegion &AArea) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void focusInEvent(QFocusEvent *AEvent) override;
    void focusOutEvent(QFocusEvent *AEvent) override;

private:
    // Where everything goes at one width, in pixels: the text sizes, the
    // cells (or the bar) and the lines they stand on.
    struct TLayout
    {
        double FMargin;
        int FColumns;
        int FLines;
        double FCellWidth;
        double FCellHeight;
        int FTextRows; // above the cells, and below them for the marks
        double FRowHeight; // a line of text above or below the cells
        double FLineHeight; // a line of cells with its texts and the room below
        int FValuePixels;
        int FLabelPixels;
    };

    bool IsBar() const { return FShape.FCapacity > coShapeValueSlots; }
    TLayout Layout(int AWidth) const;
    TLayout Layout(int AWidth, double AMostHeight) const;
    void SetHeights(TLayout &ALayout) const;
    static double LinesHeight(const TLayout &ALayout);
    // How much smaller than the width asks the row's text may be made to
    // fit its height.
    static constexpr double coLeastShare = 0.5;
    // The width the row asks for.
    static constexpr int coHintWidth = 640;
    QRectF SlotRect(const TLayout &ALayout, std::int32_t ASlot) const;
    QRectF CellRect(const TLayout &ALayout, std::int32_t ASlot) const;
    QRectF BarRect(const TLayout &ALayout) const;
    double BarX(const TLayout &ALayout, std::int64_t ASlot) const;
    // The head's and the tail's marks under a bar, for AShape.
    std::vector<QRectF> BarMarkRects(const TLayout &ALayout, const TQueueShape &AShape) const;
    // A prediction's marks under a bar.
    std::vector<QRectF> BarPredictedRects(const TLayout &ALayout) const;
    bool Holds(std::int32_t ASlot) const;
    std::optional<std::int32_t> Value(std::int32_t ASlot) const;
    QString MarkText(const TQueueShape &AShape, std::int32_t ASlot) const;
    QString PredictedText(std::int32_t ASlot) const;
    void DrawCells(QPainter &APainter, const TLayout &ALayout, const QRegion &AArea);
    void DrawBar(QPainter &APainter, const TLayout &ALayout, const QRegion &AArea);
    void SayCurrentSlot();
    void RedrawChange(const TQueueShape &AOld, const std::optional<std::int32_t> &AOldHead,
                      const std::optional<std::int32_t> &AOldTail);

    TQueueShape FShape;
    TSlotReader FReader;
    std::int32_t FCurrent = 0;
    bool FPredicting = false;
    std::optional<std::int32_t> FPredictedHead;
    std::optional<std::int32_t> FPredictedTail;
};

// Two labels of widths AWidth1 and AWidth2 on one line from ALeft to
// ARight, for marks at AX1 and AX2: each centred on its mark where they
// do not meet; where they would, side by side, in the order of their marks,
// centred between the marks. Never past the line's ends where it is wide
// enough for them. Their left edges.
struct TLabelPlaces
{
    double FLeft1;
    double FLeft2;
};

TLabelPlaces PlaceTwoLabels(double AX1, double AWidth1, double AX2, double AWidth2, double ALeft, double ARight);

// How a row of ACapacity cells takes a width of ARoom pixels, in a font of
// AFontPixels pixels in which the widest text a cell holds ("-999" or
// "head") is AWidestText wide. The texts aim at a fiftieth of the room,
// never below the font's size; a cell is as wide as the widest text at
// that size and a little more, as many go to a line as fit, the lines
// share the cells evenly and the cells fill them. The digits take nearly
// half a cell's width, never less than the font's size; the slot numbers
// three quarters of that, as much as the cell takes.
struct TCellSizes
{
    int FColumns;
    int FLines;
    double FCellWidth;
    int FValuePixels;
    int FLabelPixels;
};

TCellSizes CellSizes(std::int32_t ACapacity, double ARoom, int AFontPixels, double AWidestText);

// A font of ABase's family at APixels pixels, or smaller where AText would
// be wider than AWidth at that size: a text that always fits its box.
QFont FittedFont(const QFont &ABase, int APixels, const QString &AText, double AWidth);

// The head's or the tail's mark under a cell whose text is AWidth wide:
// AMark ("head", "tail" or "h=t") where FittedFont keeps both words at
// three quarters of APixels or more; else its first letter, as "h=t" is
// already written, since a word squeezed smaller is not read from afar.
// Both marks are written alike, never one word beside a letter.
QString FittedMark(const QFont &ABase, int APixels, const QString &AMark, double AWidth);

#endif
