// The replaced allocation functions and the count. They hand every request straight to the C
// library's own allocator; only while counting do they also count it and, on the main thread,
// keep the call stack of where it came from.
#include "alloc_counter.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace {

constexpr int StackDepth = 24;
constexpr int MaxSites = 128;
// backtrace()'s first two entries are the counting function and the replaced allocation
// function; the code that asked for the memory starts at the third.
constexpr int HookFrames = 2;

struct Site {
  void* stack[StackDepth];
  int depth;
  uint64_t count;
};

std::atomic<bool> counting{false};
pthread_t mainThread;
std::atomic<uint64_t> newCount{0};
std::atomic<uint64_t> mallocCount{0};
std::atomic<uint64_t> otherThreadCount{0};
Site sites[MaxSites];
int siteCount = 0;
uint64_t untracedCount = 0;
thread_local bool inHook = false;

enum class Kind { OperatorNew, Malloc };

__attribute__((noinline)) void note(Kind kind) {
  if (!counting.load(std::memory_order_relaxed)) {
    return;
  }
  if (!pthread_equal(pthread_self(), mainThread)) {
    otherThreadCount.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  (kind == Kind::OperatorNew ? newCount : mallocCount).fetch_add(1, std::memory_order_relaxed);
  if (inHook) {
    ++untracedCount;  // the unwinder itself allocated
    return;
  }
  inHook = true;
  void* stack[StackDepth + HookFrames];
  int depth = backtrace(stack, StackDepth + HookFrames) - HookFrames;
  void* caller = depth > 0 ? stack[HookFrames] : nullptr;
  Site* site = nullptr;
  for (int i = 0; i < siteCount; ++i) {
    if (sites[i].depth > 0 && sites[i].stack[0] == caller) {
      site = &sites[i];
      break;
    }
  }
  if (site == nullptr && siteCount < MaxSites) {
    site = &sites[siteCount++];
    site->depth = std::max(depth, 0);
    std::memcpy(site->stack, stack + HookFrames, sizeof(void*) * site->depth);
    site->count = 0;
  }
  if (site != nullptr) {
    ++site->count;
  } else {
    ++untracedCount;
  }
  inHook = false;
}

// Inlined into each operator new, so the stack reads: counting, operator new, the caller.
__attribute__((always_inline)) inline void* newOrThrow(size_t size) {
  note(Kind::OperatorNew);
  void* block = __libc_malloc(size == 0 ? 1 : size);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  return block;
}

__attribute__((always_inline)) inline void* alignedNewOrThrow(size_t size,
                                                              std::align_val_t alignment) {
  note(Kind::OperatorNew);
  void* block = __libc_memalign(static_cast<size_t>(alignment), size == 0 ? 1 : size);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  return block;
}

const char* libraryOf(void* address) {
  Dl_info info;
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
    return "?";
  }
  return info.dli_fname;
}

bool inBenchmarkBinary(void* address) {
  return std::strcmp(libraryOf(address),
                     libraryOf(reinterpret_cast<void*>(&startCountingAllocations))) == 0;
}

// The C and C++ runtime only pass requests on (strdup, std::string, ...): look past them.
bool inRuntime(void* address) {
  const char* library = libraryOf(address);
  return std::strstr(library, "/libc.so") != nullptr ||
         std::strstr(library, "/libstdc++.so") != nullptr;
}

int askingFrame(const Site& site) {
  for (int i = 0; i < site.depth; ++i) {
    if (!inRuntime(site.stack[i])) {
      return i;
    }
  }
  return 0;
}

void printFrame(std::FILE* out, void* address) {
  Dl_info info;
  if (dladdr(address, &info) == 0) {
    std::fprintf(out, "%p", address);
    return;
  }
  const char* library = info.dli_fname != nullptr ? info.dli_fname : "?";
  const char* base = std::strrchr(library, '/');
  base = base != nullptr ? base + 1 : library;
  unsigned long offset =
      static_cast<unsigned long>(static_cast<char*>(address) - static_cast<char*>(info.dli_fbase));
  if (info.dli_sname == nullptr && inBenchmarkBinary(address)) {
    // A function local to its file is not exported: binutils' addr2line reads its name from
    // the symbol table.
    char self[256];
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    self[length > 0 ? length : 0] = '\0';
    char command[512];
    std::snprintf(command, sizeof command, "addr2line -f -C -e '%s' %#lx 2>/dev/null", self,
                  offset);
    char name[512] = "";
    if (std::FILE* tool = popen(command, "r")) {
      if (std::fgets(name, sizeof name, tool) != nullptr) {
        name[std::strcspn(name, "\n")] = '\0';
      }
      pclose(tool);
    }
    if (name[0] != '\0' && std::strcmp(name, "??") != 0) {
      std::fprintf(out, "%s (%s)", name, base);
      return;
    }
  }
  if (info.dli_sname == nullptr) {
    std::fprintf(out, "%s+%#lx", base, offset);
    return;
  }
  int status = 0;
  char* name = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
  std::fprintf(out, "%s (%s)", status == 0 ? name : info.dli_sname, base);
  std::free(name);
}

}  // namespace

