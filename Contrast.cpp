#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

// An sRGB channel, 0 .. 1, made linear.
double Linear(double AChannel)
{
    return AChannel <= 0.04045 ? AChannel / 12.92 : std::pow((AChannel + 0.055) / 1.055, 2.4);
}

QColor Blend(const QColor &AFrom, const QColor &ATo, double AShare)
{
    auto Channel = [AShare](int AFrom, int ATo) { return int(std::lround(AFrom + (ATo - AFrom) * AShare)); };
    return QColor(Channel(AFrom.red(), ATo.red()), Channel(AFrom.green(), ATo.green()),
                  Channel(AFrom.blue(), ATo.blue()));
}

} // namespace

double RelativeLuminance(const QColor &AColor)
{
    const QColor VColor = AColor.toRgb();
    return 0.2126 * Linear(VColor.redF()) + 0.7152 * Linear(VColor.greenF()) + 0.0722 * Linear(VColor.blueF());
}

double ContrastRatio(const QColor &A, const QColor &B)
{
    const double VA = RelativeLuminance(A);
    const double VB = RelativeLuminance(B);
    return (std::max(VA, VB) + 0.05) / (std::min(VA, VB) + 0.05);
}

QColor ReadableOn(const QColor &AFill, const QPalette &APalette)
{
    for (QPalette::ColorRole VRole : {QPalette::HighlightedText, QPalette::Text, QPalette::WindowText}) {
        const QColor VText = APalette.color(VRole);
        if (ContrastRatio(VText, AFill) >= coReadableContrast)
            return VText;
    }
    const QColor VBlack(Qt::black);
    const QColor VWhite(Qt::white);
    return ContrastRatio(VBlack, AFill) >= ContrastRatio(VWhite, AFill) ? VBlack : VWhite;
}

// Halfway towards the fill at the most; less where the contrast would
// fall below what a text needs.
QColor GreyedOn(const QColor &AFill, const QPalette &APalette)
{
    const QColor VText = ReadableOn(AFill, APalette);
    for (int VTenths = 5; VTenths > 0; --VTenths) {
        const QColor VGreyed = Blend(VText, AFill, VTenths / 10.0);
        if (ContrastRatio(VGreyed, AFill) >= coReadableContrast)
            return VGreyed;
    }
    return VText;
}

// A copied element's fill is the free slot's, tinted a fifth of the way to
// the text: a grey in a light palette and in a dark one, that no palette
// gives the same as a free slot's.
QColor CellFill(TCellFill AFill, const QPalette &APalette)
{
    switch (AFill) {
    case TCellFill::Free:
        break;
    case TCellFill::Element:
        return APalette.color(QPalette::Highlight);
    case TCellFill::Copied:
        return Blend(APalette.color(QPalette::Base), APalette.color(QPalette::Text), 0.2);
    }
    return APalette.color(QPalette::Base);
}
