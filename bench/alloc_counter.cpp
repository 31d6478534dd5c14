// The replaced allocation functions and the count. malloc and its kin find the C library's own
// by dlsym(RTLD_NEXT); while that lookup runs, the few bytes it asks for come from a small
// static store that free() knows to leave alone.
#include "alloc_counter.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
pthread_t mainThread;
uint64_t newCount = 0;
uint64_t mallocCount = 0;

bool counted() { return counting.load(std::memory_order_relaxed) && pthread_self() == mainThread; }

using MallocFn = void* (*)(size_t);
using CallocFn = void* (*)(size_t, size_t);
using ReallocFn = void* (*)(void*, size_t);
using FreeFn = void (*)(void*);

MallocFn realMalloc = nullptr;
CallocFn realCalloc = nullptr;
ReallocFn realRealloc = nullptr;
FreeFn realFree = nullptr;

alignas(std::max_align_t) char lookupStore[4096];
size_t lookupUsed = 0;
bool lookingUp = false;

void* fromLookupStore(size_t size) {
  size = (size + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
         alignof(std::max_align_t);
  if (lookupUsed + size > sizeof lookupStore) {
    std::abort();
  }
  void* block = lookupStore + lookupUsed;
  lookupUsed += size;
  return block;  // static storage: already zero, as calloc must give
}

bool inLookupStore(void* block) {
  return block >= static_cast<void*>(lookupStore) &&
         block < static_cast<void*>(lookupStore + sizeof lookupStore);
}

void findLibraryAllocator() {
  lookingUp = true;
  realMalloc = reinterpret_cast<MallocFn>(dlsym(RTLD_NEXT, "malloc"));
  realCalloc = reinterpret_cast<CallocFn>(dlsym(RTLD_NEXT, "calloc"));
  realRealloc = reinterpret_cast<ReallocFn>(dlsym(RTLD_NEXT, "realloc"));
  realFree = reinterpret_cast<FreeFn>(dlsym(RTLD_NEXT, "free"));
  lookingUp = false;
}

void* newOrThrow(size_t size) {
  if (counted()) {
    ++newCount;
  }
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  if (counted()) {
    --mallocCount;  // the malloc under it is the same allocation
  }
  return block;
}

}  // namespace

void startCountingAllocations() {
  mainThread = pthread_self();
  newCount = 0;
  mallocCount = 0;
  counting = true;
}

AllocationCount stopCountingAllocations() {
  counting = false;
  return {newCount, mallocCount};
}

extern "C" {

void* malloc(size_t size) noexcept {
  if (realMalloc == nullptr) {
    if (lookingUp) {
      return fromLookupStore(size);
    }
    findLibraryAllocator();
  }
  mallocCount += counted();
  return realMalloc(size);
}

void* calloc(size_t count, size_t size) noexcept {
  if (realCalloc == nullptr) {
    if (lookingUp) {
      return fromLookupStore(count * size);
    }
    findLibraryAllocator();
  }
  mallocCount += counted();
  return realCalloc(count, size);
}

void* realloc(void* block, size_t size) noexcept {
  if (realRealloc == nullptr) {
    findLibraryAllocator();
  }
  mallocCount += counted();
  return realRealloc(block, size);
}

void free(void* block) noexcept {
  if (block == nullptr || inLookupStore(block)) {
    return;
  }
  if (realFree == nullptr) {
    findLibraryAllocator();
  }
  realFree(block);
}

}  // extern "C"

void* operator new(size_t size) { return newOrThrow(size); }
void* operator new[](size_t size) { return newOrThrow(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }
