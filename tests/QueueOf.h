// A queue reached the way a student reaches it, by its own operations.

#ifndef QUEUEOF_H
#define QUEUEOF_H

#include "Queue.h"

// APuts Puts of 0, 1, ..., ARemovals RemFirsts, then AMorePuts Puts that go
// on counting.
inline TQueueOfInt QueueOf(std::int32_t APuts, std::int32_t ARemovals, std::int32_t AMorePuts = 0)
{
    TQueueOfInt VQueue;
    for (std::int32_t i = 0; i < APuts; ++i)
        VQueue.Put(i);
    for (std::int32_t i = 0; i < ARemovals; ++i)
        VQueue.RemFirst();
    for (std::int32_t i = 0; i < AMorePuts; ++i)
        VQueue.Put(APuts + i);
    return VQueue;
}

#endif
