/*
 * Answers assistive technology's questions about a field of lines from the field's own document
 * and cursor. It stores no text or caret of its own: each call reaches the widget through Field()
 * and reads it afresh. Offsets count characters of toPlainText(), where a line break is one
 * character, so they serve as cursor positions too. Offsets passed in are clamped to the text
 * before a cursor is placed.
 */
#include "LinesTextAccessible.h"

#include "LinesText.h"

#include <QTextCursor>

#include <algorithm>

TLinesTextAccessible::TLinesTextAccessible(TLinesText *AText)
    : QAccessibleWidget(AText, QAccessible::EditableText)
{
}

// The cast to the second base shifts the pointer to that base's part of the object; a bare this,
// returned as void *, would point at the wrong one.
void *TLinesTextAccessible::interface_cast(QAccessible::InterfaceType AType)
{
    if (AType == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(AType);
}

QAccessible::State TLinesTextAccessible::state() const
{
    QAccessible::State VState = QAccessibleWidget::state();
    VState.readOnly = true;
    VState.multiLine = true;
    VState.selectableText = true;
    return VState;
}

QString TLinesTextAccessible::text(QAccessible::Text AText) const
{
    if (AText == QAccessible::Value)
        return Field()->toPlainText();
    return QAccessibleWidget::text(AText);
}

void TLinesTextAccessible::selection(int ASelectionIndex, int *AStartOffset, int *AEndOffset) const
{
    const QTextCursor VCursor = Field()->textCursor();
    if (ASelectionIndex != 0 || !VCursor.hasSelection()) {
        *AStartOffset = *AEndOffset = 0;
        return;
    }
    *AStartOffset = VCursor.selectionStart();
    *AEndOffset = VCursor.selectionEnd();
}

int TLinesTextAccessible::selectionCount() const
{
    return Field()->textCursor().hasSelection() ? 1 : 0;
}

// The field has one selection at most, so adding one replaces it.
void TLinesTextAccessible::addSelection(int AStartOffset, int AEndOffset)
{
    setSelection(0, AStartOffset, AEndOffset);
}

void TLinesTextAccessible::removeSelection(int)
{
    // textCursor() gives a copy, so the change reaches the field only through setTextCursor.
    QTextCursor VCursor = Field()->textCursor();
    VCursor.clearSelection();
    Field()->setTextCursor(VCursor);
}

void TLinesTextAccessible::setSelection(int, int AStartOffset, int AEndOffset)
{
    QTextCursor VCursor = Field()->textCursor();
    VCursor.setPosition(std::clamp(AStartOffset, 0, characterCount()));
    // The caret ends at AEndOffset, even where that lies before the start.
    VCursor.setPosition(std::clamp(AEndOffset, 0, characterCount()), QTextCursor::KeepAnchor);
    Field()->setTextCursor(VCursor);
}

int TLinesTextAccessible::cursorPosition() const
{
    return Field()->textCursor().position();
}

void TLinesTextAccessible::setCursorPosition(int APosition)
{
    QTextCursor VCursor = Field()->textCursor();
    VCursor.setPosition(std::clamp(APosition, 0, characterCount()));
    Field()->setTextCursor(VCursor);
}

// A negative end means the end of the text, and an end before the start gives an empty string: in
// "ab\ncd", (3, -1) gives "cd" and (4, 2) gives "".
QString TLinesTextAccessible::text(int AStartOffset, int AEndOffset) const
{
    const QString VText = Field()->toPlainText();
    const int VStart = std::clamp(AStartOffset, 0, int(VText.size()));
    const int VEnd = AEndOffset < 0 ? int(VText.size()) : std::clamp(AEndOffset, VStart, int(VText.size()));
    return VText.mid(VStart, VEnd - VStart);
}

int TLinesTextAccessible::characterCount() const
{
    return int(Field()->toPlainText().size());
}

QRect TLinesTextAccessible::characterRect(int AOffset) const
{
    // Only this copy moves, so asking for a place leaves the reader's caret alone. The caret's
    // rectangle is in viewport coordinates and narrow, hence the average character width and the
    // mapping to the screen.
    QTextCursor VCursor = Field()->textCursor();
    VCursor.setPosition(std::clamp(AOffset, 0, characterCount()));
    const QRect VCaret = Field()->cursorRect(VCursor);
    const QRect VRect(VCaret.topLeft(), QSize(Field()->fontMetrics().averageCharWidth(), VCaret.height()));
    return VRect.translated(Field()->viewport()->mapToGlobal(QPoint(0, 0)));
}

int TLinesTextAccessible::offsetAtPoint(const QPoint &APoint) const
{
    return Field()->cursorForPosition(Field()->viewport()->mapFromGlobal(APoint)).position();
}

// Scrolls by moving the caret to the start index, which also drops a selection.
void TLinesTextAccessible::scrollToSubstring(int AStartIndex, int)
{
    setCursorPosition(AStartIndex);
    Field()->ensureCursorVisible();
}

QString TLinesTextAccessible::attributes(int AOffset, int *AStartOffset, int *AEndOffset) const
{
    // One look throughout: no attributes, over the whole text.
    Q_UNUSED(AOffset);
    *AStartOffset = 0;
    *AEndOffset = characterCount();
    return {};
}

TLinesText *TLinesTextAccessible::Field() const
{
    // The constructor takes only a TLinesText, so the cast holds.
    return static_cast<TLinesText *>(widget());
}
