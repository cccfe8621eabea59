#include "AllocationCounter.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

thread_local bool counting = false;
thread_local long allocations = 0;
thread_local long long heapBytes = 0;

// Null when the memory is not there.
void* allocateOrNull(std::size_t size) noexcept {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p && counting) {
    ++allocations;
    heapBytes += static_cast<long long>(malloc_usable_size(p));
  }
  return p;
}

void* allocate(std::size_t size) {
  void* p = allocateOrNull(size);
  if (!p) throw std::bad_alloc();
  return p;
}

void release(void* p) {
  if (counting && p) heapBytes -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}

}  // namespace

void startCountingAllocations() {
  allocations = 0;
  heapBytes = 0;
  counting = true;
}

long stopCountingAllocations() {
  counting = false;
  return allocations;
}

long long countedHeapBytes() { return heapBytes; }

// Kept out of line: inlined into their callers, the compiler would pair the library's operator
// new with this free and warn of a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) { return allocate(size); }
[[gnu::noinline]] void* operator new[](std::size_t size) { return allocate(size); }
// The non-throwing forms too, so that what they return is released by the delete below.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size); }
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocateOrNull(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept { release(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { release(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { release(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { release(p); }
