// A drawing whose slots the user walks as the items of a list: what
// assistive technology reads of it (TSlotListAccessible). Items are numbered
// from 0 and exist only while they are below ItemCount; the current item is
// the one the keys have reached, focused while the drawing has the focus.

#ifndef SLOTLIST_H
#define SLOTLIST_H

#include <QPointF>
#include <QRect>
#include <QString>

class TSlotList
{
public:
    virtual ~TSlotList() = default;

    virtual int ItemCount() const = 0;
    // What item AItem holds, in words.
    virtual QString ItemWords(int AItem) const = 0;
    // Where item AItem is drawn, in the drawing's own coordinates.
    virtual QRect ItemRect(int AItem) const = 0;
    // The item the keys have reached; -1 where none has a place.
    virtual int CurrentItem() const = 0;
    // The item drawn at APoint; -1 where none is.
    virtual int ItemAt(const QPointF &APoint) const = 0;
};

#endif
