// What a command did, in words and in costs, from the queue's own cases:
// every operation runs on a real queue and is told from its shapes.

#include "QueueLesson.h"
#include "QueueModel.h"

#include "QueueOf.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using TLines = std::vector<std::string>;

// One row of the step test: a recipe for the queue's state, the one operation to record on it, and
// what that operation must tell. The first three counts matter together, as they place head, tail
// and count before the operation runs.
struct TStepCase
{
    // Becomes the last part of the test's name through the generator at the end of the suite, so
    // it must be unique among the rows and made of letters, digits and underscores.
    const char *FName;
    std::int32_t FPuts; // the queue: Puts of 0, 1, ...
    std::int32_t FRemovals; // then this many RemFirsts
    std::int32_t FMorePuts; // then this many more Puts
    // The sign chooses the operation, so a row cannot ask for a Put of a negative value.
    std::int32_t FPutValue; // the operation: a Put of this, or -1 for a RemFirst
    TLines FSteps;
    // Writes first, then copies: {1, 8} is a Put that wrote its element and then had 8 copied by
    // the growth it caused.
    TOperationCost FCost;
    // Entry i is the old slot whose element ends up in new slot i. An empty list says that the
    // operation must not relocate.
    std::vector<std::int32_t> FSources; // where a relocation copies from
};

// Holds no state: it is there to give TEST_P its parameter type, so each row starts from a queue
// of its own.
class TOperationStepTest : public testing::TestWithParam<TStepCase>
{
};

} // namespace

TEST_P(TOperationStepTest, TellsStepsCostAndCopies)
{
    const TStepCase &VCase = GetParam();
    // For 5 Puts, 3 removals and 5 Puts in 8 slots: slots 0 to 4 fill, the head moves to 3, and
    // the next five go to slots 5, 6, 7, 0 and 1. That leaves 7 elements with the tail at 2, so
    // one more Put fills the array. The growth then copies from 3 to 7 and on from 0 to 2.
    TQueueOfInt VQueue = QueueOf(VCase.FPuts, VCase.FRemovals, VCase.FMorePuts);
    // The operation is really carried out on VQueue here, and the record it gives back is what the
    // checks below read.
    const TQueueOperation VOperation = VCase.FPutValue >= 0 ? PutRecorded(VQueue, VCase.FPutValue)
                                                            : RemFirstRecorded(VQueue);
    EXPECT_EQ(OperationSteps(VOperation), VCase.FSteps);
    EXPECT_EQ(OperationCost(VOperation), VCase.FCost);
    // Checks both ways: a relocation nobody expected fails as much as a missing one. It is an
    // ASSERT so that a wrong answer ends the test before a relocation is asked of an operation
    // that had none.
    ASSERT_EQ(Relocates(VOperation), !VCase.FSources.empty());
    if (VCase.FSources.empty())
        return;
    const TRelocation VRelocation = OperationRelocation(VOperation);
    // The loop below indexes FSources up to FCount, so a difference in length must stop the test
    // here or the loop would read past the end of the list.
    ASSERT_EQ(VRelocation.FCount, std::int32_t(VCase.FSources.size()));
    for (std::int32_t i = 0; i < VRelocation.FCount; ++i)
        EXPECT_EQ(RelocationSource(VRelocation, i), VCase.FSources[std::size_t(i)]) << i;
    // The copies reproduce the queue: the new slot i holds what old slot
    // source(i) held, which is the queue's element i.
    EXPECT_EQ(VRelocation.FValues, VOperation.FAfter.FValues);
}

