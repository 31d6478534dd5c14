// Counting the heap allocations made on one thread: the benchmarks replace the global operator
// new and malloc, calloc and realloc with versions that count each call made on the thread that
// started the count, then hand it to the C library's allocator.
#pragma once

#include <cstdint>

struct AllocationCount {
  uint64_t operatorNew;  // C++ allocations: the game's code allocates only this way
  uint64_t malloc;       // malloc, calloc and realloc: the OpenGL driver's and Xlib's
};

// Starts a count from zero of the calling thread's allocations.
void startCountingAllocations();
AllocationCount stopCountingAllocations();
