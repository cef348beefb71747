// Predictions judged against the queue itself: each wrong idea named where a
// prediction matches it, and right predictions at a wrap, a growth, a
// shrink and a Clear.

#include "Prediction.h"

#include "QueueOf.h"

#include <gtest/gtest.h>

namespace {

// Negative numbers stand in FCommand for the two commands that put nothing. They cannot clash with
// the puts of the table, whose values carry on the queue's own count from 0; a row that put -1
// would run as a RemFirst.
constexpr std::int32_t coRemFirst = -1;
constexpr std::int32_t coClear = -2;

// The rows below fill this by position, without field names, so the order of the fields matters:
// swapping two of the integers would still compile and quietly build another queue.
struct TPredictionCase
{
    const char *FName;
    // The three arguments of QueueOf, which puts rising numbers from 0. With 5, 3, 5 the values 0
    // .. 4 go in, 0 .. 2 come out and 5 .. 9 follow: head at slot 3, tail wrapped to 10 - 8 = 2.
    // Removals followed by more puts are how a row gets a queue that runs over the end of its
    // storage.
    std::int32_t FPuts, FRemovals, FMorePuts;
    std::int32_t FCommand; // a value to put, coRemFirst or coClear
    // By position: head, tail, capacity change, then the slot an element is in before the command
    // and the slot it is said to be in afterwards. Empty braces leave a mark out, and the last two
    // values make one mark together, so {3, {}, {}, 3, 3} is judged as two marks, head and
    // element.
    TPrediction FPrediction;
    // How many marks are right, not whether all are. It is 0 in the rows about a wrong idea,
    // because those rows mark only what the idea gets wrong.
    int FRight;
    // A right mark has its entry too, coNone, so the length of this list is also the number of
    // marks expected.
    std::vector<TWrongIdea> FIdeas; // of each mark, in the verdict's order
    const char *FSays; // a part of the verdict's words
};

// Empty because the fixture is there only to give TEST_P its GetParam; each test builds its own
// queue, and nothing is shared between rows.
class TPredictionTest : public testing::TestWithParam<TPredictionCase>
{
};

const TCapacityChange coStays = TCapacityChange::Stays;
const TCapacityChange coDoubles = TCapacityChange::Doubles;
const TCapacityChange coHalves = TCapacityChange::Halves;
const TWrongIdea coNone = TWrongIdea::None;

} // namespace

// Each row goes the same way: build the queue, judge the prediction before the command has been
// run on it, then compare the count, the idea behind each mark and a piece of the text.
TEST_P(TPredictionTest, JudgesEachMarkByTheQueue)
{
    const TPredictionCase &VCase = GetParam();
    const TQueueOfInt VQueue = QueueOf(VCase.FPuts, VCase.FRemovals, VCase.FMorePuts);
    const TQueueShape VBefore = QueueShape(VQueue);
    // Whatever is neither of the two negative constants counts as a Put, so a new command without
    // a value needs its own constant and its own branch here.
    const TCommandKind VCommand = VCase.FCommand == coRemFirst ? TCommandKind::RemFirst
        : VCase.FCommand == coClear                            ? TCommandKind::Clear
                                                               : TCommandKind::Put;
    // FCommand goes along as the value even for a RemFirst or a Clear, where it is just the
    // negative constant; VCommand is what tells the commands apart.
    const TVerdict VVerdict = JudgePrediction(VQueue, VCommand, VCase.FCommand, VCase.FPrediction);
    EXPECT_EQ(QueueShape(VQueue), VBefore); // judged on a copy
    EXPECT_EQ(VVerdict.Right(), VCase.FRight) << VVerdict.Text();
    // An ASSERT, not an EXPECT: the loop below indexes FMarks up to the length of FIdeas and would
    // read past the end if the verdict had fewer marks.
    ASSERT_EQ(VVerdict.FMarks.size(), VCase.FIdeas.size()) << VVerdict.Text();
    for (std::size_t i = 0; i < VCase.FIdeas.size(); ++i)
        EXPECT_EQ(VVerdict.FMarks[i].FIdea, VCase.FIdeas[i]) << VVerdict.FMarks[i].FText;
    EXPECT_NE(VVerdict.Text().find(VCase.FSays), std::string::npos) << VVerdict.Text();
}

