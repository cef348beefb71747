// The textbook rule's shadow against a model of its own, its words, and the
// averages at a boundary against runs of both rules.

#include "TextbookQueue.h"

#include "QueueOf.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The textbook rule as three numbers and a cost, written from the rule's
// own words rather than from the class: the storage is full when the count
// reaches it, and a quarter is compared as four times the count.
struct TTextbookModel
{
    std::int64_t FCapacity = 8;
    std::int64_t FHead = 0;
    std::int64_t FCount = 0;

    // Each returns what the operation cost: one write for a Put, and one
    // copy for every element a relocation moves.
    std::int64_t Put()
    {
        FCount += 1;
        if (FCount < FCapacity)
            return 1;
        FCapacity *= 2;
        FHead = 0;
        return 1 + FCount;
    }

    std::int64_t RemFirst()
    {
        FCount -= 1;
        FHead = FHead + 1 == FCapacity ? 0 : FHead + 1;
        if (FCapacity == 8 || 4 * FCount >= FCapacity)
            return 0;
        FCapacity /= 2;
        FHead = 0;
        return FCount;
    }

    TQueueShape Shape() const
    {
        return TQueueShape{std::int32_t(FCapacity), std::int32_t(FHead), std::int32_t(FCount), {}};
    }
};

// Runs AOperations random operations on AQueue and AModel side by side,
// each a Put with probability APutPercent in phases of 20,000 that swap
// it with 100 - APutPercent, so that the run grows large and drains again.
// Every shape and every cost must agree; the costs go into ACost.
void RunSideBySide(TTextbookQueue &AQueue, TTextbookModel &AModel, TCostCounter &ACost, std::int32_t AOperations,
                   std::uint32_t APutPercent, std::uint32_t ASeed)
{
    std::mt19937 VRandom(ASeed);
    std::int64_t VModelTotal = 0;
    std::int64_t VLargest = 0;
    for (std::int32_t i = 0; i < AOperations; ++i) {
        const std::uint32_t VPercent = (i / 20000) % 2 == 0 ? APutPercent : 100 - APutPercent;
        const bool VPut = AModel.FCount == 0 || VRandom() % 100 < VPercent;
        const TQueueOperation VOperation = VPut ? AQueue.Put(i) : AQueue.RemFirst();
        const std::int64_t VModelCost = VPut ? AModel.Put() : AModel.RemFirst();
        VModelTotal += VModelCost;
        ASSERT_EQ(VOperation.FAfter, AModel.Shape()) << "operation " << i;
        ASSERT_EQ(OperationCost(VOperation).Total(), VModelCost) << "operation " << i;
        ACost.Add(VOperation);
        VLargest = std::max(VLargest, AModel.FCapacity);
    }
    EXPECT_EQ(ACost.Writes() + ACost.Copies(), VModelTotal);
    EXPECT_GE(VLargest, 1024); // the run reached large storage
}

} // namespace

TEST(TextbookQueueTest, MatchesTheModelOverALongRandomRunFromEmpty)
{
    TTextbookQueue VQueue;
    TTextbookModel VModel;
    TCostCounter VCost;
    RunSideBySide(VQueue, VModel, VCost, 300000, 65, 20261216);
    EXPECT_GT(VCost.Copies(), 10000); // it relocated, many times
}

// Shapes the real queue hands over, wrapped and not, and one the textbook
// rule alone reaches (a quarter of 32 used).
TEST(TextbookQueueTest, MatchesTheModelFromAGivenShape)
{
    const TQueueShape VStarts[] = {
        {8, 5, 3, {}},
        {64, 60, 40, {}},
        {1024, 1000, 700, {}},
        {32, 31, 8, {}},
    };
    std::uint32_t VSeed = 7;
    for (const TQueueShape &VStart : VStarts) {
        TTextbookQueue VQueue(VStart);
        TTextbookModel VModel{VStart.FCapacity, VStart.FHead, VStart.FCount};
        TCostCounter VCost;
        SCOPED_TRACE(testing::Message() << VStart.FCapacity << " slots, head " << VStart.FHead << ", count "
                                        << VStart.FCount);
        // Phases that shrink first, then grow.
        RunSideBySide(VQueue, VModel, VCost, 60000, 35, VSeed++);
    }
}

