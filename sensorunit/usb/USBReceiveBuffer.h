#ifndef VANTREL_USBRECEIVEBUFFER_H
#define VANTREL_USBRECEIVEBUFFER_H

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

// The bytes the USB serial link received and its reader has not taken yet, in one linear buffer:
// filled from its start, emptied for free whenever the reader catches up, and moved back to the
// start only once the filled part passes a mark, so that a slow reader costs no copy per read.
// Bytes beyond the end are dropped until the reader makes room. Filled and read under one lock.
class USBReceiveBuffer {
 public:
  // The link's: 10 MiB, moved back once filled beyond 5 MiB.
  static constexpr size_t standardCapacity = 10 * 1024 * 1024;
  static constexpr size_t standardCompactAbove = 5 * 1024 * 1024;

  explicit USBReceiveBuffer(size_t capacity = standardCapacity, size_t compactAbove = standardCompactAbove);

  // Keeps what fits of the bytes; returns how many it kept.
  size_t append(const unsigned char* bytes, size_t size);
  struct Taken {
    uint32_t bytes;
    // Nothing is left unread.
    bool drained;
  };
  // Copies up to size unread bytes into out.
  Taken take(char* out, unsigned int size);
  // Forgets every unread byte.
  void clear();
  uint32_t unread();
  // Where the next received byte goes.
  uint32_t fillIndex();

 private:
  std::mutex mutex;
  std::vector<char> bytes;
  const uint32_t compactAbove;
  uint32_t readIndex = 0;
  uint32_t writeIndex = 0;
};

#endif
