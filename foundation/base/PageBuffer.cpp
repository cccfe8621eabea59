#include "PageBuffer.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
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

// Mappings of freed buffers, kept for the next ones. A program that reads its large files again
// (the chart data opened anew) then fills pages it has instead of faulting in fresh ones: the
// system zeroes each fresh page, and with memory fragmented it compacts memory to find a 2 MiB
// page, which made such an opening many times dearer than reading its files. What is kept is
// bounded, as the heap keeps what is freed; marking it free for the system to take back would make
// writing it again cost a tenth of the opening.
class SpareMappings {
 public:
  // A kept mapping of at least `least` and at most `most` bytes, or null: the smallest such, of
  // those the one kept last, whose pages the caches are likeliest to hold.
  char* take(size_t least, size_t most, size_t& length) {
    std::lock_guard<std::mutex> guard(lock);
    size_t best = count;
    for (size_t i = 0; i < count; ++i) {
      const size_t size = spares[i].length;
      if (size >= least && size <= most && (best == count || size <= spares[best].length)) best = i;
    }
    if (best == count) return nullptr;
    char* bytes = spares[best].bytes;
    length = spares[best].length;
    removeAt(best);
    return bytes;
  }

  // Keeps the mapping, letting go of the oldest ones kept while there is no room for it.
  void keep(char* bytes, size_t length) {
    if (length > MOST_BYTES) {
      munmap(bytes, length);
      return;
    }
    std::lock_guard<std::mutex> guard(lock);
    while (count == SLOTS || held + length > MOST_BYTES) {
      munmap(spares[0].bytes, spares[0].length);
      removeAt(0);
    }
    spares[count++] = {bytes, length};
    held += length;
  }

 private:
  static constexpr size_t SLOTS = 8;
  static constexpr size_t MOST_BYTES = 64 * 1024 * 1024;

  struct Spare {
    char* bytes;
    size_t length;
  };

  // Keeps the others in the order they came.
  void removeAt(size_t at) {
    held -= spares[at].length;
    for (size_t i = at + 1; i < count; ++i) spares[i - 1] = spares[i];
    --count;
  }

  std::mutex lock;
  Spare spares[SLOTS] = {};
  size_t count = 0;
  size_t held = 0;
};

SpareMappings pageBufferSpares;

}  // namespace

PageBuffer::PageBuffer(size_t size, Use use) {
  if (size == 0) return;
  if (size >= LARGE) {
    const size_t length = mappedLength(size, use);
    // A brief buffer may take a mapping of up to twice its length; a kept one wastes no more than
    // its rounding would.
    const size_t most = use == BRIEF ? 2 * length : length + length / 8;
    bytes = pageBufferSpares.take(length, most, mapped);
    if (!bytes) bytes = mapHugePages(length);
    if (bytes && mapped == 0) mapped = length;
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
    pageBufferSpares.keep(bytes, mapped);
  } else {
    delete[] bytes;
  }
  bytes = nullptr;
  length = 0;
  mapped = 0;
}
