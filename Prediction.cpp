/*
 * Marks a learner's guess about what a queue command will do, and words the correction.
 * JudgePrediction runs the command on a copy of the queue through RunCommand, and the resulting
 * record, with the shapes before and after and the relocations between, is what each judge
 * compares the guess with. A wrong guess is also matched against known misconceptions, where the
 * first that fits supplies the idea and the reason. FollowUpQuestion builds a multiple-choice
 * question from the same kind of record, and JudgeAnswer marks the choice.
 */
#include "Prediction.h"

#include <algorithm>

namespace {

std::string Number(std::int64_t AValue)
{
    return std::to_string(AValue);
}

std::string Slot(std::int64_t ASlot)
{
    return "slot " + Number(ASlot);
}

// "Head: right", "Head: you said 3, it is 0": a mark's spoken words.
std::string Spoken(const std::string &AName, bool ARight, const std::string &ASaid, const std::string &AIs)
{
    // AIs is a whole clause with its verb, such as "it is 0" or "it stays at slot 3", because the
    // marks word their corrections differently.
    return AName + (ARight ? ": right" : ": you said " + ASaid + ", " + AIs);
}

std::string CapacityWord(TCapacityChange AChange)
{
    switch (AChange) {
    case TCapacityChange::Doubles:
        return "doubles";
    case TCapacityChange::Halves:
        return "halves";
    case TCapacityChange::Stays:
        break;
    }
    return "stays";
}

// Only the direction counts, so a Clear that shrinks the storage several times over is still
// Halves.
TCapacityChange Change(std::int32_t ABefore, std::int32_t AAfter)
{
    if (AAfter > ABefore)
        return TCapacityChange::Doubles;
    if (AAfter < ABefore)
        return TCapacityChange::Halves;
    return TCapacityChange::Stays;
}

} // namespace

TCommandRecord RunCommand(TQueueOfInt &AQueue, TCommandKind ACommand, std::int32_t AValue)
{
    // The shape before must be taken ahead of the first operation, since the judges measure the
    // change from it. RemFirst on an empty queue adds no operation, and Clear adds one removal per
    // element, so it can relocate on the way.
    TCommandRecord VRecord = BeginCommand(ACommand, QueueShape(AQueue));
    if (ACommand == TCommandKind::Put)
        AddOperation(VRecord, PutRecorded(AQueue, AValue));
    else if (ACommand == TCommandKind::RemFirst && !AQueue.IsEmpty())
        AddOperation(VRecord, RemFirstRecorded(AQueue));
    else if (ACommand == TCommandKind::Clear)
        while (!AQueue.IsEmpty())
            AddOperation(VRecord, RemFirstRecorded(AQueue));
    EndCommand(VRecord, QueueShape(AQueue));
    return VRecord;
}

