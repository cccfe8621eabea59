/*
 * Builds escaped page frames and holds the timed exchanges around them. An upload runs syncFlarm,
 * then readAllFlarmData, then sendFlarmPage and waitForFlarmPageAck in turn for each page. The
 * waiting functions fix a deadline on entry and alternate receive with awaitBytes until the wanted
 * bytes arrive, time runs out or the caller stops. No state is kept between calls, so bytes one
 * step leaves unread meet the next.
 */
#include "flarmLoader.h"

#include "diagnostics.h"
#include "timing.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned kFlarmSyncReadSize = 128;

// What the loader says, as text up to its first zero byte.
void echoFlarmLoaderText(const uint8_t* bytes, unsigned count) {
  const auto* end = static_cast<const uint8_t*>(std::memchr(bytes, 0, count));
  const unsigned shown = end ? static_cast<unsigned>(end - bytes) : count;
  diag("%.*s", static_cast<int>(shown), reinterpret_cast<const char*>(bytes));
}

// Milliseconds until just past the deadline, which the loops take as over once the clock is beyond it.
unsigned msPastFlarmDeadline(double deadline) {
  return static_cast<unsigned>(pollMilliseconds(deadline - getSecs())) + 1;
}

// Reads until at least one byte came; 0 when the deadline passed or the caller stopped first.
unsigned receiveFlarmBytesBefore(const FlarmLoaderRoute& route, uint8_t* buffer, unsigned capacity,
                                 double deadline) {
  for (;;) {
    const unsigned count = route.receive(buffer, capacity);
    if (count > 0) return std::min(count, capacity);
    // Tested only after an empty read, so bytes that are already waiting are still taken when the
    // deadline has passed. An early return of awaitBytes just leads to another read.
    if (getSecs() > deadline || !route.awaitBytes(msPastFlarmDeadline(deadline))) return 0;
  }
}

// Waits for a prompt, sending a wake byte each millisecond until one comes; the prompt's index, or
// count when none came in time.
unsigned wakeFlarmLoader(const FlarmLoaderRoute& route, uint8_t* buffer, unsigned& count, double deadline) {
  for (;;) {
    route.send(&flarmloader::WAKE, 1);
    count = route.receive(buffer, kFlarmSyncReadSize);
    count = std::min(count, kFlarmSyncReadSize);
    if (count == 0) {
      // The returned 0 could also be the index of a prompt in the first byte; callers tell the two
      // apart by count, which is 0 here.
      if (getSecs() > deadline || !route.awaitBytes(1)) return 0;
      continue;
    }
    echoFlarmLoaderText(buffer, count);
    const uint8_t* prompt = std::find(buffer, buffer + count, flarmloader::PROMPT);
    if (prompt != buffer + count) return static_cast<unsigned>(prompt - buffer);
    if (getSecs() > deadline) {
      // Bytes did come, but no prompt among them, so count is cleared to report the failure.
      count = 0;
      return 0;
    }
  }
}

}  // namespace