// The RemFirst rows sit on both sides of the shrink rule. Eight Puts leave 8 elements in 16 slots,
// and a removal leaves 7, below half, so it halves. Nine Puts leave 8 after the removal, which is
// not below 8. With 5 Puts and 4 removals the count falls to 0, below half of 8, yet the array
// stays because 4 slots would be under the minimum of 8.
INSTANTIATE_TEST_SUITE_P(
    FromTheQueuesCases, TOperationStepTest,
    testing::Values(TStepCase{"eighth_put_from_empty",
                              7,
                              0,
                              0,
                              7,
                              {"Put 7: wrote 7 into slot 7", "tail: slot 7 to slot 0, round past the last slot",
                               "count: 7 to 8", "8 of 8 slots used, none free: grew from 8 to 16 slots",
                               "8 elements copied in queue order to slots 0 to 7 of 16: head 0, tail 8"},
                              {1, 8},
                              {0, 1, 2, 3, 4, 5, 6, 7}},
                    TStepCase{"put_after_the_wrap_grows",
                              5,
                              3,
                              5,
                              10,
                              {"Put 10: wrote 10 into slot 2", "tail: slot 2 to slot 3", "count: 7 to 8",
                               "8 of 8 slots used, none free: grew from 8 to 16 slots",
                               "8 elements copied in queue order to slots 0 to 7 of 16: head 0, tail 8"},
                              {1, 8},
                              {3, 4, 5, 6, 7, 0, 1, 2}},
                    TStepCase{"put_that_wraps_the_tail",
                              7,
                              3,
                              0,
                              7,
                              {"Put 7: wrote 7 into slot 7", "tail: slot 7 to slot 0, round past the last slot",
                               "count: 4 to 5", "5 of 8 slots used: no growth"},
                              {1, 0},
                              {}},
                    TStepCase{"remfirst_at_half_of_16_halves",
                              8,
                              0,
                              0,
                              -1,
                              {"RemFirst: freed slot 0, which held 0", "head: slot 0 to slot 1", "count: 8 to 7",
                               "7 is below 8, half of 16: halved",
                               "7 elements copied in queue order to slots 0 to 6 of 8: head 0, tail 7"},
                              {0, 7},
                              {1, 2, 3, 4, 5, 6, 7}},
                    TStepCase{"remfirst_above_half_keeps",
                              9,
                              0,
                              0,
                              -1,
                              {"RemFirst: freed slot 0, which held 0", "head: slot 0 to slot 1", "count: 9 to 8",
                               "8 is not below 8: no change"},
                              {0, 0},
                              {}},
                    TStepCase{"remfirst_at_8_slots_never_shrinks",
                              5,
                              4,
                              0,
                              -1,
                              {"RemFirst: freed slot 4, which held 4", "head: slot 4 to slot 5", "count: 1 to 0",
                               "half would be 4, below 8: no change"},
                              {0, 0},
                              {}}),
    [](const testing::TestParamInfo<TStepCase> &AInfo) { return std::string(AInfo.param.FName); });