TEST(TextbookQueueTest, GrowsWhenFullAndHalvesBelowAQuarter)
{
    struct TCase
    {
        const char *FName;
        TQueueShape FBefore;
        bool FPut;
        TQueueShape FAfter;
        std::int64_t FCost;
    } VCases[] = {
        {"the Put that fills 8 slots doubles them", {8, 3, 7, {}}, true, {16, 0, 8, {}}, 9},
        {"a Put with a slot to spare keeps them", {8, 6, 5, {}}, true, {8, 6, 6, {}}, 1},
        {"the Put that fills 16 wrapped slots", {16, 9, 15, {}}, true, {32, 0, 16, {}}, 17},
        {"below half but not a quarter keeps, head round past the last slot",
         {16, 15, 8, {}},
         false,
         {16, 0, 7, {}},
         0},
        {"exactly a quarter left keeps", {32, 30, 9, {}}, false, {32, 31, 8, {}}, 0},
        {"below a quarter halves", {32, 30, 8, {}}, false, {16, 0, 7, {}}, 7},
        {"halving reaches 8 slots", {16, 3, 4, {}}, false, {8, 0, 3, {}}, 3},
        {"8 slots never halve", {8, 7, 1, {}}, false, {8, 0, 0, {}}, 0},
    };
    for (const TCase &VCase : VCases) {
        SCOPED_TRACE(VCase.FName);
        TTextbookQueue VQueue(VCase.FBefore);
        const TQueueOperation VOperation = VCase.FPut ? VQueue.Put(42) : VQueue.RemFirst();
        EXPECT_EQ(VOperation.FKind, VCase.FPut ? TOperationKind::Put : TOperationKind::RemFirst);
        EXPECT_EQ(VOperation.FValue, VCase.FPut ? 42 : 0);
        EXPECT_EQ(VOperation.FBefore, VCase.FBefore);
        EXPECT_EQ(VOperation.FAfter, VCase.FAfter);
        EXPECT_EQ(VQueue.Shape(), VCase.FAfter);
        EXPECT_EQ(OperationCost(VOperation).Total(), VCase.FCost);
        // A relocation leaves the elements in slots 0 .. count - 1.
        if (Relocates(VOperation)) {
            EXPECT_EQ(ShapeTail(VOperation.FAfter), VOperation.FAfter.FCount);
        }
    }
}

TEST(TextbookQueueTest, KeepsNoValuesAndRefusesAnEmptyRemFirst)
{
    TTextbookQueue VQueue(TQueueShape{8, 6, 2, {5, 6}});
    EXPECT_EQ(VQueue.Shape(), (TQueueShape{8, 6, 2, {}}));
    VQueue.RemFirst();
    VQueue.RemFirst();
    EXPECT_THROW(VQueue.RemFirst(), TAssertionFailed);
    EXPECT_EQ(VQueue.Shape(), (TQueueShape{8, 0, 0, {}}));
    EXPECT_THROW(TTextbookQueue(TQueueShape{12, 0, 0, {}}), TAssertionFailed);
    EXPECT_THROW(TTextbookQueue(TQueueShape{8, 0, 8, {}}), TAssertionFailed);
}

// The promise holds after every operation of a run from empty: the random
// run, Puts alone (where the average comes nearest the bound), and the
// alternation at each boundary, where the queue's own rule costs far more.
TEST(TextbookQueueTest, AverageNeverPassesTheBoundFromEmpty)
{
    auto Check = [](const char *AName, std::int32_t AOperations, auto AIsPut) {
        SCOPED_TRACE(AName);
        TTextbookQueue VQueue;
        TCostCounter VCost;
        for (std::int32_t i = 0; i < AOperations; ++i) {
            VCost.Add(AIsPut(i, VQueue.Shape()) || VQueue.Shape().FCount == 0 ? VQueue.Put(i) : VQueue.RemFirst());
            if (VCost.AverageCost() > coTextbookBound) {
                ADD_FAILURE() << "average " << VCost.AverageCost() << " after operation " << i + 1;
                break;
            }
        }
        return VCost.AverageCost();
    };
    std::mt19937 VRandom(20261217);
    Check("random phases", 300000, [&VRandom](std::int32_t i, const TQueueShape &) {
        return VRandom() % 100 < ((i / 20000) % 2 == 0 ? 65u : 35u);
    });
    // 2^20 Puts cost 2^20 writes and 8 + 16 + ... + 2^20 copies.
    EXPECT_DOUBLE_EQ(Check("Puts alone", 1 << 20, [](std::int32_t, const TQueueShape &) { return true; }),
                     3.0 - 8.0 / (1 << 20));
    for (std::int32_t VCapacity = 8; VCapacity <= 1024; VCapacity *= 2) {
        const std::string VName = "alternation at " + std::to_string(VCapacity) + " slots";
        Check(VName.c_str(), VCapacity - 1 + 2000, [VCapacity](std::int32_t i, const TQueueShape &) {
            return i < VCapacity - 1 || (i - VCapacity + 1) % 2 == 0;
        });
    }
    // Growing to 1024 slots and draining to 8, again and again: each drain
    // halves at a quarter used.
    Check("grow and drain", 40000, [VGrowing = true](std::int32_t, const TQueueShape &AShape) mutable {
        if (AShape.FCapacity == 1024)
            VGrowing = false;
        else if (AShape.FCount == 0)
            VGrowing = true;
        return VGrowing;
    });
}

