// A picture of the queue's storage: the ring of its slots, slot 0 at the top
// and indices running clockwise, the elements filled, the head and the tail
// marked, and the numbers in words beneath.
//
// Up to coSectorSlots slots each slot is a sector of its own; above that the
// ring is drawn to scale, the elements as one or two filled arcs (two when
// the queue wraps round), so painting costs the same at any size. A run too
// short for a pixel is still drawn a little wider, so that a queue with
// elements never looks empty; the words stay exact.

#ifndef QUEUEPICTURE_H
#define QUEUEPICTURE_H

#include "Queue.h"
#include "StaticTexts.h"

#include <QHash>
#include <QImage>
#include <QLineF>
#include <QWidget>

#include <vector>

class TQueuePicture : public QWidget
{
    Q_OBJECT

public:
    explicit TQueuePicture(QWidget *AParent = nullptr);

    // Shows AShape, the storage after a command; where the storage had
    // another capacity in the shape shown before, the picture says that it
    // grew or shrank, until the next call. The accessible description
    // follows.
    void SetShape(const TQueueShape &AShape);
    // Shows AShape after a command that began with storage of
    // APreviousCapacity slots, whatever the picture showed before.
    void SetShape(const TQueueShape &AShape, std::int32_t APreviousCapacity);
    const TQueueShape &Shape() const { return FShape; }
    // Slot numbers outside the ring, where they fit; off by default.
    void SetSlotNumbers(bool AShown);
    // What the picture shows, in words, as its accessible description says it.
    QString Description() const;
    // Where slot ASlot is drawn: on the middle of its arc, ADepth of the
    // way from the ring's outer edge (0) to its inner edge (1).
    QPointF SlotPoint(std::int32_t ASlot, double ADepth) const;

    QSize minimumSizeHint() const override;

signals:
    // The user clicked the picture.
    void Clicked();

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void changeEvent(QEvent *AEvent) override;

private:
    struct TRing
    {
        QPointF FCentre;
        double FOuter;
        double FInner;

        bool operator==(const TRing &) const = default;
    };

    // A part of a filled arc, in fractions of a full turn clockwise from the
    // top, and whether it is smoothed.
    struct TArcPart
    {
        double FFrom;
        double FTo;
        bool FSmooth;
    };

    // A head's or a tail's mark: its tick and its label.
    struct TMark
    {
        QLineF FTick;
        QRectF FBox;
        QString FLabel;
    };

    std::int32_t Tail() const;
    QString Relocation(bool AShort) const;
    TRing Ring() const;
    int TextLineHeight() const;
    QSizeF LabelSize(const QString &ALabel) const;
    QFont NumberFont() const;
    double NumberBand() const;
    void PaintSlotNumbers(QPainter &APainter, const TRing &ARing) const;
    void PaintSectors(QPainter &APainter, const TRing &ARing) const;
    void PaintRuns(QPainter &APainter, const TRing &ARing, const QRegion &AArea) const;
    void PaintOutline(QPainter &APainter, const TRing &ARing, const QRegion &AArea, const QRect &AReach) const;
    void AddArcParts(std::vector<TArcPart> &AParts, const TRing &ARing, double AFrom, double ATo) const;
    QRect ArcRect(const TRing &ARing, std::int32_t AFrom, std::int32_t ATo) const;
    std::vector<TMark> Marks(const TRing &ARing) const;
    QRegion MarksRegion() const;
    void PaintMarks(QPainter &APainter, const TRing &ARing, const QRegion &AArea) const;
    QStringList Words() const;
    QRect WordsRect(int ALine) const;
    void PaintWords(QPainter &APainter, const QRegion &AArea) const;

    TQueueShape FShape;
    std::int32_t FPreviousCapacity = coMinQueueSize;
    bool FSlotNumbers = false;
    // The ring's outline as last drawn, and the ring and the colour it was
    // drawn for.
    mutable QImage FOutline;
    mutable TRing FOutlineRing{};
    mutable QColor FOutlineColor;
    // The marks' labels measured in the widget's font, once a font: every
    // command places the marks, more than once.
    mutable QHash<QString, QSizeF> FLabelSizes;
    // The marks' labels and the lines of words, laid out once each.
    mutable TStaticTexts FTexts;
};

// The largest storage drawn one sector a slot.
constexpr std::int32_t coSectorSlots = 64;

#endif
