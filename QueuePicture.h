// A picture of the queue's storage: the ring of its slots, slot 0 at the top
// and indices running clockwise, the elements filled, the head and the tail
// marked outside the ring, the marks a student predicted inside it, and the
// numbers in words beneath.
//
// Up to coShapeValueSlots slots each slot is a sector of its own, with its
// value where it fits; above that the ring is drawn to scale, the elements
// as one filled arc, across slot 0 where the queue wraps round, so painting
// costs the same at any size. A run too short for a pixel is still drawn a
// little wider, so that a queue with elements never looks empty; the words
// stay exact.
//
// With slot numbers (the storage window) every text grows with the widget,
// never below the font's pixel size, and the ring takes what the texts
// leave; without them (the main window's small picture) the texts are in
// the widget's font. Every label stands outside the ring and its numbers,
// within the widget and above the words; a predicted mark stands in the
// ring's hole. Each part's rectangle comes from one function, which both
// the repaint after a change and the paint use.

#ifndef QUEUEPICTURE_H
#define QUEUEPICTURE_H

#include "KeptPicture.h"
#include "Queue.h"

#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

class TQueuePicture : public TKeptPicture
{
    Q_OBJECT

public:
    // Where the ring lies: its centre, its inner and outer radius, and the
    // outer radius of the band of slot numbers round it (the outer radius
    // where there are none).
    struct TRingPlace
    {
        QPointF FCentre;
        double FInner;
        double FOuter;
        double FNumbersOuter;
    };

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
    // Slot numbers outside the ring, as many as fit side by side, and texts
    // that grow with the widget; off by default.
    void SetSlotNumbers(bool AShown);
    // The head's and the tail's slot as a student predicted them, each
    // marked in the ring's hole until cleared with nullopt.
    void SetPredictedMarks(std::optional<std::int32_t> AHead, std::optional<std::int32_t> ATail);
    // What the picture shows, in words, as its accessible description says it.
    QString Description() const;
    // Where slot ASlot is drawn: on the middle of its arc, ADepth of the
    // way from the ring's outer edge (0) to its inner edge (1).
    QPointF SlotPoint(std::int32_t ASlot, double ADepth) const;
    TRingPlace RingPlace() const;
    // The font of the marks' labels and of the words.
    QFont LabelFont() const;
    // Each label drawn, the head's and the tail's, then the predicted ones:
    // its text and the box it is centred in, in LabelFont.
    std::vector<std::pair<QString, QRectF>> MarkLabels() const;

    QSize minimumSizeHint() const override;

signals:
    // The user clicked the picture.
    void Clicked();

protected:
    void Draw(QPainter &APainter, const QRegion &AArea) override;
    void mousePressEvent(QMouseEvent *AEvent) override;

private:
    // The sizes everything follows from, for the widget's size, font and
    // the shape's capacity.
    struct TLayout
    {
        // The font of every text but the values in the sectors.
        QFont FFont;
        double FLineHeight;
        // The number band's width and the slots between two numbers.
        double FBand;
        std::int32_t FNumberStep;
        // The length of a tick, and the room between it and its label.
        double FTick;
        double FGap;
        TRingPlace FRing;
        // The height above the words, where the ring and its labels lie.
        double FRingAreaHeight;
    };

    // A mark: its tick and its label; a predicted one's label is boxed.
    struct TMark
    {
        QLineF FTick;
        QRectF FBox;
        QString FLabel;
        bool FPredicted;

        bool operator==(const TMark &) const = default;
    };

    QString SharedBesideLabel() const;
    TLayout Layout() const;
    std::int32_t Tail() const;
    QString Relocation(bool AShort) const;
    QRectF PlaceLabel(const TLayout &ALayout, const QPointF &ADirection, const QSizeF &ASize,
                      const QRectF &ATaken) const;
    std::vector<TMark> Marks(const TLayout &ALayout) const;
    std::vector<TMark> PredictedMarks(const TLayout &ALayout) const;
    QRect MarkRect(const TMark &AMark) const;
    QRect ArcRect(const TLayout &ALayout, std::int32_t AFrom, std::int32_t ATo) const;
    QStringList Words() const;
    QRect WordsRect(const TLayout &ALayout, int ALine) const;
    void DrawSectors(QPainter &APainter, const TLayout &ALayout, const QRegion &AArea) const;
    void DrawRuns(QPainter &APainter, const TLayout &ALayout, const QRegion &AArea) const;
    void DrawSlotNumbers(QPainter &APainter, const TLayout &ALayout, const QRegion &AArea) const;
    void DrawMarks(QPainter &APainter, const std::vector<TMark> &AMarks, const QRegion &AArea) const;
    void DrawWords(QPainter &APainter, const TLayout &ALayout, const QRegion &AArea) const;

    TQueueShape FShape;
    std::int32_t FPreviousCapacity = coMinQueueSize;
    bool FSlotNumbers = false;
    std::optional<std::int32_t> FPredictedHead;
    std::optional<std::int32_t> FPredictedTail;
};

// The pixel size of a drawing's texts, for a font of AFontPixels and a
// drawing whose smaller side is ASide: growing with the square root of the
// side where that is larger than the font (18 pixels at 450, 25 at 900),
// so that a large ring gains more than its texts, and never above a 16th
// of the side, so that a large font leaves the ring most of the room.
int GrownTextPixels(int AFontPixels, int ASide);

#endif
