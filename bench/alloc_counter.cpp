// The replaced allocation functions. Each hands the call to glibc's own allocator through the
// entry points it exports for this, so free() and operator delete need no replacing.
#include "alloc_counter.h"

#include <cstddef>
#include <new>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
}

namespace {

thread_local bool counting = false;  // on only in the thread that started the count
AllocationCount count{};

}  // namespace

void startCountingAllocations() {
  count = {};
  counting = true;
}

AllocationCount stopCountingAllocations() {
  counting = false;
  return count;
}

extern "C" {

void* malloc(size_t size) noexcept {
  count.malloc += counting;
  return __libc_malloc(size);
}

void* calloc(size_t n, size_t size) noexcept {
  count.malloc += counting;
  return __libc_calloc(n, size);
}

void* realloc(void* block, size_t size) noexcept {
  count.malloc += counting;
  return __libc_realloc(block, size);
}

}  // extern "C"

// operator new[] and the non-throwing forms call this one.
void* operator new(size_t size) {
  count.operatorNew += counting;
  void* block = __libc_malloc(size == 0 ? 1 : size);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  return block;
}
