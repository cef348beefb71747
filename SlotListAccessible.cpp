/*
 * Presents a widget's slots to Qt's accessibility layer as list items, reading their count, words
 * and places from the TSlotList at each query instead of storing them. The list makes an item when
 * it is first asked for, registers it and keeps it by slot number, so later queries get the same
 * pointer. Items point back to the list as their parent, and the list deletes them when the count
 * shrinks or when it is itself destroyed.
 */
#include "SlotListAccessible.h"

#include "SlotList.h"

#include <QPointer>
#include <QWidget>

namespace {

// One slot of the drawing.
class TSlotAccessible : public QAccessibleInterface
{
public:
    TSlotAccessible(QWidget *AWidget, const TSlotList *AList, QAccessibleInterface *AParent, int ASlot)
        : FWidget(AWidget)
        , FList(AList)
        , FParent(AParent)
        , FSlot(ASlot)
    {
    }

    // The widget is tested first: the slot list lives only as long as it, so FList may not be read
    // once the QPointer has gone null.
    bool isValid() const override { return FWidget && FSlot < FList->ItemCount(); }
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
        return FList->ItemWords(FSlot);
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect VRect = FList->ItemRect(FSlot);
        return QRect(FWidget->mapToGlobal(VRect.topLeft()), VRect.size());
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
        // Selection follows the current slot even without the focus; focused needs both.
        const bool VCurrent = FSlot == FList->CurrentItem();
        VState.selected = VCurrent;
        VState.focused = VCurrent && FWidget->hasFocus();
        VState.invisible = !FWidget->isVisible();
        return VState;
    }

private:
    QPointer<QWidget> FWidget;
    const TSlotList *FList;
    QAccessibleInterface *FParent;
    int FSlot;
};

} // namespace

TSlotListAccessible::TSlotListAccessible(QWidget *AWidget, const TSlotList *AList)
    : QAccessibleWidget(AWidget, QAccessible::List)
    , FList(AList)
{
}

TSlotListAccessible::~TSlotListAccessible()
{
    // Items hold a plain pointer to this interface, so none may outlive it.
    DropItemsFrom(0);
}

int TSlotListAccessible::childCount() const
{
    // Items no longer in the storage go with the first question after it
    // shrank.
    const int VCount = FList->ItemCount();
    DropItemsFrom(VCount);
    return VCount;
}

QAccessibleInterface *TSlotListAccessible::child(int AIndex) const
{
    // childCount() also drops stale items here, before the map is looked up.
    if (AIndex < 0 || AIndex >= childCount())
        return nullptr;
    // A slot not asked for before gets a null entry, filled just below.
    QAccessibleInterface *&VItem = FItems[AIndex];
    if (!VItem) {
        VItem = new TSlotAccessible(widget(), FList, const_cast<TSlotListAccessible *>(this), AIndex);
        QAccessible::registerAccessibleInterface(VItem);
    }
    return VItem;
}

int TSlotListAccessible::indexOfChild(const QAccessibleInterface *AChild) const
{
    // Drops nothing: an item kept from before a shrink is still found, but answers -1.
    for (const auto &[VSlot, VItem] : FItems)
        if (VItem == AChild)
            return VSlot < FList->ItemCount() ? VSlot : -1;
    return -1;
}

QAccessibleInterface *TSlotListAccessible::focusChild() const
{
    // A current item of -1 fails child()'s range check and gives null.
    return widget()->hasFocus() ? child(FList->CurrentItem()) : nullptr;
}

QAccessibleInterface *TSlotListAccessible::childAt(int AX, int AY) const
{
    const int VSlot = FList->ItemAt(widget()->mapFromGlobal(QPointF(AX, AY)));
    return VSlot < 0 ? nullptr : child(VSlot);
}

void TSlotListAccessible::DropItemsFrom(int AIndex) const
{
    // With items 2, 5 and 7 made and AIndex 5, the walk starts at 5 and leaves 2 alone.
    for (auto VItem = FItems.lower_bound(AIndex); VItem != FItems.end();) {
        // Deletes the interface as well as its cache entry, so the map's pointer is dead until
        // erased.
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(VItem->second));
        VItem = FItems.erase(VItem);
    }
}