// 40 Puts then a Clear, as a student presses them: the totals worked out by
// hand. The Puts grow at 8, 16 and 32 elements (8 + 16 + 32 = 56 copies);
// the removals halve when 31, 15 and 7 are left (31 + 15 + 7 = 53 copies).
TEST(CommandRecordTest, FortyPutsThenAClearFromSixtyFourSlots)
{
    TQueueOfInt VQueue;
    // Runs on through the Puts and the Clear, while the command record further down gathers the
    // Clear's removals alone. That is why the two end with different totals.
    TCostCounter VCost;
    for (std::int32_t i = 0; i < 40; ++i)
        VCost.Add(PutRecorded(VQueue, i));
    EXPECT_EQ(VCost.Writes(), 40);
    EXPECT_EQ(VCost.Copies(), 56);
    // The total cost is writes and copies together: 40 + 56 = 96 over 40 operations, or 2.4 each.
    EXPECT_DOUBLE_EQ(VCost.AverageCost(), 96.0 / 40);

    // The shape has to be taken before the first removal, since the record keeps it as the state
    // the command started from.
    TCommandRecord VClear = BeginCommand(TCommandKind::Clear, QueueShape(VQueue));
    EXPECT_EQ(VClear.FBefore.FCapacity, 64);
    while (!VQueue.IsEmpty()) {
        const TQueueOperation VOperation = RemFirstRecorded(VQueue);
        VCost.Add(VOperation);
        // The same recorded operation goes to both the counter and the command, so the removal
        // itself happens once.
        AddOperation(VClear, VOperation);
    }
    // Hands over the shape after the last removal, which the closing step about head and tail
    // describes.
    EndCommand(VClear, QueueShape(VQueue));
    // Removals 9, 25 and 33 are the ones that leave 31, 15 and 7 elements. The last halving puts
    // the 7 remaining elements in slots 0 to 6 with the tail at 7, and the 7 removals after it
    // bring the head to 7 as well.
    EXPECT_EQ(CommandSteps(VClear),
              (TLines{"Clear: 40 removals, one RemFirst at a time",
                      "removal 9: 31 is below 32, half of 64: halved to 32 slots, 31 elements copied",
                      "removal 25: 15 is below 16, half of 32: halved to 16 slots, 15 elements copied",
                      "removal 33: 7 is below 8, half of 16: halved to 8 slots, 7 elements copied", "copies: 53 in all",
                      "head and tail left at slot 7, where the last removal left them"}));
    EXPECT_EQ(VClear.FCost, (TOperationCost{0, 53}));
    // An ASSERT, because the next line reads the third entry.
    ASSERT_EQ(VClear.FRelocations.size(), 3u);
    // In order: old slots, new slots, old head, count, values. The halving at removal 25 put 25 to
    // 39 at slot 0 of 16; eight removals later the head is at 8 and 33 to 39 are left.
    EXPECT_EQ(VClear.FRelocations[2], (TRelocation{16, 8, 8, 7, {33, 34, 35, 36, 37, 38, 39}}));
    EXPECT_EQ(VCost.Operations(), 80);
    EXPECT_EQ(VCost.Copies(), 109);
    // 40 writes and 56 + 53 = 109 copies make 149, now spread over 80 operations because the
    // removals count too, although most of them cost nothing.
    EXPECT_DOUBLE_EQ(VCost.AverageCost(), 149.0 / 80);

    // Resetting forgets the costs and leaves the queue alone: its shape is still 8 slots, head 7,
    // no elements.
    VCost.Reset();
    EXPECT_EQ(VCost.Operations(), 0);
    EXPECT_TRUE(VCost.Recent().empty());
    EXPECT_EQ(QueueShape(VQueue), (TQueueShape{8, 7, 0, {}}));
}

TEST(CommandRecordTest, ClearOfAnEmptyQueueAndRandomChangeNothing)
{
    // Three Puts and three removals give an empty queue whose head and tail are at slot 3 rather
    // than 0, so the text must name the real slot.
    TQueueOfInt VQueue = QueueOf(3, 3);
    TCommandRecord VClear = BeginCommand(TCommandKind::Clear, QueueShape(VQueue));
    EndCommand(VClear, QueueShape(VQueue));
    EXPECT_EQ(CommandSteps(VClear),
              (TLines{"Clear: the queue was already empty, nothing to remove", "head and tail stay at slot 3"}));
    // The record goes straight from BeginCommand to its text, with no operation added and no
    // EndCommand.
    EXPECT_EQ(CommandSteps(BeginCommand(TCommandKind::Random, QueueShape(VQueue))),
              TLines{"Random: the queue did not change"});
}

// The relocation of a million elements told one step at a time: each step
// is one element, and the last comes from where the head wrapped to.
TEST(CommandRecordTest, RelocationStepsAtAMillionElements)
{
    // A full array of 1048576 slots with its head 5 before the end, so steps 0 to 4 read the last
    // five slots and step 5 wraps to slot 0. The values are left empty: these texts name slots and
    // need no million elements in memory.
    const TRelocation VRelocation{1 << 20, 1 << 21, (1 << 20) - 5, 1 << 20, {}};
    EXPECT_EQ(RelocationStepText(VRelocation, 0),
              "element 1 of 1048576: slot 1048571 of the old array to slot 0 of the new");
    EXPECT_EQ(RelocationStepText(VRelocation, 5), "element 6 of 1048576: slot 0 of the old array to slot 5 of the new");
    // The last step reads slot (1048571 + 1048575) mod 1048576 = 1048570, just before the head.
    EXPECT_EQ(RelocationStepText(VRelocation, (1 << 20) - 1),
              "element 1048576 of 1048576: slot 1048570 of the old array to slot 1048575 of the new");
}

