#include "LinesText.h"

#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

// Qt's plain-text layout takes a change for one that reaches past its block
// when the removed and the added characters together do, and then lays out
// and repaints the whole text. A change that stays within one block, with
// the count of blocks unchanged, is told by what the block now holds: the
// layout then lays out that block alone, and repaints it alone while its
// height stays.
class TLinesLayout : public QPlainTextDocumentLayout
{
public:
    explicit TLinesLayout(QTextDocument *ADocument)
        : QPlainTextDocumentLayout(ADocument)
        , FBlockCount(ADocument->blockCount())
    {
    }

protected:
    void documentChanged(int AFrom, int ARemoved, int AAdded) override
    {
        const QTextDocument *VDocument = document();
        const bool VWithinBlock = VDocument->blockCount() == FBlockCount
            && VDocument->findBlock(AFrom) == VDocument->findBlock(AFrom + AAdded);
        FBlockCount = VDocument->blockCount();
        QPlainTextDocumentLayout::documentChanged(AFrom, VWithinBlock ? 0 : ARemoved, AAdded);
    }

private:
    int FBlockCount;
};

} // namespace

TLinesText::TLinesText(const QString &AObjectName, const QString &AAccessibleName, QWidget *AParent)
    : QPlainTextEdit(AParent)
{
    auto *VDocument = new QTextDocument(this);
    VDocument->setDocumentLayout(new TLinesLayout(VDocument));
    setDocument(VDocument);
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
    if (VSameCount) {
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
    QTextCursor VCursor(document());
    VCursor.beginEditBlock();
    VCursor.setPosition(VOldEnd);
    VCursor.insertText(ALine.mid(VStart, ALine.size() - VEndShared - VStart));
    VCursor.setPosition(ABlock.position() + int(VStart));
    VCursor.setPosition(VOldEnd, QTextCursor::KeepAnchor);
    VCursor.removeSelectedText();
    VCursor.endEditBlock();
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
