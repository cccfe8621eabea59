/*
 * Builds frames of start mark, kind byte, payload, checksum and end mark.
 */
#include "wifiUnitFrames.h"

namespace wififrame {

namespace {
const uint8_t START[4] = {'P', 'R', 'E', 'A'};
const uint8_t END[4] = {'P', 'O', 'S', 'T'};
}  // namespace

uint8_t checksum(const uint8_t* frame, size_t length) {
  if (length < MIN_LENGTH) return 0;
  unsigned sum = 0;
  for (size_t i = 4; i <= length - 6; ++i) sum += frame[i];
  return static_cast<uint8_t>(sum);
}

FrameBytes make(uint8_t kind, const FrameBytes& payload) {
  FrameBytes frame(START, START + 4);
  frame.push_back(kind);
  frame.insert(frame.end(), payload.begin(), payload.end());
  frame.push_back(0);
  frame.insert(frame.end(), END, END + 4);
  // Filled in last, because the checksum's range depends on the full length: with 2 payload bytes
  // the frame has 12, bytes 4 to 6 are summed and the result goes to byte 7.
  frame[frame.size() - 5] = checksum(frame.data(), frame.size());
  return frame;
}

FrameBytes keepAlive() { return make(KEEP_ALIVE); }

}  // namespace wififrame
