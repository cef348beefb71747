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
    TailAtLastElement, // the tail taken for the last element's slot
    FullWhenHeadMeetsTail, // head = tail taken for full, or a full storage kept
    ShrinkAtQuarter, // halving only below a quarter used, as the textbook rule
    FreedSlotCleared, // a RemFirst thought to clear the slot it frees
    ElementsShiftForward, // a RemFirst thought to move the elements up
};

struct TMarkVerdict
{
    std::string FMark; // "head", "tail", "capacity", "element"
    bool FRight = false;
    TWrongIdea FIdea = TWrongIdea::None;
    std::string FText; // what was said and what is, then why, once a verdict
    std::string FReason; // why, where the mark is wrong and a rule explains it
    std::string FSpoken; // what was said and what is, no why: see SpokenText
};

struct TVerdict
{
    std::vector<TMarkVerdict> FMarks;

    int Right() const;
    int Total() const { return int(FMarks.size()); }
    // "2 of 3 right. head: right, slot 0. tail: ...", each mark's FText.
    std::string Text() const;
    // The short verdict a screen reader says after the command, each mark
    // once, with no reasons: "1 of 3 right. Head: you said 3, it is 0.
    // Tail: you said 3, it is 8. Capacity: right." A wrong capacity reads
    // "Capacity: you said stays, it doubles."; an element "Element at slot 5:
    // you said slot 2, it lands at slot 1.", or "..., it stays at slot 5."
    // where the command did not relocate, or "..., it is not copied." where
    // the relocation copies no element from that slot. A right mark reads
    // "Head: right.", "Element at slot 5: right."
    std::string SpokenText() const;
};

// Runs ACommand (a Put of AValue, a RemFirst or a Clear) on AQueue, as the
// window does, and records it. A RemFirst or a Clear of an empty queue does
// nothing.
TCommandRecord RunCommand(TQueueOfInt &AQueue, TCommandKind ACommand, std::int32_t AValue);

// Runs ACommand (a Put of AValue, a RemFirst or a Clear) on a copy of
// ABefore and judges APrediction against what it did. A RemFirst or a Clear
// of an empty queue does nothing, and is judged so.
TVerdict JudgePrediction(const TQueueOfInt &ABefore, TCommandKind ACommand, std::int32_t AValue,
                         const TPrediction &APrediction);

// A question after a command, where marking slots cannot show the idea: a
// freed slot's value, what head = tail says, where the next Put writes.
// Each answer, right or wrong, has its reason; each wrong one its idea.
struct TQuestion
{
    std::string FText; // "What does slot 3 hold now?"
    std::vector<std::string> FAnswers;
    std::size_t FRight = 0;
    std::vector<TWrongIdea> FIdeas; // per answer, None for the right one
    std::vector<std::string> FReasons; // per answer
};

// The question to ask after the command ARecord left AAfter, if any: after
// a command that emptied the queue, what head = tail says; after a
// RemFirst that did not relocate, what the freed slot holds; after a Put
// that did not relocate, where the next Put writes.
std::optional<TQuestion> FollowUpQuestion(const TCommandRecord &ARecord, const TQueueOfInt &AAfter);
// The answer AAnswer (an index of FAnswers) judged, as a mark "answer":
// "answer: you said nothing, it holds 5: a RemFirst only moves the head
// on; ...", spoken "Answer: you said nothing, it holds 5".
TMarkVerdict JudgeAnswer(const TQuestion &AQuestion, std::size_t AAnswer);

#endif
