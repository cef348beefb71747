// What a screen reader hears after a command, from a real queue: the state
// before is reached by its own operations, the command run on it, and the
// words built from what the caller has at hand afterwards.

#include "Announcement.h"
#include "Prediction.h"

#include "QueueOf.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// The picture's part stays the caller's: a few words of the shape after,
// enough to show that it is handed through as it is.
std::string Picture(const TQueueOfInt &AQueue)
{
    // Taken from the queue as it is after the command, since the test calls this only once the
    // command has run.
    const TQueueShape VShape = QueueShape(AQueue);
    return std::to_string(VShape.FCapacity) + " slots, head at slot " + std::to_string(VShape.FHead) + ", tail at slot "
        + std::to_string(ShapeTail(VShape));
}

} // namespace

TEST(AnnouncementTest, SaysTheCommandAndTheQueueInWords)
{
    struct TCase
    {
        const char *FName;
        // In these cases QueueOf(7, 3) stands for 0 to 6 put and three removed, leaving 3, 4, 5, 6
        // from slot 3. Putting -3 then fills slot 7, the last of 8, and the tail wraps to slot 0.
        // A third argument puts more afterwards: QueueOf(5, 3, 5) leaves 3 to 9.
        TQueueOfInt FBefore;
        TCommandKind FCommand;
        std::int32_t FValue; // what a Put puts
        // Left empty, it gives no verdict and the words end with the picture. In the last case 3
        // and 3 would be right without a growth: the head stays at slot 3 and the tail comes round
        // to it. The full storage doubles instead, which moves the head to slot 0 and the tail to
        // slot 8, so only the capacity is right.
        TPrediction FPrediction;
        std::string FWords;
    } VCases[] = {
        {"first Put",
         QueueOf(0, 0),
         TCommandKind::Put,
         0,
         {},
         "Put 0. Count 1. queue, 0. 8 slots, head at slot 0, tail at slot 1."},
        {"a negative value wraps the tail",
         QueueOf(7, 3),
         TCommandKind::Put,
         -3,
         {},
         "Put -3. Count 5. queue, 3, 4, 5, 6, -3. 8 slots, head at slot 3, tail at slot 0."},
        {"the Pop that empties",
         QueueOf(2, 1),
         TCommandKind::RemFirst,
         0,
         {},
         "Pop. Count 0. queue empty. 8 slots, head at slot 2, tail at slot 2."},
        {"a Clear of 40",
         QueueOf(40, 0),
         TCommandKind::Clear,
         0,
         {},
         "Clear. Count 0. queue empty. 8 slots, head at slot 7, tail at slot 7."},
        {"32 elements are read, after a growth",
         QueueOf(34, 3),
         TCommandKind::Put,
         34,
         {},
         "Put 34. Count 32. queue, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, "
         "25, 26, 27, 28, 29, 30, 31, 32, 33, 34. 64 slots, head at slot 0, tail at slot 32."},
        {"33 are too long to read",
         QueueOf(32, 0),
         TCommandKind::Put,
         32,
         {},
         "Put 32. Count 33. queue too long to read. 64 slots, head at slot 0, tail at slot 33."},
        {"with a verdict",
         QueueOf(5, 3, 5),
         TCommandKind::Put,
         10,
         {3, 3, TCapacityChange::Doubles, {}, {}},
         "Put 10. Count 8. queue, 3, 4, 5, 6, 7, 8, 9, 10. 16 slots, head at slot 0, tail at slot 8. Prediction, 1 "
         "of 3 right. Head, you said 3, it is 0. Tail, you said 3, it is 8. Capacity, right."},
    };
    for (const TCase &VCase : VCases) {
        // Judged from the queue before the command, so FBefore must still be unchanged here; the
        // command runs on a copy below.
        const std::string VVerdict = VCase.FPrediction.IsEmpty()
            ? std::string()
            : JudgePrediction(VCase.FBefore, VCase.FCommand, VCase.FValue, VCase.FPrediction).SpokenText();
        TQueueOfInt VQueue = VCase.FBefore;
        std::string VCommand;
        if (VCase.FCommand == TCommandKind::Put) {
            VQueue.Put(VCase.FValue);
            VCommand = "Put " + std::to_string(VCase.FValue);
        } else if (VCase.FCommand == TCommandKind::RemFirst) {
            VQueue.RemFirst();
            VCommand = "Pop";
        } else {
            // Clear is run as single removals, so the storage may shrink on the way: the case of
            // 40 elements ends with 8 slots, which could not have held them.
            while (!VQueue.IsEmpty())
                VQueue.RemFirst();
            VCommand = "Clear";
        }
        // Count, elements and picture all come from the queue after the command; only the verdict
        // looks back at the one before.
        EXPECT_EQ(CommandAnnouncement(VCommand, VQueue.Count(), SpokenElements(VQueue), Picture(VQueue), VVerdict),
                  VCase.FWords)
            << VCase.FName;
    }
}

TEST(AnnouncementTest, PhraseEndingSignsBecomeCommas)
{
    // Each pair is a text and how it should be spoken. A colon or semicolon becomes a comma where
    // it follows a word directly and a space or the end comes next, so 10:30 keeps its colon.
    const std::pair<std::string, std::string> VCases[] = {
        {"slot 3 of 8: free, tail", "slot 3 of 8, free, tail"},
        {"tail at slot 8; grown from 8 slots", "tail at slot 8, grown from 8 slots"},
        {"Value to put:", "Value to put,"},
        // Not a phrase's end: within a word, or standing alone.
        {"at 10:30 a : b", "at 10:30 a : b"},
        {"", ""},
    };
    for (const auto &[VText, VEar] : VCases)
        EXPECT_EQ(ForTheEar(VText), VEar) << VText;
}

TEST(AnnouncementTest, PutSaysWhyItIsUnavailable)
{
    // Each pair is the field's text and the reason expected, where an empty reason means that Put
    // is available. 2147483648 is one above the largest 32-bit signed value, so it is refused
    // although it is all digits.
    const std::pair<std::string, std::string> VCases[] = {
        {"7", ""},
        {"$F", ""},
        {"", "Put is unavailable while the value field is empty"},
        {"-", "Put is unavailable, - is not a whole number from -2147483648 to 2147483647"},
        {"2147483648", "Put is unavailable, 2147483648 is not a whole number from -2147483648 to 2147483647"},
    };
    for (const auto &[VText, VReason] : VCases)
        EXPECT_EQ(PutUnavailableReason(VText), VReason) << VText;
}
