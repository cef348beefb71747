#include "LinesText.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

TLinesText::TLinesText(const QString &AObjectName, const QString &AAccessibleName, QWidget *AParent)
    : QPlainTextEdit(AParent)
{
    QTextDocument *VDocument = document();
    setObjectName(AObjectName);
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Without an undo record, as the user never edits it.
    setUndoRedoEnabled(false);
    setTabChangesFocus(true);
    setAccessibleName(AAccessibleName);
    // Each line keeps its text shaped once it is laid out: by default the
    // layout lets that go, and the text is shaped again to be painted,
    // after every command.
    connect(VDocument, &QTextDocument::contentsChange, this, [VDocument](int AFrom, int, int AAdded) {
        for (QTextBlock VBlock = VDocument->findBlock(AFrom); VBlock.isValid() && VBlock.position() <= AFrom + AAdded;
             VBlock = VBlock.next())
            VBlock.layout()->setCacheEnabled(true);
    });
}

void TLinesText::SetLines(const QStringList &ALines)
{
    const bool VSameCount = document()->blockCount() == ALines.size()
        && std::none_of(ALines.begin(), ALines.end(), [](const QString &ALine) {
                                return ALine.contains(QLatin1Char('\n')) || ALine.contains(QChar::ParagraphSeparator);
                            });
    // Where every line changed, one edit of the whole lays each out once;
    // line by line, each would be laid out once for each of its two edits.
    bool VSomeKept = false;
    for (QTextBlock VBlock = document()->firstBlock(); VSameCount && VBlock.isValid() && !VSomeKept;
         VBlock = VBlock.next())
        VSomeKept = VBlock.text() == ALines[VBlock.blockNumber()];
    if (VSameCount && VSomeKept) {
        QTextBlock VBlock = document()->firstBlock();
        for (const QString &VLine : ALines) {
            const QTextBlock VNext = VBlock.next();
            ReplaceLine(VBlock, VLine);
            VBlock = VNext;
        }
    } else {
        ReplaceAll(ALines.join(QLatin1Char('\n')));
    }
    // A caret the reader left elsewhere, or a selection, goes back to the
    // start.
    if (textCursor().position() != 0 || textCursor().hasSelection())
        moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
}

// The new part goes in after the old one, and then the old one goes: a
// caret at the start stays there, without the cost of moving it, which
// lays the text out again and repaints it.
void TLinesText::ReplaceLine(const QTextBlock &ABlock, const QString &ALine)
{
    const QString VOld = ABlock.text();
    if (VOld == ALine)
        return;
    const qsizetype VStart = std::mismatch(VOld.begin(), VOld.end(), ALine.begin(), ALine.end()).first - VOld.begin();
    const qsizetype VShared = std::min(VOld.size(), ALine.size()) - VStart;
    const qsizetype VEndShared =
        std::mismatch(VOld.rbegin(), VOld.rbegin() + VShared, ALine.rbegin(), ALine.rbegin() + VShared).first
        - VOld.rbegin();
    const int VOldEnd = ABlock.position() + int(VOld.size() - VEndShared);
    // Two edits, not one: each stays within the line, so the field lays
    // out that line alone, where one edit of both parts together may be
    // taken for a change reaching into the next line.
    QTextCursor VCursor(document());
    VCursor.setPosition(VOldEnd);
    VCursor.insertText(ALine.mid(VStart, ALine.size() - VEndShared - VStart));
    VCursor.setPosition(ABlock.position() + int(VStart));
    VCursor.setPosition(VOldEnd, QTextCursor::KeepAnchor);
    VCursor.removeSelectedText();
}

void TLinesText::ReplaceAll(const QString &AText)
{
    QTextCursor VCursor(document());
    VCursor.beginEditBlock();
    VCursor.movePosition(QTextCursor::End);
    const int VOldEnd = VCursor.position();
    VCursor.insertText(AText);
    VCursor.setPosition(0);
    VCursor.setPosition(VOldEnd, QTextCursor::KeepAnchor);
    VCursor.removeSelectedText();
    VCursor.endEditBlock();
}
