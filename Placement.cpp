/*
 * Works in whole frames and hands back the frame's corner with the client size. PlacedBeside picks
 * a side and a width, then leaves the final fitting to PlacedWindow; WindowFrame supplies the
 * margins both take.
 */
#include "Placement.h"

#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

QRect PlacedWindow(const QRect &AAvailable, const QPoint &AWished, const QSize &ASize, const QSize &AMinimum,
                   const QMargins &AFrame)
{
    const QSize VFrameSize(AFrame.left() + AFrame.right(), AFrame.top() + AFrame.bottom());
    const QSize VSize = ASize.boundedTo(AAvailable.size() - VFrameSize).expandedTo(AMinimum);
    QRect VFrame(AWished, VSize + VFrameSize);
    // Far edges are pulled in first and near edges last, so the top-left corner wins when the
    // frame is too big: 900 wide at 0 in an area from 0 to 799, moveRight puts its left edge at
    // -100 and moveLeft brings it back to 0.
    VFrame.moveRight(std::min(VFrame.right(), AAvailable.right()));
    VFrame.moveBottom(std::min(VFrame.bottom(), AAvailable.bottom()));
    VFrame.moveLeft(std::max(VFrame.left(), AAvailable.left()));
    VFrame.moveTop(std::max(VFrame.top(), AAvailable.top()));
    return QRect(VFrame.topLeft(), VSize);
}

QRect PlacedBeside(const QRect &AAvailable, const QRect &AMainFrame, const QSize &ASize, const QSize &AMinimum,
                   const QMargins &AFrame)
{
    const int VSides = AFrame.left() + AFrame.right();
    // QRect::right() is the last column inside, so an area ending at 1919, a main frame ending at
    // 899 and sides of 16 leave exactly 1004.
    const int VRight = AAvailable.right() - AMainFrame.right() - VSides;
    const int VLeft = AMainFrame.left() - AAvailable.left() - VSides;
    const int VRoom = std::max(VRight, VLeft);
    QSize VSize = ASize;
    QPoint VWished(AMainFrame.right() + 1, AMainFrame.top());
    if (VRoom >= AMinimum.width()) {
        VSize.setWidth(std::min(VSize.width(), VRoom));
        if (VLeft > VRight)
            VWished.setX(AMainFrame.left() - VSize.width() - VSides);
    }
    return PlacedWindow(AAvailable, VWished, VSize, AMinimum, AFrame);
}

QMargins WindowFrame(const QWidget *AWindow)
{
    if (const QWindow *VHandle = AWindow->windowHandle(); VHandle && !VHandle->frameMargins().isNull())
        return VHandle->frameMargins();
    const QStyle *VStyle = AWindow->style();
    const int VBorder = VStyle->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, AWindow);
    const int VTitle = VStyle->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, AWindow);
    return QMargins(VBorder, VTitle + VBorder, VBorder, VBorder);
}
