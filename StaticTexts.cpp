#include "StaticTexts.h"

#include <QPainter>
#include <QRectF>
#include <QTransform>

const QStaticText &TStaticTexts::Text(const QString &AText, const QFont &AFont)
{
    if (AFont != FFont || FTexts.size() >= coMostTexts) {
        FTexts.clear();
        FFont = AFont;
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
    APainter.drawStaticText(QPointF(VLeft, ABox.top() + (ABox.height() - VSize.height()) / 2), VText);
}
