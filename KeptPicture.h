// A drawing that keeps an image of what it shows.
//
// The widget's paint only copies from the image. A change of what the
// drawing shows names the area it changed, rectangles (Redraw): the area
// is painted again into the image in one pass, clipped to itself, and
// marked for the screen, so the area repainted and the one updated are
// always the same. A new size, font, palette or zoom, and RedrawAll, paint
// the whole image again, at the next paint. While the widget is hidden
// nothing is painted; it is painted whole when shown. A drawing that takes
// the focus shows it by a frame round its edge, over the image.
//
// The repaint rule for storage drawn to scale: a command that moves the
// head and the tail by a few slots changes only the slots they crossed
// (IsSmallShapeMove), which a drawing then repaints alone.

#ifndef KEPTPICTURE_H
#define KEPTPICTURE_H

#include "Queue.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

class TKeptPicture : public QWidget
{
    Q_OBJECT

public:
    explicit TKeptPicture(QWidget *AParent = nullptr);

    // The whole drawing as it shows now, painted first where it is out of
    // date; what a save or a test reads.
    const QImage &Image();
    // The whole drawing at the widget's size, background first, painted
    // afresh with APainter, whatever its device and transform: a painter
    // scaled onto a page writes it as lines and text. No focus frame.
    void Paint(QPainter &APainter);

protected:
    // Draws the picture with APainter clipped to AArea, on the background
    // already filled there; what lies outside AArea may be left undrawn.
    virtual void Draw(QPainter &APainter, const QRegion &AArea) = 0;

    // The part AArea of what the drawing shows has changed.
    void Redraw(const QRegion &AArea);
    // All of it has changed.
    void RedrawAll();
    // Moves what ARect shows by ADx pixels across, in the image and on the
    // screen, without painting it again; what moves in from outside ARect
    // is left for Redraw.
    void ScrollAcross(int ADx, const QRect &ARect);

    void paintEvent(QPaintEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void changeEvent(QEvent *AEvent) override;
    void focusInEvent(QFocusEvent *AEvent) override;
    void focusOutEvent(QFocusEvent *AEvent) override;

private:
    int FocusWidth() const;
    void UpdateFocusFrame();
    bool IsCurrent() const;
    void PaintInto(const QRegion &AArea);

    QImage FImage;
    bool FWhole = true; // the image must be painted whole before it is shown
};

// The slots a move from slot AFrom to slot ATo crosses, the shorter way
// round a storage of ACapacity slots: FSteps slots on from FFirst, which is
// AFrom or ATo.
struct TSlotSpan
{
    std::int32_t FFirst;
    std::int32_t FSteps;
};

TSlotSpan ShorterSpan(std::int32_t ACapacity, std::int32_t AFrom, std::int32_t ATo);

// Whether the change from AOld to ANew, of one capacity above
// coShapeValueSlots, where drawings show the storage to scale, moves the
// head and the tail by at most a sixteenth of the storage each, the shorter
// way round, and leaves it neither empty nor full before or after: the
// slots whose use changed are then those the head and the tail crossed.
bool IsSmallShapeMove(const TQueueShape &AOld, const TQueueShape &ANew);

#endif
