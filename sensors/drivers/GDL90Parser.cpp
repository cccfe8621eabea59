#include "GDL90Parser.h"

#include "FFAHRSMessage.h"
#include "FFIdMessage.h"
#include "GDL90Helpers.h"
#include "HeartbeatGDL90Message.h"
#include "LevilAoAMessage.h"
#include "LevilGPSStatus.h"
#include "OwnShipGDL90Message.h"
#include "OwnShipGeoAltGDL90Message.h"
#include "StratuxAHRSMessage.h"
#include "StratuxHeartbeatMessage.h"
#include "TalosAccMessage.h"
#include "TalosAoAMessage.h"
#include "TalosAttitudeMessage.h"
#include "TalosCompassMessage.h"
#include "TalosGPSMessage.h"
#include "TalosGyroMessage.h"
#include "TalosPressureMessage.h"
#include "TalosTemperatureMessage.h"
#include "UATUplinkGDL90Message.h"
#include "UnknownGDL90Message.h"
#include "diagnostics.h"

#include <array>

namespace {

// Flag, two check bytes and flag around the message.
constexpr uint32_t FRAME_OVERHEAD = 4;
constexpr int ANY = -1;

// One way to decode a frame: the message ID and up to three sub-ids (ANY: not tested), and the
// shortest frame whose message holds every field the decoder reads.
struct DispatchRow {
  int id;
  int sub[3];
  uint32_t minimumLength;
  IGDL90Message::Type kind;
  IGDL90Message* (*make)();
};

// A row of the message class. `length` is the frame length devices send at least; it may exceed
// what the decoder reads, never fall short of it.
template <typename Message, uint32_t length = Message::MESSAGE_LENGTH + FRAME_OVERHEAD>
DispatchRow row(int id, int sub1 = ANY, int sub2 = ANY, int sub3 = ANY) {
  static_assert(length >= Message::MESSAGE_LENGTH + FRAME_OVERHEAD, "the frame must hold what the decoder reads");
  return {id, {sub1, sub2, sub3}, length, Message().getType(), [] { return static_cast<IGDL90Message*>(new Message()); }};
}

const std::array<DispatchRow, 19>& dispatchTable() {
  static const std::array<DispatchRow, 19> table = {
      row<HeartbeatGDL90Message>(0x00),
      row<TrafficGDL90Message>(0x14),
      row<OwnShipGDL90Message>(0x0A),
      row<OwnShipGeoAltGDL90Message>(0x0B),
      row<StratuxHeartbeatMessage>(0xCC),
      row<StratuxAHRSMessage>(0x4C, 0x45, 0x01, 0x01),
      row<LevilAoAMessage>(0x4C, 0x45, 0x02, 0x00),
      row<LevilGPSStatus, 14>(0x4C, 0x45, 0x07),
      row<UATUplinkGDL90Message>(0x07),
      row<FFIdMessage>(0x65, 0x00),
      row<FFAHRSMessage>(0x65, 0x01),
      row<TalosPressureMessage, 39>(0x3D),
      row<TalosTemperatureMessage>(0x41),
      row<TalosGPSMessage>(0x42),
      row<TalosGyroMessage>(0x3E),
      row<TalosAccMessage>(0x3F),
      row<TalosAoAMessage>(0x53),
      row<TalosAttitudeMessage>(0x47),
      row<TalosCompassMessage, 82>(0x48),
  };
  return table;
}

// Sub-ids lie inside the frame buffer even when the frame is shorter: a match of a short frame
// then fails its length.
bool matches(const DispatchRow& row, const unsigned char* message) {
  if (message[0] != row.id) return false;
  for (int i = 0; i < 3; ++i)
    if (row.sub[i] != ANY && message[i + 1] != row.sub[i]) return false;
  return true;
}

}  // namespace

GDL90Parser::GDL90Parser() : buffer(new unsigned char[BUFFER_SIZE]()) {}

void GDL90Parser::startFrame() {
  buffer[0] = gdl90::FLAG;
  position = 1;
}

bool GDL90Parser::store(unsigned char byte) {
  buffer[position++] = byte;
  if (position < BUFFER_SIZE) return false;
  diagError("GDL90 buffer overflow detected\n");
  position = 0;
  return false;
}

bool GDL90Parser::parse(unsigned char byte) {
  if (position == 0) {
    if (byte == gdl90::FLAG) startFrame();
    return false;
  }
  if (escapePending) {
    escapePending = false;
    return store(byte ^ gdl90::ESCAPE_XOR);
  }
  if (byte == gdl90::ESCAPE) {
    escapePending = true;
    return false;
  }
  if (byte != gdl90::FLAG) return store(byte);
  // Fewer than three bytes since the opening flag: the flag opens a new frame.
  if (position < 4) {
    startFrame();
    return false;
  }
  return closeFrame();
}

bool GDL90Parser::closeFrame() {
  buffer[position] = gdl90::FLAG;
  frameLength = position + 1;
  position = 0;
  const uint16_t received =
      static_cast<uint16_t>(buffer[frameLength - 3] | (static_cast<uint16_t>(buffer[frameLength - 2]) << 8));
  // A check of 0 is tested like any other: it is no sign that the sender skipped the check.
  const uint16_t computed = computeGDL90CRC(buffer.get() + 1, frameLength - FRAME_OVERHEAD);
  if (received == computed) return true;
  diagError("Bad Checksum received: %u calculated: %u\n", static_cast<unsigned>(received),
            static_cast<unsigned>(computed));
  return false;
}

std::unique_ptr<IGDL90Message> GDL90Parser::createParsedMessage() const {
  if (frameLength <= FRAME_OVERHEAD) return std::make_unique<UnknownGDL90Message>();
  const unsigned char* message = buffer.get() + 1;
  std::unique_ptr<IGDL90Message> decoded;
  for (const DispatchRow& row : dispatchTable()) {
    if (!matches(row, message)) continue;
    if (frameLength >= row.minimumLength) decoded.reset(row.make());
    break;
  }
  if (!decoded) decoded = std::make_unique<UnknownGDL90Message>();
  decoded->readFromRaw(message);
  return decoded;
}

uint32_t GDL90Parser::minimumFrameLength(IGDL90Message::Type kind) {
  for (const DispatchRow& row : dispatchTable())
    if (row.kind == kind) return row.minimumLength;
  return 0;
}