namespace {

// Why an index is where it is, and the wrong idea a wrong guess matches.
TMarkVerdict JudgeIndex(const char *AName, std::int32_t APredicted, std::int32_t AActual, std::int32_t ABefore,
                        const TCommandRecord &ARecord)
{
    TMarkVerdict VVerdict{AName, APredicted == AActual, TWrongIdea::None, "", "", ""};
    const std::string VName = AName;
    VVerdict.FSpoken = Spoken(VName == "head" ? "Head" : "Tail", VVerdict.FRight, Number(APredicted),
                              "it is " + Number(AActual));
    // A right mark leaves with an empty FReason, which JudgePrediction takes as nothing to
    // explain.
    if (VVerdict.FRight) {
        VVerdict.FText = VName + ": right, " + Slot(AActual);
        return VVerdict;
    }
    VVerdict.FText = VName + ": you said " + Slot(APredicted) + ", it is " + Slot(AActual);
    const std::int32_t VCapacity = ARecord.FBefore.FCapacity;
    const bool VRelocated = !ARecord.FRelocations.empty();
    // From here on the guess is wrong, and the order of the tests decides which idea it is put
    // down to. A guess of 0 after Clear comes first; the operation count leaves out a Clear that
    // found the queue empty. With head 3, two elements and no relocation, head and tail both end
    // at 5.
    if (ARecord.FKind == TCommandKind::Clear && APredicted == 0 && ARecord.FOperations > 0) {
        VVerdict.FIdea = TWrongIdea::ClearResetsIndices;
        VVerdict.FReason = "Clear removes one element at a time, and head and tail stay where the last removal "
                          "left them, "
            + Slot(AActual);
    } else if (APredicted == VCapacity && AActual != VCapacity && (AActual == 0 || VRelocated)) {
        // The guess is one past the last old slot: with 16 slots and the tail at 15, a Put takes
        // the tail to 0, and a guess of 16 lands here.
        VVerdict.FIdea = TWrongIdea::NoWrap;
        VVerdict.FReason = "there is no " + Slot(VCapacity) + " in " + Number(VCapacity) + " slots; after slot "
            + Number(VCapacity - 1) + " an index wraps round to slot 0";
    } else if (VRelocated && AActual != ABefore && (APredicted == ABefore || APredicted == (ABefore + 1) % VCapacity)) {
        // The guess is the old index, or one step on from it, as if nothing had been copied. With
        // 16 slots, head 5 and 15 elements the tail is 4; a Put fills the storage, the copy makes
        // the head 0 and the tail 16, and guesses of head 5 or tail 5 both match.
        VVerdict.FIdea = TWrongIdea::OldSlotsAfterRelocation;
        VVerdict.FReason = "the relocation copied the " + Number(ARecord.FAfter.FCount)
            + " elements in queue order to slots 0 to " + Number(ARecord.FAfter.FCount - 1)
            + " of the new array, so the head is 0 and the tail " + Number(ARecord.FAfter.FCount);
    } else if (VName == "tail" && ARecord.FKind != TCommandKind::Clear && ARecord.FAfter.FCount > 0
               && APredicted == (AActual - 1 + ARecord.FAfter.FCapacity) % ARecord.FAfter.FCapacity) {
        // The capacity is added before the remainder so that a tail of 0 does not go negative: in
        // 16 slots (0 - 1 + 16) % 16 is 15. An empty queue is left out because it has no last
        // element.
        VVerdict.FIdea = TWrongIdea::TailAtLastElement;
        VVerdict.FReason = "the tail is the next free slot, where the next Put writes; the last element is at "
            + Slot(APredicted) + ", one before it";
    } else {
        VVerdict.FReason = VName == "head" ? "the head moves only when an element is removed, one slot on"
                                           : "the tail moves only when an element is put, one slot on";
    }
    return VVerdict;
}

TMarkVerdict JudgeCapacity(TCapacityChange APredicted, const TCommandRecord &ARecord)
{
    const std::int32_t VBefore = ARecord.FBefore.FCapacity;
    const TCapacityChange VActual = Change(VBefore, ARecord.FAfter.FCapacity);
    TMarkVerdict VVerdict{"capacity", APredicted == VActual, TWrongIdea::None, "", "", ""};
    VVerdict.FSpoken = Spoken("Capacity", VVerdict.FRight, CapacityWord(APredicted), "it " + CapacityWord(VActual));
    const std::string VActualText = "it " + CapacityWord(VActual)
        + (VActual == TCapacityChange::Stays
               ? " at " + Number(VBefore) + " slots"
               : ", from " + Number(VBefore) + " to " + Number(ARecord.FAfter.FCapacity) + " slots");
    if (VVerdict.FRight) {
        VVerdict.FText = "capacity: right, " + VActualText;
        return VVerdict;
    }
    VVerdict.FText = "capacity: you said it " + CapacityWord(APredicted) + ", " + VActualText;
    // The count is the one after the command, while the half is of the capacity before it; the
    // rules below compare these two.
    const std::int32_t VCount = ARecord.FAfter.FCount;
    const std::int32_t VHalf = VBefore / 2;
    if (ARecord.FKind == TCommandKind::Put && APredicted == TCapacityChange::Doubles) {
        VVerdict.FIdea = TWrongIdea::GrowthTooEarly;
        VVerdict.FReason = "the storage grows only when a Put fills the last free slot; now " + Number(VCount) + " of "
            + Number(VBefore) + " slots are used, and " + Number(VBefore - VCount) + " still free";
    } else if (APredicted == TCapacityChange::Halves && VHalf < coMinQueueSize) {
        // Tested ahead of the rules about the count, because at the smallest size no count makes
        // the storage shrink.
        VVerdict.FIdea = TWrongIdea::ShrinkBelowMinimum;
        VVerdict.FReason = "it never shrinks below " + Number(coMinQueueSize) + " slots; half of " + Number(VBefore)
            + " would be " + Number(VHalf);
    } else if (VActual == TCapacityChange::Doubles && APredicted == TCapacityChange::Stays) {
        VVerdict.FIdea = TWrongIdea::FullWhenHeadMeetsTail;
        VVerdict.FReason = "this Put filled the last free slot; kept full, the storage would have head = tail, "
                           "which says empty too, so it doubles at once and head = tail only ever means empty";
    } else if (VActual == TCapacityChange::Halves && APredicted == TCapacityChange::Stays
               && ARecord.FKind == TCommandKind::RemFirst && std::int64_t(VCount) * 4 >= VBefore) {
        // With 15 of 32 slots used, 15 * 4 = 60 is not below 32, so the count has not fallen under
        // a quarter and the guess fits someone waiting for that. The product is taken in 64 bits
        // because a count of 2^29 or more would overflow 32.
        VVerdict.FIdea = TWrongIdea::ShrinkAtQuarter;
        VVerdict.FReason = "it halves as soon as fewer than half the slots are used, " + Number(VCount) + " of "
            + Number(VBefore) + " here; waiting until a quarter is the textbook rule, which this queue does not follow";
    } else if (APredicted == TCapacityChange::Halves && VCount == VHalf) {
        // The boundary itself: 16 of 32 is exactly half, and the rule asks for strictly fewer.
        VVerdict.FIdea = TWrongIdea::ShrinkAtHalf;
        VVerdict.FReason = "it halves only when fewer than half the slots are used; " + Number(VCount) + " of "
            + Number(VBefore) + " is not below half";
    } else if (VActual == TCapacityChange::Doubles) {
        VVerdict.FReason = "this Put filled the last free slot, so the storage doubled at once";
    } else if (VActual == TCapacityChange::Halves) {
        VVerdict.FReason = "fewer than half the slots stayed used, " + Number(VCount) + " is below " + Number(VHalf);
    }
    // A wrong guess that fits no branch, such as Doubles for a RemFirst that leaves the capacity
    // alone, keeps an empty reason and gets the bare correction.
    return VVerdict;
}

TMarkVerdict JudgeElement(std::int32_t AFrom, std::int32_t ATo, const TCommandRecord &ARecord)
{
    TMarkVerdict VVerdict{"element", false, TWrongIdea::None, "", "", ""};
    const std::string VSaid = "element at " + Slot(AFrom) + ": you said it lands at " + Slot(ATo);
    const std::string VName = "Element at " + Slot(AFrom);
    if (ARecord.FRelocations.empty()) {
        VVerdict.FText = VSaid + ", but this command did not relocate: every element stays where it is";
        VVerdict.FRight = ATo == AFrom;
        VVerdict.FSpoken = Spoken(VName, VVerdict.FRight, Slot(ATo), "it stays at " + Slot(AFrom));
        return VVerdict;
    }
    // A Clear can relocate more than once; the guess is judged by the first copy alone.
    const TRelocation &VFirst = ARecord.FRelocations.front();
    // The element's place in the queue, counted from 0 at the old head and wrapping past the end:
    // with head 5 in 16 slots, slot 2 is at (2 - 5 + 16) % 16 = 13. The 64-bit sum cannot overflow
    // for large capacities.
    const std::int64_t VPlace = (std::int64_t(AFrom) - VFirst.FOldHead + VFirst.FOldCapacity) % VFirst.FOldCapacity;
    // Slots beyond the copied run have nowhere to land: 7 elements from head 5 fill slots 5 to 11,
    // and slot 12 has place 7.
    if (VPlace >= VFirst.FCount) {
        VVerdict.FText = VSaid + ", but " + Slot(AFrom) + " holds no element that the relocation copies";
        VVerdict.FSpoken = Spoken(VName, false, Slot(ATo), "it is not copied");
        return VVerdict;
    }
    const std::int64_t VLands = VPlace; // element i goes to slot i
    VVerdict.FRight = ATo == VLands;
    VVerdict.FSpoken = Spoken(VName, VVerdict.FRight, Slot(ATo), "it lands at " + Slot(VLands));
    if (VVerdict.FRight) {
        VVerdict.FText = "element at " + Slot(AFrom) + ": right, it lands at " + Slot(VLands);
        return VVerdict;
    }
    VVerdict.FText = VSaid + ", it lands at " + Slot(VLands);
    if (ATo == AFrom) {
        VVerdict.FIdea = TWrongIdea::OldSlotsAfterRelocation;
        // Places count from 0 but the wording counts from 1, so place 13 reads as element 14 and
        // lands at slot 13.
        VVerdict.FReason = "the relocation copies the elements in queue order to slots 0 to "
            + Number(VFirst.FCount - 1) + "; this one is element " + Number(VPlace + 1) + " of " + Number(VFirst.FCount)
            + ", so slot " + Number(VLands);
    } else {
        VVerdict.FReason = "element " + Number(VPlace + 1) + " of the queue goes to slot " + Number(VPlace);
    }
    return VVerdict;
}

} // namespace

