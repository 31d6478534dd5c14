// Counting heap allocations in the frame benchmark. The benchmark binary replaces malloc and its
// relatives and the global operator new, so every allocation in the process passes through one
// place: while counting, each is counted, and each on the main thread is traced back to the
// code that asked for it (the game's own code, or a library such as the OpenGL driver).
#pragma once

#include <cstdint>
#include <cstdio>

struct AllocationCount {
  uint64_t operatorNew;   // main thread: C++ allocations (the game allocates only this way)
  uint64_t malloc;        // main thread: malloc, calloc, realloc and the aligned forms
  uint64_t otherThreads;  // every kind, on threads other than the main one (the driver's)
};

// Starts a count from zero, on the thread that calls it as the main thread.
void startCountingAllocations();
AllocationCount stopCountingAllocations();

// The places that allocated during the last count, most frequent first: a function of the
// benchmark binary by name, anything else by its library.
void printAllocationSites(std::FILE* out);

// Allocations from the benchmark binary itself (the game's code) during the last count.
uint64_t allocationsFromGameCode();
