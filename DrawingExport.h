// The storage window's drawings saved for slides and handouts: one drawing,
// or several on one slide, as a PNG image or as a one-page vector PDF.
//
// A slide is 16:9, of the size asked in pixels (a PDF page of that size at
// 96 pixels an inch). Each drawing is painted afresh at its widget's size
// through a painter scaled to its place, keeping its aspect ratio, centred,
// on its own background colour: never an image enlarged, so lines stay
// sharp at any size, and in a PDF the lines are vectors and the texts are
// text. A PNG with a drawing smaller than its widget is painted larger and
// averaged down, so that no line of a pixel is lost. Several drawings share
// the slide in a grid, each under its name.

#ifndef DRAWINGEXPORT_H
#define DRAWINGEXPORT_H

#include <QByteArray>
#include <QRectF>
#include <QSize>
#include <QString>

#include <cstddef>
#include <vector>

class QWidget;
class TKeptPicture;

enum class TDrawingFormat { Png, Pdf };

// A drawing to save, with its name ("ring"), which is its caption on a
// slide of several and part of the file's name.
struct TDrawing
{
    QString FName;
    TKeptPicture *FPicture;
};

// The file's bytes: ADrawings on one slide of ASlide pixels.
QByteArray DrawingFile(const std::vector<TDrawing> &ADrawings, TDrawingFormat AFormat,
                       QSize ASlide = QSize(1920, 1080));

// The name the file is offered under: "varnelle-ring.png" for one drawing,
// "varnelle-storage.pdf" for several.
QString DrawingFileName(const std::vector<TDrawing> &ADrawings, TDrawingFormat AFormat);

// Asks where to save AFile, offering AFileName, and writes it there (in the
// browser: downloads it); a failed write is reported to the user.
void SaveDrawingFile(QWidget *AParent, const QByteArray &AFile, const QString &AFileName);

// Where each of ACount drawings goes on a slide of ASlide: one takes the
// whole slide; several share it in a grid of as many columns as rows or one
// more (a row for two, 2 x 2 for three or four), a short last row centred,
// each cell leaving a band of ACaption above its drawing for the name and
// half that round it as a margin.
std::vector<QRectF> DrawingCells(std::size_t ACount, QSizeF ASlide, double ACaption);

// The largest rectangle of ADrawing's aspect ratio within ACell, centred.
QRectF FittedRect(QSizeF ADrawing, const QRectF &ACell);

#endif
