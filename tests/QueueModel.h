// An independent model of the queue for the tests: the elements in a
// std::deque and the storage geometry (capacity, head, tail) kept by the
// growth and shrink rules alone, with views rendered through printf's "%3d".
// QueueDifference compares a queue with it, one way for every test that
// runs the two side by side.

#ifndef QUEUEMODEL_H
#define QUEUEMODEL_H

#include "QueueProbe.h"

#include <cstdint>
#include <cstdio>
#include <deque>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

class TQueueModel
{
public:
    void Put(std::int32_t AValue)
    {
        FElements.push_back(AValue);
        FTail = (FTail + 1) % FCapacity;
        if (std::int64_t(FElements.size()) == FCapacity)
            Relocate(2 * FCapacity);
    }

    // AShrinkFails: the smaller storage cannot be had, so the larger stays.
    void RemFirst(bool AShrinkFails = false)
    {
        FElements.pop_front();
        FHead = (FHead + 1) % FCapacity;
        if (std::int64_t(FElements.size()) < FCapacity / 2 && FCapacity / 2 >= 8 && !AShrinkFails)
            Relocate(FCapacity / 2);
    }

    bool PutRelocates() const { return std::int64_t(FElements.size()) + 1 == FCapacity; }
    bool RemFirstRelocates() const
    {
        return !FElements.empty() && std::int64_t(FElements.size()) - 1 < FCapacity / 2 && FCapacity / 2 >= 8;
    }

    std::int64_t Count() const { return std::int64_t(FElements.size()); }
    std::int64_t Capacity() const { return FCapacity; }
    std::int64_t Head() const { return FHead; }
    std::int64_t Tail() const { return FTail; }
    const std::deque<std::int32_t> &Elements() const { return FElements; }

    std::string Internally() const
    {
        std::vector<std::string> VSlots(FCapacity, " __");
        for (std::size_t i = 0; i < FElements.size(); ++i)
            VSlots[(FHead + i) % FCapacity] = Token(FElements[i]);
        std::string VText = "[";
        for (const std::string &VSlot : VSlots)
            VText += VSlot;
        return VText + "]";
    }

    std::string Externally() const
    {
        std::string VText = "[";
        for (std::int32_t VValue : FElements)
            VText += Token(VValue);
        return VText + "]";
    }

    static std::string Token(std::int32_t AValue)
    {
        char VBuffer[16];
        std::snprintf(VBuffer, sizeof VBuffer, "%3d", AValue);
        return VBuffer;
    }

private:
    void Relocate(std::int64_t ACapacity)
    {
        FCapacity = ACapacity;
        FHead = 0;
        FTail = std::int64_t(FElements.size());
    }

    std::deque<std::int32_t> FElements;
    std::int64_t FCapacity = 8;
    std::int64_t FHead = 0;
    std::int64_t FTail = 0;
};

// The first way in which AQueue differs from AModel, in words ("the tail is
// 3, the model says 2"), or an empty string when they agree. Each test
// reports it its own way. AWhole adds each element in its slot and both
// views, which cost time in proportion to the capacity, so that long runs
// can ask for them only after a relocation and now and then.
inline std::string QueueDifference(const TQueueOfInt &AQueue, const TQueueModel &AModel, bool AWhole = true)
{
    using Probe = TQueueOfIntProbe;
    try {
        Probe::CheckInvariants(AQueue);
    } catch (const TAssertionFailed &E) {
        return E.what();
    }
    std::string VText;
    const auto Differs = [&VText](std::string_view AWhat, const auto &AInQueue, const auto &AInModel) {
        if (AInQueue == AInModel)
            return false;
        std::ostringstream VStream;
        VStream << std::boolalpha << AWhat << " is " << AInQueue << ", the model says " << AInModel;
        VText = VStream.str();
        return true;
    };
    // In this order, so that First is read only when both hold elements.
    if (Differs("the count", AQueue.Count(), AModel.Count())
        || Differs("IsEmpty", AQueue.IsEmpty(), AModel.Count() == 0)
        || Differs("the capacity", Probe::Capacity(AQueue), AModel.Capacity())
        || Differs("the head", Probe::Head(AQueue), AModel.Head())
        || Differs("the tail", Probe::Tail(AQueue), AModel.Tail())
        || (!AQueue.IsEmpty() && Differs("First", AQueue.First(), AModel.Elements().front())))
        return VText;
    if (!AWhole)
        return {};
    for (std::size_t i = 0; i < AModel.Elements().size(); ++i) {
        const auto VSlot = static_cast<std::int32_t>((AModel.Head() + i) % AModel.Capacity());
        const std::int32_t VInQueue = Probe::Slot(AQueue, VSlot);
        // The slot's name is spelt out only for a difference: this loop runs
        // over every element after every step of the random walks.
        if (VInQueue != AModel.Elements()[i]) {
            Differs("the element in slot " + std::to_string(VSlot), VInQueue, AModel.Elements()[i]);
            return VText;
        }
    }
    if (Differs("the internal view", QueueInternally(AQueue), AModel.Internally())
        || Differs("the external view", QueueExternally(AQueue), AModel.Externally()))
        return VText;
    return {};
}

#endif
