// One relocation, element by element: the old array above the new one,
// each with its slot numbers and its head and tail (the old array's before
// the copy, the new one's after it: head 0, tail at the count), and a line
// from each copied element's old slot to its new slot. The copy is shown
// up to a step, from 0 (nothing copied yet) to the number of elements (all
// copied), in the copy loop's order; the last copy made stands out.
//
// A cell tells what it holds by more than its colour: an element still to
// copy is filled, with its value; one copied away is tinted and hatched
// under a dashed outline, its value greyed yet readable; a free slot is an
// empty outline. Up to coShapeValueSlots slots the arrays are cells with
// their values; above, bars drawn to scale, filled and hatched the same
// way, with the last copy's line alone, so each step costs the same at any
// size. Everything a step changes lies in the two cells of its element
// (CellRect) and along its line (LineRects), which are all a step redraws.
//
// With the focus, Right and Left step forward and back, Home goes back to
// the start and End shows all. With no relocation the view is empty.

#ifndef RELOCATIONVIEW_H
#define RELOCATIONVIEW_H

#include "KeptPicture.h"
#include "QueueLesson.h"

#include <vector>

class TRelocationView : public TKeptPicture
{
    Q_OBJECT

public:
    explicit TRelocationView(QWidget *AParent = nullptr);

    // Shows ARelocation from its start; nothing where AShown is false.
    void SetRelocation(const TRelocation &ARelocation, bool AShown);
    bool IsShown() const { return FShown; }
    const TRelocation &Relocation() const { return FRelocation; }
    std::int32_t Step() const { return FStep; }
    // Shows the copy after AStep elements, 0 .. the number of elements.
    void SetStep(std::int32_t AStep);
    // What the step shown did: "element 3 of 8: slot 5 of the old array to
    // slot 2 of the new", or where the copy stands at its ends.
    QString StepText() const;
    // Where slot ASlot of the old array (AOld) or of the new is drawn.
    QPointF SlotPoint(bool AOld, std::int32_t ASlot) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void StepChanged(std::int32_t AStep, const QString &AText);

protected:
    void Draw(QPainter &APainter, const QRect &AArea) override;
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    // Where everything goes at the widget's size, in pixels.
    struct TLayout
    {
        double FMargin;
        double FTextPixels;
        double FRowHeight;
        double FSlotWidth; // one slot, in either array: both to one scale
        double FCellHeight;
        double FOldTop; // the old array's cells
        double FNewTop; // the new array's cells
        double FLine; // a line's width, and an outline's
    };

    bool IsBar() const;
    TLayout Layout() const;
    std::int32_t Capacity(bool AOld) const;
    QRectF ArrayRect(const TLayout &ALayout, bool AOld) const;
    // All that is drawn for slot ASlot of an array (on a bar, a few pixels
    // more each side, for a run drawn wider and the antialiased edges).
    QRectF CellRect(const TLayout &ALayout, bool AOld, std::int32_t ASlot) const;
    // The line of element AIndex's copy, as a few rectangles along it.
    std::vector<QRect> LineRects(const TLayout &ALayout, std::int32_t AIndex) const;
    QPointF LineStart(const TLayout &ALayout, std::int32_t AIndex) const;
    QPointF LineEnd(const TLayout &ALayout, std::int32_t AIndex) const;
    void DrawArray(QPainter &APainter, const TLayout &ALayout, bool AOld);
    void DrawCells(QPainter &APainter, const TLayout &ALayout, bool AOld, const QRect &AArea);
    void DrawBar(QPainter &APainter, const TLayout &ALayout, bool AOld);
    void DrawLines(QPainter &APainter, const TLayout &ALayout, const QRect &AArea);

    TRelocation FRelocation;
    bool FShown = false;
    std::int32_t FStep = 0;
};

#endif
