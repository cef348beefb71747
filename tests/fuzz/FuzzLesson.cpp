// Fuzz harness: any bytes as a lesson and as a link. Each may be refused
// only with a TLessonError; any other exception, or a crash, fails. A
// lesson that is read must read back the same from its commands written as
// lines, and every text must come back unchanged through its link.

#include "LessonScript.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const std::string VText(reinterpret_cast<const char *>(AData), ASize);
    try {
        const TLesson VLesson = ParseLesson(VText);
        std::string VLines;
        for (const TLessonCommand &VCommand : VLesson.FCommands)
            VLines.append(LessonCommandText(VCommand)).append("\n");
        const TLesson VAgain = ParseLesson(VLines);
        bool VSame = VAgain.FCommands.size() == VLesson.FCommands.size();
        for (std::size_t i = 0; VSame && i < VLesson.FCommands.size(); ++i)
            VSame = VAgain.FCommands[i].FKind == VLesson.FCommands[i].FKind &&
                    VAgain.FCommands[i].FValue == VLesson.FCommands[i].FValue;
        if (!VSame) {
            std::fprintf(stderr, "the commands written as lines read back otherwise\n");
            std::abort();
        }
    } catch (const TLessonError &) {
    }
    try {
        LessonFromLink(VText);
    } catch (const TLessonError &) {
    }
    if (LessonFromLink(LessonLink(VText)) != VText) {
        std::fprintf(stderr, "a text of %zu bytes came back otherwise through its link\n", ASize);
        std::abort();
    }
    return 0;
}