// Storage grows when an eighth element fills 8 slots and shrinks when fewer than half are used, so
// 7 puts stand one short of a growth and 8 elements in 16 slots one removal short of a shrink. In
// right_at_a_clear 40 elements lie in 64 slots; the removals halve it at 31, 15 and 7 left, each
// time with the head back at 0, and the last 7 move the head to 7, where the tail is. The names
// become parts of test names, where gtest takes only letters, digits and underscores, and no
// duplicates.
INSTANTIATE_TEST_SUITE_P(
    WrongIdeasAndRightOnes, TPredictionTest,
    testing::Values(
        TPredictionCase{
            "right_at_a_wrap",
            7,
            3,
            0,
            7,
            {3, 0, coStays, {}, {}},
            3,
            {coNone, coNone, coNone},
            "3 of 3 right. head: right, slot 3. tail: right, slot 0. capacity: right, it stays at 8 slots."},
        TPredictionCase{"right_at_a_growth",
                        7,
                        0,
                        0,
                        7,
                        {0, 8, coDoubles, 5, 5},
                        4,
                        {coNone, coNone, coNone, coNone},
                        "capacity: right, it doubles, from 8 to 16 slots"},
        TPredictionCase{"right_at_a_shrink",
                        8,
                        0,
                        0,
                        coRemFirst,
                        {0, 7, coHalves, 3, 2},
                        4,
                        {coNone, coNone, coNone, coNone},
                        "element at slot 3: right, it lands at slot 2"},
        TPredictionCase{"right_at_a_clear",
                        40,
                        0,
                        0,
                        coClear,
                        {7, 7, coHalves, {}, {}},
                        3,
                        {coNone, coNone, coNone},
                        "capacity: right, it halves, from 64 to 8 slots"},
        TPredictionCase{"tail_at_slot_8_of_8",
                        7,
                        3,
                        0,
                        7,
                        {{}, 8, {}, {}, {}},
                        0,
                        {TWrongIdea::NoWrap},
                        "tail: you said slot 8, it is slot 0: there is no slot 8 in 8 slots"},
        TPredictionCase{"growth_one_put_too_early",
                        6,
                        0,
                        0,
                        6,
                        {{}, {}, coDoubles, {}, {}},
                        0,
                        {TWrongIdea::GrowthTooEarly},
                        "grows only when a Put fills the last free slot; now 7 of 8"},
        TPredictionCase{"old_slots_after_a_growth",
                        5,
                        3,
                        5,
                        10,
                        {3, {}, {}, 3, 3},
                        0,
                        {TWrongIdea::OldSlotsAfterRelocation, TWrongIdea::OldSlotsAfterRelocation},
                        "so the head is 0 and the tail 8"},
        TPredictionCase{"shrink_at_exactly_half",
                        9,
                        0,
                        0,
                        coRemFirst,
                        {{}, {}, coHalves, {}, {}},
                        0,
                        {TWrongIdea::ShrinkAtHalf},
                        "8 of 16 is not below half"},
        TPredictionCase{"shrink_below_eight",
                        3,
                        0,
                        0,
                        coRemFirst,
                        {{}, {}, coHalves, {}, {}},
                        0,
                        {TWrongIdea::ShrinkBelowMinimum},
                        "never shrinks below 8 slots; half of 8 would be 4"},
        TPredictionCase{"clear_resets_to_slot_0",
                        5,
                        0,
                        0,
                        coClear,
                        {0, 0, {}, {}, {}},
                        0,
                        {TWrongIdea::ClearResetsIndices, TWrongIdea::ClearResetsIndices},
                        "stay where the last removal left them, slot 5"},
        TPredictionCase{"tail_at_the_last_element",
                        3,
                        0,
                        0,
                        3,
                        {{}, 3, {}, {}, {}},
                        0,
                        {TWrongIdea::TailAtLastElement},
                        "tail: you said slot 3, it is slot 4: the tail is the next free slot"},
        TPredictionCase{"full_storage_kept",
                        7,
                        0,
                        0,
                        7,
                        {{}, {}, coStays, {}, {}},
                        0,
                        {TWrongIdea::FullWhenHeadMeetsTail},
                        "which says empty too, so it doubles at once"},
        TPredictionCase{"shrink_waits_for_a_quarter",
                        9,
                        1,
                        0,
                        coRemFirst,
                        {{}, {}, coStays, {}, {}},
                        0,
                        {TWrongIdea::ShrinkAtQuarter},
                        "7 of 16 here; waiting until a quarter is the textbook rule"}),
    [](const testing::TestParamInfo<TPredictionCase> &AInfo) { return std::string(AInfo.param.FName); });

// A prediction with every field empty must give no marks at all, rather than marks counted as
// wrong: the total is 0, not 0 right of 3.
TEST(PredictionTest, NothingMarkedIsNothingJudged)
{
    EXPECT_TRUE(TPrediction{}.IsEmpty());
    EXPECT_EQ(JudgePrediction(QueueOf(3, 0), TCommandKind::Put, 3, TPrediction{}).Total(), 0);
}

