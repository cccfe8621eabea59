/*
 * Keeps received bytes between two indexes of one array: append moves writeIndex, take moves
 * readIndex, and readIndex <= writeIndex <= capacity holds whenever the lock is free.
 */
#include "USBReceiveBuffer.h"

#include "diagnostics.h"

#include <algorithm>
#include <cstring>

USBReceiveBuffer::USBReceiveBuffer(size_t capacity, size_t compactAbove)
    : bytes(capacity), compactAbove(static_cast<uint32_t>(compactAbove)) {}

size_t USBReceiveBuffer::append(const unsigned char* data, size_t size) {
  std::lock_guard<std::mutex> lock(mutex);
  // A full buffer keeps nothing and returns 0; the bytes already waiting are not overwritten.
  const size_t kept = std::min(size, bytes.size() - writeIndex);
  std::memcpy(bytes.data() + writeIndex, data, kept);
  writeIndex += static_cast<uint32_t>(kept);
  return kept;
}

USBReceiveBuffer::Taken USBReceiveBuffer::take(char* out, unsigned int size) {
  std::lock_guard<std::mutex> lock(mutex);
  const uint32_t n = std::min<uint32_t>(size, writeIndex - readIndex);
  std::memcpy(out, bytes.data() + readIndex, n);
  readIndex += n;
  // With nothing unread both indexes return to 0, which regains the whole capacity without a copy.
  if (readIndex == writeIndex) {
    readIndex = writeIndex = 0;
    return {n, true};
  }
  // With the standard sizes, 6 MiB filled and 4 MiB read, the last 2 MiB move to the front.
  if (writeIndex > compactAbove) {
    diag("memmove\n");
    std::memmove(bytes.data(), bytes.data() + readIndex, writeIndex - readIndex);
    writeIndex -= readIndex;
    readIndex = 0;
  }
  return {n, false};
}

void USBReceiveBuffer::clear() {
  std::lock_guard<std::mutex> lock(mutex);
  readIndex = writeIndex = 0;
}

uint32_t USBReceiveBuffer::unread() {
  std::lock_guard<std::mutex> lock(mutex);
  return writeIndex - readIndex;
}

uint32_t USBReceiveBuffer::fillIndex() {
  std::lock_guard<std::mutex> lock(mutex);
  return writeIndex;
}
