#ifndef VANTREL_FLARMLOADER_H
#define VANTREL_FLARMLOADER_H

// The byte protocol of a FLARM device's firmware loader: synchronisation on its ">" prompts, page
// frames (start "\b", page number, data padded with 0xFF, CRC-16/XMODEM; 0x5C doubled) each
// acknowledged with "!", and the end of the transfer. The functions know nothing of the route the
// bytes take: the caller hands them a FlarmLoaderRoute. Every wait is bounded and ends early when the
// route says the caller wants to stop.

#include <cstdint>
#include <functional>

struct FlarmLoaderRoute {
  // Hands the bytes to the device in order; true when they were accepted.
  std::function<bool(const uint8_t* bytes, unsigned count)> send;
  // Copies at most capacity bytes the device sent and returns their number; 0 at once when none wait.
  std::function<unsigned(uint8_t* buffer, unsigned capacity)> receive;
  // Waits about ms milliseconds while keeping the route serviced; false once the caller wants to stop.
  std::function<bool(unsigned ms)> pause;
  // Waits until the device may have sent something, at most about ms milliseconds, keeping the route
  // serviced; false once the caller wants to stop. It may end early: the caller looks again.
  std::function<bool(unsigned ms)> awaitBytes;
};

namespace flarmloader {

constexpr uint8_t ESCAPE = 0x5C;
constexpr uint8_t PAGE_START = 0x62;   // "b" behind the escape byte
constexpr uint8_t TRANSFER_END = 0x7A;  // "z" behind the escape byte
constexpr uint8_t PADDING = 0xFF;
constexpr uint8_t ACKNOWLEDGEMENT = '!';
constexpr uint8_t PROMPT = '>';
constexpr uint8_t PROMPT_ANSWER = '<';
constexpr uint8_t WAKE = 0x00;
// The page number sent for the initialisation vector ahead of the numbered pages.
constexpr uint16_t IV_PAGE = 0xFFFF;
// The largest page a frame holds: escaped, 2 + 2 × (2 + 255 + 2) bytes fit the frame buffer.
constexpr unsigned MAX_PAGE_SIZE = 255;
constexpr unsigned FRAME_BUFFER = 520;
// How long the loader may take to prompt, to acknowledge a page, and to finish talking before the
// pages.
constexpr double SYNC_TIMEOUT_S = 15.0;
constexpr double ACK_TIMEOUT_S = 5.0;
constexpr double DRAIN_S = 3.0;

}  // namespace flarmloader

// CRC-16/XMODEM (polynomial 0x1021, initial 0, no reflection): one byte, and count bytes.
uint16_t updateFlarmCRC(uint16_t crc, uint8_t byte);
uint16_t updateFlarmCRC(uint16_t crc, const uint8_t* data, unsigned count);

// Copies count bytes to dst from pos on with 0x5C doubled and advances pos; the second takes src from
// its last byte to its first (a little-endian number written most significant byte first).
void writeFlarmEscaped(uint8_t* dst, unsigned& pos, const uint8_t* src, unsigned count);
void writeFlarmEscapedReverseByteOrder(uint8_t* dst, unsigned& pos, const uint8_t* src, unsigned count);

// Builds one page frame and sends it in one call; false without sending when count exceeds pageSize
// or pageSize exceeds MAX_PAGE_SIZE, else the send's result.
bool sendFlarmPage(uint16_t page, const uint8_t* data, unsigned count, unsigned pageSize,
                   const std::function<bool(const uint8_t*, unsigned)>& send);

// True when the loader answers "!"; false for any other byte, after ACK_TIMEOUT_S of silence, or when
// the caller stops.
bool waitForFlarmPageAck(const FlarmLoaderRoute& route);

// Discards what the device sends until "!" arrives, DRAIN_S pass or the caller stops.
void readAllFlarmData(const FlarmLoaderRoute& route);

// Wakes the loader with 0x00 until it prompts, answers every ">" with "<" and returns true once a
// prompt run is followed by something else; false after SYNC_TIMEOUT_S or when the caller stops.
bool syncFlarm(const FlarmLoaderRoute& route);

#endif