// A reason the head and the tail share is given once, the second mark
// pointing back to it; each mark still says what it was and what it is.
TEST(PredictionTest, SharedReasonIsGivenOnce)
{
    // Both rows mark head and tail wrongly for one and the same reason, which is the case where a
    // reason could be given twice.
    struct TCase
    {
        const char *FName;
        TQueueOfInt FQueue;
        TCommandKind FCommand;
        TPrediction FPrediction;
        // Only the opening words of the reason, enough to find it and to count how often it
        // occurs.
        const char *FReason;
    } VCases[] = {
        // 3 .. 9 in slots 3 .. 2 of 8; Put 10 fills the last slot: head 0, tail 8.
        {"old slots after a growth", QueueOf(5, 3, 5), TCommandKind::Put, {3, 3, {}, {}, {}}, "the relocation copied"},
        {"Clear back to slot 0", QueueOf(5, 0), TCommandKind::Clear, {0, 0, {}, {}, {}}, "Clear removes one element"},
    };
    for (const TCase &VCase : VCases) {
        // The 10 is the value for the Put, next after 3 .. 9; the Clear row passes it too, though
        // a Clear puts nothing.
        const std::string VText = JudgePrediction(VCase.FQueue, VCase.FCommand, 10, VCase.FPrediction).Text();
        const std::size_t VFirst = VText.find(VCase.FReason);
        EXPECT_NE(VFirst, std::string::npos) << VCase.FName << ": " << VText;
        // The search starts one past the first find, so any hit is a repeat. If the first search
        // found nothing, npos + 1 wraps round to 0 and this one finds nothing either, leaving the
        // line above to report the failure alone.
        EXPECT_EQ(VText.find(VCase.FReason, VFirst + 1), std::string::npos) << VCase.FName << ": " << VText;
        EXPECT_NE(VText.find("tail: you said slot "), std::string::npos) << VCase.FName << ": " << VText;
        // The words by which the tail's mark refers to the reason given under the head.
        EXPECT_NE(VText.find("as for the head"), std::string::npos) << VCase.FName << ": " << VText;
    }
}

// The verdict a screen reader says: what was said and what is, each mark
// once, with no reason and no sign read out as a word.
TEST(PredictionTest, SpokenVerdictIsShort)
{
    // The element rows cover its three fates. In a growth it lands at its distance from the head:
    // slot 5 with the head at 3 gives slot 2. Without a relocation it stays. In a shrink after
    // RemFirst the copy begins at the new head, slot 1, so slot 0 is left behind.
    struct TCase
    {
        const char *FName;
        TQueueOfInt FQueue;
        TCommandKind FCommand;
        TPrediction FPrediction;
        // The whole sentence, compared for equality, so that a reason slipping in fails the test;
        // the other tests look only for a part of the text.
        std::string FSpoken;
    } VCases[] = {
        // 3 .. 9 in slots 3 .. 2 of 8; Put 10 fills the last slot: head 0, tail 8.
        {"old slots after a growth",
         QueueOf(5, 3, 5),
         TCommandKind::Put,
         {3, 3, coDoubles, {}, {}},
         "1 of 3 right. Head: you said 3, it is 0. Tail: you said 3, it is 8. Capacity: right."},
        {"growth not foreseen",
         QueueOf(7, 0),
         TCommandKind::Put,
         {0, 8, coStays, {}, {}},
         "2 of 3 right. Head: right. Tail: right. Capacity: you said stays, it doubles."},
        {"all right at a shrink",
         QueueOf(8, 0),
         TCommandKind::RemFirst,
         {0, 7, coHalves, 3, 2},
         "4 of 4 right. Head: right. Tail: right. Capacity: right. Element at slot 3: right."},
        {"element kept at its old slot",
         QueueOf(5, 3, 5),
         TCommandKind::Put,
         {{}, {}, {}, 5, 5},
         "0 of 1 right. Element at slot 5: you said slot 5, it lands at slot 2."},
        {"element moved with no relocation",
         QueueOf(3, 0),
         TCommandKind::Put,
         {{}, {}, {}, 1, 0},
         "0 of 1 right. Element at slot 1: you said slot 0, it stays at slot 1."},
        {"the freed slot is not copied",
         QueueOf(8, 0),
         TCommandKind::RemFirst,
         {{}, {}, {}, 0, 0},
         "0 of 1 right. Element at slot 0: you said slot 0, it is not copied."},
        {"Clear back to slot 0, the reason left out",
         QueueOf(5, 0),
         TCommandKind::Clear,
         {0, 0, {}, {}, {}},
         "0 of 2 right. Head: you said 0, it is 5. Tail: you said 0, it is 5."},
    };
    for (const TCase &VCase : VCases)
        EXPECT_EQ(JudgePrediction(VCase.FQueue, VCase.FCommand, 10, VCase.FPrediction).SpokenText(), VCase.FSpoken)
            << VCase.FName;
}