// The cost told from shapes against the model's own growths and shrinks.
TEST(CostCounterTest, MatchesTheModelOverALongRandomRun)
{
    TQueueOfInt VQueue;
    TQueueModel VModel;
    TCostCounter VCost;
    std::int64_t VWrites = 0;
    std::int64_t VCopies = 0;
    // A fixed seed, used through the generator's raw output and not a library distribution, gives
    // the same run on each platform.
    std::mt19937 VRandom(20261215);
    // Each phase is 20000 operations. At 65 Puts in 100 the queue gains about 0.3 elements an
    // operation, some 6000 in a growing phase, and the next phase takes about as many away. An
    // empty model forces a Put, so neither queue nor model is asked to remove from nothing.
    for (int i = 0; i < 200000; ++i) {
        // Phases that favour growth, then shrinking, reach large sizes and back.
        const bool VPut = VModel.Count() == 0 || VRandom() % 100 < ((i / 20000) % 2 == 0 ? 65u : 35u);
        if (VPut) {
            // Must be asked before the model's Put, because it answers from the count and capacity
            // as they stand and the Put changes both.
            const bool VRelocates = VModel.PutRelocates();
            VModel.Put(i);
            VCost.Add(PutRecorded(VQueue, i));
            ++VWrites;
            // Read after the Put, so the count includes the new element: the Put that fills 8
            // slots copies 8.
            VCopies += VRelocates ? VModel.Count() : 0;
        } else {
            const bool VRelocates = VModel.RemFirstRelocates();
            VModel.RemFirst();
            VCost.Add(RemFirstRecorded(VQueue));
            // Here too the count is read after the operation: a removal that halves 16 slots
            // copies the 7 elements left, not the 8 there were.
            VCopies += VRelocates ? VModel.Count() : 0;
        }
    }
    EXPECT_EQ(VCost.Operations(), 200000);
    EXPECT_EQ(VCost.Writes(), VWrites);
    EXPECT_EQ(VCost.Copies(), VCopies);
    EXPECT_GT(VCopies, 1000); // the run did relocate, many times
    // The counter keeps a bounded window of recent operations while its totals cover the whole
    // run. The numbering follows the whole run as well, so the last entry is 200000.
    EXPECT_EQ(VCost.Recent().size(), TCostCounter::coRecent);
    EXPECT_EQ(VCost.Recent().back().FNumber, 200000);
}

TEST(SlotTextTest, SaysWhatEachSlotHolds)
{
    // Slots, head, count, values. The tail is not given and follows as (3 + 7) mod 8 = 2, the one
    // free slot. Slot 1 is (1 - 3 + 8) mod 8 = 6 places after the head, hence element 7.
    const TQueueShape VWrapped{8, 3, 7, {3, 4, 5, 6, 7, 8, 9}};
    // Differs on purpose from the 3 that the shape lists for slot 3: the text must show the value
    // passed in.
    const std::int32_t VFive = 5;
    struct TCase
    {
        TQueueShape FShape;
        std::int32_t FSlot;
        // Null leaves the value out of the text, even where the shape has one for that slot.
        const std::int32_t *FValue;
        std::string FText;
    } VCases[] = {
        {VWrapped, 3, &VFive, "slot 3 of 8, element 1 of 7, value 5, head"},
        {VWrapped, 1, nullptr, "slot 1 of 8, element 7 of 7"},
        {VWrapped, 2, nullptr, "slot 2 of 8, free, tail"},
        {TQueueShape{16, 0, 8, {}}, 9, nullptr, "slot 9 of 16, free"},
        {TQueueShape{8, 7, 0, {}}, 7, nullptr, "slot 7 of 8, free, head and tail"},
    };
    for (const TCase &VCase : VCases)
        EXPECT_EQ(SlotText(VCase.FShape, VCase.FSlot, VCase.FValue), VCase.FText);
}

