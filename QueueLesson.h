// What a command did to the queue, told from the storage's shapes before and
// after each single operation, outside the container: the steps of the
// algorithm in words, each relocation's copies element by element, and what
// the operations cost. A Clear is one RemFirst at a time.
//
// A shape after an operation follows from the one before by the queue's
// rules; these functions read both and never run the rules themselves:
//   - a Put writes its value into the tail slot, moves the tail on by one
//     (round past the last slot) and counts one more element; the Put that
//     fills the last free slot doubles the capacity;
//   - a RemFirst frees the head slot, moves the head on by one and counts
//     one fewer; it halves the capacity when fewer than half the slots stay
//     used and half is at least coMinQueueSize;
//   - a relocation copies the elements in queue order to slots
//     0 .. count - 1 of the new array: element i (from 0) goes from slot
//     (head + i) mod old capacity of the old array to slot i of the new.
// Costs count elements: a Put writes one; a relocation copies each element
// once; a RemFirst that does not shrink costs nothing.

#ifndef QUEUELESSON_H
#define QUEUELESSON_H

#include "Queue.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

enum class TOperationKind { Put, RemFirst };

struct TQueueOperation
{
    TOperationKind FKind = TOperationKind::Put;
    TQueueShape FBefore;
    TQueueShape FAfter;
    std::int32_t FValue = 0; // what a Put put
};

// One relocation: the old array's capacity, where its first element was and
// how many it held, and the new array's capacity. FValues holds the
// elements from first to last where the larger array has at most
// coShapeValueSlots slots.
struct TRelocation
{
    std::int32_t FOldCapacity = coMinQueueSize;
    std::int32_t FNewCapacity = coMinQueueSize;
    std::int32_t FOldHead = 0;
    std::int32_t FCount = 0;
    std::vector<std::int32_t> FValues;

    bool operator==(const TRelocation &) const = default;
};

// One operation on AQueue, and what it did: the shapes before and after.
TQueueOperation PutRecorded(TQueueOfInt &AQueue, std::int32_t AValue);
TQueueOperation RemFirstRecorded(TQueueOfInt &AQueue);

// The relocation AOperation made, if it made one.
bool Relocates(const TQueueOperation &AOperation);
TRelocation OperationRelocation(const TQueueOperation &AOperation);
// The old array's slot of element AIndex (from 0), copied to slot AIndex.
std::int32_t RelocationSource(const TRelocation &ARelocation, std::int32_t AIndex);
// "element 3 of 8: slot 5 of the old array to slot 2 of the new": copy
// number AIndex + 1, as the copy loop makes it.
std::string RelocationStepText(const TRelocation &ARelocation, std::int32_t AIndex);

struct TOperationCost
{
    std::int64_t FWrites = 0;
    std::int64_t FCopies = 0;

    std::int64_t Total() const { return FWrites + FCopies; }
    bool operator==(const TOperationCost &) const = default;
};

TOperationCost OperationCost(const TQueueOperation &AOperation);
// A Put's and a RemFirst's steps, one line each, with their numbers.
std::vector<std::string> OperationSteps(const TQueueOperation &AOperation);

// What slot ASlot holds, as a screen reader says it while the user walks
// the slots: "slot 3 of 16, element 1 of 7, value 5, head", "slot 9 of 16,
// free", "slot 7 of 8, free, head and tail"; commas, which a screen reader
// reads as pauses. AValue is the slot's value,
// read only for an element's slot; nullptr where it is not at hand.
std::string SlotText(const TQueueShape &AShape, std::int32_t ASlot, const std::int32_t *AValue);

// A command of the window, as the operations it made.
enum class TCommandKind { None, Put, RemFirst, Clear, Random };

struct TCommandRecord
{
    TCommandKind FKind = TCommandKind::None; // None: no command yet
    TQueueShape FBefore;
    TQueueShape FAfter;
    // The single operation of a Put or a RemFirst.
    TQueueOperation FOperation;
    // The operations made (a Clear's removals), and the relocations among
    // them, in order, each with its operation's number from 1.
    std::int64_t FOperations = 0;
    std::vector<TRelocation> FRelocations;
    std::vector<std::int64_t> FRelocatedAt;
    TOperationCost FCost;
};

// A record of a command of AKind begun on a queue of shape ABefore; each of
// its operations is added with AddOperation, and its final shape set last.
TCommandRecord BeginCommand(TCommandKind AKind, const TQueueShape &ABefore);
void AddOperation(TCommandRecord &ARecord, const TQueueOperation &AOperation);
void EndCommand(TCommandRecord &ARecord, const TQueueShape &AAfter);
// What the command did, step by step: a Put's or a RemFirst's steps, a
// Clear summed up, or that Random left the queue as it was.
std::vector<std::string> CommandSteps(const TCommandRecord &ARecord);

