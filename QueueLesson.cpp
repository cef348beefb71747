/*
 * Turns before-and-after snapshots of a circular queue into costs, running totals and plain
 * sentences. A single operation is recorded by photographing the shape, changing the queue and
 * photographing it again; everything later reads that record, not the live queue. A capacity that
 * differs between the two shapes is the sole sign of a relocation, and cost, steps and copy lists
 * all hang on it. Records flow two ways: into a command record, opened, filled operation by
 * operation and closed with the final shape, or into a counter whose recent entries feed the
 * chart's texts and scale. The last two functions judge and describe a copy done by hand.
 */
#include "QueueLesson.h"

#include <algorithm>

namespace {

std::string Number(std::int64_t AValue)
{
    return std::to_string(AValue);
}

// Only a count of exactly 1 takes the singular, so zero reads "0 elements".
std::string Elements(std::int64_t ACount)
{
    return Number(ACount) + (ACount == 1 ? " element" : " elements");
}

std::int32_t NextSlot(std::int32_t ASlot, std::int32_t ACapacity)
{
    // The sum is made in 64 bits, so that the largest 32-bit slot number does not overflow before
    // the remainder is taken. Slot 7 of 8 gives 8 % 8 = 0. ACapacity must not be zero.
    return static_cast<std::int32_t>((std::int64_t(ASlot) + 1) % ACapacity);
}

// "tail: slot 7 to slot 0, round past the last slot".
std::string IndexMove(const char *AName, std::int32_t AFrom, std::int32_t ACapacity)
{
    const std::int32_t VTo = NextSlot(AFrom, ACapacity);
    return std::string(AName) + ": slot " + Number(AFrom) + " to slot " + Number(VTo)
        + (VTo == 0 ? ", round past the last slot" : "");
}

// Where the elements went, after a relocation to ANewCapacity slots.
std::string CopiedLine(std::int32_t ACount, std::int32_t ANewCapacity)
{
    // An empty queue needs its own sentence: the range below would otherwise read "slots 0 to -1".
    if (ACount == 0)
        return "no elements to copy: head 0, tail 0 of " + Number(ANewCapacity) + " slots";
    // The tail follows the last copied element, so its slot equals the count: 8 elements moved to
    // 16 slots fill 0 to 7 and leave the tail at 8. This holds while the new array has more slots
    // than elements.
    return Elements(ACount) + " copied in queue order to slots 0 to " + Number(ACount - 1) + " of "
        + Number(ANewCapacity) + ": head 0, tail " + Number(ACount);
}

// Expects the count after the removal but the capacity before it. The wording of the halving case
// matters to CommandSteps, which continues the sentence after "halved" with the new size.
std::string ShrinkTest(std::int32_t ACount, std::int32_t ACapacity)
{
    const std::int32_t VHalf = ACapacity / 2;
    // The minimum size is tested first, since it rules out a shrink however few elements are left.
    if (VHalf < coMinQueueSize)
        return "half would be " + Number(VHalf) + ", below " + Number(coMinQueueSize) + ": no change";
    if (ACount < VHalf)
        return Number(ACount) + " is below " + Number(VHalf) + ", half of " + Number(ACapacity) + ": halved";
    return Number(ACount) + " is not below " + Number(VHalf) + ": no change";
}

// "operation 8, Put 7": the number first, so that it is not heard as the
// Put's value.
std::string Label(const TCostCounter::TRecent &AOperation)
{
    return "operation " + Number(AOperation.FNumber) + ", "
        + (AOperation.FKind == TOperationKind::Put ? "Put " + Number(AOperation.FValue) : std::string("a RemFirst"));
}

} // namespace

TQueueOperation PutRecorded(TQueueOfInt &AQueue, std::int32_t AValue)
{
    // The first shape must be taken before the Put changes the queue. FAfter stays a default shape
    // until the Put has returned.
    TQueueOperation VOperation{TOperationKind::Put, QueueShape(AQueue), {}, AValue};
    AQueue.Put(AValue);
    VOperation.FAfter = QueueShape(AQueue);
    return VOperation;
}

