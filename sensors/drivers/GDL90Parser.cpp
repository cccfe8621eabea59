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
#include "findAnyOf.h"

#include <array>
#include <cstring>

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

constexpr size_t ROW_COUNT = 19;

// The rows, and where to find them by message ID (rows of one ID follow each other) and by kind.
struct Dispatch {
  std::array<DispatchRow, ROW_COUNT> rows;
  std::array<int8_t, 256> firstRowOfId;
  std::array<int8_t, IGDL90Message::KIND_COUNT> rowOfKind;
};

Dispatch makeDispatch() {
  Dispatch dispatch = {{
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
  }, {}, {}};
  dispatch.firstRowOfId.fill(-1);
  dispatch.rowOfKind.fill(-1);
  for (size_t i = ROW_COUNT; i-- > 0;) {
    const DispatchRow& row = dispatch.rows[i];
    dispatch.firstRowOfId[static_cast<size_t>(row.id)] = static_cast<int8_t>(i);
    dispatch.rowOfKind[row.kind] = static_cast<int8_t>(i);
  }
  return dispatch;
}

const Dispatch& dispatch() {
  static const Dispatch table = makeDispatch();
  return table;
}

// Sub-ids lie inside the frame buffer even when the frame is shorter: a match of a short frame
// then fails its length.
bool matchesSubIds(const DispatchRow& row, const unsigned char* message) {
  for (int i = 0; i < 3; ++i)
    if (row.sub[i] != ANY && message[i + 1] != row.sub[i]) return false;
  return true;
}

std::unique_ptr<IGDL90Message> make(IGDL90Message::Type kind) {
  if (kind == IGDL90Message::UNKNOWN) return std::make_unique<UnknownGDL90Message>();
  return std::unique_ptr<IGDL90Message>(dispatch().rows[static_cast<size_t>(dispatch().rowOfKind[kind])].make());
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
  refuseOverlongFrame();
  return false;
}

void GDL90Parser::storeRun(const unsigned char* run, size_t length) {
  if (length == 0) return;
  if (length < BUFFER_SIZE - position) {
    std::memcpy(buffer.get() + position, run, length);
    position += static_cast<uint32_t>(length);
    return;
  }
  refuseOverlongFrame();
}

void GDL90Parser::refuseOverlongFrame() {
  refused.refuse("a frame longer than %u bytes", BUFFER_SIZE);
  position = 0;
}

bool GDL90Parser::parse(const unsigned char*& bytes, const unsigned char* end) {
  constexpr char FLAG = static_cast<char>(gdl90::FLAG);
  constexpr char ESCAPE = static_cast<char>(gdl90::ESCAPE);
  while (bytes < end) {
    if (position == 0) {
      bytes = findAnyOf<FLAG>(bytes, end);
    } else if (!escapePending) {
      const unsigned char* special = findAnyOf<FLAG, ESCAPE>(bytes, end);
      storeRun(bytes, static_cast<size_t>(special - bytes));
      bytes = special;
    }
    if (bytes == end) return false;
    if (parse(*bytes++)) return true;
  }
  return false;
}

bool GDL90Parser::parseSpecial(unsigned char byte) {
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
  refused.refuse("a frame with the check %u where its bytes give %u", static_cast<unsigned>(received),
                 static_cast<unsigned>(computed));
  return false;
}

IGDL90Message::Type GDL90Parser::decodedKind() const {
  if (frameLength <= FRAME_OVERHEAD) return IGDL90Message::UNKNOWN;
  const unsigned char* message = buffer.get() + 1;
  const Dispatch& table = dispatch();
  for (int i = table.firstRowOfId[message[0]]; i >= 0 && static_cast<size_t>(i) < ROW_COUNT; ++i) {
    const DispatchRow& row = table.rows[static_cast<size_t>(i)];
    if (row.id != message[0]) break;
    if (!matchesSubIds(row, message)) continue;
    return frameLength >= row.minimumLength ? row.kind : IGDL90Message::UNKNOWN;
  }
  return IGDL90Message::UNKNOWN;
}

std::unique_ptr<IGDL90Message> GDL90Parser::createParsedMessage() const {
  std::unique_ptr<IGDL90Message> message = make(decodedKind());
  if (frameLength > FRAME_OVERHEAD) message->readFromRaw(buffer.get() + 1);
  return message;
}

std::unique_ptr<IGDL90Message>& GDL90Parser::decode() {
  const IGDL90Message::Type kind = decodedKind();
  std::unique_ptr<IGDL90Message>& slot = decoded[kind];
  if (!slot) slot = make(kind);
  // Every decoder writes every field it has, so a reused message keeps nothing of its last frame.
  if (frameLength > FRAME_OVERHEAD) {
    slot->readFromRaw(buffer.get() + 1);
    if (kind < IGDL90Message::KIND_COUNT && !slot->isValidMsg()) refused.refuse("a %s message with values out of range", IGDL90Message::type2Name[kind]);
  } else {
    static_cast<UnknownGDL90Message&>(*slot) = UnknownGDL90Message();
  }
  return slot;
}

uint32_t GDL90Parser::minimumFrameLength(IGDL90Message::Type kind) {
  if (kind < 0 || kind >= IGDL90Message::KIND_COUNT) return 0;
  const int row = dispatch().rowOfKind[kind];
  return row < 0 ? 0 : dispatch().rows[static_cast<size_t>(row)].minimumLength;
}
