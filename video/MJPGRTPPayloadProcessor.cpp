/*
 * Turns a run of RTP/JPEG payloads into one JPEG block for the decoder or a file. update offers a
 * packet to the frame in progress first; when there is none, or the packet has just broken it, the
 * packet is tried as the start of a new frame, and the marker bit closes the frame. The finished
 * JPEG lies inside frameBuffer, so it has to be decoded or written out before further packets go
 * to update, which withdraw it and write over it.
 */
#include "MJPGRTPPayloadProcessor.h"

#include "diagnostics.h"
#include "rtpJpegHeaders.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t kRtpJpegMainHeader = 8;
constexpr uint32_t kRtpJpegRestartHeader = 4;
// Scan data ends at offset 16590670 at the latest, so completeFrame has room for its two marker
// bytes at writeOffset.
constexpr int kRtpJpegScanEnd = MJPGRTPPayloadProcessor::kFrameBufferSize - 2;

uint32_t readRtpJpegWord(const unsigned char* p) { return uint32_t(p[0]) << 8 | p[1]; }

}  // namespace

MJPGRTPPayloadProcessor::MJPGRTPPayloadProcessor() : frameBuffer(kFrameBufferSize) {}

bool MJPGRTPPayloadProcessor::update(const RTPReceiver::Buffer* packet) {
  // Past this check bytes 0 to 7 of the payload can be read without another test.
  if (!packet || packet->payloadLength <= kRtpJpegMainHeader) return false;
  bool taken = inFrame && takeContinuation(packet->payload(), packet->payloadLength, packet->sequenceNumber);
  // A packet that breaks the frame in progress may begin the next one, which must not be lost with it.
  if (!inFrame) taken = takeFirstPacket(packet->payload(), packet->payloadLength, packet->sequenceNumber);
  if (!taken || !packet->marker) return false;
  completeFrame();
  return true;
}

bool MJPGRTPPayloadProcessor::takeFirstPacket(const unsigned char* payload, uint32_t length, uint16_t sequence) {
  // A headerLength of 0 withdraws the previous JPEG: jpegLength gives 0, and fillImage and
  // writeJPEG fail until completeFrame sets it again.
  restartInterval = 0;
  headerLength = 0;
  writeOffset = kScanStart;
  // A 24-bit big-endian position in the scan: bytes 0, 5, 220 give 1500. Only 0 begins a frame, so
  // the remaining packets of a broken frame are passed over here.
  const uint32_t fragmentOffset = uint32_t(payload[1]) << 16 | uint32_t(payload[2]) << 8 | payload[3];
  if (fragmentOffset != 0) return false;
  type = payload[4];
  q = payload[5];
  width8 = payload[6];
  height8 = payload[7];
  uint32_t scan = kRtpJpegMainHeader;
  if (hasRestartHeader()) {
    if (length <= kRtpJpegMainHeader + kRtpJpegRestartHeader) {
      refused.refuse("a packet too short for its restart header");
      return false;
    }
    restartInterval = uint16_t(readRtpJpegWord(payload + scan));
    scan += kRtpJpegRestartHeader;
  }
  // From 128 on the first packet carries the tables behind a 4-byte header whose last two bytes
  // give their length. With no restart header and 128 table bytes, the scan data starts at 8 + 4 +
  // 128 = 140.
  if (q >= 128) {
    // The table header itself must fit before its length is read.
    if (length < scan + 4 || length < scan + 4 + readRtpJpegWord(payload + scan + 2)) {
      refused.refuse("a packet too short for its quantization table");
      return false;
    }
    quantTableLength = uint16_t(readRtpJpegWord(payload + scan + 2));
    quantTables.assign(payload + scan + 4, payload + scan + 4 + quantTableLength);
    scan += 4 + quantTableLength;
  }
  appendScan(payload + scan, length - scan);
  inFrame = true;
  lastSequence = sequence;
  return true;
}

bool MJPGRTPPayloadProcessor::takeContinuation(const unsigned char* payload, uint32_t length, uint16_t sequence) {
  // The cast lets 0 follow 65535; without it the sum would be 65536 and the frame would break at
  // the wrap.
  if (sequence != uint16_t(lastSequence + 1)) {
    refused.refuse("a frame broken by packet loss or reordering");
    inFrame = false;
    return false;
  }
  const uint32_t skip = kRtpJpegMainHeader + (hasRestartHeader() ? kRtpJpegRestartHeader : 0);
  if (length > skip) appendScan(payload + skip, length - skip);
  lastSequence = sequence;
  return true;
}

void MJPGRTPPayloadProcessor::appendScan(const unsigned char* data, uint32_t length) {
  // A piece that does not fit is left out whole and writeOffset stays. The 64-bit sum cannot
  // overflow for a large length.
  if (writeOffset + int64_t(length) > kRtpJpegScanEnd) return;
  std::memcpy(frameBuffer.data() + writeOffset, data, length);
  writeOffset += int(length);
}

void MJPGRTPPayloadProcessor::completeFrame() {
  if (quantTables.size() < 128) quantTables.resize(128, 0);
  unsigned char computed[128];
  const unsigned char* tables = quantTables.data();
  // Sent tables are used only when they are exactly 128 bytes, two of 64; with another length they
  // are computed for 99 instead.
  if (q < 128 || quantTableLength != 128) {
    rtpjpeg::makeTables(q < 128 ? q : 99, computed, computed + 64);
    tables = computed;
  }
  unsigned char headers[rtpjpeg::kMaxHeaderLength];
  const int frameType = hasRestartHeader() ? type - 64 : type;
  headerLength = rtpjpeg::makeHeaders(headers, frameType, width8, height8, tables, tables + 64, restartInterval);
  // The headers end right where the scan begins. With 600 header bytes the JPEG starts at 1870 -
  // 600 = 1270, and 5000 scan bytes give a length of 600 + 5000 + 2 = 5602.
  jpegStart = frameBuffer.data() + kScanStart - headerLength;
  std::memcpy(jpegStart, headers, size_t(headerLength));
  frameBuffer[size_t(writeOffset)] = 0xFF;
  frameBuffer[size_t(writeOffset) + 1] = 0xD9;
  jpegLengthBytes = uint32_t(headerLength + (writeOffset - kScanStart) + 2);
  inFrame = false;
}

bool MJPGRTPPayloadProcessor::fillImage(RgbFrame& frame) {
  if (headerLength == 0) return false;
  return decoder.decode(jpegStart, jpegLengthBytes, frame);
}

bool MJPGRTPPayloadProcessor::writeJPEG(const std::string& path) const {
  if (headerLength == 0) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    diagError("Error writing to: %s\n", path.c_str());
    return false;
  }
  const bool written = std::fwrite(jpegStart, 1, jpegLengthBytes, file) == jpegLengthBytes;
  // fclose comes first in the condition so that the file is closed even after a short write; it
  // also reports data that could not be flushed.
  return std::fclose(file) == 0 && written;
}
