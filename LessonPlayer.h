// A lesson played one command at a time, forward and back, on a stage: the
// windows, which run each command as a press of its control would.
//
// The player holds the lesson and how many of its commands have been played,
// 0 .. n. Each position shows its text ("command 3 of 14: put 5") and its
// note: at 0 the opening note; at k the note written after command k or,
// where it has none, the latest note before it, so that a note about a run
// of commands stays up while the run is played. Going back starts afresh and
// plays the commands before again, as the lesson's numbers assume a queue
// as at start-up; the log shows the way there once more.

#ifndef LESSONPLAYER_H
#define LESSONPLAYER_H

#include "LessonScript.h"

#include <cstddef>
#include <string>
#include <string_view>

// What a lesson drives. StartAfresh gives a queue as at start-up, Play runs
// one command through the ordinary controls, ShowLesson shows where the
// lesson is and its note.
class TLessonStage
{
public:
    virtual ~TLessonStage() = default;
    virtual void StartAfresh() = 0;
    virtual void Play(const TLessonCommand &ACommand) = 0;
    virtual void ShowLesson(const std::string &APosition, const std::string &ANote, bool ACanGoBack,
                            bool ACanGoOn) = 0;
};

// The position Back goes to from APlayed: one command fewer, 0 at 0.
std::size_t LessonPositionBefore(std::size_t APlayed);
// The note shown once APlayed of ALesson's commands have been played.
std::string LessonNoteAt(const TLesson &ALesson, std::size_t APlayed);
// "at the start: 14 commands", "command 3 of 14: put 5".
std::string LessonPositionText(const TLesson &ALesson, std::size_t APlayed);
// The message for a lesson that could not be opened: "comb.txt: " followed
// by AError's what().
std::string LessonErrorMessage(const std::string &AName, const TLessonError &AError);

class TLessonPlayer
{
public:
    explicit TLessonPlayer(TLessonStage &AStage);

    // Reads AText; a lesson with a mistake raises TLessonError and changes
    // nothing. Otherwise starts afresh at its opening note.
    void Open(std::string_view AText);
    void Next();
    void Back();
    void ToEnd();
    std::size_t Played() const { return FPlayed; }
    const TLesson &Lesson() const { return FLesson; }

private:
    void PlayOne();
    void Show();

    TLessonStage &FStage;
    TLesson FLesson;
    std::size_t FPlayed = 0;
};

#endif
