#include "DrawingExport.h"
#include "KeptPicture.h"

#include <QApplication>
#include <QBuffer>
#include <QFileDialog>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>

#ifndef Q_OS_WASM
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>
#endif

#include <algorithm>
#include <cmath>

namespace {

// A slide's pixels per inch on a PDF page, the screen's usual 96: a slide
// of 1920 x 1080 pixels is a page of 20 x 11.25 inches.
constexpr int coSlideDpi = 96;

QColor SlideBackground(const std::vector<TDrawing> &ADrawings)
{
    if (ADrawings.empty())
        return QApplication::palette().color(QPalette::Window);
    const TKeptPicture *VPicture = ADrawings.front().FPicture;
    return VPicture->palette().color(VPicture->backgroundRole());
}

// The name under which a drawing's file is offered: lower case, a dash for
// each run of anything but letters and digits ("cost chart": "cost-chart").
QString FileNamePart(const QString &AName)
{
    QString VPart;
    for (const QChar VChar : AName.toLower()) {
        if (VChar.isLetterOrNumber())
            VPart += VChar;
        else if (!VPart.isEmpty() && !VPart.endsWith(u'-'))
            VPart += u'-';
    }
    while (VPart.endsWith(u'-'))
        VPart.chop(1);
    return VPart;
}

// A caption a sixteenth of the slide high, its text six tenths of that:
// 40 pixels on a slide of 1080, read from the back of a lecture hall. None
// for a drawing alone.
double CaptionHeight(std::size_t ACount, QSizeF ASlide)
{
    return ACount > 1 ? ASlide.height() / 16 : 0;
}

// How much the most shrunk of ADrawings is drawn smaller than its widget
// on a slide of ASlide, as an integer factor: 1 where none is.
int Shrinking(const std::vector<TDrawing> &ADrawings, QSizeF ASlide)
{
    const std::vector<QRectF> VCells
        = DrawingCells(ADrawings.size(), ASlide, CaptionHeight(ADrawings.size(), ASlide));
    double VLeast = 1;
    for (std::size_t i = 0; i < ADrawings.size(); ++i) {
        const QSize VSize = ADrawings[i].FPicture->size();
        if (!VSize.isEmpty())
            VLeast = std::min(VLeast, FittedRect(VSize, VCells[i]).width() / VSize.width());
    }
    return int(std::ceil(1 / std::max(VLeast, 1e-3) - 1e-9));
}

// Paints ADrawings onto a slide of ASlide, in the painter's units.
void PaintSlide(QPainter &APainter, const std::vector<TDrawing> &ADrawings, QSizeF ASlide)
{
    APainter.fillRect(QRectF(QPointF(), ASlide), SlideBackground(ADrawings));
    const double VCaption = CaptionHeight(ADrawings.size(), ASlide);
    const std::vector<QRectF> VCells = DrawingCells(ADrawings.size(), ASlide, VCaption);
    for (std::size_t i = 0; i < ADrawings.size(); ++i) {
        TKeptPicture *VPicture = ADrawings[i].FPicture;
        if (VPicture->width() <= 0 || VPicture->height() <= 0)
            continue;
        const QRectF VPlace = FittedRect(VPicture->size(), VCells[i]);
        if (VCaption > 0) {
            QFont VFont = VPicture->font();
            VFont.setPixelSize(std::max(1, int(std::lround(VCaption * 0.6))));
            APainter.setFont(VFont);
            APainter.setPen(VPicture->palette().color(VPicture->foregroundRole()));
            const QRectF VCaptionRect(VCells[i].left(), VPlace.top() - VCaption, VCells[i].width(), VCaption);
            APainter.drawText(VCaptionRect, Qt::AlignCenter, ADrawings[i].FName);
        }
        APainter.save();
        APainter.translate(VPlace.topLeft());
        APainter.scale(VPlace.width() / VPicture->width(), VPlace.height() / VPicture->height());
        APainter.setClipRect(VPicture->rect(), Qt::IntersectClip);
        VPicture->Paint(APainter);
        APainter.restore();
    }
}

// A drawing painted smaller than its widget would lose its lines of a
// pixel, which a painter without antialiasing leaves out below a pixel: the
// slide is then painted as many times larger as that drawing is shrunk, so
// that it is painted at its own size at least, and averaged down to the
// slide. Drawings at their size or larger are painted straight onto it.
QByteArray PngFile(const std::vector<TDrawing> &ADrawings, QSize ASlide)
{
    // At most some 40 million pixels (160 MB) for the larger slide.
    constexpr double coMostPixels = 40e6;
    int VFactor = Shrinking(ADrawings, ASlide);
    while (VFactor > 1 && double(ASlide.width()) * ASlide.height() * VFactor * VFactor > coMostPixels)
        --VFactor;
    QImage VImage(ASlide * VFactor, QImage::Format_RGB32);
    {
        QPainter VPainter(&VImage);
        VPainter.scale(VFactor, VFactor);
        PaintSlide(VPainter, ADrawings, ASlide);
    }
    if (VFactor > 1)
        VImage = VImage.scaled(ASlide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray VBytes;
    QBuffer VBuffer(&VBytes);
    VBuffer.open(QIODevice::WriteOnly);
    VImage.save(&VBuffer, "PNG");
    return VBytes;
}

QByteArray PdfFile(const std::vector<TDrawing> &ADrawings, QSize ASlide)
{
    QByteArray VBytes;
    QBuffer VBuffer(&VBytes);
    VBuffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter VWriter(&VBuffer);
        VWriter.setCreator(QStringLiteral("Varnelle"));
        VWriter.setTitle(QStringLiteral("Varnelle: %1").arg(
            ADrawings.size() == 1 ? ADrawings.front().FName : QStringLiteral("storage")));
        VWriter.setResolution(coSlideDpi);
        // Exactly the slide's size, not the nearest paper size.
        VWriter.setPageSize(QPageSize(QSizeF(ASlide) / coSlideDpi, QPageSize::Inch, QString(),
                                      QPageSize::ExactMatch));
        VWriter.setPageMargins(QMarginsF(), QPageLayout::Point);
        QPainter VPainter(&VWriter);
        VPainter.scale(double(VWriter.width()) / ASlide.width(), double(VWriter.height()) / ASlide.height());
        PaintSlide(VPainter, ADrawings, ASlide);
    }
    return VBytes;
}

} // namespace

