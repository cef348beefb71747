// Where a top-level window goes on its screen: as a plain function of the
// screen's free area, the window's wished place and size, and its frame, so
// that every case can be checked without a screen.

#ifndef PLACEMENT_H
#define PLACEMENT_H

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The window's place and size: the top-left corner of its frame (what
// QWidget::move takes for a top-level window) and the size of its client
// area (what QWidget::resize takes), as one rectangle.
//
// The client area keeps ASize where the whole frame fits in AAvailable, and
// shrinks to fit otherwise, never below AMinimum. The frame, AFrame around
// the client area, starts at AWished and is moved as little as needed to lie
// within AAvailable; where it cannot (a screen smaller than the window's
// minimum), its top-left corner, with the title bar, stays on the screen.
QRect PlacedWindow(const QRect &AAvailable, const QPoint &AWished, const QSize &ASize, const QSize &AMinimum,
                   const QMargins &AFrame);

// A second window beside the frame AMainFrame of a first one, with AFrame
// around its client area: on the side with more room, its client area as
// wide as that room allows up to ASize, never below AMinimum; where neither
// side has room for AMinimum, over the first window. Then placed within
// AAvailable as PlacedWindow places a window.
QRect PlacedBeside(const QRect &AAvailable, const QRect &AMainFrame, const QSize &ASize, const QSize &AMinimum,
                   const QMargins &AFrame);

// AWindow's frame around its client area: the real one once the window
// system has framed it, else an estimate from the style (title bar and
// borders).
QMargins WindowFrame(const QWidget *AWindow);

#endif
