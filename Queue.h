// The unbounded queue of 32-bit integers and its two text views.
//
// TQueueOfInt keeps its elements in a circular array FA. Between operations:
//   - the capacity FA.Length() is 8 * 2^k for some k >= 0;
//   - 0 <= FCount <= capacity - 1: there is always at least one free slot;
//   - 0 <= FHead < capacity and 0 <= FTail < capacity;
//   - FTail == (FHead + FCount) mod capacity, so FHead == FTail exactly when
//     the queue is empty;
//   - the elements in queue order are FA[(FHead + i) mod capacity] for
//     i = 0 .. FCount - 1; the other slots hold stale values nothing reads.
// The Put that fills the last free slot doubles the capacity; a RemFirst
// that leaves fewer than capacity / 2 elements halves it, never below
// coMinQueueSize. Both relocations move the elements to slots 0 .. FCount - 1.
//
// Counter and index arithmetic is overflow-checked (TOverflowError) and every
// access of the storage is bounds-checked (TRangeError); neither can happen
// while the invariants hold. A broken precondition raises TAssertionFailed.

#ifndef QUEUE_H
#define QUEUE_H

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

class TAssertionFailed : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

class TOverflowError : public std::overflow_error
{
public:
    TOverflowError();
};

class TRangeError : public std::out_of_range
{
public:
    TRangeError();
};

[[noreturn]] void RaiseAssertion(const char *AMessage, const char *AFile, int ALine);

// Raises TAssertionFailed with "AMessage (File.cpp, line N)" unless ACondition
// holds; N is the caller's line and File.cpp the base name of its source.
inline void Require(bool ACondition, const char *AMessage, const char *AFile = __builtin_FILE(),
                    int ALine = __builtin_LINE())
{
    if (!ACondition) [[unlikely]]
        RaiseAssertion(AMessage, AFile, ALine);
}

// A fixed-length, bounds-checked array of 32-bit integers, zero-filled when
// made by its constructor.
// Moving one into another hands over the storage and releases the target's.
class TIntArray
{
public:
    TIntArray() = default;
    explicit TIntArray(std::int32_t ALength);
    // Storage whose slots hold no defined value until written: for a
    // relocation, which writes the elements' slots and leaves the free ones
    // unread until a Put writes them.
    static TIntArray ForOverwrite(std::int32_t ALength);

    std::int32_t Length() const { return FLength; }
    std::int32_t &operator[](std::int32_t AIndex);
    std::int32_t operator[](std::int32_t AIndex) const;
    // The ACount slots from AIndex on, checked as a whole.
    std::int32_t *Slots(std::int32_t AIndex, std::int32_t ACount);
    const std::int32_t *Slots(std::int32_t AIndex, std::int32_t ACount) const;

private:
    void CheckRange(std::int32_t AIndex, std::int32_t ACount) const;

    std::unique_ptr<std::int32_t[]> FData;
    std::int32_t FLength = 0;

    friend class TQueueOfIntProbe;
};

constexpr std::int32_t coMinQueueSize = 8;

class TQueueOfInt
{
public:
    TQueueOfInt();

    std::int32_t Count() const;
    bool IsEmpty() const;
    // If the larger storage cannot be had (std::bad_alloc, or TOverflowError
    // past 2^30 slots), the queue is left exactly as it was and the error
    // propagates.
    void Put(std::int32_t AValue);
    // Raises TAssertionFailed on an empty queue, changing nothing. When the
    // smaller storage cannot be had, the element is still removed and the
    // larger storage kept; the next removal tries to shrink again.
    void RemFirst();
    // The oldest element; raises TAssertionFailed on an empty queue.
    std::int32_t First() const;

private:
    std::int32_t Capacity() const;
    std::int32_t Wrap(std::int32_t AIndex) const;
    void ExtendArray();
    void ShrinkArray();
    // The cold ends of Put and RemFirst, which recover when relocation fails.
    [[gnu::noinline, gnu::cold]] void ExtendArrayAfterPut(std::int32_t AOldTail);
    [[gnu::noinline, gnu::cold]] void ShrinkArrayAfterRemFirst();
    void Relocate(std::int32_t ANewCapacity);
    void CheckInvariants() const;

    TIntArray FA;
    std::int32_t FCount = 0;
    std::int32_t FHead = 0;
    std::int32_t FTail = 0;

    friend std::string QueueInternally(const TQueueOfInt &AQueue);
    friend std::string QueueExternally(const TQueueOfInt &AQueue);
    // Test seam: the tests define this class to read the representation,
    // call CheckInvariants and plant states that are costly to reach.
    friend class TQueueOfIntProbe;
};

// Every slot from 0 to capacity - 1: "%3d" for an element, " __" for a free
// slot, in brackets. Example: "[  8  9 __  3  4  5  6  7]".
std::string QueueInternally(const TQueueOfInt &AQueue);
// The elements from first to last, "%3d" each, in brackets: "[  3  4  5]".
std::string QueueExternally(const TQueueOfInt &AQueue);

#endif