QByteArray DrawingFile(const std::vector<TDrawing> &ADrawings, TDrawingFormat AFormat, QSize ASlide)
{
    if (ASlide.isEmpty())
        return {};
    return AFormat == TDrawingFormat::Png ? PngFile(ADrawings, ASlide) : PdfFile(ADrawings, ASlide);
}

QString DrawingFileName(const std::vector<TDrawing> &ADrawings, TDrawingFormat AFormat)
{
    QString VPart = ADrawings.size() == 1 ? FileNamePart(ADrawings.front().FName) : QString();
    if (VPart.isEmpty())
        VPart = QStringLiteral("storage");
    return QStringLiteral("varnelle-%1.%2").arg(VPart, AFormat == TDrawingFormat::Png ? "png" : "pdf");
}

void SaveDrawingFile(QWidget *AParent, const QByteArray &AFile, const QString &AFileName)
{
#ifdef Q_OS_WASM
    // The browser downloads the file, where it keeps downloads.
    Q_UNUSED(AParent);
    QFileDialog::saveFileContent(AFile, AFileName);
#else
    // saveFileContent would write without telling of a failure; here the
    // user learns of one.
    const QString VTitle = QObject::tr("Save drawing");
    const QString VStart = QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)).filePath(AFileName);
    const QString VSuffix = QFileInfo(AFileName).suffix();
    const QString VFilter = QObject::tr("%1 files (*.%2)").arg(VSuffix.toUpper(), VSuffix);
    const QString VPath = QFileDialog::getSaveFileName(AParent, VTitle, VStart, VFilter);
    if (VPath.isEmpty())
        return;
    QSaveFile VFile(VPath);
    if (VFile.open(QIODevice::WriteOnly) && VFile.write(AFile) == AFile.size() && VFile.commit())
        return;
    QMessageBox::warning(AParent, VTitle, QObject::tr("The drawing was not saved to %1: %2")
                                              .arg(QDir::toNativeSeparators(VPath), VFile.errorString()));
#endif
}

std::vector<QRectF> DrawingCells(std::size_t ACount, QSizeF ASlide, double ACaption)
{
    if (ACount == 0)
        return {};
    if (ACount == 1)
        return {QRectF(QPointF(), ASlide)};
    const std::size_t VColumns = std::size_t(std::ceil(std::sqrt(double(ACount))));
    const std::size_t VRows = (ACount + VColumns - 1) / VColumns;
    const double VWidth = ASlide.width() / VColumns;
    const double VHeight = ASlide.height() / VRows;
    const double VMargin = ACaption / 2;
    std::vector<QRectF> VCells;
    for (std::size_t i = 0; i < ACount; ++i) {
        const std::size_t VRow = i / VColumns;
        const std::size_t VInRow = std::min(VColumns, ACount - VRow * VColumns);
        const double VLeft = (VColumns - VInRow) * VWidth / 2 + (i % VColumns) * VWidth;
        VCells.push_back(QRectF(VLeft, VRow * VHeight, VWidth, VHeight)
                             .adjusted(VMargin, VMargin + ACaption, -VMargin, -VMargin));
    }
    return VCells;
}

QRectF FittedRect(QSizeF ADrawing, const QRectF &ACell)
{
    if (ADrawing.isEmpty())
        return QRectF(ACell.center(), QSizeF());
    const QSizeF VSize = ADrawing.scaled(ACell.size(), Qt::KeepAspectRatio);
    QRectF VRect(QPointF(), VSize);
    VRect.moveCenter(ACell.center());
    return VRect;
}
