// What a screen reader hears after a command, written for the ear: words
// and numbers only, no brackets or comparison signs, which a screen reader
// reads out one by one. The history log's lines keep their symbols; these
// words are spoken instead of them.
//
// "Put 5. Count 2. queue: 4, 5. 8 slots, 2 elements from slot 0 to slot 1,
// head at slot 0, tail at slot 2. Prediction: 1 of 3 right. Head: ..."
//   - the command as the log names it ("Put 5", "Pop", "Clear");
//   - the count after it;
//   - the queue's elements from first to last, "queue empty" when there
//     are none, or "queue too long to read" above coMostSpokenElements;
//   - the picture's description, as it is handed in;
//   - "Prediction: " and the verdict, when there is one.
// Each part but the verdict is one sentence, closed here; the verdict is
// whole sentences already, such as TVerdict::SpokenText() gives. All of it
// is ForTheEar.

#ifndef ANNOUNCEMENT_H
#define ANNOUNCEMENT_H

#include "Queue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// More elements than this take too long to hear after every command.
constexpr std::int32_t coMostSpokenElements = 32;

// AQueue's elements from first to last, or nothing when it holds more than
// coMostSpokenElements.
std::optional<std::vector<std::int32_t>> SpokenElements(const TQueueOfInt &AQueue);

// AText with each colon or semicolon that ends a phrase made a comma. At a
// screen reader's usual punctuation level these are read out ("queue
// colon 4"), where a comma is a pause; a colon within a word, as in a
// time, stays.
std::string ForTheEar(std::string AText);

// Why Put cannot put AText, the value field's text, for a screen reader;
// empty where it can.
std::string PutUnavailableReason(const std::string &AText);

// AElements: from SpokenElements, nothing meaning too long to read.
// APicture and AVerdict may be empty, and are then left out.
std::string CommandAnnouncement(const std::string &ACommand, std::int32_t ACount,
                                const std::optional<std::vector<std::int32_t>> &AElements, const std::string &APicture,
                                const std::string &AVerdict);

#endif
