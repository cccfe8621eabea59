/*
 * Refuses a datagram shorter than the text before comparing, so no byte past its end is read.
 */
#include "mirrorAnnouncement.h"

#include <cstring>

bool isMirrorAnnouncement(const char* bytes, size_t length) {
  const size_t textLength = sizeof kMirrorAnnouncement - 1;
  if (length < textLength || std::memcmp(bytes, kMirrorAnnouncement, textLength) != 0) return false;
  return length == textLength || bytes[textLength] == '\0';
}
