// Short texts laid out once and drawn again as often as asked: a paint that
// draws the same few labels on every command, such as "head" and "tail",
// lays each out only the first time, in each font.

#ifndef STATICTEXTS_H
#define STATICTEXTS_H

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>

class QPainter;
class QRectF;

class TStaticTexts
{
public:
    // AText laid out in AFont, kept for the next time.
    const QStaticText &Text(const QString &AText, const QFont &AFont);
    // AText drawn in APainter's font and pen, within ABox as AAlignment
    // places it across, and centred down.
    void Draw(QPainter &APainter, const QRectF &ABox, Qt::Alignment AAlignment, const QString &AText);

private:
    // As many texts as are kept before all go: the labels of a widget are
    // few, but numbers among them change with the queue.
    static constexpr qsizetype coMostTexts = 64;

    QFont FFont;
    double FLeading = 0;
    QHash<QString, QStaticText> FTexts;
};

#endif