// What a screen reader hears instead of the chart: each operation that
// relocated named by its number, which the shown window does not restart.
// The operations run on a real queue of FPuts elements: 'P' a Put of 0, 1,
// ... in turn, 'R' a RemFirst.
TEST(CostCounterTest, ChartIsDescribedInWords)
{
    // Operations 1 to 40 are the Puts and 41 to 80 the removals, so the halvings at removals 9, 25
    // and 33 carry the numbers 49, 65 and 73.
    const std::string VFortyThenClear = std::string(40, 'P') + std::string(40, 'R');
    struct TCase
    {
        const char *FName;
        std::int32_t FPuts;
        std::string FOperations;
        // How many of the latest operations are described. With 20 of the 80, the window starts at
        // 61 and leaves out the halving at 49.
        std::size_t FLast;
        // At most six relocations are named and the rest are summed. In the comb all 20 relocate,
        // so 14 remain: seven of 7 copies and seven of 8, 49 + 56 = 105. In the 88 operations, 4
        // of the 48 Puts grew, which leaves 44 at cost 1.
        std::string FText;
    } VCases[] = {
        {"no operations", 0, "", 20, "no operations yet"},
        {"20 Puts, growing at 8 and 16", 0, std::string(20, 'P'), 20,
         "the last 20 operations cost 1 each, except operation 8, Put 7, which copied 8 elements, and operation 16, "
         "Put 15, which copied 16 elements"},
        {"a Clear's shrinks", 0, VFortyThenClear, 40,
         "the last 40 operations cost 0 each, except operation 49, a RemFirst, which copied 31 elements, operation "
         "65, a RemFirst, which copied 15 elements, and operation 73, a RemFirst, which copied 7 elements"},
        {"the last of them only", 0, VFortyThenClear, 20,
         "the last 20 operations cost 0 each, except operation 65, a RemFirst, which copied 15 elements, and "
         "operation 73, a RemFirst, which copied 7 elements"},
        {"six named, growths and shrinks", 0, VFortyThenClear, 80,
         "the last 80 operations: 37 Puts cost 1 each, 37 RemFirsts cost 0, except operation 8, Put 7, which copied "
         "8 elements, operation 16, Put 15, which copied 16 elements, operation 32, Put 31, which copied 32 "
         "elements, operation 49, a RemFirst, which copied 31 elements, operation 65, a RemFirst, which copied 15 "
         "elements, and operation 73, a RemFirst, which copied 7 elements"},
        {"a seventh summed up", 0, VFortyThenClear + std::string(8, 'P'), 88,
         "the last 88 operations: 44 Puts cost 1 each, 37 RemFirsts cost 0, except operation 8, Put 7, which copied "
         "8 elements, operation 16, Put 15, which copied 16 elements, operation 32, Put 31, which copied 32 "
         "elements, operation 49, a RemFirst, which copied 31 elements, operation 65, a RemFirst, which copied 15 "
         "elements, operation 73, a RemFirst, which copied 7 elements, and 1 more, which copied 8 elements"},
        {"the comb at 8 of 16: all relocate", 8, "RPRPRPRPRPRPRPRPRPRP", 20,
         "the last 20 operations all relocated: operation 1, a RemFirst, which copied 7 elements, operation 2, Put "
         "0, which copied 8 elements, operation 3, a RemFirst, which copied 7 elements, operation 4, Put 1, which "
         "copied 8 elements, operation 5, a RemFirst, which copied 7 elements, operation 6, Put 2, which copied 8 "
         "elements, and 14 more, which copied 105 elements"},
    };
    for (const TCase &VCase : VCases) {
        // These Puts are not recorded, so the numbering starts with the first character of
        // FOperations.
        TQueueOfInt VQueue = QueueOf(VCase.FPuts, 0);
        TCostCounter VCost;
        // Goes up with Puts alone, which is why the eighth Put is called Put 7 and the comb's
        // operation 4 is Put 1.
        std::int32_t VValue = 0;
        for (char VOperation : VCase.FOperations)
            VCost.Add(VOperation == 'P' ? PutRecorded(VQueue, VValue++) : RemFirstRecorded(VQueue));
        // The longest row describes 88 operations, so the counter's window has to hold at least
        // that many.
        EXPECT_EQ(CostChartDescription(VCost.Recent(), VCase.FLast), VCase.FText) << VCase.FName;
    }
}

