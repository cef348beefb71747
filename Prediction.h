// A student's prediction of what the next command does to the storage, and
// the judging of it. The command is run on a copy of the queue, so the
// answer is the container's own; each mark is then compared with it, and a
// wrong one explained by the queue's rule, with the numbers, naming the
// wrong idea it matches where it matches one.

#ifndef PREDICTION_H
#define PREDICTION_H

#include "QueueLesson.h"

#include <optional>
#include <string>
#include <vector>

enum class TCapacityChange { Stays, Doubles, Halves };

// Each mark is optional: only what the student marked is judged.
struct TPrediction
{
    std::optional<std::int32_t> FHead; // the head's slot after the command
    std::optional<std::int32_t> FTail; // the tail's slot after it
    std::optional<TCapacityChange> FCapacity;
    // For a relocation: the element now at slot FElementFrom lands at slot
    // FElementTo of the new array.
    std::optional<std::int32_t> FElementFrom;
    std::optional<std::int32_t> FElementTo;

    bool IsEmpty() const { return !FHead && !FTail && !FCapacity && !(FElementFrom && FElementTo); }
};

// The wrong ideas a verdict names.
enum class TWrongIdea {
    None,
    NoWrap, // an index at slot n of n, past the last slot
    GrowthTooEarly, // growing before the last free slot is filled
    OldSlotsAfterRelocation, // the elements kept at their old slots
    ShrinkAtHalf, // halving at exactly half used
    ShrinkBelowMinimum, // halving below coMinQueueSize slots
    ClearResetsIndices, // head and tail back at slot 0 after a Clear
};

struct TMarkVerdict
{
    std::string FMark; // "head", "tail", "capacity", "element"
    bool FRight = false;
    TWrongIdea FIdea = TWrongIdea::None;
    std::string FText; // what was said and what is, then why, once a verdict
    std::string FReason; // why, where the mark is wrong and a rule explains it
};

struct TVerdict
{
    std::vector<TMarkVerdict> FMarks;

    int Right() const;
    int Total() const { return int(FMarks.size()); }
    // "2 of 3 right. head: right, slot 0. tail: ..."
    std::string Text() const;
};

// Runs ACommand (a Put of AValue, a RemFirst or a Clear) on a copy of
// ABefore and judges APrediction against what it did. A RemFirst or a Clear
// of an empty queue does nothing, and is judged so.
TVerdict JudgePrediction(const TQueueOfInt &ABefore, TCommandKind ACommand, std::int32_t AValue,
                         const TPrediction &APrediction);

#endif
