/*
 * Turns a queue's state and a command's outcome into sentences to be spoken. SpokenElements reads
 * the elements, or gives nothing for a long queue, and CommandAnnouncement takes that result,
 * telling "too long" apart from "empty". The finished text goes through ForTheEar as a whole.
 */
#include "Announcement.h"

#include "IntegerText.h"

std::optional<std::vector<std::int32_t>> SpokenElements(const TQueueOfInt &AQueue)
{
    if (AQueue.Count() > coMostSpokenElements)
        return std::nullopt;
    // A shrink that found no memory leaves few elements in storage too large
    // for its shape to carry their values: the slots are read one at a time.
    const TQueueShape VShape = QueueShape(AQueue);
    std::vector<std::int32_t> VElements;
    // The slots wrap round: with head 6, capacity 8 and count 3 it reads slots 6, 7 and 0. The sum
    // is made in 64 bits so that it cannot overflow, and an empty queue never reaches the
    // division.
    for (std::int32_t i = 0; i < VShape.FCount; ++i)
        VElements.push_back(
            QueueSlot(AQueue, static_cast<std::int32_t>((std::int64_t(VShape.FHead) + i) % VShape.FCapacity)));
    return VElements;
}

std::string ForTheEar(std::string AText)
{
    // Starts at 1 because each mark is judged by the character before it: "queue: 4" becomes
    // "queue, 4", while "12:30" stays.
    for (std::size_t i = 1; i < AText.size(); ++i)
        if ((AText[i] == ':' || AText[i] == ';') && AText[i - 1] != ' '
            && (i + 1 == AText.size() || AText[i + 1] == ' '))
            AText[i] = ',';
    return AText;
}

std::string PutUnavailableReason(const std::string &AText)
{
    if (TryStrToInt(AText))
        return {};
    if (AText.empty())
        return "Put is unavailable while the value field is empty";
    return "Put is unavailable, " + AText + " is not a whole number from -2147483648 to 2147483647";
}

std::string CommandAnnouncement(const std::string &ACommand, std::int32_t ACount,
                                const std::optional<std::vector<std::int32_t>> &AElements, const std::string &APicture,
                                const std::string &AVerdict)
{
    std::string VText = ACommand + ". Count " + std::to_string(ACount) + ". ";
    if (!AElements) {
        VText += "queue too long to read.";
    } else if (AElements->empty()) {
        VText += "queue empty.";
    } else {
        VText += "queue:";
        for (std::size_t i = 0; i < AElements->size(); ++i)
            VText += (i == 0 ? " " : ", ") + std::to_string((*AElements)[i]);
        VText += ".";
    }
    if (!APicture.empty())
        VText += " " + APicture + ".";
    if (!AVerdict.empty())
        VText += " Prediction: " + AVerdict;
    // Also changes the colons added above, so "Prediction: 1" is heard as "Prediction, 1".
    return ForTheEar(VText);
}
