// The replaced allocation functions and the count. They hand each call to the C library's own
// functions, found by dlsym(RTLD_NEXT); while that lookup runs, the few bytes it asks for come
// from a small static store that free() leaves alone.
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

struct LibraryAllocator {
  void* (*malloc)(size_t);
  void* (*calloc)(size_t, size_t);
  void* (*realloc)(void*, size_t);
  void (*free)(void*);
};
LibraryAllocator library;
bool lookingUp = false;

alignas(std::max_align_t) char lookupStore[4096];
size_t lookupUsed = 0;

const LibraryAllocator& libraryAllocator() {
  if (library.free == nullptr) {
    lookingUp = true;
    library = {reinterpret_cast<void* (*)(size_t)>(dlsym(RTLD_NEXT, "malloc")),
               reinterpret_cast<void* (*)(size_t, size_t)>(dlsym(RTLD_NEXT, "calloc")),
               reinterpret_cast<void* (*)(void*, size_t)>(dlsym(RTLD_NEXT, "realloc")),
               reinterpret_cast<void (*)(void*)>(dlsym(RTLD_NEXT, "free"))};
    lookingUp = false;
  }
  return library;
}

void* fromLookupStore(size_t size) {
  constexpr size_t Align = alignof(std::max_align_t);
  size = (size + Align - 1) / Align * Align;
  if (lookupUsed + size > sizeof lookupStore) {
    std::abort();
  }
  lookupUsed += size;
  return lookupStore + lookupUsed - size;  // static storage: already zero, as calloc must give
}

bool inLookupStore(void* block) {
  return block >= static_cast<void*>(lookupStore) &&
         block < static_cast<void*>(lookupStore + sizeof lookupStore);
}

// The game's code allocates only through operator new, counted on its own.
void* newOrThrow(size_t size) {
  newCount += counted();
  void* block = libraryAllocator().malloc(size == 0 ? 1 : size);
  if (block == nullptr) {
    throw std::bad_alloc();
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
  if (lookingUp) {
    return fromLookupStore(size);
  }
  mallocCount += counted();
  return libraryAllocator().malloc(size);
}

void* calloc(size_t count, size_t size) noexcept {
  if (lookingUp) {
    return fromLookupStore(count * size);
  }
  mallocCount += counted();
  return libraryAllocator().calloc(count, size);
}

void* realloc(void* block, size_t size) noexcept {
  mallocCount += counted();
  return libraryAllocator().realloc(block, size);
}

void free(void* block) noexcept {
  if (block != nullptr && !inLookupStore(block)) {
    libraryAllocator().free(block);
  }
}

}  // extern "C"

void* operator new(size_t size) { return newOrThrow(size); }
void* operator new[](size_t size) { return newOrThrow(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }
