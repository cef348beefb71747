// The textbook rule's shadow of the queue: the same operations as the real
// queue, on a storage that grows as the real one does (doubling when a Put
// fills the last free slot) but halves only when a RemFirst leaves fewer
// than a quarter of the slots used, never below coMinQueueSize. Between a
// quarter and all, nothing relocates, so alternating Put and RemFirst at
// any boundary costs one write a Put.
//
// It keeps the shape alone (capacity, head, count; no values), from which
// each operation's record is made as the real queue's is (TQueueOperation,
// with the shape before and after), so that OperationCost and TCostCounter
// count its costs as they count the real queue's. A relocation moves the
// elements to slots 0 .. count - 1, as the real queue's does.

#ifndef TEXTBOOKQUEUE_H
#define TEXTBOOKQUEUE_H

#include "QueueLesson.h"

class TTextbookQueue
{
public:
    // A shadow starting from the real queue's shape AStart (its values are
    // not kept); a capacity that is not coMinQueueSize times a power of
    // two, a head outside it or no free slot raises TAssertionFailed.
    explicit TTextbookQueue(const TQueueShape &AStart = TQueueShape());

    const TQueueShape &Shape() const { return FShape; }
    // One Put of AValue, and what it did. Past 2^30 slots the doubling
    // raises TOverflowError, as the real queue's does, changing nothing.
    TQueueOperation Put(std::int32_t AValue);
    // One RemFirst, and what it did; the queue must not be empty
    // (TAssertionFailed).
    TQueueOperation RemFirst();

private:
    TQueueShape FShape;
};

// Where the textbook rule and the queue's own differ after one RemFirst
// that left ACount elements in the ACapacity slots it removed from (the
// capacity before any halving): "" where they agree, else the textbook
// rule's reason, "the textbook rule keeps 16 slots: 7 is not below 4". The
// textbook rule halves only where the queue's own does too, so the words
// always say that it keeps. Comparisons are in words, for a screen reader.
// ACount must fit in ACapacity, at least coMinQueueSize (TAssertionFailed).
std::string TextbookDifference(std::int32_t ACount, std::int32_t ACapacity);

// The average cost per operation of alternating Put and RemFirst for ever
// at the worst boundary of a storage of ACapacity slots (a power of two, at
// least coMinQueueSize): under the queue's own rule a Put that fills
// ACapacity slots doubles them and the RemFirst after it halves them again,
// each copying about ACapacity elements, so the average is ACapacity
// (8 at 8 slots); under the textbook rule nothing is copied there after its
// one growth, so a Put writes one and a RemFirst costs nothing: 0.5.
double WorstBoundaryAverage(std::int32_t ACapacity);
double TextbookBoundaryAverage(std::int32_t ACapacity);
// What the textbook rule's storage did in an operation that left the queue
// at AQueueCapacity slots, where the two differ after it: the shadow went
// from ABefore to AAfter slots holding ACount elements. "" where both have
// AQueueCapacity slots; else, for instance, "the textbook rule keeps 16
// slots: 7 is not below 4" (4 being a quarter of 16), "the textbook rule
// halves 64 slots to 32: 15 is below 16, a quarter of 64". ACount must fit
// in AAfter slots, and both be at least coMinQueueSize (TAssertionFailed).
std::string TextbookStepLine(std::int32_t AQueueCapacity, std::int32_t ABefore, std::int32_t AAfter,
                             std::int32_t ACount);

// What the textbook rule promises any run of operations from an empty
// queue: an average cost per operation never above this.
constexpr double coTextbookBound = 3.0;

#endif
