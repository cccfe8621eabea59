// A camera's RTP/JPEG datagrams: the RTP header checks and reordering window, the payload headers,
// the rebuilt JPEG headers and the decoding of every completed frame. Whatever the datagrams left
// behind, sound frames sent next (a standard encoder's pictures cut into packets, each on a receiver
// of its own and with a timestamp none of them had) complete once each and decode to exactly what
// each picture's own file decodes to. The pictures take every kind of frame header the processor
// rebuilds (2 x 2 and 2 x 1 subsampling, restart markers, tables from Q and sent in band), so a
// reassembly that drops, repeats or misplaces a byte, keeps state of a broken frame, or rebuilds
// other headers (a table, a sampling factor, a restart interval left out) shows.
#include "DatagramSteps.h"
#include "FuzzSupport.h"
#include "ICommunicationEndpoint.h"
#include "JPEGMemoryDecoder.h"
#include "MJPGRTPPayloadProcessor.h"
#include "RTPReceiver.h"
#include "RtpPackets.h"
#include "TestJpeg.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

class StepEndpoint : public ICommunicationEndpoint {
 public:
  explicit StepEndpoint(DatagramSteps& steps) : steps(steps) {}
  int recv(char* buffer, unsigned int size) override {
    const size_t count = steps.length < size ? steps.length : size;
    std::memcpy(buffer, steps.datagram.get(), count);
    return int(count);
  }
  bool send(const char*, unsigned int) override { return false; }

 private:
  DatagramSteps& steps;
};

// A standard picture's payloads and its decoding.
struct SoundFrame {
  std::vector<std::string> payloads;
  RgbFrame decoded;
};

// The picture at the quality given, cut into packets of 40 scan bytes under the header given; q of
// 128 or more sends the picture's own tables in band.
SoundFrame makeSoundFrame(int quality, rtppackets::JpegFrameHeader header) {
  const unsigned width = 64, height = 48;
  testjpeg::EncodeOptions options;
  options.quality = quality;
  options.verticalSubsampling = (header.type & 1) != 0;
  options.restartInterval = header.restartInterval;
  const std::string jpeg = testjpeg::encodeRgb(testjpeg::gradientPicture(width, height), width, height, options);
  header.width8 = width / 8;
  header.height8 = height / 8;
  for (const std::string& table : testjpeg::segments(jpeg, 0xDB)) header.tables += table.substr(1, 64);
  SoundFrame sound;
  sound.payloads = rtppackets::jpegPayloads(header, testjpeg::scanData(jpeg), 40);
  JPEGMemoryDecoder reference;
  if (!reference.decode(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(), sound.decoded))
    fuzzFailure("a standard picture does not decode");
  return sound;
}

// Every kind of frame the processor rebuilds headers for.
std::vector<SoundFrame> makeSoundFrames() {
  rtppackets::JpegFrameHeader fromQ;  // type 1, q 50
  rtppackets::JpegFrameHeader restarts = fromQ;
  restarts.type = 65;
  restarts.restartInterval = 3;
  rtppackets::JpegFrameHeader inBand;
  inBand.type = 0;
  inBand.q = 255;
  return {makeSoundFrame(50, fromQ), makeSoundFrame(50, restarts), makeSoundFrame(80, inBand)};
}

uint32_t timestampOf(const uint8_t* datagram, size_t length) {
  if (length < 8) return 0;
  return uint32_t{datagram[4]} << 24 | uint32_t{datagram[5]} << 16 | uint32_t{datagram[6]} << 8 | datagram[7];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The processor's frame buffer is large; one serves every input.
  static MJPGRTPPayloadProcessor processor;
  static RgbFrame frame;
  static const std::vector<SoundFrame> sounds = makeSoundFrames();
  DatagramSteps steps(data, size);
  StepEndpoint endpoint(steps);
  RTPReceiver receiver(&endpoint, 4, false);
  std::set<uint32_t> timestamps;
  while (steps.next()) {
    timestamps.insert(timestampOf(steps.datagram.get(), steps.length));
    if (processor.update(receiver.recvPacket())) processor.fillImage(frame);
  }

  uint32_t fresh = 0;
  for (const SoundFrame& sound : sounds) {
    while (timestamps.count(fresh)) ++fresh;
    timestamps.insert(fresh);
    QueuedDatagrams queued;
    RTPReceiver soundReceiver(&queued, 0, false);
    int completed = 0;
    for (size_t i = 0; i < sound.payloads.size(); ++i) {
      queued.push(rtppackets::datagram(uint16_t(i), i + 1 == sound.payloads.size(), sound.payloads[i], fresh));
      completed += processor.update(soundReceiver.recvPacket()) ? 1 : 0;
    }
    if (completed != 1) fuzzFailure("a sound frame after the datagrams did not complete once");
    RgbFrame rebuilt;
    if (!processor.fillImage(rebuilt) || rebuilt.width != sound.decoded.width ||
        rebuilt.height != sound.decoded.height || rebuilt.pixels != sound.decoded.pixels)
      fuzzFailure("a sound frame after the datagrams decodes otherwise than its picture");
  }
  return 0;
}