TQueueOperation RemFirstRecorded(TQueueOfInt &AQueue)
{
    // A RemFirst has no value of its own, so FValue is 0; the removed element can be read only
    // from the front of FBefore.FValues, where that is filled.
    TQueueOperation VOperation{TOperationKind::RemFirst, QueueShape(AQueue), {}, 0};
    AQueue.RemFirst();
    VOperation.FAfter = QueueShape(AQueue);
    return VOperation;
}

bool Relocates(const TQueueOperation &AOperation)
{
    return AOperation.FAfter.FCapacity != AOperation.FBefore.FCapacity;
}

// Call this only for an operation for which Relocates is true; it does not check, and would
// otherwise describe a copy that was not made.
TRelocation OperationRelocation(const TQueueOperation &AOperation)
{
    const TQueueShape &VBefore = AOperation.FBefore;
    const TQueueShape &VAfter = AOperation.FAfter;
    // A growing Put relocates the full array, its new element included; a
    // shrinking RemFirst relocates what is left behind the freed head.
    const std::int32_t VOldHead = AOperation.FKind == TOperationKind::Put ? VBefore.FHead
                                                                          : NextSlot(VBefore.FHead, VBefore.FCapacity);
    // Count and values come from the shape after, because copying neither adds nor drops an
    // element. The head is one in the old array: a RemFirst that shrinks from head 15 of 16 starts
    // copying at slot 0, the slot after the freed one.
    return TRelocation{VBefore.FCapacity, VAfter.FCapacity, VOldHead, VAfter.FCount, VAfter.FValues};
}

std::int32_t RelocationSource(const TRelocation &ARelocation, std::int32_t AIndex)
{
    // With an old head of 5 and 8 slots, element index 3 comes from (5 + 3) % 8 = slot 0, past the
    // wrap. The sum is 64-bit for the same reason as in NextSlot.
    return static_cast<std::int32_t>((std::int64_t(ARelocation.FOldHead) + AIndex) % ARelocation.FOldCapacity);
}

std::string RelocationStepText(const TRelocation &ARelocation, std::int32_t AIndex)
{
    // Elements are counted from 1 for the reader while slots keep their numbers from 0, so only
    // the element number is raised by one.
    return "element " + Number(std::int64_t(AIndex) + 1) + " of " + Number(ARelocation.FCount) + ": slot "
        + Number(RelocationSource(ARelocation, AIndex)) + " of the old array to slot " + Number(AIndex) + " of the new";
}

TOperationCost OperationCost(const TQueueOperation &AOperation)
{
    TOperationCost VCost;
    if (AOperation.FKind == TOperationKind::Put)
        VCost.FWrites = 1;
    // The count after the operation includes the element a growing Put has just written, which is
    // copied too: growing from 8 to 16 slots costs 1 write and 8 copies, 9 in total. A shrinking
    // RemFirst costs its copies alone.
    if (Relocates(AOperation))
        VCost.FCopies = AOperation.FAfter.FCount;
    return VCost;
}