// The words for a comb of relocations, from operations made on a real queue
// of APuts elements: 'P' a Put, 'R' a RemFirst.
TEST(CostCounterTest, BoundaryIsExplainedOnlyForAComb)
{
    // With 8 elements in 16 slots a RemFirst leaves 7 and halves to 8 slots; the next Put makes 8,
    // fills them and grows to 16 again. Each move thus pays for a whole copy.
    const std::string VComb8 = "growing when full and halving below half meet at 8 of 16 slots: each Put and "
                               "RemFirst here copies 7 or 8 elements";
    struct TCase
    {
        const char *FName;
        std::int32_t FPuts;
        std::string FOperations;
        // Empty where no explanation is due. The rows draw the line within the last four
        // operations: RRPR from 9 elements relocates at its last three and is explained, while
        // RPRPPP ends in two that relocate and two that do not, and gets no text.
        std::string FText;
    } VCases[] = {
        {"no operations", 0, "", ""},
        {"comb at 8/16", 8, "RPRPRPRPRP", VComb8},
        {"comb at 32/64", 32, "RPRP",
         "growing when full and halving below half meet at 32 of 64 slots: each Put and RemFirst here copies 31 "
         "or 32 elements"},
        {"three of the last four relocate", 9, "RRPR", VComb8},
        {"the comb stopped: two of the last four", 8, "RPRPPP", ""},
        {"a single growth", 7, "P", ""},
        {"a growth, then many Puts", 7, "PPPPPPPP", ""},
        {"a Clear's shrinks", 40, std::string(40, 'R'), ""},
    };
    for (const TCase &VCase : VCases) {
        TQueueOfInt VQueue = QueueOf(VCase.FPuts, 0);
        TCostCounter VCost;
        // The value put does not matter here, since the explanation speaks of counts and slots.
        for (char VOperation : VCase.FOperations)
            VCost.Add(VOperation == 'P' ? PutRecorded(VQueue, 1) : RemFirstRecorded(VQueue));
        EXPECT_EQ(BoundaryExplanation(VCost.Recent()), VCase.FText) << VCase.FName;
    }
}

namespace {

// Operations of the given total costs, oldest first.
std::deque<TCostCounter::TRecent> Costs(const std::vector<std::int64_t> &ATotals)
{
    std::deque<TCostCounter::TRecent> VRecent;
    for (std::int64_t VTotal : ATotals) {
        // Splits a total into one write and the rest as copies, so totals must be at least 1. The
        // number is taken from the size before the push, which makes it start at 1.
        TCostCounter::TRecent VOperation{TOperationKind::Put, 0, {1, VTotal - 1}, std::int64_t(VRecent.size()) + 1};
        VRecent.push_back(VOperation);
    }
    return VRecent;
}

} // namespace

