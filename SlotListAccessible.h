// A drawing of slots as assistive technology sees it (TSlotList): a list
// whose items are the slots, each named by what it holds, the current one
// selected, and focused while the drawing has the focus. A screen reader
// then speaks a step through the slots as the item it reaches, and the
// drawing's keys from its description.
//
// An item belongs to the drawing and exists only while its slot does: items
// are made as they are asked for, kept for as long as the drawing's
// interface lives, and dropped when the slots shrink below them.

#ifndef SLOTLISTACCESSIBLE_H
#define SLOTLISTACCESSIBLE_H

#include <QAccessibleWidget>

#include <map>

class TSlotList;

class TSlotListAccessible : public QAccessibleWidget
{
public:
    // AList is AWidget's own list of slots, which lives as long as it.
    TSlotListAccessible(QWidget *AWidget, const TSlotList *AList);
    ~TSlotListAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int AIndex) const override;
    int indexOfChild(const QAccessibleInterface *AChild) const override;
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int AX, int AY) const override;

private:
    void DropItemsFrom(int AIndex) const;

    const TSlotList *FList;
    // The items made so far, by slot, each registered with the toolkit's
    // accessibility cache, which hands out their ids.
    mutable std::map<int, QAccessibleInterface *> FItems;
};

#endif
