#ifndef VANTREL_FUSIONPROTOCOLPARSER_H
#define VANTREL_FUSIONPROTOCOLPARSER_H

#include "RefusedInputReport.h"
#include "wifiUnitFrames.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Cuts the sensor unit's frames ("PREA" ... "POST") out of received bytes, whatever pieces they
// arrive in. Bytes before a frame start are dropped; a frame whose sum is wrong, or that is too
// short to hold one, is dropped and counted, and the search goes on behind it. A "POST" inside a
// payload ends the frame early; such a frame fails its sum and goes the same way.
class FusionProtocolParser {
 public:
  // More bytes than this without a whole frame are dropped before new ones are taken.
  static constexpr size_t MAX_BUFFERED = 2097152;

  void parse(const uint8_t* bytes, size_t length);
  // The whole frames found so far, in arrival order; the caller takes them.
  std::vector<FrameBytes> takePackets();
  bool hasPackets() const { return !packets.empty(); }
  // Frames dropped for a wrong sum or length since the start.
  unsigned long droppedFrames() const { return dropped; }
  size_t bufferedBytes() const { return buffer.size() - consumed; }

 private:
  void processData();
  // Whether a frame start was found (the bytes before it are consumed).
  bool findStart();
  // Whether a whole frame was there (it is consumed, and kept when its sum is right).
  bool takeFrame();
  void keepOrDrop(FrameBytes frame);
  void compact();

  FrameBytes buffer;
  size_t consumed = 0;  // bytes at the front of the buffer already dealt with
  bool insideFrame = false;
  std::vector<FrameBytes> packets;
  unsigned long dropped = 0;
  RefusedInputReport refused{"Sensor unit frames"};
};

#endif
