#include "StaticTexts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QTransform>

#include <algorithm>

const QStaticText &TStaticTexts::Text(const QString &AText, const QFont &AFont)
{
    if (AFont != FFont || FTexts.size() >= coMostTexts) {
        FTexts.clear();
        FFont = AFont;
        FLeading = std::max(0.0, QFontMetricsF(AFont).leading());
    }
    auto VFound = FTexts.find(AText);
    if (VFound == FTexts.end()) {
        QStaticText VText(AText);
        VText.setTextFormat(Qt::PlainText);
        VText.prepare(QTransform(), AFont);
        VFound = FTexts.insert(AText, VText);
    }
    return *VFound;
}

void TStaticTexts::Draw(QPainter &APainter, const QRectF &ABox, Qt::Alignment AAlignment, const QString &AText)
{
    const QStaticText &VText = Text(AText, APainter.font());
    const QSizeF VSize = VText.size();
    double VLeft = ABox.left();
    if (AAlignment & Qt::AlignRight)
        VLeft = ABox.right() - VSize.width();
    else if (AAlignment & Qt::AlignHCenter)
        VLeft = ABox.left() + (ABox.width() - VSize.width()) / 2;
    // Centred without the font's leading, which the laid-out line counts in
    // below the text: it then stands where the painter's own centred text
    // does, also in fonts with a leading, as on Windows.
    APainter.drawStaticText(QPointF(VLeft, ABox.top() + (ABox.height() - VSize.height() + FLeading) / 2), VText);
}
