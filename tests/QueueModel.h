// An independent model of the queue for the tests: the elements in a
// std::deque and the storage geometry (capacity, head, tail) kept by the
// growth and shrink rules alone, with views rendered through printf's "%3d".

#ifndef QUEUEMODEL_H
#define QUEUEMODEL_H

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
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

#endif
