/*
 * Checks how lesson text becomes commands and how lessons travel in links. Table rows go through
 * ParseLesson and come out either as a lesson, compared field by field, or as a TLessonError,
 * compared by message and place. LessonCommandText is checked by parsing what it writes, and
 * LessonLink by reading its links back with LessonFromLink. The limits on size and command count
 * are tried at their last accepted value and one past it. The tests share no changing state, so
 * their order does not matter.
 */
#include "LessonScript.h"

#include <gtest/gtest.h>

namespace {

using K = TLessonCommandKind;

// Builds an expected command for the tables; a command that takes no value is given 0. The value
// has 64 bits because it must hold both a put of -2147483648 and a seed of 4294967295, and no
// 32-bit type holds both.
TLessonCommand C(K AKind, std::int64_t AValue, int ALine, std::string ANote = "")
{
    return TLessonCommand{AKind, AValue, ALine, std::move(ANote)};
}

struct TGoodCase
{
    std::string FText;
    TLesson FLesson;
};

// PrintToString quotes and escapes the text, so line ends and control bytes can be seen in the
// report of a failing row.
void PrintTo(const TGoodCase &ACase, std::ostream *AOut)
{
    *AOut << testing::PrintToString(ACase.FText);
}

class LessonGoodTest : public testing::TestWithParam<TGoodCase>
{
};

TEST_P(LessonGoodTest, ReadsTheCommandsAndTheirNotes)
{
    const TLesson VLesson = ParseLesson(GetParam().FText);
    const TLesson &VExpected = GetParam().FLesson;
    EXPECT_EQ(VLesson.FOpeningNote, VExpected.FOpeningNote);
    // An ASSERT, because the loop below indexes both lists up to the expected size and would run
    // past the end of a shorter result.
    ASSERT_EQ(VLesson.FCommands.size(), VExpected.FCommands.size());
    for (std::size_t i = 0; i < VExpected.FCommands.size(); ++i) {
        const TLessonCommand &VActual = VLesson.FCommands[i];
        const TLessonCommand &VWanted = VExpected.FCommands[i];
        EXPECT_EQ(VActual.FKind, VWanted.FKind) << "command " << i;
        EXPECT_EQ(VActual.FValue, VWanted.FValue) << "command " << i;
        EXPECT_EQ(VActual.FLine, VWanted.FLine) << "command " << i;
        EXPECT_EQ(VActual.FNote, VWanted.FNote) << "command " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, LessonGoodTest,
    testing::Values(
        // Every command, in the lower case LessonCommandText writes.
        TGoodCase{"put 5\nremfirst\nrandom 4294967295\nclear\nstorage\npredict on\npredict off\n"
                  "textbook on\ntextbook off\nstep next\nstep back\nstep start\nstep end\n",
                  {"",
                   {C(K::Put, 5, 1), C(K::RemFirst, 0, 2), C(K::Random, 4294967295, 3), C(K::Clear, 0, 4),
                    C(K::Storage, 0, 5), C(K::PredictOn, 0, 6), C(K::PredictOff, 0, 7), C(K::TextbookOn, 0, 8),
                    C(K::TextbookOff, 0, 9), C(K::StepNext, 0, 10), C(K::StepBack, 0, 11), C(K::StepStart, 0, 12),
                    C(K::StepEnd, 0, 13)}}},
        // Any case, blanks around and between words, no newline at the end.
        TGoodCase{"  PUT\t-$10  \n\tRemFirst\t\nStep   END\nRandom 007\nPredict ON",
                  {"",
                   {C(K::Put, -16, 1), C(K::RemFirst, 0, 2), C(K::StepEnd, 0, 3), C(K::Random, 7, 4),
                    C(K::PredictOn, 0, 5)}}},
        // The value field's every form of a number, at its limits.
        TGoodCase{"put 0x10\nput %101\nput &17\nput +7\nput -2147483648\nput $FFFFFFFF\nrandom 0",
                  {"",
                   {C(K::Put, 16, 1), C(K::Put, 5, 2), C(K::Put, 15, 3), C(K::Put, 7, 4),
                    C(K::Put, -2147483648LL, 5), C(K::Put, -1, 6), C(K::Random, 0, 7)}}},
        // A byte-order mark, CRLF line ends, blank lines and comments.
        TGoodCase{"\xEF\xBB\xBF# a title\r\n\r\nput 1\r\n   # put 2\r\n\t\r\nclear\r\n",
                  {"", {C(K::Put, 1, 3), C(K::Clear, 0, 6)}}},
        // Notes: the opening one, each command's, one space after ">"
        // dropped, an empty note line kept, comments between them skipped.
        TGoodCase{"> Opening\n>  two spaces keep one\n# a comment\nput 1\n> after put\n>\n# between\n>paragraph\n"
                  "remfirst\nclear\n  > after clear  \n",
                  {"Opening\n two spaces keep one",
                   {C(K::Put, 1, 4, "after put\n\nparagraph"), C(K::RemFirst, 0, 9), C(K::Clear, 0, 10, "after clear")}}},
        // A note keeps its text as written: UTF-8, tabs, "#" and ">".
        TGoodCase{"put 1\n> Schl\xC3\xBCssel\t\xCE\xB1 \xE2\x86\x92 \xF0\x9F\x98\x80 # > \n",
                  {"", {C(K::Put, 1, 1, "Schl\xC3\xBCssel\t\xCE\xB1 \xE2\x86\x92 \xF0\x9F\x98\x80 # >")}}}));

TEST(LessonCommandTextTest, ReadsBackAsTheSameCommand)
{
    const TLesson VLesson = ParseLesson("put -7\nremfirst\nrandom 4294967295\nclear\nstorage\npredict on\n"
                                        "predict off\ntextbook on\ntextbook off\nstep next\nstep back\n"
                                        "step start\nstep end\n");
    for (const TLessonCommand &VCommand : VLesson.FCommands) {
        const TLesson VAgain = ParseLesson(LessonCommandText(VCommand));
        ASSERT_EQ(VAgain.FCommands.size(), 1u);
        EXPECT_EQ(VAgain.FCommands[0].FKind, VCommand.FKind) << LessonCommandText(VCommand);
        EXPECT_EQ(VAgain.FCommands[0].FValue, VCommand.FValue) << LessonCommandText(VCommand);
    }
}

// FMessage is the complete text of the exception, with the place in front where there is one.
struct TBadCase
{
    std::string FText;
    std::string FMessage;
};

void PrintTo(const TBadCase &ACase, std::ostream *AOut)
{
    *AOut << testing::PrintToString(ACase.FText);
}

class LessonBadTest : public testing::TestWithParam<TBadCase>
{
};

// ParseLesson throws at the first problem, so a row has one message even when its text has several
// mistakes. A missing word is placed just past the end of the line: "put" alone gives column 4. A
// word too many is placed at its own start: the 6 in "put 5 6" gives column 7.
TEST_P(LessonBadTest, NamesTheFirstProblemAndItsPlace)
{
    try {
        ParseLesson(GetParam().FText);
        ADD_FAILURE() << "accepted";
    } catch (const TLessonError &E) {
        EXPECT_EQ(std::string(E.what()), GetParam().FMessage);
        // The place is checked a second time through Line() and Column(), which must give the same
        // prefix as the message. An error about the whole lesson has no positive line; the prefix
        // is then empty, and the check holds for whatever message there is.
        const std::string VPlace =
            E.Line() > 0 ? "line " + std::to_string(E.Line()) + ", column " + std::to_string(E.Column()) + ": " : "";
        EXPECT_TRUE(std::string(E.what()).starts_with(VPlace)) << E.Line() << ", " << E.Column();
    }
}

// Shared by the rows whose number is well formed but too large; the row itself supplies the place
// and the quoted value.
const std::string coRangeTail = " is out of range: put takes -2147483648 to 2147483647, or 32 bits in another base "
                                "($0 to $FFFFFFFF)";
// Ends in a comma because the sentence goes on with the word the seed was expected after.
const std::string coSeed = "a seed, a whole number from 0 to 4294967295,";
// Carries no line or column, since no single place in the text is at fault.
const std::string coNoCommand = "the lesson has no command: add a line such as \"put 1\", \"storage\" or \"step next\"";

// Columns count characters, not bytes. In "> \xC3\xA9t\xE9" the first two escapes are one
// character at column 3, so the stray byte is at column 5 although it is the sixth byte. The long
// word is likewise cut to 30 characters, the two-byte one counting once. In "clear\r\r\n" the
// second carriage return belongs to the line's end and only the first is reported. The text with a
// zero byte is given its length of 9, because a plain literal would end at the zero.
INSTANTIATE_TEST_SUITE_P(
    Lessons, LessonBadTest,
    testing::Values(
        // Put's value.
        TBadCase{"put x", "line 1, column 5: expected a whole number after \"put\", found \"x\""},
        TBadCase{"put 1\n\n  PUT  0x\nput y",
                 "line 3, column 8: expected a whole number after \"put\", found \"0x\""},
        TBadCase{"put", "line 1, column 4: expected a whole number after \"put\", found the end of the line"},
        TBadCase{"put 5 6", "line 1, column 7: \"put\" takes one word after it, found \"6\" too"},
        TBadCase{"put 2147483648", "line 1, column 5: the value \"2147483648\"" + coRangeTail},
        TBadCase{"put -$80000000", "line 1, column 5: the value \"-$80000000\"" + coRangeTail},
        // Random's seed.
        TBadCase{"random", "line 1, column 7: expected " + coSeed + " after \"random\", found the end of the line"},
        TBadCase{"random -1", "line 1, column 8: expected " + coSeed + " after \"random\", found \"-1\""},
        TBadCase{"random 4294967296", "line 1, column 8: the seed \"4294967296\" is out of range: a seed is a whole "
                                      "number from 0 to 4294967295"},
        TBadCase{"random 99999999999999999999999",
                 "line 1, column 8: the seed \"99999999999999999999999\" is out of range: a seed is a whole number "
                 "from 0 to 4294967295"},
        TBadCase{"random 1 2", "line 1, column 10: \"random\" takes one word after it, found \"2\" too"},
        // The other commands' words.
        TBadCase{"Clear now", "line 1, column 7: \"clear\" takes no word after it, found \"now\""},
        TBadCase{"predict yes", "line 1, column 9: expected \"on\" or \"off\" after \"predict\", found \"yes\""},
        TBadCase{"textbook", "line 1, column 9: expected \"on\" or \"off\" after \"textbook\", found the end of the line"},
        TBadCase{"textbook on off", "line 1, column 13: \"textbook\" takes one word after it, found \"off\" too"},
        TBadCase{"step forward", "line 1, column 6: expected \"next\", \"back\", \"start\" or \"end\" after \"step\", "
                                 "found \"forward\""},
        TBadCase{"  jump 3", "line 1, column 3: unknown command \"jump\"; a line is put, remfirst, random, clear, "
                             "storage, predict, textbook, step, a note after \">\" or a comment after \"#\""},
        TBadCase{"put5", "line 1, column 1: unknown command \"put5\"; a line is put, remfirst, random, clear, "
                         "storage, predict, textbook, step, a note after \">\" or a comment after \"#\""},
        // A long word is cut in the message, on a character's boundary.
        TBadCase{"step \xC3\xA9" + std::string(40, 'x'),
                 "line 1, column 6: expected \"next\", \"back\", \"start\" or \"end\" after \"step\", found \"\xC3\xA9" +
                     std::string(29, 'x') + "...\""},
        // Columns count characters, after a byte-order mark.
        TBadCase{"\xEF\xBB\xBFput x", "line 1, column 5: expected a whole number after \"put\", found \"x\""},
        TBadCase{"> na\xC3\xAFve \xE2\x86\x92\nstep \xE2\x86\x92",
                 "line 2, column 6: expected \"next\", \"back\", \"start\" or \"end\" after \"step\", found \"\xE2\x86\x92\""},
        // Not UTF-8: a Latin-1 byte, a character cut short, an overlong
        // form, a surrogate, past U+10FFFF; in a comment too.
        TBadCase{"put 1\n> \xC3\xA9t\xE9",
                 "line 2, column 5: the lesson is not UTF-8 text: the byte 0xE9 here starts no UTF-8 character; "
                 "save the file as UTF-8"},
        TBadCase{"> \xC3\xA9\xC3", "line 1, column 4: the lesson is not UTF-8 text: the byte 0xC3 here starts no "
                                   "UTF-8 character; save the file as UTF-8"},
        TBadCase{"# \xC0\xAF", "line 1, column 3: the lesson is not UTF-8 text: the byte 0xC0 here starts no UTF-8 "
                               "character; save the file as UTF-8"},
        TBadCase{"> \xED\xA0\x80", "line 1, column 3: the lesson is not UTF-8 text: the byte 0xED here starts no "
                                   "UTF-8 character; save the file as UTF-8"},
        TBadCase{"> \xF4\x90\x80\x80", "line 1, column 3: the lesson is not UTF-8 text: the byte 0xF4 here starts no "
                                       "UTF-8 character; save the file as UTF-8"},
        // Control characters: C0, DEL, C1, a carriage return not before
        // the line's end.
        TBadCase{"put 1\n> bell\a", "line 2, column 7: a control character (U+0007) is not allowed in a lesson; "
                                    "delete it (a tab is allowed)"},
        TBadCase{"clear\r\r\n", "line 1, column 6: a control character (U+000D) is not allowed in a lesson; delete "
                                "it (a tab is allowed)"},
        TBadCase{std::string("put 1\n# \0", 9), "line 2, column 3: a control character (U+0000) is not allowed in "
                                                "a lesson; delete it (a tab is allowed)"},
        TBadCase{"> \x7F", "line 1, column 3: a control character (U+007F) is not allowed in a lesson; delete it (a "
                           "tab is allowed)"},
        TBadCase{"> \xC2\x85", "line 1, column 3: a control character (U+0085) is not allowed in a lesson; delete it "
                               "(a tab is allowed)"},
        // Only the first problem.
        TBadCase{"put x\nput y", "line 1, column 5: expected a whole number after \"put\", found \"x\""},
        // No command at all.
        TBadCase{"", coNoCommand}, TBadCase{"\xEF\xBB\xBF", coNoCommand},
        TBadCase{"# only a comment\n> and a note\n\n", coNoCommand}));

TEST(LessonLimitsTest, TakesUpToTheLimitsAndNoMore)
{
    std::string VText = "put 1\n";
    // One long comment fills the text up to exactly coMaxLessonBytes and adds no command. The "#"
    // pushed after it makes 1048577 bytes, the first size refused.
    VText.append(coMaxLessonBytes - VText.size(), '#');
    EXPECT_EQ(ParseLesson(VText).FCommands.size(), 1u);
    VText.push_back('#');
    try {
        ParseLesson(VText);
        ADD_FAILURE() << "accepted a lesson larger than 1 MiB";
    } catch (const TLessonError &E) {
        EXPECT_STREQ(E.what(), "the lesson has 1048577 bytes, more than 1 MiB (1048576 bytes): split it into "
                               "shorter lessons");
        // The size concerns the whole text, so the error names no line.
        EXPECT_EQ(E.Line(), 0);
    }

    std::string VCommands;
    for (std::size_t i = 0; i < coMaxLessonCommands; ++i)
        VCommands.append("remfirst\n> a note\n");
    EXPECT_EQ(ParseLesson(VCommands).FCommands.size(), coMaxLessonCommands);
    VCommands.append("  clear\n");
    try {
        ParseLesson(VCommands);
        ADD_FAILURE() << "accepted more than 10000 commands";
    } catch (const TLessonError &E) {
        EXPECT_STREQ(E.what(), "line 20001, column 3: the lesson has more than 10000 commands: split it into "
                               "shorter lessons");
    }
}

TEST(LessonLinkTest, CarriesEveryByteAndEncodesAllButUnreservedCharacters)
{
    std::string VText;
    // Puts in each byte value once, zero and bytes that are not valid UTF-8 included. A link only
    // carries the text; it does not check that it is a lesson.
    for (int i = 0; i < 256; ++i)
        VText.push_back(char(i));
    const std::string VLink = LessonLink(VText);
    EXPECT_EQ(LessonFromLink(VLink), VText);
    // The fragment is accepted without its leading "#" as well.
    EXPECT_EQ(LessonFromLink(VLink.substr(1)), VText);
    // Lists the characters a link may contain: those of its prefix, the percent sign, upper-case
    // hexadecimal digits and the unreserved characters.
    EXPECT_EQ(VLink.find_first_not_of("#lesson=%0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-._~"),
              std::string::npos);

    // Encoding goes byte by byte, so the two-byte character becomes two escapes, %C3%A9, and the
    // line break becomes %0A.
    EXPECT_EQ(LessonLink("Put 1\n> \xC3\xA9~a-b_c.d"), "#lesson=Put%201%0A%3E%20%C3%A9~a-b_c.d");
    // Reading takes hexadecimal digits in lower case too, although links are written in upper
    // case. A "+" stays a plus and does not turn into a blank, as it would in form data.
    EXPECT_EQ(LessonFromLink("lesson=a%4a%4A+b"), "aJJ+b");
    EXPECT_EQ(LessonFromLink("#lesson="), "");
}

// The column counts the characters of the fragment as it was given. "#lesson=" has eight, so a "%"
// right after it is at column 9, and at column 8 when the "#" is left out.
TEST(LessonLinkTest, NamesABadLinkAndWhere)
{
    const struct
    {
        std::string FFragment;
        // Quotes the "%" with up to two characters after it, fewer where the link ends. Characters
        // count whole here too, so two-byte ones are not cut in half.
        std::string FMessage;
    } coCases[] = {
        {"#lesson=%", "line 1, column 9: a \"%\" in the link must be followed by two hexadecimal digits, found \"%\""},
        {"#lesson=put%2", "line 1, column 12: a \"%\" in the link must be followed by two hexadecimal digits, found "
                          "\"%2\""},
        {"lesson=%G1", "line 1, column 8: a \"%\" in the link must be followed by two hexadecimal digits, found "
                       "\"%G1\""},
        {"#lesson=\xC3\xA9%\xC3\xA9\xC3\xA9\xC3\xA9",
         "line 1, column 10: a \"%\" in the link must be followed by two hexadecimal digits, found "
         "\"%\xC3\xA9\xC3\xA9\""},
        {"#lessons=put%201", "line 1, column 1: the link holds no lesson: its part after \"#\" must start with "
                             "\"lesson=\""},
        {"", "line 1, column 1: the link holds no lesson: its part after \"#\" must start with \"lesson=\""},
    };
    for (const auto &VCase : coCases) {
        try {
            LessonFromLink(VCase.FFragment);
            ADD_FAILURE() << "accepted " << VCase.FFragment;
        } catch (const TLessonError &E) {
            EXPECT_EQ(std::string(E.what()), VCase.FMessage);
        }
    }
}

} // namespace

// A note's lines as a text file wraps them make one paragraph; an empty
// note line ends it, and runs of them, or one at either end, make none.
TEST(LessonNoteTest, LinesInARowMakeOneParagraph)
{
    struct TCase
    {
        const char *FNote;
        // Stays empty for a note without text, which makes no paragraph at all and not one empty
        // paragraph.
        std::vector<std::string> FParagraphs;
    } VCases[] = {
        {"", {}},
        {"one line", {"one line"}},
        {"an average of\n5.33 per operation", {"an average of 5.33 per operation"}},
        {"first\n\nsecond\nline", {"first", "second line"}},
        {"\n\nafter blanks\n\n\n", {"after blanks"}},
    };
    // In "first\n\nsecond\nline" the empty line closes "first", and the single line break after it
    // becomes a blank, giving "second line". Breaks at the start or the end add nothing, as the
    // last row shows.
    for (const TCase &VCase : VCases)
        EXPECT_EQ(NoteParagraphs(VCase.FNote), VCase.FParagraphs) << VCase.FNote;
}
