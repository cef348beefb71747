// One relocation, element by element: the old array above the new one, and
// a line from each copied element's old slot to its new slot. The copy is
// shown up to a step, from 0 (nothing copied yet) to the number of elements
// (all copied), in the copy loop's order; the last copy made stands out.
// Up to coShapeValueSlots slots the arrays are cells with their values; above,
// bars drawn to scale, with the copied part filled and the last copy's line,
// so each step costs the same at any size.
//
// With the focus, Right and Left step forward and back, Home goes back to
// the start and End shows all.

#ifndef RELOCATIONVIEW_H
#define RELOCATIONVIEW_H

#include "QueueLesson.h"

#include <QWidget>

class TRelocationView : public QWidget
{
    Q_OBJECT

public:
    explicit TRelocationView(QWidget *AParent = nullptr);

    // Shows ARelocation from its start; nothing where AShown is false.
    void SetRelocation(const TRelocation &ARelocation, bool AShown);
    bool IsShown() const { return FShown; }
    const TRelocation &Relocation() const { return FRelocation; }
    std::int32_t Step() const { return FStep; }
    // Shows the copy after AStep elements, 0 .. the number of elements.
    void SetStep(std::int32_t AStep);
    // What the step shown did: "element 3 of 8: slot 5 of the old array to
    // slot 2 of the new", or where the copy stands at its ends.
    QString StepText() const;
    // Where slot ASlot of the old array (AOld) or of the new is drawn.
    QPointF SlotPoint(bool AOld, std::int32_t ASlot) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void StepChanged(std::int32_t AStep, const QString &AText);

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    QRectF ArrayRect(bool AOld) const;
    QRectF CellRect(bool AOld, std::int32_t ASlot) const;
    void PaintArray(QPainter &APainter, bool AOld) const;
    void PaintLines(QPainter &APainter) const;

    TRelocation FRelocation;
    bool FShown = false;
    std::int32_t FStep = 0;
};

#endif
