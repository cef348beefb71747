// The storage as a row of cells, slot 0 at the left, each with its index
// and its value or a free mark, the head and the tail marked at their
// cells, broken onto as many lines as the width needs. Above coShapeValueSlots
// slots the row is one bar drawn to scale, the elements as one or two runs,
// so painting costs the same at any size.
//
// With the focus, Left, Right, Home and End walk the slots; the row says
// what the current slot holds (SlotText) through CurrentSlotChanged and its
// accessible description. H and T mark the current slot as the head's or
// the tail's in a prediction.

#ifndef SLOTROW_H
#define SLOTROW_H

#include "Queue.h"
#include "StaticTexts.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class TSlotRow : public QWidget
{
    Q_OBJECT

public:
    // Reads the value of a slot where the shape holds no values (large
    // storage); may be empty, and the row then says no values there.
    using TSlotReader = std::function<std::optional<std::int32_t>(std::int32_t)>;

    explicit TSlotRow(QWidget *AParent = nullptr);

    void SetShape(const TQueueShape &AShape, TSlotReader AReader);
    std::int32_t CurrentSlot() const { return FCurrent; }
    void SetCurrentSlot(std::int32_t ASlot);
    // What the current slot holds, in words.
    QString CurrentSlotText() const;
    // The middle of slot ASlot as drawn (for a bar, its place along it).
    QPointF SlotPoint(std::int32_t ASlot) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int AWidth) const override;

signals:
    void CurrentSlotChanged(const QString &AText);
    // H or T pressed on the current slot: a prediction's head or tail mark.
    void HeadMarked(std::int32_t ASlot);
    void TailMarked(std::int32_t ASlot);

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void focusInEvent(QFocusEvent *AEvent) override;

private:
    struct TGrid
    {
        double FCell;
        int FColumns;
    };

    TGrid Grid(int AWidth) const;
    double RowHeight() const;
    QRectF CellRect(std::int32_t ASlot) const;
    QRectF BarRect() const;
    bool Holds(std::int32_t ASlot) const;
    std::optional<std::int32_t> Value(std::int32_t ASlot) const;
    void PaintCells(QPainter &APainter) const;
    void PaintBar(QPainter &APainter, const QRegion &AArea) const;
    static std::vector<std::pair<std::int32_t, QString>> Ticks(const TQueueShape &AShape);
    QRectF TickLabelRect(std::int32_t ASlot, const QString &ALabel) const;
    QRegion BarChange(const TQueueShape &AOld) const;

    TQueueShape FShape;
    TSlotReader FReader;
    std::int32_t FCurrent = 0;
    // The labels above and below the bar, laid out once each.
    mutable TStaticTexts FTexts;
};

#endif
