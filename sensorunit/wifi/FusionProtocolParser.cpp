/*
 * Collects received bytes in one buffer and alternates between two states: looking for a start
 * mark, then waiting for the end mark behind it. A position moves over the bytes dealt with, and
 * the buffer is trimmed once at the end of each parse call. Frames whose sum matches wait in a
 * list until takePackets empties it.
 */
#include "FusionProtocolParser.h"

#include "HexDump.h"
#include "diagnostics.h"

#include <algorithm>
#include <sstream>

namespace {

const uint8_t START[4] = {'P', 'R', 'E', 'A'};
const uint8_t END[4] = {'P', 'O', 'S', 'T'};

}  // namespace

void FusionProtocolParser::parse(const uint8_t* bytes, size_t length) {
  if (bufferedBytes() + length > MAX_BUFFERED) {
    // The state has to go with the bytes, since takeFrame relies on the buffer position standing
    // at a start mark.
    buffer.clear();
    consumed = 0;
    insideFrame = false;
  }
  if (length > 0) buffer.insert(buffer.end(), bytes, bytes + length);
  processData();
}

std::vector<FrameBytes> FusionProtocolParser::takePackets() {
  std::vector<FrameBytes> taken;
  taken.swap(packets);
  return taken;
}

void FusionProtocolParser::processData() {
  for (;;) {
    if (!insideFrame && !findStart()) break;
    if (insideFrame && !takeFrame()) break;
  }
  compact();
}

bool FusionProtocolParser::findStart() {
  if (bufferedBytes() < sizeof START) return false;
  const auto begin = buffer.begin() + static_cast<std::ptrdiff_t>(consumed);
  const auto start = std::search(begin, buffer.end(), START, START + sizeof START);
  if (start == buffer.end()) {
    // A start may still be arriving: its first bytes stay.
    consumed = buffer.size() - std::min<size_t>(bufferedBytes(), sizeof START - 1);
    return false;
  }
  // The start mark itself stays unconsumed, because the frame handed on includes it.
  consumed = static_cast<size_t>(start - buffer.begin());
  insideFrame = true;
  return true;
}

bool FusionProtocolParser::takeFrame() {
  // Two four-byte marks need at least 8 bytes.
  if (bufferedBytes() <= 7) return false;
  const auto begin = buffer.begin() + static_cast<std::ptrdiff_t>(consumed);
  const auto end = std::search(begin + 4, buffer.end(), END, END + sizeof END);
  if (end == buffer.end()) return false;
  FrameBytes frame(begin, end + sizeof END);
  consumed += frame.size();
  insideFrame = false;
  keepOrDrop(std::move(frame));
  return true;
}

void FusionProtocolParser::keepOrDrop(FrameBytes frame) {
  bool told;
  if (frame.size() >= wififrame::MIN_LENGTH) {
    const uint8_t calculated = wififrame::checksum(frame.data(), frame.size());
    // The sum is the byte just before the four-byte end mark.
    const uint8_t received = frame[frame.size() - 5];
    if (calculated == received) {
      packets.push_back(std::move(frame));
      return;
    }
    told = refused.refuse("a frame with the sum %i where its bytes give %i", received, calculated);
  } else {
    told = refused.refuse("a frame of %zu bytes, too short to hold a sum", frame.size());
  }
  ++dropped;
  if (!told) return;
  std::ostringstream dump;
  hex_dump(dump, frame.data(), std::min<size_t>(frame.size(), 64), true);
  diagText(dump.str());
}

// Erasing once per parse call spares moving the remaining bytes for every frame.
void FusionProtocolParser::compact() {
  if (consumed == 0) return;
  buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(consumed));
  consumed = 0;
}
