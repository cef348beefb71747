// Colours that read: the contrast of two colours as the web accessibility
// guidelines measure it (relative luminance, 1 to 21), the text colour
// that reads on a fill at coReadableContrast or more, and the fills the
// storage window's cells use.
//
// Every text on a fill is drawn in ReadableOn(fill) or GreyedOn(fill),
// which both reach coReadableContrast on it in any palette: the palette's
// own text colours where they do, black or white where none does.

#ifndef CONTRAST_H
#define CONTRAST_H

#include <QColor>
#include <QPalette>

// The least contrast a text needs to its fill.
constexpr double coReadableContrast = 4.5;

// The relative luminance of AColor, 0 (black) to 1 (white).
double RelativeLuminance(const QColor &AColor);
// How far apart A and B stand in luminance: 1 (the same) to 21 (black and
// white), whichever is the lighter.
double ContrastRatio(const QColor &A, const QColor &B);

// The palette's highlighted text, text or window text, the first that
// reaches coReadableContrast on AFill; else black or white, whichever
// stands further from it (one of them always reaches it).
QColor ReadableOn(const QColor &AFill, const QPalette &APalette);
// ReadableOn(AFill) moved towards AFill as far as it still reaches
// coReadableContrast: a text that reads as set aside, yet reads.
QColor GreyedOn(const QColor &AFill, const QPalette &APalette);

// What a cell holds, as its fill tells: a free slot, an element, or an
// element already copied away in a relocation.
enum class TCellFill { Free, Element, Copied };

QColor CellFill(TCellFill AFill, const QPalette &APalette);

#endif
