/*
 * Reads a lesson's text into commands and notes, writes commands back as words, and carries a
 * lesson in the fragment of a link. ParseLesson cuts the text into lines, has TLessonLine check
 * the characters and read the commands, and stops at the first mistake with a TLessonError. Places
 * are found as byte offsets and reported as columns counted in characters. LessonFromLink undoes
 * only the escaping, so its result still has to go through ParseLesson. NoteParagraphs joins the
 * lines of a finished note into paragraphs.
 */
#include "LessonScript.h"

#include "IntegerText.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

const std::string_view coByteOrderMark = "\xEF\xBB\xBF";
const std::string_view coLinkPrefix = "lesson=";
const std::string_view coCommandList = "put, remfirst, random, clear, storage, predict, textbook, step, "
                                       "a note after \">\" or a comment after \"#\"";
const std::string_view coSeedWanted = "a whole number from 0 to 4294967295";
const std::uint64_t coMaxSeed = 4294967295u;
// A quoted word is cut to this many characters, so that a message stays one
// readable line whatever the lesson holds.
const std::size_t coQuotedCharacters = 30;

bool IsBlank(char AChar)
{
    return AChar == ' ' || AChar == '\t';
}

bool IsContinuationByte(char AChar)
{
    // The two top bits of a continuation byte are 10, whatever the other six hold.
    return (static_cast<unsigned char>(AChar) & 0xC0) == 0x80;
}

// How many characters AText holds; a byte that continues a UTF-8 character
// is not one.
int CharacterCount(std::string_view AText)
{
    int VCount = 0;
    for (const char VChar : AText)
        if (!IsContinuationByte(VChar))
            ++VCount;
    return VCount;
}

// Where the ACount characters of AText from APos end, or its end.
std::size_t CharactersEnd(std::string_view AText, std::size_t APos, std::size_t ACount)
{
    std::size_t VCharacters = 0;
    while (APos < AText.size()) {
        // The walk stops at the first byte of the character after the last one wanted, so a cut
        // never splits a character. In "aéb", two characters from 0 end at byte 3.
        if (!IsContinuationByte(AText[APos]) && ++VCharacters > ACount)
            break;
        ++APos;
    }
    return APos;
}

std::string Quoted(std::string_view AWord)
{
    const std::size_t VEnd = CharactersEnd(AWord, 0, coQuotedCharacters);
    std::string VResult = "\"";
    VResult.append(AWord.substr(0, VEnd));
    // The dots show that the word was longer than coQuotedCharacters; a word of exactly that
    // length is quoted whole.
    if (VEnd < AWord.size())
        VResult.append("...");
    return VResult.append("\"");
}

std::string HexByte(unsigned char AByte)
{
    const char *coDigits = "0123456789ABCDEF";
    return {coDigits[AByte >> 4], coDigits[AByte & 0x0F]};
}

int HexDigitValue(char AChar)
{
    if (AChar >= '0' && AChar <= '9')
        return AChar - '0';
    if (AChar >= 'a' && AChar <= 'f')
        return AChar - 'a' + 10;
    if (AChar >= 'A' && AChar <= 'F')
        return AChar - 'A' + 10;
    // Negative, so that callers can tell a character that is no digit from the digit 0.
    return -1;
}