// Retells the operation in the order the algorithm works, so the lines before a relocation use the
// old capacity and values derived from FBefore. FAfter already shows the relocated array and
// serves only the lines about that.
std::vector<std::string> OperationSteps(const TQueueOperation &AOperation)
{
    const TQueueShape &VBefore = AOperation.FBefore;
    const TQueueShape &VAfter = AOperation.FAfter;
    const std::int32_t VCapacity = VBefore.FCapacity;
    std::vector<std::string> VSteps;
    if (AOperation.FKind == TOperationKind::Put) {
        const std::int32_t VTail = ShapeTail(VBefore);
        const std::int32_t VCount = VBefore.FCount + 1;
        VSteps.push_back("Put " + Number(AOperation.FValue) + ": wrote " + Number(AOperation.FValue) + " into slot "
                         + Number(VTail));
        // The tail moves within the old array first. A Put into slot 7 of 8 that grows the queue
        // reports a move to slot 0 here, and CopiedLine then gives the tail's new place, 8.
        VSteps.push_back(IndexMove("tail", VTail, VCapacity));
        VSteps.push_back("count: " + Number(VBefore.FCount) + " to " + Number(VCount));
        if (Relocates(AOperation)) {
            VSteps.push_back(Number(VCount) + " of " + Number(VCapacity) + " slots used, none free: grew from "
                             + Number(VCapacity) + " to " + Number(VAfter.FCapacity) + " slots");
            VSteps.push_back(CopiedLine(VAfter.FCount, VAfter.FCapacity));
        } else {
            VSteps.push_back(Number(VCount) + " of " + Number(VCapacity) + " slots used: no growth");
        }
        return VSteps;
    }
    std::string VFreed = "RemFirst: freed slot " + Number(VBefore.FHead);
    // The shape may carry no values; the sentence then ends with the slot number.
    if (!VBefore.FValues.empty())
        VFreed += ", which held " + Number(VBefore.FValues.front());
    VSteps.push_back(VFreed);
    VSteps.push_back(IndexMove("head", VBefore.FHead, VCapacity));
    VSteps.push_back("count: " + Number(VBefore.FCount) + " to " + Number(VBefore.FCount - 1));
    // The test is told whether it led to a shrink or not; the copy line follows only when the
    // capacity did change.
    VSteps.push_back(ShrinkTest(VBefore.FCount - 1, VCapacity));
    if (Relocates(AOperation))
        VSteps.push_back(CopiedLine(VAfter.FCount, VAfter.FCapacity));
    return VSteps;
}

std::string SlotText(const TQueueShape &AShape, std::int32_t ASlot, const std::int32_t *AValue)
{
    const std::int64_t VPlace = ShapePlace(AShape, ASlot);
    const std::int32_t VTail = ShapeTail(AShape);
    std::string VText = "slot " + Number(ASlot) + " of " + Number(AShape.FCapacity) + ", ";
    // A place counts from 0 at the head, so places below the element count are used and the others
    // free. It is raised by one for the listener.
    if (VPlace < AShape.FCount) {
        VText += "element " + Number(VPlace + 1) + " of " + Number(AShape.FCount);
        // A null pointer leaves the value out; for a free slot the pointer is not read at all.
        if (AValue)
            VText += ", value " + Number(*AValue);
    } else {
        VText += "free";
    }
    // Head and tail at one slot do not by themselves tell an empty queue from a full one, so the
    // words above have already said whether the slot is used.
    if (ASlot == AShape.FHead)
        VText += ASlot == VTail ? ", head and tail" : ", head";
    else if (ASlot == VTail)
        VText += ", tail";
    return VText;
}

TCommandRecord BeginCommand(TCommandKind AKind, const TQueueShape &ABefore)
{
    TCommandRecord VRecord;
    VRecord.FKind = AKind;
    VRecord.FBefore = ABefore;
    // Until EndCommand sets the final shape, the record describes a queue that did not change,
    // which is also right for a command without operations.
    VRecord.FAfter = ABefore;
    return VRecord;
}

void AddOperation(TCommandRecord &ARecord, const TQueueOperation &AOperation)
{
    // Counted before the relocation is noted below, so that operation numbers start at 1.
    ++ARecord.FOperations;
    // Each call overwrites the last one, so after a Clear only its final removal is kept here. The
    // costs and the relocations do add up.
    ARecord.FOperation = AOperation;
    const TOperationCost VCost = OperationCost(AOperation);
    ARecord.FCost.FWrites += VCost.FWrites;
    ARecord.FCost.FCopies += VCost.FCopies;
    if (Relocates(AOperation)) {
        ARecord.FRelocations.push_back(OperationRelocation(AOperation));
        // Pushed together with the relocation above: CommandSteps reads both lists with one index,
        // so they must keep the same length and order.
        ARecord.FRelocatedAt.push_back(ARecord.FOperations);
    }
}