// Answers, ideas and reasons are parallel lists, so one index serves all three, and entry 0 is the
// right answer in each question here. AAfter has to be the queue as the recorded command left it,
// because slot values are read from it.
std::optional<TQuestion> FollowUpQuestion(const TCommandRecord &ARecord, const TQueueOfInt &AAfter)
{
    const TQueueShape &VAfter = ARecord.FAfter;
    const bool VRelocated = !ARecord.FRelocations.empty();
    // Asked first, so that the RemFirst question below always has an element left at the new head.
    // A queue that was empty already gets no question.
    if (ARecord.FBefore.FCount > 0 && VAfter.FCount == 0
        && (ARecord.FKind == TCommandKind::RemFirst || ARecord.FKind == TCommandKind::Clear)) {
        const std::string VSlot = Slot(VAfter.FHead);
        return TQuestion{"Head and tail are both at " + VSlot + " now. What does that say?",
                         {"empty", "full"},
                         0,
                         {TWrongIdea::None, TWrongIdea::FullWhenHeadMeetsTail},
                         {"head = tail with no element between them",
                          "head = tail only ever means empty here: the Put that fills the last free slot doubles the "
                          "storage at once, so it is never left full"}};
    }
    // One operation means an element really was removed. After a relocation the old head's index
    // would point into a different array, so that case is left out.
    if (ARecord.FKind == TCommandKind::RemFirst && ARecord.FOperations == 1 && !VRelocated) {
        const std::int32_t VFreed = ARecord.FBefore.FHead;
        // With 7 in the freed slot and 9 at the new head the choices are "7, unread", "nothing"
        // and "9, moved up"; the added words keep them apart even when both values are equal.
        const std::string VValue = Number(QueueSlot(AAfter, VFreed));
        const std::string VNext = Number(QueueSlot(AAfter, VAfter.FHead));
        return TQuestion{
            "What does " + Slot(VFreed) + " hold now?",
            {VValue + ", unread", "nothing", VNext + ", moved up"},
            0,
            {TWrongIdea::None, TWrongIdea::FreedSlotCleared, TWrongIdea::ElementsShiftForward},
            {"a RemFirst only moves the head on; the value stays until a Put writes over it, and nothing reads a "
             "free slot",
             "a RemFirst only moves the head on; " + VValue + " stays in " + Slot(VFreed)
                 + " until a Put writes over it, and nothing reads a free slot",
             "no element moves: the head moves on one slot, to " + Slot(VAfter.FHead) + ", where " + VNext
                 + " already is"}};
    }
    if (ARecord.FKind == TCommandKind::Put && !VRelocated) {
        const std::int32_t VTail = ShapeTail(VAfter);
        // The wrong choice is the slot after the tail, which someone expects who takes the tail
        // for the last element. With 16 slots and the tail at 0 after the Put, that is slot 1, and
        // the last element is at 15.
        const std::int32_t VAfterTail = (VTail + 1) % VAfter.FCapacity;
        const std::int32_t VLast = (VTail - 1 + VAfter.FCapacity) % VAfter.FCapacity;
        return TQuestion{"Where does the next Put write?",
                         {Slot(VTail), Slot(VAfterTail)},
                         0,
                         {TWrongIdea::None, TWrongIdea::TailAtLastElement},
                         {"the tail is the next free slot, where the next Put writes",
                          "the tail is the next free slot, not the last element's: the last element is at "
                              + Slot(VLast) + ", and the next Put writes at the tail, " + Slot(VTail)}};
    }
    return std::nullopt;
}

