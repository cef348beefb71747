// The row of slots as assistive technology sees it: a list whose items are
// the slots, each named by what it holds (SlotText), the current one
// selected, and focused while the row has the focus. A screen reader then
// speaks a step through the slots as the item it reaches, and the row's
// keys from its description.
//
// An item belongs to the row and exists only while its slot does: items
// are made as they are asked for, kept for as long as the row's interface
// lives, and dropped when the storage shrinks below them.

#ifndef SLOTROWACCESSIBLE_H
#define SLOTROWACCESSIBLE_H

#include <QAccessibleWidget>

#include <map>

class TSlotRow;

class TSlotRowAccessible : public QAccessibleWidget
{
public:
    explicit TSlotRowAccessible(TSlotRow *ARow);
    ~TSlotRowAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int AIndex) const override;
    int indexOfChild(const QAccessibleInterface *AChild) const override;
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int AX, int AY) const override;

private:
    TSlotRow *Row() const;
    void DropItemsFrom(int AIndex) const;

    // The items made so far, by slot, each registered with the toolkit's
    // accessibility cache, which hands out their ids.
    mutable std::map<int, QAccessibleInterface *> FItems;
};

#endif