TEST(TextbookDifferenceTest, SaysWhereTheTextbookRuleKeeps)
{
    struct TCase
    {
        std::int32_t FCount;
        std::int32_t FCapacity;
        std::string FText;
    } VCases[] = {
        {7, 16, "the textbook rule keeps 16 slots: 7 is not below 4"},
        {4, 16, "the textbook rule keeps 16 slots: 4 is not below 4"},
        {3, 16, ""}, // both halve
        {8, 16, ""}, // both keep
        {3, 8, ""}, // neither halves below 8 slots
        {0, 8, ""},
        {31, 64, "the textbook rule keeps 64 slots: 31 is not below 16"},
        {16, 64, "the textbook rule keeps 64 slots: 16 is not below 16"},
        {15, 64, ""},
        {524287, 1048576, "the textbook rule keeps 1048576 slots: 524287 is not below 262144"},
    };
    for (const TCase &VCase : VCases) {
        SCOPED_TRACE(testing::Message() << VCase.FCount << " of " << VCase.FCapacity);
        EXPECT_EQ(TextbookDifference(VCase.FCount, VCase.FCapacity), VCase.FText);
        // The words agree with what the shadow does.
        TTextbookQueue VQueue(TQueueShape{VCase.FCapacity, 0, VCase.FCount + 1, {}});
        const bool VKeeps = VQueue.RemFirst().FAfter.FCapacity == VCase.FCapacity;
        const bool VOwnRuleKeeps = VCase.FCapacity == 8 || VCase.FCount >= VCase.FCapacity / 2;
        EXPECT_EQ(!VCase.FText.empty(), VKeeps && !VOwnRuleKeeps);
    }
    EXPECT_THROW(TextbookDifference(16, 16), TAssertionFailed);
}

// The line the storage window adds where, after an operation, the textbook
// rule's storage is not the queue's: each case is reached by running both
// rules from empty, 'P' a Put and 'R' a RemFirst.
TEST(TextbookStepLineTest, SaysWhatTheTextbookRuleDidWhereTheStoragesDiffer)
{
    struct TCase
    {
        const char *FName;
        std::string FOperations;
        std::string FText;
    } VCases[] = {
        {"the same storage after growing together", std::string(8, 'P'), ""},
        {"7 of 16 left: only the queue's own rule halves", std::string(8, 'P') + "R",
         "the textbook rule keeps 16 slots: 7 is not below 4"},
        {"exactly a quarter kept", std::string(8, 'P') + "RRRR", "the textbook rule keeps 16 slots: 4 is not below 4"},
        {"the textbook rule halves too, to the same 8", std::string(8, 'P') + "RRRRR", ""},
        {"a Put while the storages differ", std::string(8, 'P') + "RRP",
         "the textbook rule keeps 16 slots: 7 is not below 4"},
        {"halved to 32 while the queue halves to 16", std::string(64, 'P') + std::string(49, 'R'),
         "the textbook rule halves 64 slots to 32: 15 is below 16, a quarter of 64"},
    };
    for (const TCase &VCase : VCases) {
        SCOPED_TRACE(VCase.FName);
        TQueueOfInt VQueue;
        TTextbookQueue VTextbook;
        TQueueOperation VShadow;
        for (char VOperation : VCase.FOperations) {
            if (VOperation == 'P') {
                VQueue.Put(1);
                VShadow = VTextbook.Put(1);
            } else {
                VQueue.RemFirst();
                VShadow = VTextbook.RemFirst();
            }
        }
        EXPECT_EQ(TextbookStepLine(QueueShape(VQueue).FCapacity, VShadow.FBefore.FCapacity, VShadow.FAfter.FCapacity,
                                   VShadow.FAfter.FCount),
                  VCase.FText);
    }
    // Shapes no run from the queue's own shapes reaches: a growth apart, and
    // a Put below a quarter from a shape the shadow was started at.
    EXPECT_EQ(TextbookStepLine(16, 16, 32, 16), "the textbook rule doubles 16 slots to 32: 16 elements filled them");
    EXPECT_EQ(TextbookStepLine(16, 64, 64, 15), "the textbook rule keeps 64 slots: a Put never halves them");
}

