// A lesson a teacher writes as a short UTF-8 text, read into the commands
// the program plays one at a time, and the same text carried in a link.
//
// The text holds one item a line; blanks (spaces and tabs) at either end of
// a line are ignored, keywords are case-insensitive, words are separated by
// blanks, and a line may end in "\r\n". A UTF-8 byte-order mark at the very
// start is skipped; columns count characters (code points) from 1 after it.
//   - a blank line, or one whose first non-blank character is "#": ignored;
//   - "put V": V is the rest of the line, read by TryStrToInt as the value
//     field reads it;
//   - "remfirst", "clear", "storage";
//   - "random SEED": SEED decimal digits, 0 .. 4294967295;
//   - "predict on|off", "textbook on|off";
//   - "step next|back|start|end";
//   - "> words": a note, the words after ">" with one space after it
//     dropped. The notes between two commands form one note, their lines
//     joined with "\n": before the first command it is the lesson's opening
//     note, after command k it belongs to command k and shows once k has
//     been played.
// A valid lesson is UTF-8 throughout, holds no control character but the
// tab, is at most coMaxLessonBytes long and has 1 .. coMaxLessonCommands
// commands. ParseLesson names the first problem only, as a TLessonError.
//
// A link carries the text percent-encoded after "#lesson=": the unreserved
// characters A-Z a-z 0-9 - . _ ~ as they are, every other byte as %XX.

#ifndef LESSONSCRIPT_H
#define LESSONSCRIPT_H

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t coMaxLessonBytes = std::size_t(1) << 20;
inline constexpr std::size_t coMaxLessonCommands = 10000;

enum class TLessonCommandKind {
    Put,
    RemFirst,
    Random,
    Clear,
    Storage,
    PredictOn,
    PredictOff,
    TextbookOn,
    TextbookOff,
    StepNext,
    StepBack,
    StepStart,
    StepEnd
};

struct TLessonCommand
{
    TLessonCommandKind FKind = TLessonCommandKind::Put;
    std::int64_t FValue = 0; // Put's value or Random's seed
    int FLine = 0;           // its line from 1
    std::string FNote;       // the note after it, "" if none

    bool operator==(const TLessonCommand &) const = default;
};

struct TLesson
{
    std::string FOpeningNote;
    std::vector<TLessonCommand> FCommands;

    bool operator==(const TLesson &) const = default;
};

// What is wrong with a lesson or a link, and where. what() is one sentence:
// "line 3, column 5: expected a whole number after "put", found "x"". An
// error of the whole text (no command, too large) has line and column 0 and
// no place in front.
class TLessonError : public std::runtime_error
{
public:
    TLessonError(int ALine, int AColumn, const std::string &AMessage);

    int Line() const { return FLine; }
    int Column() const { return FColumn; }

private:
    int FLine;
    int FColumn;
};

// The lesson AText holds; raises TLessonError at its first problem.
TLesson ParseLesson(std::string_view AText);
// ACommand as a lesson line, in lower case ("put 5", "step next"), which
// ParseLesson reads back as the same command.
std::string LessonCommandText(const TLessonCommand &ACommand);
// A note as it is shown: its lines in a row make one paragraph, joined by
// a space, as a text file wraps them where its writer chose; a line of ">"
// alone (an empty line of the note) ends one. No empty paragraph comes out.
std::vector<std::string> NoteParagraphs(std::string_view ANote);

// "#lesson=" followed by AText percent-encoded.
std::string LessonLink(std::string_view AText);
// The text a link's fragment carries, with or without its leading "#". It
// must start with "lesson="; only %XX sequences are decoded. A missing
// "lesson=" or a bad "%" raises TLessonError on line 1, the column being the
// character's place in AFragment from 1.
std::string LessonFromLink(std::string_view AFragment);

#endif
