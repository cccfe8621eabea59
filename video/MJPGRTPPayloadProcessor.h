#ifndef VANTREL_MJPGRTPPAYLOADPROCESSOR_H
#define VANTREL_MJPGRTPPAYLOADPROCESSOR_H

#include "JPEGMemoryDecoder.h"
#include "RefusedInputReport.h"
#include "RTPReceiver.h"
#include "RgbFrame.h"

#include <cstdint>
#include <string>
#include <vector>

// Rebuilds JPEG frames from RTP/JPEG packets in sequence order: the scan data of a frame is collected
// behind room for the headers, which are written in front of it when the frame's last packet comes,
// so the complete JPEG is one block without a second copy. A gap in the sequence drops the frame.
// Used by one thread.
class MJPGRTPPayloadProcessor {
 public:
  // Where the scan data starts in the frame buffer, and the buffer's size (two bytes kept for the
  // end-of-image marker).
  static constexpr int kScanStart = 1870;
  static constexpr int kFrameBufferSize = 16590672;

  MJPGRTPPayloadProcessor();
  virtual ~MJPGRTPPayloadProcessor() = default;

  // Takes one packet (null is ignored); true exactly when it completed a frame.
  bool update(const RTPReceiver::Buffer* packet);
  // Size of the last frame in pixels, from its first packet.
  unsigned int getWidth() const { return width8 * 8u; }
  unsigned int getHeight() const { return height8 * 8u; }
  // Decodes the complete frame; false when none is complete or it does not decode.
  bool fillImage(RgbFrame& frame);
  // The complete JPEG, or an empty block while none is complete.
  const unsigned char* jpegData() const { return jpegStart; }
  uint32_t jpegLength() const { return headerLength ? jpegLengthBytes : 0; }
  // Writes the complete JPEG to a file for inspection; false when none is complete or the write fails.
  bool writeJPEG(const std::string& path) const;

 private:
  bool takeFirstPacket(const unsigned char* payload, uint32_t length, uint16_t sequence);
  bool takeContinuation(const unsigned char* payload, uint32_t length, uint16_t sequence);
  void appendScan(const unsigned char* data, uint32_t length);
  void completeFrame();
  bool hasRestartHeader() const { return type >= 64 && type <= 127; }

  std::vector<unsigned char> frameBuffer;
  RefusedInputReport refused{"MJPG"};
  int headerLength = 0;
  int writeOffset = kScanStart;
  unsigned char* jpegStart = nullptr;
  uint32_t jpegLengthBytes = 0;
  uint16_t lastSequence = 0;
  bool inFrame = false;
  uint8_t type = 0;
  uint8_t q = 0;
  uint8_t width8 = 0;
  uint8_t height8 = 0;
  uint16_t restartInterval = 0;
  std::vector<unsigned char> quantTables;
  uint16_t quantTableLength = 0;
  JPEGMemoryDecoder decoder;
};

#endif
