// Datagrams of the first-generation sensor unit: the frame reader over the bytes cut into pieces
// (the first byte gives the piece length), then every packet reader over each frame it finds.
#include "FusionProtocolParser.h"
#include "wifiUnitPackets.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = data[0] == 0 ? size : data[0];
  FusionProtocolParser parser;
  for (size_t at = 1; at < size; at += piece) parser.parse(data + at, size - at < piece ? size - at : piece);
  for (const FrameBytes& frame : parser.takePackets()) {
    wifipacket::FusionStatus status;
    wifipacket::Record record;
    wifipacket::Message message;
    wifipacket::RadioStatus radios;
    std::string text;
    wifipacket::readFusionStatus(frame, status);
    if (wifipacket::readFusionRecord(frame, record) && record.size > 0)
      (void)(record.body[0] + record.body[record.size - 1]);
    if (wifipacket::readRadioRecord(frame, record) && record.size > 0)
      (void)(record.body[0] + record.body[record.size - 1]);
    wifipacket::readDetails(frame, text);
    wifipacket::readMessage(frame, message);
    wifipacket::readRadioStatus(frame, radios);
  }
  return 0;
}
