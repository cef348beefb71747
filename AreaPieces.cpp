/*
 * Splits a region into rectangles and calls a paint function for those that meet the reach,
 * clipped to each in turn. One painter works on merged pieces from AreaPieces, the other on the
 * region's own rectangles. Both replace the clip the caller had set and leave clipping off.
 */
#include "AreaPieces.h"

#include <QPainter>

std::vector<QRect> AreaPieces(const QRegion &AArea)
{
    if (AArea.rectCount() > coMostAreaRects)
        return {AArea.boundingRect()};
    std::vector<QRect> VPieces(AArea.begin(), AArea.end());
    // Two pieces that overlap or share an edge or a corner become one,
    // until no two do.
    for (bool VMerged = true; VMerged;) {
        VMerged = false;
        for (std::size_t i = 0; i < VPieces.size() && !VMerged; ++i)
            for (std::size_t j = i + 1; j < VPieces.size() && !VMerged; ++j)
                if (VPieces[i].adjusted(-1, -1, 1, 1).intersects(VPieces[j])) {
                    // The united rectangle may now touch a piece already passed over, so the
                    // search starts again after each merge.
                    VPieces[i] |= VPieces[j];
                    VPieces.erase(VPieces.begin() + std::ptrdiff_t(j));
                    VMerged = true;
                }
    }
    return VPieces;
}

void PaintPieceByPiece(QPainter &APainter, const QRegion &AArea, const QRect &AReach,
                       const std::function<void(const QRect &APiece)> &APaint)
{
    for (const QRect &VPiece : AreaPieces(AArea))
        if (VPiece.intersects(AReach)) {
            APainter.setClipRect(VPiece);
            APaint(VPiece);
        }
    APainter.setClipping(false);
}

void PaintRectByRect(QPainter &APainter, const QRegion &AArea, const QRect &AReach,
                     const std::function<void(const QRect &ARect)> &APaint)
{
    for (const QRect &VRect : AArea)
        if (VRect.intersects(AReach)) {
            APainter.setClipRect(VRect);
            APaint(VRect);
        }
    APainter.setClipping(false);
}
