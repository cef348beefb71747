// The unbounded queue of 32-bit integers and its text views.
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
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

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

// Out of line, so that the checks on the hot paths stay small.
[[noreturn]] void RaiseAssertion(const char *AMessage, const char *AFile, int ALine);
[[noreturn]] void RaiseOverflow();
[[noreturn]] void RaiseRangeError();

// Raises TAssertionFailed with "AMessage (File, line N)" unless ACondition
// holds; N is the caller's line and File the base name of its source. A
// macro, so that the place is the caller's on every compiler and library.
inline void RequireAt(bool ACondition, const char *AMessage, const char *AFile, int ALine)
{
    if (!ACondition) [[unlikely]]
        RaiseAssertion(AMessage, AFile, ALine);
}

#define Require(ACondition, AMessage) RequireAt((ACondition), (AMessage), __FILE__, __LINE__)

// A + B and A - B, computed in 64 bits and raising TOverflowError when the
// result leaves the 32-bit range.
inline std::int32_t CheckedAdd(std::int32_t A, std::int32_t B)
{
    const std::int64_t VResult = std::int64_t(A) + B;
    if (VResult > std::numeric_limits<std::int32_t>::max() || VResult < std::numeric_limits<std::int32_t>::min())
        [[unlikely]]
        RaiseOverflow();
    return static_cast<std::int32_t>(VResult);
}

inline std::int32_t CheckedSub(std::int32_t A, std::int32_t B)
{
    const std::int64_t VResult = std::int64_t(A) - B;
    if (VResult > std::numeric_limits<std::int32_t>::max() || VResult < std::numeric_limits<std::int32_t>::min())
        [[unlikely]]
        RaiseOverflow();
    return static_cast<std::int32_t>(VResult);
}

// A read-only, bounds-checked view of an array's slots. It carries no
// address of the array object itself, so handing one to a function out of
// line lets the array's owner keep its fields in registers.
class TIntSlots
{
public:
    TIntSlots(const std::int32_t *AData, std::int32_t ALength)
        : FData(AData)
        , FLength(ALength)
    {
    }

    std::int32_t Length() const { return FLength; }
    // The ACount slots from AIndex on, checked as a whole.
    const std::int32_t *Slots(std::int32_t AIndex, std::int32_t ACount) const;

private:
    const std::int32_t *FData;
    std::int32_t FLength;
};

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
    // A copy has storage of its own, so that a command can be tried on a
    // copy of a queue.
    TIntArray(const TIntArray &AOther);
    TIntArray &operator=(const TIntArray &AOther);
    TIntArray(TIntArray &&) noexcept = default;
    TIntArray &operator=(TIntArray &&) noexcept = default;

    std::int32_t Length() const { return FLength; }
    std::int32_t &operator[](std::int32_t AIndex);
    std::int32_t operator[](std::int32_t AIndex) const;
    // The ACount slots from AIndex on, checked as a whole.
    std::int32_t *Slots(std::int32_t AIndex, std::int32_t ACount);
    const std::int32_t *Slots(std::int32_t AIndex, std::int32_t ACount) const;
    TIntSlots View() const { return TIntSlots(FData.get(), FLength); }

private:
    // ALength as a size; raises TRangeError when it is negative.
    static std::size_t SizeOf(std::int32_t ALength);

    std::unique_ptr<std::int32_t[]> FData;
    std::int32_t FLength = 0;

    friend class TQueueOfIntProbe;
};

constexpr std::int32_t coMinQueueSize = 8;

struct TQueueShape;

class TQueueOfInt
{
public:
    TQueueOfInt()
        : FA(coMinQueueSize)
    {
    }

    std::int32_t Count() const { return FCount; }
    bool IsEmpty() const { return FCount == 0; }
    // If the larger storage cannot be had (std::bad_alloc, or TOverflowError
    // past 2^30 slots), the queue is left as it was and the error propagates.
    void Put(std::int32_t AValue);
    // Raises TAssertionFailed on an empty queue, changing nothing. When the
    // smaller storage cannot be had, the element is still removed and the
    // larger storage kept; the next removal tries to shrink again.
    void RemFirst();
    // The oldest element; raises TAssertionFailed on an empty queue.
    std::int32_t First() const;

private:
    // The rare ends of Put and RemFirst, out of line so the hot paths stay
    // small. They read the slots AA and return new storage holding the
    // ACount elements from AHead on in slots 0 .. ACount - 1; the caller
    // changes its fields only after that, so a failure leaves nothing to
    // undo. They are given a view, not the queue or its array, so that the
    // queue's address never leaves Put and RemFirst.
    static TIntArray ExtendArray(TIntSlots AA, std::int32_t AHead, std::int32_t ACount);
    static TIntArray ShrinkArray(TIntSlots AA, std::int32_t AHead, std::int32_t ACount);
    static TIntArray Relocated(TIntSlots AA, std::int32_t AHead, std::int32_t ACount, std::int32_t ANewCapacity);
    void CheckInvariants() const;

    TIntArray FA;
    std::int32_t FCount = 0;
    std::int32_t FHead = 0;
    std::int32_t FTail = 0;

    friend std::string QueueInternally(const TQueueOfInt &AQueue);
    friend std::string QueueExternally(const TQueueOfInt &AQueue);
    friend TQueueShape QueueShape(const TQueueOfInt &AQueue);
    friend std::int32_t QueueSlot(const TQueueOfInt &AQueue, std::int32_t ASlot);
    // Test seam: the tests define this class to read the representation,
    // call CheckInvariants and plant states that are costly to reach.
    friend class TQueueOfIntProbe;
};