TEST(CostCounterTest, ScaleFollowsTheTypicalCostsNotASpike)
{
    // Builds a run of ACount operations of cost 1 followed by the given ones.
    auto Ones = [](std::size_t ACount, std::vector<std::int64_t> AThen) {
        std::vector<std::int64_t> VTotals(ACount, 1);
        VTotals.insert(VTotals.end(), AThen.begin(), AThen.end());
        return VTotals;
    };
    // The costs of a comb at 8 of 16 slots: a RemFirst pays 7 copies, a Put one write and 8
    // copies.
    std::vector<std::int64_t> VComb;
    for (int i = 0; i < 20; ++i)
        VComb.push_back(i % 2 == 0 ? 7 : 9);
    struct TCase
    {
        const char *FName;
        std::vector<std::int64_t> FTotals;
        // Limits the scale to the latest operations. Where it exceeds the number there are, as in
        // most rows, all of them count; with 10, the 1025 that stands before ten ones is left out.
        std::size_t FLast;
        // The top of the scale, then its step. For costs of 1 the bound is 3: a spike of 24, eight
        // times that, still fits whole under a top of 30, while 25 is cut at twice the bound, 6.
        TCostScale FScale;
    } VCases[] = {
        {"no operations", {}, 100, {4, 1}},
        {"Puts that do not grow: one above the bound", Ones(20, {}), 100, {4, 1}},
        {"20 Puts, growing at 8 and 16", Ones(7, {9, 1, 1, 1, 1, 1, 1, 1, 17, 1, 1, 1, 1}), 100, {20, 5}},
        {"the 8/16 comb", VComb, 100, {10, 5}},
        {"a spike eight times the bound stands whole", Ones(99, {24}), 100, {30, 10}},
        {"a larger spike is cut at twice the bound", Ones(99, {25}), 100, {6, 2}},
        {"the growth to 2,048 slots among Puts", Ones(150, {1025, 1, 1, 1}), 200, {6, 2}},
        {"only the operations shown count", Ones(0, {1025, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}), 10, {4, 1}},
        {"a million each", std::vector<std::int64_t>(10, 1000000), 100, {1000000, 500000}},
    };
    for (const TCase &VCase : VCases) {
        const TCostScale VScale = CostChartScale(Costs(VCase.FTotals), VCase.FLast);
        EXPECT_EQ(VScale.FTop, VCase.FScale.FTop) << VCase.FName;
        EXPECT_EQ(VScale.FStep, VCase.FScale.FStep) << VCase.FName;
    }
}

// A student's moves in a relocation's copy done by hand, on a growth from a
// full, wrapped array of 8 (elements 1 .. 8 in slots 4 .. 7, then 0 .. 3)
// and a shrink from 16 whose 7 elements run from slot 13 round to slot 3.
TEST(CopyMoveTest, JudgesEachMoveAgainstTheCopyLoop)
{
    // Old slots, new slots, old head, count. Element n, counted from 0, is at old slot (4 + n) mod
    // 8 here and at (13 + n) mod 16 in the shrink below.
    const TRelocation VGrowth{8, 16, 4, 8, {}};
    const TRelocation VShrink{16, 8, 13, 7, {}};
    // Expected where the slot picked lies past the wrap, 0 or 1 in these rows. Picking slot 7,
    // before the wrap, gets the shorter reason.
    const std::string VWrapFrom4 = "the copy takes the queue in order from its head, at slot 4, round past the last "
                                   "slot, 7, to slot 0";
    struct TCase
    {
        const char *FName;
        const TRelocation &FRelocation;
        // The number of moves already made, and so also the only right new slot. For the growth at
        // step 4 the right old slot is (4 + 4) mod 8 = 0.
        std::int32_t FStep;
        std::int32_t FOldSlot;
        std::int32_t FNewSlot;
        // Empty for a right move, otherwise the mistake in words. Slot 5 of the growth is element
        // 2, so at step 3 it is copied already. Slot 4 of the shrink is (4 - 13 + 16) mod 16 = 7
        // places from the head, one past its 7 elements, and so free.
        std::string FText;
    } VCases[] = {
        {"the first move", VGrowth, 0, 4, 0, ""},
        {"the move after the wrap", VGrowth, 4, 0, 4, ""},
        {"the last move of a shrink", VShrink, 6, 3, 6, ""},
        {"the right element to the wrong slot", VGrowth, 0, 4, 4,
         "element 1 of 8 goes to slot 0: the copy puts the queue in order from slot 0"},
        {"an element skipped", VGrowth, 2, 7, 2,
         "the next element to copy is element 3 of 8, at slot 6 of the old array: the copy takes the queue in "
         "order from its head"},
        {"slot 0 taken for the start", VGrowth, 0, 0, 0,
         "the next element to copy is element 1 of 8, at slot 4 of the old array: " + VWrapFrom4},
        {"an element skipped after the wrap", VGrowth, 4, 1, 4,
         "the next element to copy is element 5 of 8, at slot 0 of the old array: " + VWrapFrom4},
        {"an element copied twice", VGrowth, 3, 5, 3,
         "element 2 of 8 is copied already: the next element to copy is element 4 of 8, at slot 7 of the old array"},
        {"the freed head", VShrink, 0, 12, 0, "slot 12 of the old array is free: it holds no element"},
        {"a free slot after the wrap", VShrink, 3, 4, 3, "slot 4 of the old array is free: it holds no element"},
        {"past the old array", VGrowth, 7, 8, 7, "the old array has slots 0 to 7: there is no slot 8"},
        {"past the new array", VShrink, 0, 13, 8, "the new array has slots 0 to 7: there is no slot 8"},
        {"a move after the last", VShrink, 7, 13, 7, "all 7 elements are copied: nothing is left to move"},
    };
    for (const TCase &VCase : VCases)
        EXPECT_EQ(CopyMoveMistake(VCase.FRelocation, VCase.FStep, VCase.FOldSlot, VCase.FNewSlot), VCase.FText)
            << VCase.FName;
    // A step equal to the count, 7, is still answered in words, as the last row shows. One beyond
    // it breaks the precondition and throws.
    EXPECT_THROW(CopyMoveMistake(VShrink, 8, 13, 0), TAssertionFailed);
}