TMarkVerdict JudgeAnswer(const TQuestion &AQuestion, std::size_t AAnswer)
{
    // Checked before the index is used on any of the lists.
    if (AAnswer >= AQuestion.FAnswers.size())
        throw TRangeError();
    TMarkVerdict VVerdict{"answer", AAnswer == AQuestion.FRight, AQuestion.FIdeas[AAnswer], "", "", ""};
    const std::string &VRight = AQuestion.FAnswers[AQuestion.FRight];
    VVerdict.FSpoken = Spoken("Answer", VVerdict.FRight, AQuestion.FAnswers[AAnswer], "it is " + VRight);
    VVerdict.FReason = AQuestion.FReasons[AAnswer];
    // The reason goes into the text here, for a right answer too, since this mark does not pass
    // through JudgePrediction, which adds it for the others.
    VVerdict.FText = VVerdict.FRight ? "answer: right, " + VRight + ": " + VVerdict.FReason
                                     : "answer: you said " + AQuestion.FAnswers[AAnswer] + ", it is " + VRight + ": "
            + VVerdict.FReason;
    return VVerdict;
}

int TVerdict::Right() const
{
    int VRight = 0;
    for (const TMarkVerdict &VMark : FMarks)
        VRight += VMark.FRight ? 1 : 0;
    return VRight;
}

