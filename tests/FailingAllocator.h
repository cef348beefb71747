// Array allocations that fail on demand. The queue takes its storage through
// new[], so replacing the global allocation functions in a test program
// reaches every relocation without a hook in the queue itself.

#ifndef FAILINGALLOCATOR_H
#define FAILINGALLOCATOR_H

#include <cstddef>

// The next new[] (of exactly ASize bytes, when ASize is not 0) throws
// std::bad_alloc; the ones after it succeed again.
void FailNextArrayNew(std::size_t ASize = 0);
// Whether a failure armed by FailNextArrayNew has not happened yet.
bool ArrayNewFailurePending();

#endif
