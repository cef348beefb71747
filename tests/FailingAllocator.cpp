/*
 * Replaces array new and delete with malloc and free, so that a test can make one chosen
 * allocation throw std::bad_alloc.
 */
#include "FailingAllocator.h"

#include <cstdlib>
#include <new>

namespace {
bool GPending = false;
std::size_t GSize = 0;
} // namespace

void FailNextArrayNew(std::size_t ASize)
{
    GPending = true;
    GSize = ASize;
}

bool ArrayNewFailurePending()
{
    return GPending;
}

void *operator new[](std::size_t ASize)
{
    if (GPending && (GSize == 0 || GSize == ASize)) {
        // Cleared before the throw, so only one allocation fails for each arming.
        GPending = false;
        throw std::bad_alloc();
    }
    if (void *VBlock = std::malloc(ASize ? ASize : 1))
        return VBlock;
    throw std::bad_alloc();
}

void operator delete[](void *ABlock) noexcept
{
    std::free(ABlock);
}

void operator delete[](void *ABlock, std::size_t) noexcept
{
    std::free(ABlock);
}
