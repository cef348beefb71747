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
//
// By hand (SetByHand), the student makes the copy: picks an element of the
// old array and then the slot of the new array it goes to, by keyboard
// (Left, Right, Home and End walk the slots of an array, Up and Down go
// between the arrays, Enter or Space picks and puts, Escape lets go) or by
// clicking the two cells. Each move is judged against the copy loop
// (CopyMoveMistake); a right one is the next step, a wrong one changes
// nothing. The slot the keys have reached is framed, the picked element
// framed dashed. Only cells are copied by hand: on bars the view steps as
// ever. To assistive technology the view is a list of the old array's
// slots and then the new one's (TSlotList), the slot reached focused.

#ifndef RELOCATIONVIEW_H
#define RELOCATIONVIEW_H

#include "KeptPicture.h"
#include "QueueLesson.h"
#include "SlotList.h"

#include <vector>

class TRelocationView : public TKeptPicture, public TSlotList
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

    // The student makes the copy from its start while AOn; the keys and a
    // click then move elements, not steps.
    void SetByHand(bool AOn);
    // Whether the student makes this copy: by hand, and a relocation of
    // cells shown.
    bool IsByHand() const;

    // The old array's slots, then the new one's.
    int ItemCount() const override;
    QString ItemWords(int AItem) const override;
    QRect ItemRect(int AItem) const override;
    int CurrentItem() const override;
    int ItemAt(const QPointF &APoint) const override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void StepChanged(std::int32_t AStep, const QString &AText);
    // A move of the copy by hand was judged: ARight, and AText says the
    // copy made or what is wrong with the move.
    void CopyMoveJudged(bool ARight, const QString &AText);
    // What a pick or a key of the copy by hand did: "picked element 1 of
    // 8, from old slot 4".
    void HandSaid(const QString &AText);

protected:
    void Draw(QPainter &APainter, const QRegion &AArea) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void focusInEvent(QFocusEvent *AEvent) override;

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
    // The cursor of the copy by hand: to item AItem, and said.
    void MoveCursor(int AItem);
    // Enter on item AItem: picks an element, or puts the picked one.
    void Act(int AItem);
    void Unpick();
    void SayCursor();
    void Describe();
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
    void DrawCells(QPainter &APainter, const TLayout &ALayout, bool AOld, const QRegion &AArea);
    void DrawBar(QPainter &APainter, const TLayout &ALayout, bool AOld);
    void DrawLines(QPainter &APainter, const TLayout &ALayout, const QRegion &AArea);
    void DrawHand(QPainter &APainter, const TLayout &ALayout);

    TRelocation FRelocation;
    bool FShown = false;
    std::int32_t FStep = 0;
    bool FByHand = false;
    // The item the keys have reached, and the old slot picked (-1: none).
    int FCursor = 0;
    std::int32_t FPicked = -1;
};

#endif