void EndCommand(TCommandRecord &ARecord, const TQueueShape &AAfter)
{
    // AddOperation leaves FAfter alone, so this call has to come before CommandSteps if the final
    // capacity and head are to be right.
    ARecord.FAfter = AAfter;
}

std::vector<std::string> CommandSteps(const TCommandRecord &ARecord)
{
    // Every kind but Clear returns from within the switch; Clear breaks out to the longer summary
    // below.
    switch (ARecord.FKind) {
    case TCommandKind::None:
        return {"no command yet: " + Elements(ARecord.FAfter.FCount) + " in " + Number(ARecord.FAfter.FCapacity)
                + " slots"};
    case TCommandKind::Put:
    case TCommandKind::RemFirst:
        return OperationSteps(ARecord.FOperation);
    case TCommandKind::Random:
        return {"Random: the queue did not change"};
    case TCommandKind::Clear:
        break;
    }
    if (ARecord.FOperations == 0)
        return {"Clear: the queue was already empty, nothing to remove",
                "head and tail stay at slot " + Number(ARecord.FAfter.FHead)};
    std::vector<std::string> VSteps{"Clear: " + Number(ARecord.FOperations) + " removals, one RemFirst at a time"};
    if (ARecord.FRelocations.empty())
        VSteps.push_back("no shrink: the storage stayed at " + Number(ARecord.FAfter.FCapacity) + " slots");
    for (std::size_t i = 0; i < ARecord.FRelocations.size(); ++i) {
        const TRelocation &VRelocation = ARecord.FRelocations[i];
        // The shrink test is worked out again from the relocation's own count and old capacity. A
        // shrink at the eighth removal with 7 elements left reads "removal 8: 7 is below 8, half
        // of 16: halved to 8 slots, 7 elements copied".
        VSteps.push_back("removal " + Number(ARecord.FRelocatedAt[i]) + ": "
                         + ShrinkTest(VRelocation.FCount, VRelocation.FOldCapacity) + " to "
                         + Number(VRelocation.FNewCapacity) + " slots, " + Elements(VRelocation.FCount) + " copied");
    }
    if (!ARecord.FRelocations.empty())
        VSteps.push_back("copies: " + Number(ARecord.FCost.FCopies) + " in all");
    VSteps.push_back("head and tail left at slot " + Number(ARecord.FAfter.FHead)
                     + ", where the last removal left them");
    return VSteps;
}

void TCostCounter::Add(const TQueueOperation &AOperation)
{
    const TOperationCost VCost = OperationCost(AOperation);
    ++FOperations;
    if (AOperation.FKind == TOperationKind::Put)
        ++FPuts;
    // The totals must be raised before the entry is built below, because AverageCost reads them
    // and the stored average includes this operation.
    FWrites += VCost.FWrites;
    FCopies += VCost.FCopies;
    // Dropping the oldest entry first keeps the list at coRecent entries or fewer. The totals
    // still cover the dropped ones, so an average cannot be recomputed from the list alone.
    if (FRecent.size() == coRecent)
        FRecent.pop_front();
    FRecent.push_back(TRecent{AOperation.FKind, AOperation.FValue, VCost, FOperations, AverageCost(),
                              AOperation.FBefore.FCapacity, AOperation.FAfter.FCapacity, AOperation.FAfter.FCount});
}

// Assigning a fresh counter clears totals and recent entries together, and the next operation is
// number 1 again.
void TCostCounter::Reset()
{
    *this = TCostCounter();
}

double TCostCounter::AverageCost() const
{
    // The test for zero avoids dividing 0 by 0. Eight Puts, the last of which copies 8 elements,
    // average (8 + 8) / 8 = 2.
    return FOperations == 0 ? 0.0 : double(FWrites + FCopies) / double(FOperations);
}