// The averages worked out against both rules run for 1,000 turns of a Put
// and a RemFirst at the boundary of each storage, reached by Puts from
// empty. One turn first lets the textbook rule make its one growth, after
// which every turn repeats the one before.
TEST(BoundaryAverageTest, FormulaMatchesRunningBothRules)
{
    struct TCase
    {
        std::int32_t FCapacity;
        double FWorst;
        double FTextbook;
    } VCases[] = {
        {8, 8, 0.5},     {16, 16, 0.5},   {32, 32, 0.5},   {64, 64, 0.5},
        {128, 128, 0.5}, {256, 256, 0.5}, {512, 512, 0.5}, {1024, 1024, 0.5},
    };
    for (const TCase &VCase : VCases) {
        SCOPED_TRACE(testing::Message() << VCase.FCapacity << " slots");
        EXPECT_DOUBLE_EQ(WorstBoundaryAverage(VCase.FCapacity), VCase.FWorst);
        EXPECT_DOUBLE_EQ(TextbookBoundaryAverage(VCase.FCapacity), VCase.FTextbook);
        TQueueOfInt VQueue = QueueOf(VCase.FCapacity - 1, 0);
        TTextbookQueue VTextbook;
        for (std::int32_t i = 0; i < VCase.FCapacity - 1; ++i)
            VTextbook.Put(i);
        ASSERT_EQ(QueueShape(VQueue).FCapacity, VCase.FCapacity);
        ASSERT_EQ(VTextbook.Shape().FCapacity, VCase.FCapacity);
        VQueue.Put(0);
        VQueue.RemFirst();
        VTextbook.Put(0);
        VTextbook.RemFirst();
        TCostCounter VOwnCost;
        TCostCounter VTextbookCost;
        for (std::int32_t i = 0; i < 1000; ++i) {
            VOwnCost.Add(PutRecorded(VQueue, i));
            VOwnCost.Add(RemFirstRecorded(VQueue));
            VTextbookCost.Add(VTextbook.Put(i));
            VTextbookCost.Add(VTextbook.RemFirst());
        }
        EXPECT_DOUBLE_EQ(VOwnCost.AverageCost(), WorstBoundaryAverage(VCase.FCapacity));
        EXPECT_DOUBLE_EQ(VTextbookCost.AverageCost(), TextbookBoundaryAverage(VCase.FCapacity));
    }
}

// No other count of a storage's slots costs the queue's own rule more to
// alternate at, starting with either operation.
TEST(BoundaryAverageTest, NoOtherCountIsWorse)
{
    for (std::int32_t VCapacity = 8; VCapacity <= 128; VCapacity *= 2) {
        const std::int32_t VLeast = VCapacity == 8 ? 1 : VCapacity / 2;
        for (std::int32_t VCount = VLeast; VCount < VCapacity; ++VCount) {
            for (bool VPutFirst : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << VCount << " of " << VCapacity << (VPutFirst ? ", Put" : ", RemFirst") << " first");
                TQueueOfInt VQueue = QueueOf(VCount, 0);
                ASSERT_EQ(QueueShape(VQueue).FCapacity, VCapacity);
                TCostCounter VCost;
                for (std::int32_t i = 0; i < 200; ++i)
                    VCost.Add((i % 2 == 0) == VPutFirst ? PutRecorded(VQueue, i) : RemFirstRecorded(VQueue));
                EXPECT_LE(VCost.AverageCost(), WorstBoundaryAverage(VCapacity));
            }
        }
    }
}
