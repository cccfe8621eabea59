#ifndef VANTREL_GDL90PARSER_H
#define VANTREL_GDL90PARSER_H

#include "GDL90Helpers.h"
#include "IGDL90Message.h"
#include "RefusedInputReport.h"

#include <array>
#include <cstdint>
#include <memory>

// Receives GDL90 frames byte by byte: removes the stuffing, tests the frame check and turns each
// accepted frame into one decoded message. It keeps its state across calls, so frames may arrive
// split over any number of datagrams or reads. Each endpoint gets its own parser.
class GDL90Parser {
 public:
  static constexpr uint32_t BUFFER_SIZE = 65536;

  GDL90Parser();
  GDL90Parser(const GDL90Parser&) = delete;
  GDL90Parser& operator=(const GDL90Parser&) = delete;

  // True exactly when the byte closed a frame whose check matched; the frame then stays available
  // until the next call. A bad check and a frame longer than the buffer are reported and dropped.
  // A plain byte inside a frame is only stored: taken here, inline; the others go the longer way.
  bool parse(unsigned char byte) {
    if (position - 1u < BUFFER_SIZE - 2u && !escapePending && byte != gdl90::FLAG && byte != gdl90::ESCAPE) {
      buffer[position++] = byte;
      return false;
    }
    return parseSpecial(byte);
  }
  // The bytes from `bytes` on, up to and including the one that closes an accepted frame, or up to
  // `end`; `bytes` is moved past what was taken. True exactly when an accepted frame was closed.
  // The same as byte by byte, but runs of plain bytes are copied whole.
  bool parse(const unsigned char*& bytes, const unsigned char* end);
  // The de-stuffed frame from its opening flag (index 0) to its closing flag.
  const unsigned char* getRawData() const { return buffer.get(); }
  // The length of the last accepted frame, flags and check included (message length + 4).
  uint32_t getRawDataSize() const { return frameLength; }
  // The decoded message of the last accepted frame, never null: a frame with an ID or sub-id the
  // receiver does not know, or shorter than its decoder reads, gives an UnknownGDL90Message.
  std::unique_ptr<IGDL90Message> createParsedMessage() const;
  // The same message decoded into the parser's own slot for its kind, so that steady reception
  // allocates nothing. It stays valid until the next decoding of that kind. The caller may take it
  // or exchange it with another message of the same kind (as GDL90MessageStore::offer does); an
  // empty slot is filled anew.
  std::unique_ptr<IGDL90Message>& decode();

  // The frame length (message length + 4) below which a frame of that message is unknown; 0 for
  // a kind no frame gives.
  static uint32_t minimumFrameLength(IGDL90Message::Type kind);

 private:
  bool parseSpecial(unsigned char byte);
  void startFrame();
  bool closeFrame();
  bool store(unsigned char byte);
  void storeRun(const unsigned char* run, size_t length);
  void refuseOverlongFrame();
  IGDL90Message::Type decodedKind() const;

  std::unique_ptr<unsigned char[]> buffer;
  uint32_t position = 0;  // de-stuffed bytes of the current frame; 0 while waiting for a flag
  uint32_t frameLength = 0;
  bool escapePending = false;
  std::array<std::unique_ptr<IGDL90Message>, IGDL90Message::KIND_COUNT + 1> decoded;  // UNKNOWN last
  RefusedInputReport refused{"GDL90"};
};

#endif
