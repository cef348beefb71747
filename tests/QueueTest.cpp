/*
 * Tests the queue of integers from outside and from inside. Scripts of puts and removals are built
 * as values, joined with +, and played on a fresh queue with an invariant check after each step;
 * the probe then reads capacity, head, tail and slots, and the two text views are compared with
 * literal strings. Other tests make an allocation fail, or plant counters that scripts could not
 * reach cheaply or at all, and look at the error and at the state left behind. Bounds checks of
 * the underlying array and long random walks against a simple model complete the set.
 */
#include "Queue.h"
#include "FailingAllocator.h"
#include "QueueModel.h"
#include "QueueProbe.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <new>
#include <random>

namespace {

using Probe = TQueueOfIntProbe;

// A step of a script: a value to put, or a removal.
struct TStep
{
    bool FPut;
    // Ignored by Play for a removal, where Rems sets it to 0.
    std::int32_t FValue;
};
using TScript = std::vector<TStep>;

// Both ends are included, so Puts(5, 9) makes five steps and an ATo below AFrom makes none. ATo
// must be less than INT32_MAX, because the counter steps one beyond it.
TScript Puts(std::int32_t AFrom, std::int32_t ATo)
{
    TScript VScript;
    for (std::int32_t v = AFrom; v <= ATo; ++v)
        VScript.push_back({true, v});
    return VScript;
}

TScript Values(std::initializer_list<std::int32_t> AValues)
{
    TScript VScript;
    for (std::int32_t v : AValues)
        VScript.push_back({true, v});
    return VScript;
}

TScript Rems(int ACount)
{
    // The parentheses choose the vector constructor that makes ACount copies of one step.
    return TScript(ACount, TStep{false, 0});
}

// The left script is taken by value and extended, so neither operand changes and a chain such as
// Puts + Rems + Puts plays from left to right.
TScript operator+(TScript A, const TScript &B)
{
    A.insert(A.end(), B.begin(), B.end());
    return A;
}

void Play(TQueueOfInt &AQueue, const TScript &AScript)
{
    for (const TStep &VStep : AScript) {
        if (VStep.FPut)
            AQueue.Put(VStep.FValue);
        else
            AQueue.RemFirst();
        // Checking after each step places a broken invariant at the step that caused it. It also
        // means that Play suits only states that satisfy the invariants, not the planted broken
        // ones.
        Probe::CheckInvariants(AQueue);
    }
}

// The number of the first line of the queue's source AFile that contains
// ANeedle.
int LineOf(const std::string &AFile, const std::string &ANeedle)
{
    std::ifstream VSource(VARNELLE_SOURCE_DIR "/" + AFile);
    std::string VLine;
    for (int VNumber = 1; std::getline(VSource, VLine); ++VNumber)
        if (VLine.find(ANeedle) != std::string::npos)
            return VNumber;
    // Also reached when the file cannot be opened, since the first getline then fails; callers
    // must test for it.
    return -1;
}

TEST(QueueTest, NewQueueIsEmptyWithEightZeroSlots)
{
    TQueueOfInt VQueue;
    EXPECT_EQ(VQueue.Count(), 0);
    EXPECT_TRUE(VQueue.IsEmpty());
    EXPECT_EQ(Probe::Capacity(VQueue), 8);
    EXPECT_EQ(Probe::Head(VQueue), 0);
    EXPECT_EQ(Probe::Tail(VQueue), 0);
    for (std::int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(Probe::Slot(VQueue, i), 0);
    // The internal view writes a free slot as __ whatever it holds, so the zeros themselves have
    // to be read through the probe above.
    EXPECT_EQ(QueueInternally(VQueue), "[ __ __ __ __ __ __ __ __]");
    EXPECT_EQ(QueueExternally(VQueue), "[]");
}

// One script with the storage and the two views it must end in. FName becomes part of the test's
// name, so it has to be unique and made of letters, digits or underscores.
struct TScenario
{
    const char *FName;
    TScript FScript;
    std::int32_t FCapacity;
    std::int32_t FHead;
    std::int32_t FTail;
    std::string FInternal;
    std::string FExternal;
};

class QueueScenarioTest : public testing::TestWithParam<TScenario>
{
};

TEST_P(QueueScenarioTest, EndsInTheExpectedStorageAndViews)
{
    const TScenario &VCase = GetParam();
    TQueueOfInt VQueue;
    Play(VQueue, VCase.FScript);
    EXPECT_EQ(Probe::Capacity(VQueue), VCase.FCapacity);
    EXPECT_EQ(Probe::Head(VQueue), VCase.FHead);
    EXPECT_EQ(Probe::Tail(VQueue), VCase.FTail);
    EXPECT_EQ(QueueInternally(VQueue), VCase.FInternal);
    EXPECT_EQ(QueueExternally(VQueue), VCase.FExternal);
}

// Each free slot takes three characters, so substr(0, 24) yields the eight free slots that follow
// eight elements in storage of 16.
const std::string coSixteenFree = " __ __ __ __ __ __ __ __ __ __ __ __ __ __ __ __";

// The views pad a number to three characters and put nothing between numbers, which is why -5,
// 100, 99, 1000 reads " -5100 991000". In TailWrapsAround, five puts and three removals leave head
// 3 and tail 5; the next five values go to slots 5, 6, 7, 0 and 1, so the tail ends at 2.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, QueueScenarioTest,
    testing::Values(
        TScenario{"TwoPuts", Puts(0, 1), 8, 0, 2, "[  0  1 __ __ __ __ __ __]", "[  0  1]"},
        TScenario{"SevenPutsFillAllButOneSlot", Puts(0, 6), 8, 0, 7, "[  0  1  2  3  4  5  6 __]",
                  "[  0  1  2  3  4  5  6]"},
        TScenario{"EighthPutDoubles", Puts(0, 7), 16, 0, 8,
                  "[  0  1  2  3  4  5  6  7" + coSixteenFree.substr(0, 24) + "]", "[  0  1  2  3  4  5  6  7]"},
        TScenario{"HeadMovesOnRemoval", Puts(0, 4) + Rems(3), 8, 3, 5, "[ __ __ __  3  4 __ __ __]", "[  3  4]"},
        TScenario{"TailWrapsAround", Puts(0, 4) + Rems(3) + Puts(5, 9), 8, 3, 2, "[  8  9 __  3  4  5  6  7]",
                  "[  3  4  5  6  7  8  9]"},
        TScenario{"WrappedQueueDoublesInOrder", Puts(0, 4) + Rems(3) + Puts(5, 10), 16, 0, 8,
                  "[  3  4  5  6  7  8  9 10" + coSixteenFree.substr(0, 24) + "]", "[  3  4  5  6  7  8  9 10]"},
        TScenario{"HalvesBelowHalfUsed", Puts(0, 7) + Rems(1), 8, 0, 7, "[  1  2  3  4  5  6  7 __]",
                  "[  1  2  3  4  5  6  7]"},
        TScenario{"GrowsAgainAtTheBoundary", Puts(0, 7) + Rems(1) + Puts(8, 8), 16, 0, 8,
                  "[  1  2  3  4  5  6  7  8" + coSixteenFree.substr(0, 24) + "]", "[  1  2  3  4  5  6  7  8]"},
        TScenario{"NeverShrinksBelowEight", Puts(0, 6) + Rems(7), 8, 7, 7, "[ __ __ __ __ __ __ __ __]", "[]"},
        TScenario{"DrainedQueueKeepsItsHead", Puts(0, 39) + Rems(40) + Puts(5, 5), 8, 7, 0,
                  "[ __ __ __ __ __ __ __  5]", "[  5]"},
        TScenario{"WideAndNegativeValuesRunTogether", Values({-5, 100, 99, 1000}), 8, 0, 4,
                  "[ -5100 991000 __ __ __ __]", "[ -5100 991000]"},
        TScenario{"ExtremeValues", Values({INT32_MIN, INT32_MAX, -10, -1}), 8, 0, 4,
                  "[-21474836482147483647-10 -1 __ __ __ __]", "[-21474836482147483647-10 -1]"}),
    [](const testing::TestParamInfo<TScenario> &AInfo) { return AInfo.param.FName; });

// Growth comes at the 8th, 16th and 32nd put, giving 64 slots. Draining halves the storage when
// 31, 15 and 7 elements remain, and each move puts the head back at slot 0. The last seven
// removals then happen in 8 slots, where no shrink follows, and carry the head to 7.
TEST(QueueTest, DrainingFortyElementsEndsAtSlotSevenOfEight)
{
    TQueueOfInt VQueue;
    Play(VQueue, Puts(0, 39));
    EXPECT_EQ(Probe::Capacity(VQueue), 64);
    Play(VQueue, Rems(40));
    EXPECT_EQ(Probe::Capacity(VQueue), 8);
    EXPECT_EQ(Probe::Head(VQueue), 7);
    EXPECT_EQ(Probe::Tail(VQueue), 7);
    VQueue.Put(5);
    EXPECT_EQ(Probe::Slot(VQueue, 7), 5);
}

TEST(QueueTest, FirstIsTheOldestElement)
{
    TQueueOfInt VQueue;
    Play(VQueue, Puts(0, 4) + Rems(3) + Puts(5, 9));
    EXPECT_EQ(VQueue.First(), 3);
    VQueue.RemFirst();
    EXPECT_EQ(VQueue.First(), 4);
}

TEST(QueueTest, RemovalLeavesStaleValuesInPlace)
{
    TQueueOfInt VQueue;
    Play(VQueue, Puts(11, 13) + Rems(2));
    EXPECT_EQ(Probe::Slot(VQueue, 0), 11);
    EXPECT_EQ(Probe::Slot(VQueue, 1), 12);
    // The slots still hold 11 and 12, but they lie outside the run from head to tail and so are
    // shown as free.
    EXPECT_EQ(QueueInternally(VQueue), "[ __ __ 13 __ __ __ __ __]");
}

TEST(QueueTest, PreconditionsFailWithFileAndLineAndChangeNothing)
{
    TQueueOfInt VQueue;
    // Emptying by five removals leaves head and tail at 5, so a failed call that reset them to 0
    // would be noticed.
    Play(VQueue, Puts(0, 4) + Rems(5));
    // Both are defined in the header.
    for (const auto &[VOperation, VFile] : {std::pair{"RemFirst", "Queue.h"}, std::pair{"First", "Queue.h"}}) {
        const std::string VMessage = std::string("TQueueOfInt.") + VOperation + ".pre failed";
        // The expected line is looked up in the source, so edits to the header do not break the
        // test. The needle includes the quotation marks, so it matches the string literal and not
        // a mere mention of the text.
        const int VLine = LineOf(VFile, "\"" + VMessage + "\"");
        ASSERT_GT(VLine, 0) << VMessage;
        try {
            if (std::string(VOperation) == "RemFirst")
                VQueue.RemFirst();
            else
                (void)VQueue.First();
            ADD_FAILURE() << VOperation << " on an empty queue did not fail";
        } catch (const TAssertionFailed &E) {
            EXPECT_EQ(std::string(E.what()), VMessage + " (" + VFile + ", line " + std::to_string(VLine) + ")");
        }
        EXPECT_EQ(VQueue.Count(), 0);
        EXPECT_EQ(Probe::Capacity(VQueue), 8);
        EXPECT_EQ(Probe::Head(VQueue), 5);
        EXPECT_EQ(Probe::Tail(VQueue), 5);
    }
}

// A failed relocation must leave the queue exactly as it was before the call.
struct TSnapshot
{
    std::int32_t FCount, FCapacity, FHead, FTail;
    std::string FInternal, FExternal;
    bool operator==(const TSnapshot &) const = default;
};

// Free slots appear as __ in the internal view, so a value left behind in one does not make two
// snapshots differ.
TSnapshot Snap(const TQueueOfInt &AQueue)
{
    return {AQueue.Count(),      Probe::Capacity(AQueue), Probe::Head(AQueue),
            Probe::Tail(AQueue), QueueInternally(AQueue), QueueExternally(AQueue)};
}

TEST(QueueTest, FailedGrowthUndoesThePutAndTheQueueGoesOn)
{
    // Straight and wrapped storage, at the first and a later doubling.
    for (const TScript &VScript : {Puts(0, 6), Puts(0, 4) + Rems(3) + Puts(5, 9), Puts(0, 14)}) {
        TQueueOfInt VQueue;
        Play(VQueue, VScript);
        const TSnapshot VBefore = Snap(VQueue);
        // Armed only after the script has played: Puts(0, 14) doubles the storage on its way, and
        // that allocation would use up the failure.
        FailNextArrayNew();
        EXPECT_THROW(VQueue.Put(77), std::bad_alloc);
        EXPECT_FALSE(ArrayNewFailurePending());
        EXPECT_EQ(Snap(VQueue), VBefore);
        Probe::CheckInvariants(VQueue);
        VQueue.Put(77);
        EXPECT_EQ(Probe::Capacity(VQueue), 2 * VBefore.FCapacity);
        // Drops the closing bracket of the old view and appends the new element, padded to three
        // characters.
        EXPECT_EQ(QueueExternally(VQueue), VBefore.FExternal.substr(0, VBefore.FExternal.size() - 1) + " 77]");
    }
}

// Unlike a failed growth, a failed shrink does not reach the caller: the removal stands and 7
// elements stay in 16 slots. The next removal leaves 6, still below half, so the shrink is tried
// again and succeeds.
TEST(QueueTest, FailedShrinkKeepsTheLargerStorage)
{
    TQueueOfInt VQueue;
    Play(VQueue, Puts(0, 7));
    FailNextArrayNew();
    VQueue.RemFirst();
    EXPECT_FALSE(ArrayNewFailurePending());
    Probe::CheckInvariants(VQueue);
    EXPECT_EQ(Probe::Capacity(VQueue), 16);
    EXPECT_EQ(QueueExternally(VQueue), "[  1  2  3  4  5  6  7]");
    VQueue.RemFirst();
    EXPECT_EQ(Probe::Capacity(VQueue), 8);
    EXPECT_EQ(QueueInternally(VQueue), "[  2  3  4  5  6  7 __ __]");
}

TEST(QueueTest, CapacityThatWouldPassThirtyOneBitsIsRefusedAndUndone)
{
    TQueueOfInt VQueue;
    const std::int32_t VHuge = 1 << 30;
    Probe::ClaimLength(VQueue, VHuge);
    // The planted state is consistent: 1 + (2^30 - 1) wraps to tail 0. One slot is free, so the
    // Put fills the storage and asks for 2^31 slots, one more than the largest 32-bit integer. The
    // Put and the removal touch only low slots, which really exist.
    Probe::Plant(VQueue, VHuge - 1, 1, 0);
    Probe::CheckInvariants(VQueue);
    try {
        VQueue.Put(42);
        ADD_FAILURE() << "growth past 2^30 slots did not fail";
    } catch (const TOverflowError &E) {
        EXPECT_STREQ(E.what(), "Arithmetic overflow");
    }
    // Compared one by one, because a snapshot would also build the views, which walk the claimed
    // slots.
    EXPECT_EQ(VQueue.Count(), VHuge - 1);
    EXPECT_EQ(Probe::Head(VQueue), 1);
    EXPECT_EQ(Probe::Tail(VQueue), 0);
    Probe::CheckInvariants(VQueue);
    VQueue.RemFirst();
    EXPECT_EQ(Probe::Head(VQueue), 2);
    EXPECT_EQ(VQueue.Count(), VHuge - 2);
    Probe::ClaimLength(VQueue, 8);
}

// States that the invariants rule out, planted to show that the arithmetic
// and the storage accesses are checked rather than wrapping or overrunning.
struct TBrokenState
{
    const char *FName;
    std::int32_t FCount, FHead, FTail;
    std::function<void(TQueueOfInt &)> FOperation;
    // The exact text of the exception, which tells an overflow from a range error or a failed
    // precondition.
    const char *FError;
};

class QueueCheckTest : public testing::TestWithParam<TBrokenState>
{
};

TEST_P(QueueCheckTest, RaisesTheCheckedError)
{
    const TBrokenState &VCase = GetParam();
    TQueueOfInt VQueue;
    Probe::Plant(VQueue, VCase.FCount, VCase.FHead, VCase.FTail);
    try {
        VCase.FOperation(VQueue);
        ADD_FAILURE() << "no error";
    } catch (const std::exception &E) {
        EXPECT_STREQ(E.what(), VCase.FError);
    }
}

// The queues have 8 slots, so a tail of 8 is the first index past the end. CountDecrement expects
// an overflow, not a failed precondition: a negative count must get past the check for an empty
// queue and be stopped by the subtraction.
INSTANTIATE_TEST_SUITE_P(
    BrokenStates, QueueCheckTest,
    testing::Values(
        TBrokenState{"CountIncrement", INT32_MAX, 0, 0, [](TQueueOfInt &Q) { Q.Put(1); }, "Arithmetic overflow"},
        TBrokenState{"CountDecrement", INT32_MIN, 0, 0, [](TQueueOfInt &Q) { Q.RemFirst(); }, "Arithmetic overflow"},
        TBrokenState{"HeadIncrement", 1, INT32_MAX, 0, [](TQueueOfInt &Q) { Q.RemFirst(); }, "Arithmetic overflow"},
        TBrokenState{"TailOutOfRange", 0, 0, 8, [](TQueueOfInt &Q) { Q.Put(1); }, "Range check error"},
        TBrokenState{"NegativeTail", 0, 0, -1, [](TQueueOfInt &Q) { Q.Put(1); }, "Range check error"},
        TBrokenState{"HeadOutOfRange", 1, 9, 10, [](TQueueOfInt &Q) { (void)Q.First(); }, "Range check error"},
        TBrokenState{"InternalViewPastTheEnd", 3, 0, 12, [](TQueueOfInt &Q) { QueueInternally(Q); },
                     "Range check error"},
        TBrokenState{"ExternalViewPastTheEnd", 3, 9, 2, [](TQueueOfInt &Q) { QueueExternally(Q); },
                     "Range check error"},
        TBrokenState{"InternalViewBeforeTheStart", 3, -4, -1, [](TQueueOfInt &Q) { QueueInternally(Q); },
                     "Range check error"}),
    [](const testing::TestParamInfo<TBrokenState> &AInfo) { return AInfo.param.FName; });

TEST(IntArrayTest, AccessOutsideTheArrayIsARangeError)
{
    TIntArray VArray(8);
    for (std::int32_t VIndex : {-1, 8, INT32_MIN, INT32_MAX})
        EXPECT_THROW(VArray[VIndex], TRangeError) << VIndex;
    // The array and its read-only view check runs alike.
    const TIntSlots VView = VArray.View();
    // In order: a run ending one past the last slot, one whose end would overflow 32 bits if added
    // plainly, a negative length, and a start before the array.
    for (const auto &[VIndex, VCount] :
         {std::pair{4, 5}, std::pair{1, INT32_MAX}, std::pair{0, -1}, std::pair{-1, 1}}) {
        EXPECT_THROW(VArray.Slots(VIndex, VCount), TRangeError) << VIndex << ", " << VCount;
        EXPECT_THROW(VView.Slots(VIndex, VCount), TRangeError) << VIndex << ", " << VCount;
    }
    // An empty run may start just past the last slot. The view's pointer there equals the array's
    // own start plus 8, so both refer to the same storage.
    EXPECT_NO_THROW(VArray.Slots(8, 0));
    EXPECT_EQ(VView.Slots(8, 0), VArray.Slots(0, 8) + 8);
    EXPECT_THROW(TIntArray(-1), TRangeError);
}

// A seeded random walk against the model, biased to grow, drain and wrap.
TEST(QueueTest, RandomWalkMatchesTheModel)
{
    // mt19937 gives the same sequence for a seed on any platform, so the traced seed is enough to
    // repeat a failure.
    for (unsigned VSeed = 1; VSeed <= 20; ++VSeed) {
        SCOPED_TRACE("seed " + std::to_string(VSeed));
        std::mt19937 VRandom(VSeed);
        TQueueOfInt VQueue;
        TQueueModel VModel;
        for (int VStep = 0; VStep < 4000; ++VStep) {
            // Phases of mostly putting and mostly removing.
            const bool VGrowing = (VStep / 500) % 2 == 0;
            // An empty model forces a put, which keeps RemFirst within its precondition. Otherwise
            // 7 in 10 steps put while growing and 3 in 10 while draining, so 500 growing steps add
            // about 200 elements and cross several doublings.
            const bool VPut = VModel.Count() == 0 || VRandom() % 10 < (VGrowing ? 7u : 3u);
            if (VPut) {
                // Values run from -1000 to 1000. The cast comes before the subtraction because the
                // generator's result is unsigned and would wrap below zero.
                const auto VValue = static_cast<std::int32_t>(VRandom() % 2001) - 1000;
                VQueue.Put(VValue);
                VModel.Put(VValue);
            } else {
                VQueue.RemFirst();
                VModel.RemFirst();
            }
            ASSERT_EQ(QueueDifference(VQueue, VModel), "") << "after step " << VStep;
        }
    }
}

} // namespace