// The question after a command, and each answer judged: the freed slot
// keeps its value, head = tail after emptying says empty, the next Put
// writes at the tail; none after a relocation.
TEST(PredictionTest, AsksWhatMarksCannotShow)
{
    // The queues are chosen for where the command leaves head and tail. QueueOf(3, 2) has its head
    // at 2 and its tail at 3, so one RemFirst makes them meet at 3. QueueOf(7, 3) takes the Put
    // into slot 7, and the tail wraps to slot 0.
    struct TCase
    {
        const char *FName;
        TQueueOfInt FQueue;
        TCommandKind FCommand;
        const char *FQuestion; // "" where none is asked
        // An index into the question's FAnswers, counted from 0, so putting the answers in another
        // order changes what these rows mean.
        std::size_t FAnswer;
        TWrongIdea FIdea;
        const char *FSays;
    } VCases[] = {
        // 0 .. 4 in slots 0 .. 4 of 8; RemFirst frees slot 0, which keeps 0.
        {"a freed slot keeps its value", QueueOf(5, 0), TCommandKind::RemFirst, "What does slot 0 hold now?", 0,
         TWrongIdea::None, "answer: right, 0, unread: a RemFirst only moves the head on"},
        {"a freed slot taken for cleared", QueueOf(5, 0), TCommandKind::RemFirst, "What does slot 0 hold now?", 1,
         TWrongIdea::FreedSlotCleared, "0 stays in slot 0 until a Put writes over it"},
        {"the elements taken to move up", QueueOf(5, 0), TCommandKind::RemFirst, "What does slot 0 hold now?", 2,
         TWrongIdea::ElementsShiftForward, "to slot 1, where 1 already is"},
        {"head = tail taken for full", QueueOf(3, 2), TCommandKind::RemFirst,
         "Head and tail are both at slot 3 now. What does that say?", 1, TWrongIdea::FullWhenHeadMeetsTail,
         "answer: you said full, it is empty: head = tail only ever means empty"},
        {"after a Clear", QueueOf(5, 0), TCommandKind::Clear, "Head and tail are both at slot 5 now.", 0,
         TWrongIdea::None, "answer: right, empty"},
        {"the next Put after the tail", QueueOf(7, 3), TCommandKind::Put, "Where does the next Put write?", 1,
         TWrongIdea::TailAtLastElement, "the last element is at slot 7, and the next Put writes at the tail, slot 0"},
        {"none after a growth", QueueOf(7, 0), TCommandKind::Put, "", 0, TWrongIdea::None, ""},
        {"none after a shrink", QueueOf(8, 0), TCommandKind::RemFirst, "", 0, TWrongIdea::None, ""},
    };
    // Not const, unlike the loops above: here the command runs on the row's own queue instead of
    // being judged beforehand.
    for (TCase &VCase : VCases) {
        const TCommandRecord VRecord = RunCommand(VCase.FQueue, VCase.FCommand, 7);
        // Asked after RunCommand, since the question is about the queue as the command left it;
        // the record tells which command that was.
        const std::optional<TQuestion> VQuestion = FollowUpQuestion(VRecord, VCase.FQueue);
        if (std::string(VCase.FQuestion).empty()) {
            EXPECT_FALSE(VQuestion) << VCase.FName;
            // There is no question to read in these rows, and the checks below would dereference
            // an empty optional.
            continue;
        }
        // Stops the whole test, later rows included, because every line after it reads the
        // question.
        ASSERT_TRUE(VQuestion) << VCase.FName;
        EXPECT_NE(VQuestion->FText.find(VCase.FQuestion), std::string::npos) << VCase.FName << ": " << VQuestion->FText;
        const TMarkVerdict VVerdict = JudgeAnswer(*VQuestion, VCase.FAnswer);
        // The expected result comes from the question's own right index, while the table gives the
        // idea and the words; a row whose answer index no longer fits shows up in the two checks
        // below.
        EXPECT_EQ(VVerdict.FRight, VCase.FAnswer == VQuestion->FRight) << VCase.FName;
        EXPECT_EQ(VVerdict.FIdea, VCase.FIdea) << VCase.FName;
        EXPECT_NE(VVerdict.FText.find(VCase.FSays), std::string::npos) << VCase.FName << ": " << VVerdict.FText;
    }
    // Three elements and one more fit in 8 slots, so nothing is relocated and a question is sure
    // to be asked.
    TQueueOfInt VQueue = QueueOf(3, 0);
    const TCommandRecord VRecord = RunCommand(VQueue, TCommandKind::Put, 3);
    const std::optional<TQuestion> VQuestion = FollowUpQuestion(VRecord, VQueue);
    ASSERT_TRUE(VQuestion);
    // The size is the first index past the last answer, the nearest one that must be refused.
    EXPECT_THROW(JudgeAnswer(*VQuestion, VQuestion->FAnswers.size()), TRangeError);
}