// The length of the UTF-8 character that starts at APos of AText, or 0 when
// the bytes there are no well-formed character (an overlong form, a
// surrogate, a value past U+10FFFF or a sequence cut short).
std::size_t Utf8Length(std::string_view AText, std::size_t APos)
{
    // APos must lie within the text, as this byte is read before any length is checked.
    const unsigned char VLead = AText[APos];
    std::size_t VLength = 0;
    // These two bound the second byte only; later bytes may be anything from 0x80 to 0xBF.
    unsigned char VLow = 0x80;
    unsigned char VHigh = 0xBF;
    if (VLead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms. Like a stray
    // continuation byte, they reach the final branch and give 0.
    if (VLead >= 0xC2 && VLead <= 0xDF) {
        VLength = 2;
    } else if (VLead >= 0xE0 && VLead <= 0xEF) {
        VLength = 3;
        // After 0xE0 a second byte below 0xA0 would be overlong, and after 0xED one above 0x9F
        // would be a surrogate.
        VLow = VLead == 0xE0 ? 0xA0 : 0x80;
        VHigh = VLead == 0xED ? 0x9F : 0xBF;
    } else if (VLead >= 0xF0 && VLead <= 0xF4) {
        VLength = 4;
        // After 0xF0 a second byte below 0x90 would be overlong, and after 0xF4 one above 0x8F
        // would pass U+10FFFF.
        VLow = VLead == 0xF0 ? 0x90 : 0x80;
        VHigh = VLead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // Tested before the loop, which would otherwise read past the end of a sequence cut short.
    if (APos + VLength > AText.size())
        return 0;
    for (std::size_t i = 1; i < VLength; ++i) {
        const unsigned char VByte = AText[APos + i];
        if (VByte < (i == 1 ? VLow : 0x80) || VByte > (i == 1 ? VHigh : 0xBF))
            return 0;
    }
    return VLength;
}

std::string Lower(std::string_view AText)
{
    // Only the letters A to Z change, so the bytes of other UTF-8 characters stay intact and the
    // length is the same.
    std::string VResult(AText);
    for (char &VChar : VResult)
        if (VChar >= 'A' && VChar <= 'Z')
            VChar = char(VChar - 'A' + 'a');
    return VResult;
}

// A word of a line and the byte it starts at.
struct TWord
{
    std::string_view FText;
    std::size_t FPos = 0;
};

// The words are views into ALine, which must outlive them. A line that is empty or blank gives no
// words.
std::vector<TWord> Words(std::string_view ALine)
{
    std::vector<TWord> VWords;
    std::size_t VPos = 0;
    while (VPos < ALine.size()) {
        if (IsBlank(ALine[VPos])) {
            ++VPos;
            continue;
        }
        const std::size_t VStart = VPos;
        while (VPos < ALine.size() && !IsBlank(ALine[VPos]))
            ++VPos;
        VWords.push_back({ALine.substr(VStart, VPos - VStart), VStart});
    }
    return VWords;
}

// Whether AWord has the form of a whole number the value field reads (sign,
// base prefix, digits of that base), whatever its size: such a word that
// TryStrToInt refuses is out of range rather than misspelt.
bool HasNumberForm(std::string_view AWord)
{
    // One sign is taken off, as TryStrToInt does; in "--5" the second one then fails as a digit.
    if (AWord.starts_with('+') || AWord.starts_with('-'))
        AWord.remove_prefix(1);
    int VBase = 10;
    if (AWord.starts_with("0x") || AWord.starts_with("0X")) {
        VBase = 16;
        AWord.remove_prefix(2);
    } else if (AWord.starts_with('$') || AWord.starts_with('x') || AWord.starts_with('X')) {
        VBase = 16;
        AWord.remove_prefix(1);
    } else if (AWord.starts_with('%')) {
        VBase = 2;
        AWord.remove_prefix(1);
    } else if (AWord.starts_with('&')) {
        VBase = 8;
        AWord.remove_prefix(1);
    }
    // A sign or prefix alone, such as "$", is misspelt rather than out of range.
    if (AWord.empty())
        return false;
    for (const char VChar : AWord) {
        const int VDigit = HexDigitValue(VChar);
        // "%102" fails here, as 2 is no binary digit, while "$1FFFFFFFF" passes although it needs
        // more than 32 bits.
        if (VDigit < 0 || VDigit >= VBase)
            return false;
    }
    return true;
}

// One line of a lesson, with what it takes to name a place in it.
class TLessonLine
{
public:
    // The line keeps a view of the text, not a copy, so the text must outlive it.
    TLessonLine(std::string_view AText, int ANumber) : FText(AText), FNumber(ANumber) {}

    [[noreturn]] void Fail(std::size_t APos, const std::string &AMessage) const
    {
        // Columns start at 1 and count characters: in "é x" the x is at byte 3 but in column 3
        // only because two characters come before it.
        throw TLessonError(FNumber, CharacterCount(FText.substr(0, APos)) + 1, AMessage);
    }

    // Refuses bytes that are not UTF-8 and control characters but the tab.
    void CheckCharacters() const
    {
        std::size_t VPos = 0;
        while (VPos < FText.size()) {
            const std::size_t VLength = Utf8Length(FText, VPos);
            if (VLength == 0)
                Fail(VPos, "the lesson is not UTF-8 text: the byte 0x" + HexByte(FText[VPos]) +
                               " here starts no UTF-8 character; save the file as UTF-8");
            const unsigned char VByte = FText[VPos];
            // The controls U+0080 to U+009F are written as 0xC2 and a second byte below 0xA0, so
            // that byte is needed for two-byte characters alone.
            const unsigned char VNext = VLength == 2 ? FText[VPos + 1] : 0;
            const bool VControl = (VByte < 0x20 && VByte != '\t') || VByte == 0x7F || (VByte == 0xC2 && VNext < 0xA0);
            if (VControl) {
                // After 0xC2 the second byte equals the code itself: 0xC2 0x85 is U+0085.
                const unsigned VCode = VLength == 1 ? VByte : VNext;
                Fail(VPos, "a control character (U+00" + HexByte(VCode) +
                               ") is not allowed in a lesson; delete it (a tab is allowed)");
            }
            VPos += VLength;
        }
    }

    TLessonCommand Command() const
    {
        // The line must hold at least one word, or front() has nothing to return; ParseLesson
        // skips blank lines before it calls this.
        const std::vector<TWord> VWords = Words(FText);
        const TWord &VKeyword = VWords.front();
        // Keywords match in any case, so "PUT 5" is read as "put 5".
        const std::string VName = Lower(VKeyword.FText);
        TLessonCommand VCommand;
        VCommand.FLine = FNumber;
        if (VName == "put") {
            VCommand.FKind = TLessonCommandKind::Put;
            VCommand.FValue = Value(VWords);
        } else if (VName == "random") {
            VCommand.FKind = TLessonCommandKind::Random;
            VCommand.FValue = Seed(VWords);
        } else if (VName == "remfirst" || VName == "clear" || VName == "storage") {
            CheckNoMoreWords(VWords, 1);
            VCommand.FKind = VName == "remfirst" ? TLessonCommandKind::RemFirst
                             : VName == "clear"  ? TLessonCommandKind::Clear
                                                 : TLessonCommandKind::Storage;
        } else if (VName == "predict" || VName == "textbook") {
            // Choice gives the position in the list, so 0 means "on".
            const bool VOn = Choice(VWords, {"on", "off"}, "\"on\" or \"off\"") == 0;
            if (VName == "predict")
                VCommand.FKind = VOn ? TLessonCommandKind::PredictOn : TLessonCommandKind::PredictOff;
            else
                VCommand.FKind = VOn ? TLessonCommandKind::TextbookOn : TLessonCommandKind::TextbookOff;
        } else if (VName == "step") {
            // The kinds must stand in the same order as the words given to Choice below, whose
            // index picks one of them.
            const TLessonCommandKind coKinds[] = {TLessonCommandKind::StepNext, TLessonCommandKind::StepBack,
                                                  TLessonCommandKind::StepStart, TLessonCommandKind::StepEnd};
            VCommand.FKind = coKinds[Choice(VWords, {"next", "back", "start", "end"},
                                            "\"next\", \"back\", \"start\" or \"end\"")];
        } else {
            Fail(VKeyword.FPos, "unknown command " + Quoted(VKeyword.FText) + "; a line is " + std::string(coCommandList));
        }
        return VCommand;
    }

private:
    std::string_view FText;
    int FNumber;

    // Raises an error naming the word after the keyword that is missing.
    [[noreturn]] void FailMissing(const std::vector<TWord> &AWords, const std::string &AWanted) const
    {
        // The place is just past the last character of the line, where the missing word would go.
        Fail(FText.size(), "expected " + AWanted + " after " + Quoted(Lower(AWords.front().FText)) +
                               ", found the end of the line");
    }

    void CheckNoMoreWords(const std::vector<TWord> &AWords, std::size_t AExpected) const
    {
        // AExpected counts the keyword too: 1 for a command that stands alone, 2 for one with a
        // word after it. In "clear now" the extra word is therefore AWords[1].
        if (AWords.size() <= AExpected)
            return;
        const std::string VName = Quoted(Lower(AWords.front().FText));
        const TWord &VExtra = AWords[AExpected];
        if (AExpected == 1)
            Fail(VExtra.FPos, VName + " takes no word after it, found " + Quoted(VExtra.FText));
        Fail(VExtra.FPos, VName + " takes one word after it, found " + Quoted(VExtra.FText) + " too");
    }

    std::int64_t Value(const std::vector<TWord> &AWords) const
    {
        const std::string coWanted = "a whole number";
        if (AWords.size() < 2)
            FailMissing(AWords, coWanted);
        const TWord &VWord = AWords[1];
        const std::optional<std::int32_t> VValue = TryStrToInt(VWord.FText);
        // Two mistakes get different messages: "put 3000000000" is a number out of range, while
        // "put 3z" is no number at all.
        if (!VValue && HasNumberForm(VWord.FText))
            Fail(VWord.FPos, "the value " + Quoted(VWord.FText) +
                                 " is out of range: put takes -2147483648 to 2147483647, or 32 bits "
                                 "in another base ($0 to $FFFFFFFF)");
        if (!VValue)
            Fail(VWord.FPos, "expected " + coWanted + " after \"put\", found " + Quoted(VWord.FText));
        CheckNoMoreWords(AWords, 2);
        // The 32-bit value widens to 64 bits because the same field also holds seeds, which go up
        // to 4294967295.
        return *VValue;
    }

    std::int64_t Seed(const std::vector<TWord> &AWords) const
    {
        const std::string coWanted = "a seed, " + std::string(coSeedWanted) + ",";
        if (AWords.size() < 2)
            FailMissing(AWords, coWanted);
        const TWord &VWord = AWords[1];
        std::uint64_t VSeed = 0;
        for (const char VChar : VWord.FText) {
            // Digits alone are taken, so a seed with a sign or a base prefix is refused here, even
            // "+1".
            if (VChar < '0' || VChar > '9')
                Fail(VWord.FPos, "expected " + coWanted + " after \"random\", found " + Quoted(VWord.FText));
            // Once past the maximum the number stops growing, which rules out overflow, but the
            // loop goes on: "99999999999x" is then reported as no number rather than as out of
            // range.
            if (VSeed <= coMaxSeed)
                VSeed = VSeed * 10 + std::uint64_t(VChar - '0');
        }
        if (VSeed > coMaxSeed)
            Fail(VWord.FPos, "the seed " + Quoted(VWord.FText) + " is out of range: a seed is " +
                                 std::string(coSeedWanted));
        CheckNoMoreWords(AWords, 2);
        return std::int64_t(VSeed);
    }

    // The index in AChoices of the word after the keyword.
    std::size_t Choice(const std::vector<TWord> &AWords, const std::vector<std::string_view> &AChoices,
                       const std::string &AWanted) const
    {
        if (AWords.size() < 2)
            FailMissing(AWords, AWanted);
        const std::string VWord = Lower(AWords[1].FText);
        for (std::size_t i = 0; i < AChoices.size(); ++i)
            if (VWord == AChoices[i]) {
                // Checked after the match, so in "step sideways now" the wrong word is reported
                // before the extra one.
                CheckNoMoreWords(AWords, 2);
                return i;
            }
        Fail(AWords[1].FPos, "expected " + AWanted + " after " + Quoted(Lower(AWords.front().FText)) + ", found " +
                                 Quoted(AWords[1].FText));
    }
};

// Takes off spaces and tabs only and returns a view into AText.
std::string_view Trimmed(std::string_view AText)
{
    while (!AText.empty() && IsBlank(AText.front()))
        AText.remove_prefix(1);
    while (!AText.empty() && IsBlank(AText.back()))
        AText.remove_suffix(1);
    return AText;
}

} // namespace

TLessonError::TLessonError(int ALine, int AColumn, const std::string &AMessage)
    : std::runtime_error(ALine > 0 ? "line " + std::to_string(ALine) + ", column " + std::to_string(AColumn) +
                                         ": " + AMessage
                                   : AMessage),
      FLine(ALine), FColumn(AColumn)
{
}

TLesson ParseLesson(std::string_view AText)
{
    if (AText.size() > coMaxLessonBytes)
        throw TLessonError(0, 0,
                           "the lesson has " + std::to_string(AText.size()) + " bytes, more than 1 MiB (" +
                               std::to_string(coMaxLessonBytes) + " bytes): split it into shorter lessons");
    if (AText.starts_with(coByteOrderMark))
        AText.remove_prefix(coByteOrderMark.size());

    TLesson VLesson;
    // The note lines met since the last command, and whose note they make.
    std::size_t VNoteLines = 0;
    // Note lines are written through this pointer: to the opening note until the first command,
    // then to the note of the latest command.
    std::string *VNote = &VLesson.FOpeningNote;
    int VNumber = 0;
    // An empty text still passes once as a blank line, and a line feed at the very end begins no
    // further line.
    while (!AText.empty() || VNumber == 0) {
        ++VNumber;
        // On a last line without a line feed this is npos, and substr then takes all that is left.
        const std::size_t VEnd = AText.find('\n');
        std::string_view VRaw = AText.substr(0, VEnd);
        AText.remove_prefix(VEnd == std::string_view::npos ? AText.size() : VEnd + 1);
        // Takes one carriage return off a line ending in CR LF; any other in the line is refused
        // as a control character.
        if (VRaw.ends_with('\r'))
            VRaw.remove_suffix(1);

        const TLessonLine VLine(VRaw, VNumber);
        // Comes before comments are skipped, so a bad byte in a comment is refused as well.
        VLine.CheckCharacters();
        const std::string_view VText = Trimmed(VRaw);
        if (VText.empty() || VText.starts_with('#'))
            continue;
        if (VText.starts_with('>')) {
            // One space after ">" belongs to the marker, and further ones stay in the note. A bare
            // ">" adds an empty line, which NoteParagraphs takes as a paragraph break.
            std::string_view VWords = VText.substr(1);
            if (VWords.starts_with(' '))
                VWords.remove_prefix(1);
            // Lines are counted because the text cannot tell: after a first bare ">" the note is
            // still empty, yet the next line needs a line feed before it.
            if (VNoteLines++ > 0)
                VNote->push_back('\n');
            VNote->append(VWords);
            continue;
        }
        // Tested when one more command arrives, so notes and comments may still follow the last
        // one allowed.
        if (VLesson.FCommands.size() == coMaxLessonCommands)
            VLine.Fail(VRaw.find_first_not_of(" \t"),
                       "the lesson has more than " + std::to_string(coMaxLessonCommands) +
                           " commands: split it into shorter lessons");
        VLesson.FCommands.push_back(VLine.Command());
        // Taken anew after each push_back, which may move the commands and leave a pointer into
        // the old ones dangling.
        VNote = &VLesson.FCommands.back().FNote;
        VNoteLines = 0;
    }
    // A text of notes and comments alone ends here, as it gives the player nothing to run.
    if (VLesson.FCommands.empty())
        throw TLessonError(0, 0, "the lesson has no command: add a line such as \"put 1\", \"storage\" or \"step next\"");
    return VLesson;
}

// Gives the plain spelling rather than the one typed: "PUT $10" comes back as "put 16". The notes
// are not included.
std::string LessonCommandText(const TLessonCommand &ACommand)
{
    switch (ACommand.FKind) {
    case TLessonCommandKind::Put:
        return "put " + std::to_string(ACommand.FValue);
    case TLessonCommandKind::RemFirst:
        return "remfirst";
    case TLessonCommandKind::Random:
        return "random " + std::to_string(ACommand.FValue);
    case TLessonCommandKind::Clear:
        return "clear";
    case TLessonCommandKind::Storage:
        return "storage";
    case TLessonCommandKind::PredictOn:
        return "predict on";
    case TLessonCommandKind::PredictOff:
        return "predict off";
    case TLessonCommandKind::TextbookOn:
        return "textbook on";
    case TLessonCommandKind::TextbookOff:
        return "textbook off";
    case TLessonCommandKind::StepNext:
        return "step next";
    case TLessonCommandKind::StepBack:
        return "step back";
    case TLessonCommandKind::StepStart:
        return "step start";
    case TLessonCommandKind::StepEnd:
        return "step end";
    }
    // Reached only by a kind that has no case above.
    return {};
}

std::string LessonLink(std::string_view AText)
{
    std::string VLink = "#" + std::string(coLinkPrefix);
    for (const char VChar : AText) {
        // These characters may stand in a link as they are. The rest is escaped byte by byte: a
        // space becomes "%20", a line feed "%0A", and "é" two escapes.
        const bool VUnreserved = (VChar >= 'A' && VChar <= 'Z') || (VChar >= 'a' && VChar <= 'z') ||
                                 (VChar >= '0' && VChar <= '9') || VChar == '-' || VChar == '.' || VChar == '_' ||
                                 VChar == '~';
        if (VUnreserved)
            VLink.push_back(VChar);
        else
            VLink.append("%").append(HexByte(static_cast<unsigned char>(VChar)));
    }
    return VLink;
}

std::string LessonFromLink(std::string_view AFragment)
{
    // The leading "#" is optional: the text starts at 8 with it and at 7 without. The prefix is
    // looked for at 1 or 0, which is never past the end, so substr does not throw on a short
    // fragment.
    const std::size_t VStart = (AFragment.starts_with('#') ? 1 : 0) + coLinkPrefix.size();
    if (AFragment.substr(VStart - coLinkPrefix.size(), coLinkPrefix.size()) != coLinkPrefix)
        throw TLessonError(1, 1, "the link holds no lesson: its part after \"#\" must start with \"lesson=\"");
    std::string VText;
    for (std::size_t VPos = VStart; VPos < AFragment.size(); ++VPos) {
        // A "+" is copied as it stands and does not turn into a space.
        if (AFragment[VPos] != '%') {
            VText.push_back(AFragment[VPos]);
            continue;
        }
        // A digit missing at the end of the link counts as -1, so "%4" cut short fails like "%4z".
        const int VHigh = VPos + 1 < AFragment.size() ? HexDigitValue(AFragment[VPos + 1]) : -1;
        const int VLow = VPos + 2 < AFragment.size() ? HexDigitValue(AFragment[VPos + 2]) : -1;
        // The column counts from the start of the fragment, with its "#" and prefix, and the
        // message quotes up to three characters from the "%".
        if (VHigh < 0 || VLow < 0)
            throw TLessonError(1, CharacterCount(AFragment.substr(0, VPos)) + 1,
                               "a \"%\" in the link must be followed by two hexadecimal digits, found " +
                                   Quoted(AFragment.substr(VPos, CharactersEnd(AFragment, VPos, 3) - VPos)));
        // The byte may be half of a character or no UTF-8 at all; ParseLesson's character check
        // judges the whole text later.
        VText.push_back(char(VHigh * 16 + VLow));
        // Skips the two digits; the loop's own step passes the "%".
        VPos += 2;
    }
    return VText;
}

// Lines that follow one another are joined by a space, and empty lines part the paragraphs: "a",
// "b", an empty line and "c" give "a b" and "c".
std::vector<std::string> NoteParagraphs(std::string_view ANote)
{
    std::vector<std::string> VParagraphs;
    std::string VParagraph;
    std::size_t VStart = 0;
    // The end itself is allowed as a start, for the empty piece after a final line feed. VStart
    // then becomes size + 1, which ends the loop.
    while (VStart <= ANote.size()) {
        const std::size_t VEnd = std::min(ANote.find('\n', VStart), ANote.size());
        const std::string_view VLine = ANote.substr(VStart, VEnd - VStart);
        if (VLine.empty()) {
            // Of several empty lines in a row the first closes the paragraph and the others find
            // nothing to add, so no empty paragraph arises.
            if (!VParagraph.empty())
                VParagraphs.push_back(std::exchange(VParagraph, std::string()));
        } else {
            VParagraph += (VParagraph.empty() ? "" : " ") + std::string(VLine);
        }
        VStart = VEnd + 1;
    }
    // The last paragraph usually has no empty line after it to close it.
    if (!VParagraph.empty())
        VParagraphs.push_back(VParagraph);
    return VParagraphs;
}
