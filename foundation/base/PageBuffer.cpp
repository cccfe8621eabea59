#include "PageBuffer.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <utility>

namespace {

constexpr size_t HUGE_PAGE = 2 * 1024 * 1024;
constexpr size_t SMALL_PAGE = 4096;

size_t roundedUp(size_t size, size_t unit) { return (size + unit - 1) / unit * unit; }

// A mapping starting at a huge page's boundary: it only gets huge pages for the aligned 2 MiB spans
// it covers. The slack before and after goes back at once.
char* mapHugePages(size_t length) {
  void* start = mmap(nullptr, length + HUGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (start == MAP_FAILED) return nullptr;
  const auto address = reinterpret_cast<uintptr_t>(start);
  const uintptr_t aligned = roundedUp(address, HUGE_PAGE);
  if (aligned > address) munmap(start, aligned - address);
  if (const size_t after = address + HUGE_PAGE - aligned; after > 0) munmap(reinterpret_cast<void*>(aligned + length), after);
  // Without transparent huge pages this fails and the mapping fills page by page.
  madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
  return reinterpret_cast<char*>(aligned);
}

size_t mappedLength(size_t size, PageBuffer::Use use) {
  const size_t huge = roundedUp(size, HUGE_PAGE);
  return use == PageBuffer::BRIEF || huge - size <= size / 8 ? huge : roundedUp(size, SMALL_PAGE);
}

}  // namespace

PageBuffer::PageBuffer(size_t size, Use use) {
  if (size == 0) return;
  if (size >= LARGE) {
    const size_t length = mappedLength(size, use);
    bytes = mapHugePages(length);
    if (bytes) mapped = length;
  }
  if (!bytes) bytes = new (std::nothrow) char[size];
  if (bytes) length = size;
}

PageBuffer::PageBuffer(PageBuffer&& other) noexcept
    : bytes(std::exchange(other.bytes, nullptr)),
      length(std::exchange(other.length, 0)),
      mapped(std::exchange(other.mapped, 0)) {}

PageBuffer& PageBuffer::operator=(PageBuffer&& other) noexcept {
  if (this != &other) {
    release();
    bytes = std::exchange(other.bytes, nullptr);
    length = std::exchange(other.length, 0);
    mapped = std::exchange(other.mapped, 0);
  }
  return *this;
}

PageBuffer::~PageBuffer() { release(); }

void PageBuffer::release() {
  if (mapped > 0) {
    munmap(bytes, mapped);
  } else {
    delete[] bytes;
  }
  bytes = nullptr;
  length = 0;
  mapped = 0;
}
