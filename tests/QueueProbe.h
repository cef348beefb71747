// The tests' window into the queue's representation (TQueueOfInt names this
// class as a friend): reading it, checking its invariants, and planting
// states that are costly to reach by ordinary operations.

#ifndef QUEUEPROBE_H
#define QUEUEPROBE_H

#include "Queue.h"

class TQueueOfIntProbe
{
public:
    static std::int32_t Capacity(const TQueueOfInt &AQueue) { return AQueue.FA.Length(); }
    static std::int32_t Head(const TQueueOfInt &AQueue) { return AQueue.FHead; }
    static std::int32_t Tail(const TQueueOfInt &AQueue) { return AQueue.FTail; }
    static std::int32_t Slot(const TQueueOfInt &AQueue, std::int32_t AIndex) { return AQueue.FA[AIndex]; }
    static void CheckInvariants(const TQueueOfInt &AQueue) { AQueue.CheckInvariants(); }
    // Moves the elements into new storage of ACapacity slots, as a growth or
    // a shrink does.
    static void Relocate(TQueueOfInt &AQueue, std::int32_t ACapacity)
    {
        AQueue.FA = TQueueOfInt::Relocated(AQueue.FA.View(), AQueue.FHead, AQueue.FCount, ACapacity);
        AQueue.FHead = 0;
        AQueue.FTail = AQueue.FCount;
    }

    static void Plant(TQueueOfInt &AQueue, std::int32_t ACount, std::int32_t AHead, std::int32_t ATail)
    {
        AQueue.FCount = ACount;
        AQueue.FHead = AHead;
        AQueue.FTail = ATail;
    }

    // Makes the 8-slot storage claim ALength slots, so that states near the
    // 32-bit limits can be reached without gigabytes; only slots 0 .. 7 may
    // then be touched. Restore before the queue is destroyed or viewed.
    static void ClaimLength(TQueueOfInt &AQueue, std::int32_t ALength) { AQueue.FA.FLength = ALength; }
};

#endif
