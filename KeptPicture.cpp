/*
 * Keeps a widget's drawing in an image and answers paint events by copying the exposed rectangles
 * from it. Redraw, RedrawAll and ScrollAcross bring the image up to date or set FWhole, which
 * makes the next paintEvent or Image call repaint it whole through PaintInto and the subclass's
 * Draw. The focus frame is drawn on the widget after the copy and never enters the image. Two
 * functions at the end work out which slots of a ring a move crosses.
 */
#include "KeptPicture.h"

#include <QEvent>
#include <QPaintEvent>
#include <QFontInfo>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

TKeptPicture::TKeptPicture(QWidget *AParent)
    : QWidget(AParent)
{
    // The image covers every pixel: the toolkit need not fill them first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

const QImage &TKeptPicture::Image()
{
    // PaintInto does not ask whether the widget is visible, so a hidden drawing can be read here
    // too.
    if (!IsCurrent())
        PaintInto(rect());
    return FImage;
}

void TKeptPicture::Paint(QPainter &APainter)
{
    // Whatever pen, font or transform Draw sets is undone, so the caller can go on with its own
    // painter state.
    APainter.save();
    APainter.fillRect(rect(), palette().brush(backgroundRole()));
    Draw(APainter, rect());
    APainter.restore();
}

void TKeptPicture::Redraw(const QRegion &AArea)
{
    const QRegion VArea = AArea.intersected(rect());
    if (VArea.isEmpty())
        return;
    // A stale or hidden image is only marked, since the whole repaint that follows covers this
    // area as well.
    if (IsCurrent() && isVisible())
        PaintInto(VArea);
    else
        FWhole = true;
    update(VArea);
}

void TKeptPicture::RedrawAll()
{
    FWhole = true;
    update();
}

void TKeptPicture::ScrollAcross(int ADx, const QRect &ARect)
{
    const QRect VRect = ARect.intersected(rect());
    // A shift of the full width or more leaves no column to keep, so the rectangle is drawn anew
    // instead.
    if (!IsCurrent() || !isVisible() || VRect.isEmpty() || std::abs(ADx) >= VRect.width()) {
        Redraw(VRect);
        return;
    }
    // Row by row within the image, in its own pixels.
    const qreal VRatio = FImage.devicePixelRatio();
    const QRect VPixels(QPointF(VRect.topLeft() * VRatio).toPoint(), QSizeF(VRect.size() * VRatio).toSize());
    const int VShift = int(std::lround(ADx * VRatio));
    // For a rectangle 100 pixels wide from column 10, a shift of 5 keeps 95 columns and copies
    // them from 10 to 15; a shift of -5 copies them from 15 to 10.
    const int VKept = VPixels.width() - std::abs(VShift);
    const int VFrom = VShift > 0 ? VPixels.left() : VPixels.left() - VShift;
    const int VTo = VShift > 0 ? VPixels.left() + VShift : VPixels.left();
    constexpr int coBytes = 4; // Format_RGB32
    // At a fractional pixel ratio the rounded rectangle may reach past the last row, hence the
    // second bound.
    for (int y = VPixels.top(); y <= VPixels.bottom() && y < FImage.height(); ++y) {
        uchar *VLine = FImage.scanLine(y);
        // Source and target overlap in the same row, which memcpy would not allow.
        std::memmove(VLine + VTo * coBytes, VLine + VFrom * coBytes, std::size_t(VKept) * coBytes);
    }
    // The strip uncovered still holds its old pixels in the image; the caller must pass it to
    // Redraw.
    scroll(ADx, 0, VRect);
}

void TKeptPicture::paintEvent(QPaintEvent *AEvent)
{
    if (!IsCurrent())
        PaintInto(rect());
    QPainter VPainter(this);
    // The target is in widget coordinates and the source in image pixels, so the source alone is
    // multiplied by the ratio.
    for (const QRect &VRect : AEvent->region())
        VPainter.drawImage(VRect, FImage, QRectF(VRect.topLeft() * FImage.devicePixelRatio(),
                                                 VRect.size() * FImage.devicePixelRatio()));
    // The focus over the drawing, not in it: it comes and goes without a
    // change of what the drawing shows.
    if (hasFocus()) {
        const int VWidth = FocusWidth();
        VPainter.setClipRegion(AEvent->region());
        VPainter.setPen(QPen(palette().color(QPalette::Highlight), VWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        VPainter.setBrush(Qt::NoBrush);
        // A pen is centred on its path: insetting by half its width keeps the whole stroke inside
        // the widget.
        VPainter.drawRect(QRectF(rect()).adjusted(VWidth / 2.0, VWidth / 2.0, -VWidth / 2.0, -VWidth / 2.0));
    }
}

void TKeptPicture::focusInEvent(QFocusEvent *AEvent)
{
    QWidget::focusInEvent(AEvent);
    UpdateFocusFrame();
}

void TKeptPicture::focusOutEvent(QFocusEvent *AEvent)
{
    QWidget::focusOutEvent(AEvent);
    UpdateFocusFrame();
}

// A frame as wide as a stroke of the widget's text, so that it is seen
// from as far as the text is read.
int TKeptPicture::FocusWidth() const
{
    // Text of 32 pixels gets a frame of 4, and text below 24 pixels the minimum of 2.
    return std::max(2, QFontInfo(font()).pixelSize() / 8);
}

void TKeptPicture::UpdateFocusFrame()
{
    const int VWidth = FocusWidth();
    QRegion VFrame(rect());
    // What is left is the ring at the edge, so a change of focus copies that much of the image and
    // repaints none of it.
    VFrame -= rect().adjusted(VWidth, VWidth, -VWidth, -VWidth);
    update(VFrame);
}

void TKeptPicture::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    RedrawAll();
}

void TKeptPicture::changeEvent(QEvent *AEvent)
{
    QWidget::changeEvent(AEvent);
    switch (AEvent->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
        RedrawAll();
        break;
    default:
        break;
    }
}

// The image is of the widget's size and the screen's pixel ratio, and holds
// everything the widget shows.
bool TKeptPicture::IsCurrent() const
{
    // The size is multiplied and rounded just as PaintInto does when it makes the image, so the
    // two agree at fractional ratios too.
    return !FWhole && FImage.devicePixelRatio() == devicePixelRatioF()
        && FImage.size() == size() * devicePixelRatioF();
}

void TKeptPicture::PaintInto(const QRegion &AArea)
{
    QRegion VArea = AArea;
    if (!IsCurrent()) {
        const qreal VRatio = devicePixelRatioF();
        if (FImage.size() != size() * VRatio || FImage.devicePixelRatio() != VRatio) {
            // Opaque, as the screen's backing store is: the paint copies
            // its lines rather than blending them.
            FImage = QImage(size() * VRatio, QImage::Format_RGB32);
            FImage.setDevicePixelRatio(VRatio);
        }
        // A stale image is painted whole, however small the area asked for.
        FWhole = false;
        VArea = rect();
    }
    // A widget of no width or height gives a null image, on which a painter cannot begin.
    if (FImage.isNull())
        return;
    QPainter VPainter(&FImage);
    // The clip protects the pixels outside the area, which are still valid and are not drawn
    // again.
    VPainter.setClipRegion(VArea);
    for (const QRect &VRect : VArea)
        VPainter.fillRect(VRect, palette().brush(backgroundRole()));
    Draw(VPainter, VArea);
}

TSlotSpan ShorterSpan(std::int32_t ACapacity, std::int32_t AFrom, std::int32_t ATo)
{
    // Adding the capacity keeps the remainder from going negative when the move wraps. With 16
    // slots, 14 to 2 is 4 ahead and gives {14, 4}; 2 to 14 is 12 ahead, so the way back is shorter
    // and also gives {14, 4}.
    const std::int32_t VAhead = (ATo - AFrom + ACapacity) % ACapacity;
    if (VAhead <= ACapacity - VAhead)
        return {AFrom, VAhead};
    return {ATo, ACapacity - VAhead};
}

bool IsSmallShapeMove(const TQueueShape &AOld, const TQueueShape &ANew)
{
    const std::int32_t VCapacity = ANew.FCapacity;
    if (AOld.FCapacity != VCapacity || VCapacity <= coShapeValueSlots)
        return false;
    for (const TQueueShape *VShape : {&AOld, &ANew})
        if (VShape->FCount == 0 || VShape->FCount == VCapacity)
            return false;
    auto IsNear = [VCapacity](std::int32_t AFrom, std::int32_t ATo) {
        // The sixteenth is rounded down: of 100 slots, a move may cross 6.
        return ShorterSpan(VCapacity, AFrom, ATo).FSteps <= VCapacity / 16;
    };
    return IsNear(AOld.FHead, ANew.FHead) && IsNear(ShapeTail(AOld), ShapeTail(ANew));
}