void startCountingAllocations() {
  // The first backtrace loads the unwinder, which allocates: do it before counting starts.
  void* warmUp[4];
  backtrace(warmUp, 4);
  mainThread = pthread_self();
  newCount = 0;
  mallocCount = 0;
  otherThreadCount = 0;
  siteCount = 0;
  untracedCount = 0;
  counting = true;
}

AllocationCount stopCountingAllocations() {
  counting = false;
  return {newCount.load(), mallocCount.load(), otherThreadCount.load()};
}

uint64_t allocationsFromGameCode() {
  uint64_t total = 0;
  for (int i = 0; i < siteCount; ++i) {
    if (inBenchmarkBinary(sites[i].stack[askingFrame(sites[i])])) {
      total += sites[i].count;
    }
  }
  return total;
}

void printAllocationSites(std::FILE* out) {
  Site* order[MaxSites];
  for (int i = 0; i < siteCount; ++i) {
    order[i] = &sites[i];
  }
  std::sort(order, order + siteCount,
            [](const Site* a, const Site* b) { return a->count > b->count; });
  for (int i = 0; i < siteCount; ++i) {
    const Site& site = *order[i];
    int asking = askingFrame(site);
    std::fprintf(out, "    %8llu  ", static_cast<unsigned long long>(site.count));
    printFrame(out, site.stack[asking]);
    // For a library's allocation, the game's call that led to it.
    for (int frame = asking + 1; frame < site.depth; ++frame) {
      if (!inBenchmarkBinary(site.stack[asking]) && inBenchmarkBinary(site.stack[frame])) {
        std::fprintf(out, "  <- ");
        printFrame(out, site.stack[frame]);
        break;
      }
    }
    std::fprintf(out, "\n");
  }
  if (untracedCount > 0) {
    std::fprintf(out, "    %8llu  (not traced)\n", static_cast<unsigned long long>(untracedCount));
  }
}

// The replacements. C code and the C++ runtime reach the C library's allocator through these.
extern "C" {

void* malloc(size_t size) noexcept {
  note(Kind::Malloc);
  return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept {
  note(Kind::Malloc);
  return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) noexcept {
  note(Kind::Malloc);
  return __libc_realloc(block, size);
}

void free(void* block) noexcept { __libc_free(block); }

void* memalign(size_t alignment, size_t size) noexcept {
  note(Kind::Malloc);
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
  note(Kind::Malloc);
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** block, size_t alignment, size_t size) noexcept {
  note(Kind::Malloc);
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) {
    return EINVAL;
  }
  void* result = __libc_memalign(alignment, size);
  if (result == nullptr) {
    return ENOMEM;
  }
  *block = result;
  return 0;
}

}  // extern "C"

void* operator new(size_t size) { return newOrThrow(size); }
void* operator new[](size_t size) { return newOrThrow(size); }
void* operator new(size_t size, std::align_val_t alignment) {
  return alignedNewOrThrow(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment) {
  return alignedNewOrThrow(size, alignment);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  note(Kind::OperatorNew);
  return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  note(Kind::OperatorNew);
  return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  note(Kind::OperatorNew);
  return __libc_memalign(static_cast<size_t>(alignment), size == 0 ? 1 : size);
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  note(Kind::OperatorNew);
  return __libc_memalign(static_cast<size_t>(alignment), size == 0 ? 1 : size);
}

void operator delete(void* block) noexcept { __libc_free(block); }
void operator delete[](void* block) noexcept { __libc_free(block); }
void operator delete(void* block, size_t) noexcept { __libc_free(block); }
void operator delete[](void* block, size_t) noexcept { __libc_free(block); }
void operator delete(void* block, std::align_val_t) noexcept { __libc_free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { __libc_free(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { __libc_free(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { __libc_free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { __libc_free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { __libc_free(block); }