std::string CostChartDescription(const std::deque<TCostCounter::TRecent> &ARecent, std::size_t ALast)
{
    // Clamped so that the iterator counted back from the end stays within the list, even when more
    // operations are asked for than are kept.
    const std::size_t VCount = std::min(ALast, ARecent.size());
    if (VCount == 0)
        return "no operations yet";
    const auto VFirst = ARecent.end() - static_cast<std::ptrdiff_t>(VCount);
    std::int64_t VPuts = 0;
    std::int64_t VRemovals = 0;
    std::vector<TCostCounter::TRecent> VRelocating;
    std::int64_t VRelocatingCopies = 0;
    for (auto VOperation = VFirst; VOperation != ARecent.end(); ++VOperation) {
        // Operations that copied are set apart whatever their kind, so the Puts and removals
        // counted below cost exactly 1 and 0 each.
        if (VOperation->FCost.FCopies > 0) {
            VRelocating.push_back(*VOperation);
            VRelocatingCopies += VOperation->FCost.FCopies;
        } else if (VOperation->FKind == TOperationKind::Put) {
            ++VPuts;
        } else {
            ++VRemovals;
        }
    }
    std::string VText = "the last " + Number(std::int64_t(VCount)) + (VCount == 1 ? " operation" : " operations");
    // One kind alone gets a short phrase, a mix gets both counts. If both counts are zero nothing
    // is added here, and the text goes on with "all relocated".
    if (VRemovals == 0 && VPuts > 0)
        VText += " cost 1 each";
    else if (VPuts == 0 && VRemovals > 0)
        VText += " cost 0 each";
    else if (VPuts > 0)
        VText += ": " + Number(VPuts) + (VPuts == 1 ? " Put costs 1, " : " Puts cost 1 each, ") + Number(VRemovals)
            + (VRemovals == 1 ? " RemFirst costs 0" : " RemFirsts cost 0");
    if (VRelocating.empty())
        return VText;
    // Past coNamed the list is too long to follow by ear: the rest are
    // summed up.
    constexpr std::size_t coNamed = 6;
    const std::size_t VNamed = std::min(coNamed, VRelocating.size());
    // Starts from all copies and loses those of each named operation, which leaves the sum for the
    // closing "more" phrase.
    std::int64_t VRestCopies = VRelocatingCopies;
    VText += VPuts + VRemovals == 0 ? " all relocated: " : ", except ";
    for (std::size_t i = 0; i < VNamed; ++i) {
        // The "and" goes before the last named operation only if no others remain; otherwise it
        // belongs to the summary after the loop.
        if (i > 0)
            VText += i + 1 == VRelocating.size() ? ", and " : ", ";
        VText += Label(VRelocating[i]) + ", which copied " + Elements(VRelocating[i].FCost.FCopies);
        VRestCopies -= VRelocating[i].FCost.FCopies;
    }
    if (VNamed < VRelocating.size())
        VText += ", and " + Number(std::int64_t(VRelocating.size() - VNamed)) + " more, which copied "
            + Elements(VRestCopies);
    return VText;
}

