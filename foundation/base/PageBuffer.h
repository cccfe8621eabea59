#ifndef VANTREL_PAGEBUFFER_H
#define VANTREL_PAGEBUFFER_H

#include <cstddef>

// Memory for a large file read whole. The program writes nothing into it before the read, and from
// LARGE bytes on it is taken from the system directly in 2 MiB pages where the system offers them,
// so that filling it costs a few page faults instead of one per 4 KiB (on virtual machines each
// costs tens of microseconds). Smaller buffers come from the heap. Empty when the memory could not
// be had.
class PageBuffer {
 public:
  static constexpr size_t LARGE = 64 * 1024;
  // A buffer soon freed is rounded up to whole 2 MiB pages. One kept long is rounded up only where
  // that adds no more than an eighth; else it gets 2 MiB pages for its whole 2 MiB spans and small
  // pages for the rest.
  enum Use { BRIEF, KEPT };

  PageBuffer() = default;
  PageBuffer(size_t size, Use use);
  PageBuffer(PageBuffer&& other) noexcept;
  PageBuffer& operator=(PageBuffer&& other) noexcept;
  PageBuffer(const PageBuffer&) = delete;
  PageBuffer& operator=(const PageBuffer&) = delete;
  ~PageBuffer();

  size_t size() const { return length; }
  bool empty() const { return length == 0; }
  char* data() const { return bytes; }
  // The bytes as whole values of a plain type (the memory is aligned for any of them).
  template <typename T>
  T* as() const {
    return reinterpret_cast<T*>(bytes);
  }

 private:
  void release();

  char* bytes = nullptr;
  size_t length = 0;
  // The length of the system mapping, 0 when the bytes come from the heap.
  size_t mapped = 0;
};

#endif
