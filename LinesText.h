// A field of lines of text that the program writes and a reader reads: read
// only, with a caret that the arrow keys move line by line, which a screen
// reader follows, and Tab leaving it.
//
// A new text with as many lines as the old one, some of them the same,
// replaces each line that changed on its own, and only what lies between
// the start and the end that the line shares with its new text: the field
// lays out and repaints those lines alone. Any other new text replaces the
// whole. Either way the caret
// is back at the start, where a reader tabbing in starts reading.

#ifndef LINESTEXT_H
#define LINESTEXT_H

#include <QPlainTextEdit>
#include <QStringList>

class TLinesText : public QPlainTextEdit
{
    Q_OBJECT

public:
    TLinesText(const QString &AObjectName, const QString &AAccessibleName, QWidget *AParent = nullptr);

    void SetLines(const QStringList &ALines);

private:
    void ReplaceLine(const QTextBlock &ABlock, const QString &ALine);
    void ReplaceAll(const QString &AText);
};

#endif