// What the operations so far cost, and the most recent ones one by one.
class TCostCounter
{
public:
    // How many recent operations the counter keeps one by one.
    static constexpr std::size_t coRecent = 1000;

    struct TRecent
    {
        TOperationKind FKind;
        std::int32_t FValue;
        TOperationCost FCost;
        std::int64_t FNumber; // the operation's number from 1
        double FAverageCost = 0; // over every operation up to this one
        // The storage's capacity before and after, and the elements left.
        std::int32_t FCapacityBefore = coMinQueueSize;
        std::int32_t FCapacityAfter = coMinQueueSize;
        std::int32_t FCount = 0;
    };

    void Add(const TQueueOperation &AOperation);
    void Reset();

    std::int64_t Operations() const { return FOperations; }
    std::int64_t Puts() const { return FPuts; }
    std::int64_t Writes() const { return FWrites; }
    std::int64_t Copies() const { return FCopies; }
    // Writes and copies together per operation; 0 before the first.
    double AverageCost() const;
    const std::deque<TRecent> &Recent() const { return FRecent; }

private:
    std::int64_t FOperations = 0;
    std::int64_t FPuts = 0;
    std::int64_t FWrites = 0;
    std::int64_t FCopies = 0;
    std::deque<TRecent> FRecent;
};

// What doubling promises a run of Puts alone: each writes its element and,
// in the copies of the growths it leads to, pays for at most two more.
constexpr double coPutCostBound = 3.0;

// The last ALast of the recent operations in words, for those who cannot
// see the chart: "the last 20 operations cost 1 each, except operation 16,
// Put 15, which copied 16 elements". Each operation that relocated is named
// by its number from 1, the first six of them, the rest summed up: "..., and
// 14 more, which copied 105 elements".
std::string CostChartDescription(const std::deque<TCostCounter::TRecent> &ARecent, std::size_t ALast);

// Why the average climbs when relocations follow one another at one
// boundary: "growing when full and halving below half meet at 8 of 16
// slots: each Put and RemFirst here copies 7 or 8 elements". Said when at
// least 3 of the last 4 operations relocated, every one of them between the
// same two capacities, growing and shrinking both; "" otherwise.
std::string BoundaryExplanation(const std::deque<TCostCounter::TRecent> &ARecent);

// The cost at the top of the chart's scale, and the step between the
// numbers on its axis, for the last ALast operations of ARecent. The top
// follows the typical costs, the largest of the bound and of nine tenths of
// the operations: a bar up to eight times that stands whole, a larger one
// is cut at twice that, so that one growth's spike does not flatten the
// rest. The top is at least one above the bound, a whole number of steps
// of 1, 2 or 5 times a power of ten, of which it takes at most four.
struct TCostScale
{
    std::int64_t FTop = 4;
    std::int64_t FStep = 1;

    bool operator==(const TCostScale &) const = default;
};

TCostScale CostChartScale(const std::deque<TCostCounter::TRecent> &ARecent, std::size_t ALast);

// Judges a student's move in a relocation's copy done by hand: after AStep
// copies of ARelocation (0 .. FCount), the element at slot AOldSlot of the
// old array goes to slot ANewSlot of the new. "" when that is the copy
// loop's next move (element AStep + 1, from RelocationSource(ARelocation,
// AStep), to slot AStep); else one sentence, with the numbers, of what is
// wrong, the element before the target: "slot 2 of the old array is free:
// it holds no element", "element 1 of 8 goes to slot 0: the copy puts the
// queue in order from slot 0".
std::string CopyMoveMistake(const TRelocation &ARelocation, std::int32_t AStep, std::int32_t AOldSlot,
                            std::int32_t ANewSlot);

// What slot ASlot of the old array (AOld) or of the new holds after AStep
// copies of ARelocation, as a screen reader says it while the student walks
// the slots of a copy done by hand: "old slot 5 of 8, element 1 of 8,
// value 3, to copy", "old slot 5 of 8, element 1 of 8, value 3, copied",
// "new slot 0 of 16, element 1 of 8, value 3", "new slot 2 of 16, free".
// The value is said only where FValues holds it.
std::string CopySlotText(const TRelocation &ARelocation, std::int32_t AStep, bool AOld, std::int32_t ASlot);

#endif
