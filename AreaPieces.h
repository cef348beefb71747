// An area to repaint, as separate pieces to paint one at a time.
//
// Clipped to an area of several rectangles, the raster paint engine
// rasterises a shape across the rows of the area's bounding rectangle,
// clips every span to the rectangles on its row, and draws thin lines by a
// slower path. A command that changes both ends of a long run marks two
// small places far apart: clipped to both, a large arc cost its extent over
// all the rows between them. Clipped to one piece at a time, the rows are
// those of the piece, and a piece that is one rectangle takes the quick
// paths.

#ifndef AREAPIECES_H
#define AREAPIECES_H

#include <QRect>
#include <QRegion>

#include <functional>
#include <vector>

class QPainter;

constexpr int coMostAreaRects = 64;

// The bounding rectangles of the groups of AArea's rectangles that touch or
// overlap one another: together they hold all of AArea, no two of them
// overlap or touch, and painting into each, clipped to it and to AArea,
// paints AArea once. An area of more than coMostAreaRects rectangles is
// one piece, its bounding rectangle, so that the grouping stays cheap.
std::vector<QRect> AreaPieces(const QRegion &AArea);

// Calls APaint for each piece of AArea that meets AReach, with APainter
// clipped to that piece, and leaves APainter unclipped afterwards.
void PaintPieceByPiece(QPainter &APainter, const QRegion &AArea, const QRect &AReach,
                       const std::function<void(const QRect &APiece)> &APaint);

// Calls APaint for each rectangle of AArea that meets AReach, with
// APainter clipped to that rectangle alone, and leaves APainter unclipped
// afterwards. Clipped to one rectangle, the raster engine cuts what it
// draws to it first: it blends an image onto it row by row, and cuts a thin
// line to it before stroking it. Clipped to an area of several, it fetches
// the image pixel by pixel through the clip and strokes the whole line, at
// several times the cost.
void PaintRectByRect(QPainter &APainter, const QRegion &AArea, const QRect &AReach,
                     const std::function<void(const QRect &ARect)> &APaint);

#endif