std::string BoundaryExplanation(const std::deque<TCostCounter::TRecent> &ARecent)
{
    constexpr std::size_t coWindow = 4;
    constexpr std::size_t coRelocating = 3;
    const std::size_t VCount = std::min(coWindow, ARecent.size());
    std::size_t VRelocations = 0;
    std::int32_t VSmall = 0;
    std::int32_t VLarge = 0;
    bool VGrew = false;
    bool VShrank = false;
    std::int64_t VFewest = 0;
    std::int64_t VMost = 0;
    for (auto VOperation = ARecent.end() - static_cast<std::ptrdiff_t>(VCount); VOperation != ARecent.end();
         ++VOperation) {
        if (VOperation->FCapacityBefore == VOperation->FCapacityAfter)
            continue;
        // Ordering the two capacities by size makes growing from 8 to 16 and shrinking from 16 to
        // 8 the same boundary.
        const std::int32_t VFrom = std::min(VOperation->FCapacityBefore, VOperation->FCapacityAfter);
        const std::int32_t VTo = std::max(VOperation->FCapacityBefore, VOperation->FCapacityAfter);
        // A second boundary within the window ends the search, as one sentence could not then
        // explain all the relocations.
        if (VRelocations > 0 && (VFrom != VSmall || VTo != VLarge))
            return "";
        const std::int64_t VCopies = VOperation->FCost.FCopies;
        // The first relocation sets both extremes; comparing it with the initial 0 would keep the
        // fewest at 0.
        VFewest = VRelocations == 0 ? VCopies : std::min(VFewest, VCopies);
        VMost = VRelocations == 0 ? VCopies : std::max(VMost, VCopies);
        VSmall = VFrom;
        VLarge = VTo;
        (VOperation->FCapacityAfter > VOperation->FCapacityBefore ? VGrew : VShrank) = true;
        ++VRelocations;
    }
    // Growth alone or shrinking alone is not the back-and-forth described here, and with fewer
    // than three operations recorded the answer is always empty.
    if (VRelocations < coRelocating || !VGrew || !VShrank)
        return "";
    const std::string VCopies = VFewest == VMost ? Number(VFewest) : Number(VFewest) + " or " + Number(VMost);
    return "growing when full and halving below half meet at " + Number(VSmall) + " of " + Number(VLarge)
        + " slots: each Put and RemFirst here copies " + VCopies + " elements";
}

TCostScale CostChartScale(const std::deque<TCostCounter::TRecent> &ARecent, std::size_t ALast)
{
    const std::size_t VCount = std::min(ALast, ARecent.size());
    std::vector<std::int64_t> VTotals;
    VTotals.reserve(VCount);
    for (auto VOperation = ARecent.end() - static_cast<std::ptrdiff_t>(VCount); VOperation != ARecent.end();
         ++VOperation)
        VTotals.push_back(VOperation->FCost.Total());
    const auto VBound = static_cast<std::int64_t>(coPutCostBound);
    std::int64_t VTypical = VBound;
    std::int64_t VLargest = 0;
    if (!VTotals.empty()) {
        // Nine tenths of the costs are at most this one.
        const auto VRank = VTotals.begin() + static_cast<std::ptrdiff_t>((VTotals.size() * 9 + 9) / 10 - 1);
        // Puts the cost of that rank in its sorted place without sorting the rest. For 20 costs
        // the rank is (180 + 9) / 10 - 1 = 17, the 18th smallest. The list loses its time order,
        // which is not needed any more.
        std::nth_element(VTotals.begin(), VRank, VTotals.end());
        VTypical = std::max(VTypical, *VRank);
        VLargest = *std::max_element(VTotals.begin(), VTotals.end());
    }
    // With a typical cost of 3, a largest of 17 is within 24 and is shown whole, while one of 65
    // is not and the scale only needs to reach 6.
    std::int64_t VNeeded = VLargest <= 8 * VTypical ? std::max(VLargest, VTypical) : 2 * VTypical;
    VNeeded = std::max(VNeeded, VBound + 1);
    TCostScale VScale;
    // Steps are tried in rising order, 1, 2, 5, 10, 20 and so on, so the first that covers the
    // need in four is the smallest. A need of 17 gives step 5 and top 20; a need of 6 gives step 2
    // and top 6.
    for (std::int64_t VPower = 1;; VPower *= 10) {
        for (std::int64_t VFactor : {1, 2, 5}) {
            VScale.FStep = VFactor * VPower;
            if (4 * VScale.FStep >= VNeeded) {
                VScale.FTop = (VNeeded + VScale.FStep - 1) / VScale.FStep * VScale.FStep;
                return VScale;
            }
        }
    }
}