// The slots of a copy done by hand, as a screen reader names them: a growth
// from a wrapped array of 8 after 5 copies (elements 1 .. 8, values 10 .. 17,
// in slots 4 .. 7, then 0 .. 3), and a shrink whose values are not at hand.
TEST(CopyMoveTest, NamesEachSlotOfTheCopy)
{
    const TRelocation VGrowth{8, 16, 4, 8, {10, 11, 12, 13, 14, 15, 16, 17}};
    const TRelocation VShrink{16, 8, 13, 7, {}};
    struct TCase
    {
        const TRelocation &FRelocation;
        // Copies made so far. An old slot reads as copied when its element's place in the queue,
        // counted from 0, is below this; a new slot is filled by the same test. After 5 copies old
        // slot 0, at place 4, is copied, old slot 1, at place 5, is still to copy, and new slot 5
        // is free.
        std::int32_t FStep;
        // Chooses the array that FSlot counts in: true for the old one, false for the new.
        bool FOld;
        std::int32_t FSlot;
        std::string FText;
    } VCases[] = {
        {VGrowth, 5, true, 4, "old slot 4 of 8, element 1 of 8, value 10, copied"},
        {VGrowth, 5, true, 0, "old slot 0 of 8, element 5 of 8, value 14, copied"},
        {VGrowth, 5, true, 1, "old slot 1 of 8, element 6 of 8, value 15, to copy"},
        {VGrowth, 5, false, 4, "new slot 4 of 16, element 5 of 8, value 14"},
        {VGrowth, 5, false, 5, "new slot 5 of 16, free"},
        {VShrink, 0, true, 12, "old slot 12 of 16, free"},
        {VShrink, 0, true, 2, "old slot 2 of 16, element 6 of 7, to copy"},
        {VShrink, 7, false, 6, "new slot 6 of 8, element 7 of 7"},
    };
    for (const TCase &VCase : VCases)
        EXPECT_EQ(CopySlotText(VCase.FRelocation, VCase.FStep, VCase.FOld, VCase.FSlot), VCase.FText)
            << VCase.FText;
    // The shrink's new array has slots 0 to 7. A slot outside it throws here, whereas
    // CopyMoveMistake answers one with a sentence.
    EXPECT_THROW(CopySlotText(VShrink, 0, false, 8), TAssertionFailed);
}
