// What a window shows, as painted into its backing store, and how far two
// such pictures are apart: the window tests compare a widget's partial
// repaint with a whole one this way. The backing store is the same on every
// platform, whatever the screen does with it afterwards.

#ifndef WINDOWPIXELS_H
#define WINDOWPIXELS_H

#include <QBackingStore>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

// The pixels of AWidget's window after the pending paints; a null image
// where the window does not paint into an image.
inline QImage ShownPixels(QWidget &AWidget)
{
    QCoreApplication::processEvents();
    QPaintDevice *VDevice = AWidget.window()->backingStore()->paintDevice();
    return VDevice->devType() == QInternal::Image ? static_cast<QImage *>(VDevice)->copy() : QImage();
}

// How many pixels of two images of one size differ by more than a tenth
// in some channel.
inline int DifferentPixels(const QImage &A, const QImage &B)
{
    int VCount = 0;
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x) {
            const QColor VA = A.pixelColor(x, y);
            const QColor VB = B.pixelColor(x, y);
            VCount += std::max({std::abs(VA.red() - VB.red()), std::abs(VA.green() - VB.green()),
                                std::abs(VA.blue() - VB.blue())})
                > 24;
        }
    return VCount;
}

#endif