// Every slot from 0 to capacity - 1: "%3d" for an element, " __" for a free
// slot, in brackets. Example: "[  8  9 __  3  4  5  6  7]".
std::string QueueInternally(const TQueueOfInt &AQueue);
// The elements from first to last, "%3d" each, in brackets: "[  3  4  5]".
std::string QueueExternally(const TQueueOfInt &AQueue);

// The storage's shape, for a picture of it: the capacity, the slot of the
// first element and the number of elements; the tail is (FHead + FCount)
// mod FCapacity. FValues holds the elements from first to last where the
// storage has at most coShapeValueSlots slots, which a picture can label
// one by one; it is empty for larger storage, whose slots QueueSlot reads
// one at a time.
constexpr std::int32_t coShapeValueSlots = 64;

struct TQueueShape
{
    std::int32_t FCapacity = coMinQueueSize;
    std::int32_t FHead = 0;
    std::int32_t FCount = 0;
    std::vector<std::int32_t> FValues;

    bool operator==(const TQueueShape &) const = default;
};

TQueueShape QueueShape(const TQueueOfInt &AQueue);
// What slot ASlot of the storage holds: an element, or a stale value where
// the slot is free. Raises TRangeError outside 0 .. capacity - 1.
std::int32_t QueueSlot(const TQueueOfInt &AQueue, std::int32_t ASlot);

// The slot the next Put writes.
inline std::int32_t ShapeTail(const TQueueShape &AShape)
{
    return static_cast<std::int32_t>((std::int64_t(AShape.FHead) + AShape.FCount) % AShape.FCapacity);
}

// Where slot ASlot stands in the queue, counted from the head: below FCount
// for an element, FCount or more for a free slot.
inline std::int64_t ShapePlace(const TQueueShape &AShape, std::int32_t ASlot)
{
    return (std::int64_t(ASlot) - AShape.FHead + AShape.FCapacity) % AShape.FCapacity;
}

// Put and RemFirst run for every element, so they are defined here, where
// every caller's compiler sees them; so is everything a queue's life calls
// on the way, which would otherwise be handed the queue's address.
// Why it is written this way, with what the compiler made of it: bench/README.md.

inline std::size_t TIntArray::SizeOf(std::int32_t ALength)
{
    if (ALength < 0) [[unlikely]]
        RaiseRangeError();
    return static_cast<std::size_t>(ALength);
}

inline TIntArray::TIntArray(std::int32_t ALength)
    : FData(std::make_unique<std::int32_t[]>(SizeOf(ALength)))
    , FLength(ALength)
{
}

// One unsigned comparison covers both ends: a negative index wraps above
// every length.
inline std::int32_t &TIntArray::operator[](std::int32_t AIndex)
{
    if (static_cast<std::uint32_t>(AIndex) >= static_cast<std::uint32_t>(FLength)) [[unlikely]]
        RaiseRangeError();
    return FData[AIndex];
}

inline std::int32_t TIntArray::operator[](std::int32_t AIndex) const
{
    if (static_cast<std::uint32_t>(AIndex) >= static_cast<std::uint32_t>(FLength)) [[unlikely]]
        RaiseRangeError();
    return FData[AIndex];
}

inline std::int32_t TQueueOfInt::First() const
{
    Require(!IsEmpty(), "TQueueOfInt.First.pre failed");
    return FA[FHead];
}

inline void TQueueOfInt::Put(std::int32_t AValue)
{
    // Every field is read before the element is stored: the store could
    // otherwise, as far as the compiler knows, change them. The capacity is
    // a power of two, so the mask is "mod capacity".
    const std::int32_t VCapacity = FA.Length();
    const std::int32_t VHead = FHead;
    const std::int32_t VTail = FTail;
    const std::int32_t VCount = CheckedAdd(FCount, 1);
    const std::int32_t VNextTail = CheckedAdd(VTail, 1) & (VCapacity - 1);
    FA[VTail] = AValue; // a free slot: the queue is unchanged if growing fails
    if (VCount == VCapacity) [[unlikely]] {
        FA = ExtendArray(FA.View(), VHead, VCount);
        FHead = 0;
        FTail = VCount;
    } else {
        FTail = VNextTail;
    }
    FCount = VCount;
}

inline void TQueueOfInt::RemFirst()
{
    Require(!IsEmpty(), "TQueueOfInt.RemFirst.pre failed");
    const std::int32_t VCapacity = FA.Length();
    const std::int32_t VCount = CheckedSub(FCount, 1);
    const std::int32_t VHead = CheckedAdd(FHead, 1) & (VCapacity - 1);
    const std::int32_t VHalf = VCapacity / 2;
    // FCount is stored here, apart from FHead, so that the two stores are
    // never merged into one wide store.
    FCount = VCount;
    if (VCount < VHalf && VHalf >= coMinQueueSize) [[unlikely]] {
        try {
            FA = ShrinkArray(FA.View(), VHead, VCount);
            FHead = 0;
            FTail = VCount;
            return;
        } catch (const std::bad_alloc &) {
            // Only a lack of memory is forgiven: the larger storage still
            // holds the rest correctly, and the next removal tries again.
        }
    }
    FHead = VHead;
}

#endif
