// A field of lines (TLinesText) as assistive technology reads it: each of
// its lines whole, as the program wrote it, however the field wraps it on
// the screen. A screen reader that reads the line at the caret then reads
// a sentence whole, where the toolkit's own reading of a field stops at
// the edge of the screen's line.

#ifndef LINESTEXTACCESSIBLE_H
#define LINESTEXTACCESSIBLE_H

#include <QAccessibleWidget>

class TLinesText;

class TLinesTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit TLinesTextAccessible(TLinesText *AText);

    void *interface_cast(QAccessible::InterfaceType AType) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text AText) const override;

    // The lines, by the default rules of the text interface, which end a
    // line at its line break alone.
    void selection(int ASelectionIndex, int *AStartOffset, int *AEndOffset) const override;
    int selectionCount() const override;
    void addSelection(int AStartOffset, int AEndOffset) override;
    void removeSelection(int ASelectionIndex) override;
    void setSelection(int ASelectionIndex, int AStartOffset, int AEndOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int APosition) override;
    QString text(int AStartOffset, int AEndOffset) const override;
    int characterCount() const override;
    QRect characterRect(int AOffset) const override;
    int offsetAtPoint(const QPoint &APoint) const override;
    void scrollToSubstring(int AStartIndex, int AEndIndex) override;
    QString attributes(int AOffset, int *AStartOffset, int *AEndOffset) const override;

private:
    TLinesText *Field() const;
};

#endif
