/*
 * Answers accessibility queries about a slot row by giving each slot its own list item. The list
 * creates an item when child() is first asked for it and registers it with Qt, which then owns it,
 * while FItems remembers it by slot. Items keep no text, geometry or state of their own: each
 * answer is read from the row at that moment, so a changed queue needs no update here.
 */
#include "SlotRowAccessible.h"

#include "SlotRow.h"

#include <QPointer>

namespace {

// One slot of the row.
class TSlotAccessible : public QAccessibleInterface
{
public:
    TSlotAccessible(TSlotRow *ARow, QAccessibleInterface *AParent, int ASlot)
        : FRow(ARow)
        , FParent(AParent)
        , FSlot(ASlot)
    {
    }

    // The row may be gone, which nulls the QPointer, or may have shrunk before this item was
    // dropped; text, rect and state check this before they use FRow.
    bool isValid() const override { return FRow && FSlot < FRow->Capacity(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return FParent->window(); }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return FParent; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text AText) const override
    {
        if (AText != QAccessible::Name || !isValid())
            return {};
        return FRow->SlotWords(FSlot);
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect VRect = FRow->SlotRect(FSlot);
        // SlotRect is in the row's own coordinates, while accessibility wants screen coordinates;
        // only the corner needs mapping.
        return QRect(FRow->mapToGlobal(VRect.topLeft()), VRect.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State VState;
        if (!isValid()) {
            VState.invalid = true;
            return VState;
        }
        VState.focusable = true;
        VState.selectable = true;
        const bool VCurrent = FSlot == FRow->CurrentSlot();
        VState.selected = VCurrent;
        VState.focused = VCurrent && FRow->hasFocus();
        VState.invisible = !FRow->isVisible();
        return VState;
    }

private:
    QPointer<TSlotRow> FRow;
    // Not owned; the list deletes its items in its destructor, so this pointer outlives their use.
    QAccessibleInterface *FParent;
    int FSlot;
};

} // namespace

TSlotRowAccessible::TSlotRowAccessible(TSlotRow *ARow)
    : QAccessibleWidget(ARow, QAccessible::List)
{
}

TSlotRowAccessible::~TSlotRowAccessible()
{
    // Clearing the map alone would leave the items registered, pointing to a destroyed parent.
    DropItemsFrom(0);
}

int TSlotRowAccessible::childCount() const
{
    // Items no longer in the storage go with the first question after it
    // shrank.
    const int VCount = Row()->Capacity();
    DropItemsFrom(VCount);
    return VCount;
}

QAccessibleInterface *TSlotRowAccessible::child(int AIndex) const
{
    // childCount() also drops stale items, so the lookup below cannot return one.
    if (AIndex < 0 || AIndex >= childCount())
        return nullptr;
    QAccessibleInterface *&VItem = FItems[AIndex];
    if (!VItem) {
        VItem = new TSlotAccessible(Row(), const_cast<TSlotRowAccessible *>(this), AIndex);
        QAccessible::registerAccessibleInterface(VItem);
    }
    return VItem;
}

int TSlotRowAccessible::indexOfChild(const QAccessibleInterface *AChild) const
{
    // Compares pointers only; an item past a shrunken capacity may still be here, and gets -1.
    for (const auto &[VSlot, VItem] : FItems)
        if (VItem == AChild)
            return VSlot < Row()->Capacity() ? VSlot : -1;
    return -1;
}

QAccessibleInterface *TSlotRowAccessible::focusChild() const
{
    return Row()->hasFocus() ? child(Row()->CurrentSlot()) : nullptr;
}

QAccessibleInterface *TSlotRowAccessible::childAt(int AX, int AY) const
{
    const std::int32_t VSlot = Row()->SlotAt(Row()->mapFromGlobal(QPoint(AX, AY)));
    return VSlot < 0 ? nullptr : child(VSlot);
}

TSlotRow *TSlotRowAccessible::Row() const
{
    return static_cast<TSlotRow *>(widget());
}

void TSlotRowAccessible::DropItemsFrom(int AIndex) const
{
    // With items made for slots 3, 9 and 12, a shrink to 8 slots drops 9 and 12.
    for (auto VItem = FItems.lower_bound(AIndex); VItem != FItems.end();) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(VItem->second));
        VItem = FItems.erase(VItem);
    }
}
