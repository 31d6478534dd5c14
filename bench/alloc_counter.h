// Counting heap allocations in the frame benchmark. The benchmark binary replaces the global
// operator new and malloc, calloc and realloc with versions that count each call made on the
// main thread while a count is on, then hand it to the C library's own allocator.
#pragma once

#include <cstdint>

struct AllocationCount {
  uint64_t operatorNew;  // C++ allocations: the game's code allocates only this way
  uint64_t malloc;       // malloc, calloc and realloc: the OpenGL driver's and Xlib's
};

// Starts a count from zero, on the thread that calls it as the main thread.
void startCountingAllocations();
AllocationCount stopCountingAllocations();