std::string TVerdict::Text() const
{
    std::string VText = Number(Right()) + " of " + Number(Total()) + " right.";
    // The marks' texts carry no closing full stop, so it is added here, after any reason.
    for (const TMarkVerdict &VMark : FMarks)
        VText += " " + VMark.FText + ".";
    return VText;
}

std::string TVerdict::SpokenText() const
{
    std::string VText = Number(Right()) + " of " + Number(Total()) + " right.";
    // The spoken form takes FSpoken, which holds the correction without the reason.
    for (const TMarkVerdict &VMark : FMarks)
        VText += " " + VMark.FSpoken + ".";
    return VText;
}

TVerdict JudgePrediction(const TQueueOfInt &ABefore, TCommandKind ACommand, std::int32_t AValue,
                         const TPrediction &APrediction)
{
    // The command changes VCopy and not ABefore, so a guess can be judged without carrying the
    // command out on the caller's queue.
    TQueueOfInt VCopy = ABefore;
    const TCommandRecord VRecord = RunCommand(VCopy, ACommand, AValue);
    TVerdict VVerdict;
    if (APrediction.FHead)
        VVerdict.FMarks.push_back(
            JudgeIndex("head", *APrediction.FHead, VRecord.FAfter.FHead, VRecord.FBefore.FHead, VRecord));
    if (APrediction.FTail)
        VVerdict.FMarks.push_back(
            JudgeIndex("tail", *APrediction.FTail, ShapeTail(VRecord.FAfter), ShapeTail(VRecord.FBefore), VRecord));
    if (APrediction.FCapacity)
        VVerdict.FMarks.push_back(JudgeCapacity(*APrediction.FCapacity, VRecord));
    // An element's guess needs both ends; with only one given it gets no mark.
    if (APrediction.FElementFrom && APrediction.FElementTo)
        VVerdict.FMarks.push_back(JudgeElement(*APrediction.FElementFrom, *APrediction.FElementTo, VRecord));
    // A reason two marks share, such as the relocation's for the head and
    // the tail, is given in full once.
    for (auto VMark = VVerdict.FMarks.begin(); VMark != VVerdict.FMarks.end(); ++VMark) {
        if (VMark->FReason.empty())
            continue;
        // The search stops short of the current mark and returns it when no earlier one has the
        // same reason. If a relocation explains both head and tail, the tail's text ends in "as
        // for the head". Only FText is extended, so FReason stays comparable for later marks.
        const auto VEarlier = std::find_if(VVerdict.FMarks.begin(), VMark, [&](const TMarkVerdict &AEarlier) {
            return AEarlier.FReason == VMark->FReason;
        });
        VMark->FText += ": " + (VEarlier == VMark ? VMark->FReason : "as for the " + VEarlier->FMark);
    }
    return VVerdict;
}