uint16_t updateFlarmCRC(uint16_t crc, uint8_t byte) {
  // The byte enters at the top and is shifted out bit by bit. From crc 0, byte 0x01 gives 0x0100,
  // seven shifts make it 0x8000, and the eighth drops the top bit and leaves 0x1021.
  crc = static_cast<uint16_t>(crc ^ (byte << 8));
  for (int bit = 0; bit < 8; ++bit) {
    crc = (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
  }
  return crc;
}

uint16_t updateFlarmCRC(uint16_t crc, const uint8_t* data, unsigned count) {
  for (unsigned i = 0; i < count; ++i) crc = updateFlarmCRC(crc, data[i]);
  return crc;
}

void writeFlarmEscaped(uint8_t* dst, unsigned& pos, const uint8_t* src, unsigned count) {
  for (unsigned i = 0; i < count; ++i) {
    // A lone escape byte introduces a command, so one inside the data goes out twice.
    if (src[i] == flarmloader::ESCAPE) dst[pos++] = flarmloader::ESCAPE;
    dst[pos++] = src[i];
  }
}

void writeFlarmEscapedReverseByteOrder(uint8_t* dst, unsigned& pos, const uint8_t* src, unsigned count) {
  for (unsigned i = count; i > 0; --i) writeFlarmEscaped(dst, pos, &src[i - 1], 1);
}

bool sendFlarmPage(uint16_t page, const uint8_t* data, unsigned count, unsigned pageSize,
                   const std::function<bool(const uint8_t*, unsigned)>& send) {
  // Comes before any write, since the frame is a fixed buffer and the padding length is pageSize
  // minus count.
  if (count > pageSize || pageSize > flarmloader::MAX_PAGE_SIZE) return false;
  uint8_t frame[flarmloader::FRAME_BUFFER];
  unsigned pos = 0;
  frame[pos++] = flarmloader::ESCAPE;
  frame[pos++] = flarmloader::PAGE_START;
  // The page number goes least significant byte first, unlike the CRC. Page 0x005C is sent as 5C
  // 5C 00 after escaping.
  const uint8_t number[2] = {static_cast<uint8_t>(page & 0xFF), static_cast<uint8_t>(page >> 8)};
  writeFlarmEscaped(frame, pos, number, 2);
  writeFlarmEscaped(frame, pos, data, count);
  // Padding differs from the escape byte, so it can be written without doubling. 100 data bytes in
  // a page of 128 get 28 of these.
  std::memset(frame + pos, flarmloader::PADDING, pageSize - count);
  pos += pageSize - count;
  // The CRC runs over the number, data and padding before escaping; the two start bytes and the
  // doubled bytes are not part of it.
  uint16_t crc = updateFlarmCRC(0, number, 2);
  crc = updateFlarmCRC(crc, data, count);
  for (unsigned i = count; i < pageSize; ++i) crc = updateFlarmCRC(crc, flarmloader::PADDING);
  // The CRC goes most significant byte first whatever the host's byte order.
  const uint8_t crcLittleEndian[2] = {static_cast<uint8_t>(crc & 0xFF), static_cast<uint8_t>(crc >> 8)};
  // The CRC is escaped too: 0x5C12 goes out as 5C 5C 12.
  writeFlarmEscapedReverseByteOrder(frame, pos, crcLittleEndian, 2);
  return send(frame, pos);
}

bool waitForFlarmPageAck(const FlarmLoaderRoute& route) {
  const double deadline = getSecs() + flarmloader::ACK_TIMEOUT_S;
  uint8_t answer = 0;
  if (receiveFlarmBytesBefore(route, &answer, 1, deadline) == 0) {
    diag("No answer to a FLARM page\n");
    return false;
  }
  if (answer == flarmloader::ACKNOWLEDGEMENT) return true;
  diag("Unexpected return character: %c\n", answer);
  return false;
}

void readAllFlarmData(const FlarmLoaderRoute& route) {
  const double deadline = getSecs() + flarmloader::DRAIN_S;
  uint8_t byte = 0;
  while (getSecs() <= deadline && route.awaitBytes(msPastFlarmDeadline(deadline))) {
    // Empties what has arrived before waiting again. Bytes behind the acknowledgement stay unread.
    while (route.receive(&byte, 1) > 0) {
      if (byte == flarmloader::ACKNOWLEDGEMENT) return;
    }
  }
}

bool syncFlarm(const FlarmLoaderRoute& route) {
  const double deadline = getSecs() + flarmloader::SYNC_TIMEOUT_S;
  uint8_t buffer[kFlarmSyncReadSize];
  unsigned count = 0;
  // The index skips any text ahead of the first prompt, so answering starts at the prompt itself.
  unsigned at = wakeFlarmLoader(route, buffer, count, deadline);
  if (count == 0) {
    diag("The FLARM loader did not prompt\n");
    return false;
  }
  // Every prompt of the run is answered, also when the run goes on in the next read.
  for (;;) {
    // Bounds a loader that prompts without end, which the receive deadline alone would not stop as
    // long as bytes keep coming.
    if (getSecs() > deadline) {
      diag("The FLARM loader kept prompting\n");
      return false;
    }
    for (; at < count && buffer[at] == flarmloader::PROMPT; ++at) route.send(&flarmloader::PROMPT_ANSWER, 1);
    // Something other than a prompt follows in the same read, so the run is over: ">>A" gets two
    // answers and stops at index 2. When the read ends on a prompt, the next read decides.
    if (at < count) break;
    count = receiveFlarmBytesBefore(route, buffer, kFlarmSyncReadSize, deadline);
    if (count == 0) {
      diag("The FLARM loader went silent during synchronisation\n");
      return false;
    }
    echoFlarmLoaderText(buffer, count);
    at = 0;
    if (buffer[0] != flarmloader::PROMPT) break;
  }
  diag("\nSync finished\n");
  return true;
}