std::string CopyMoveMistake(const TRelocation &ARelocation, std::int32_t AStep, std::int32_t AOldSlot,
                            std::int32_t ANewSlot)
{
    Require(AStep >= 0 && AStep <= ARelocation.FCount, "CopyMoveMistake: AStep is not a number of copies made");
    const std::string VOf = " of " + Number(ARelocation.FCount);
    // Must come before the slots are judged: with every element copied there is no next move to
    // compare with.
    if (AStep == ARelocation.FCount)
        return "all " + Elements(ARelocation.FCount) + " are copied: nothing is left to move";
    if (AOldSlot < 0 || AOldSlot >= ARelocation.FOldCapacity)
        return "the old array has slots 0 to " + Number(ARelocation.FOldCapacity - 1) + ": there is no slot "
            + Number(AOldSlot);
    if (ANewSlot < 0 || ANewSlot >= ARelocation.FNewCapacity)
        return "the new array has slots 0 to " + Number(ARelocation.FNewCapacity - 1) + ": there is no slot "
            + Number(ANewSlot);
    // Adding the old capacity keeps the difference from going negative for slots before the head:
    // with head 5 of 8, slot 2 gives (2 - 5 + 8) % 8 = 5, the sixth element.
    const std::int64_t VPlace = (std::int64_t(AOldSlot) - ARelocation.FOldHead + ARelocation.FOldCapacity)
        % ARelocation.FOldCapacity;
    if (VPlace >= ARelocation.FCount)
        return "slot " + Number(AOldSlot) + " of the old array is free: it holds no element";
    const std::int32_t VSource = RelocationSource(ARelocation, AStep);
    const std::string VNext = "the next element to copy is element " + Number(std::int64_t(AStep) + 1) + VOf
        + ", at slot " + Number(VSource) + " of the old array";
    // The place equals the number of copies made only for the right element; smaller means already
    // copied, larger means too early.
    if (VPlace < AStep)
        return "element " + Number(VPlace + 1) + VOf + " is copied already: " + VNext;
    if (VPlace > AStep) {
        // A student reading the slots left to right takes slot 0 for the
        // queue's start, where the queue goes on there past the last slot.
        if (VSource < ARelocation.FOldHead || AOldSlot < ARelocation.FOldHead)
            return VNext + ": the copy takes the queue in order from its head, at slot " + Number(ARelocation.FOldHead)
                + ", round past the last slot, " + Number(ARelocation.FOldCapacity - 1) + ", to slot 0";
        return VNext + ": the copy takes the queue in order from its head";
    }
    // Reached only with the right element chosen, so just the target is left to check: element i,
    // from 0, belongs in slot i.
    if (ANewSlot != AStep)
        return "element " + Number(std::int64_t(AStep) + 1) + VOf + " goes to slot " + Number(AStep)
            + ": the copy puts the queue in order from slot 0";
    return "";
}

std::string CopySlotText(const TRelocation &ARelocation, std::int32_t AStep, bool AOld, std::int32_t ASlot)
{
    const std::int32_t VCapacity = AOld ? ARelocation.FOldCapacity : ARelocation.FNewCapacity;
    Require(ASlot >= 0 && ASlot < VCapacity, "CopySlotText: ASlot is not a slot of the array");
    // In the new array an element's place is its slot number, since the copy starts at slot 0; in
    // the old one it is counted from the head, round the end.
    const std::int64_t VPlace =
        AOld ? (std::int64_t(ASlot) - ARelocation.FOldHead + VCapacity) % VCapacity : std::int64_t(ASlot);
    std::string VText = (AOld ? "old slot " : "new slot ") + Number(ASlot) + " of " + Number(VCapacity) + ", ";
    // Copying leaves the old array's elements where they are, so all FCount of them still show
    // there, while the new array holds just the first AStep.
    const bool VHolds = AOld ? VPlace < ARelocation.FCount : VPlace < AStep;
    if (!VHolds)
        return VText + "free";
    VText += "element " + Number(VPlace + 1) + " of " + Number(ARelocation.FCount);
    // FValues may be empty for large arrays; the check leaves the value out instead of reading
    // past the end.
    if (std::size_t(VPlace) < ARelocation.FValues.size())
        VText += ", value " + Number(ARelocation.FValues[std::size_t(VPlace)]);
    if (AOld)
        VText += VPlace < AStep ? ", copied" : ", to copy";
    return VText;
}
