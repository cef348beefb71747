/*
 * Steps through a parsed lesson on a stage and words the position for display. FPlayed counts the
 * commands already run, so it is also the index of the next one. Moves run commands through
 * PlayOne and end in Show, which tells the stage the position, the note and which directions are
 * open.
 */
#include "LessonPlayer.h"

#include <algorithm>

std::size_t LessonPositionBefore(std::size_t APlayed)
{
    return APlayed == 0 ? 0 : APlayed - 1;
}

std::string LessonNoteAt(const TLesson &ALesson, std::size_t APlayed)
{
    // With a note after command 2 and none after 3 and 4, position 4 shows the note of command 2.
    for (std::size_t k = std::min(APlayed, ALesson.FCommands.size()); k > 0; --k)
        if (!ALesson.FCommands[k - 1].FNote.empty())
            return ALesson.FCommands[k - 1].FNote;
    return ALesson.FOpeningNote;
}

std::string LessonPositionText(const TLesson &ALesson, std::size_t APlayed)
{
    const std::size_t VCount = ALesson.FCommands.size();
    if (APlayed == 0)
        return "at the start: " + std::to_string(VCount) + (VCount == 1 ? " command" : " commands");
    // APlayed must not exceed the number of commands, as it picks the one last played.
    return "command " + std::to_string(APlayed) + " of " + std::to_string(VCount) + ": "
        + LessonCommandText(ALesson.FCommands[APlayed - 1]);
}

std::string LessonErrorMessage(const std::string &AName, const TLessonError &AError)
{
    return AName + ": " + AError.what();
}

TLessonPlayer::TLessonPlayer(TLessonStage &AStage)
    : FStage(AStage)
{
}

void TLessonPlayer::Open(std::string_view AText)
{
    // A parse error leaves here before the assignment, so the lesson, the position and the stage
    // stay as they were.
    FLesson = ParseLesson(AText);
    FPlayed = 0;
    FStage.StartAfresh();
    Show();
}

void TLessonPlayer::Next()
{
    if (FPlayed == FLesson.FCommands.size())
        return;
    PlayOne();
    Show();
}

void TLessonPlayer::Back()
{
    if (FPlayed == 0)
        return;
    // Taken before FPlayed is reset: from 5, commands 1 to 4 run again.
    const std::size_t VTarget = LessonPositionBefore(FPlayed);
    FStage.StartAfresh();
    FPlayed = 0;
    while (FPlayed < VTarget)
        PlayOne();
    Show();
}

void TLessonPlayer::ToEnd()
{
    while (FPlayed < FLesson.FCommands.size())
        PlayOne();
    Show();
}

void TLessonPlayer::PlayOne()
{
    FStage.Play(FLesson.FCommands[FPlayed]);
    // Counted after the stage returns, so a command that throws is not taken as played.
    ++FPlayed;
}

void TLessonPlayer::Show()
{
    FStage.ShowLesson(LessonPositionText(FLesson, FPlayed), LessonNoteAt(FLesson, FPlayed), FPlayed > 0,
                      FPlayed < FLesson.FCommands.size());
}
