// A camera's RTP/JPEG datagrams: the RTP header checks and reordering window, the payload headers,
// the rebuilt JPEG headers and the decoding of every completed frame.
#include "DatagramSteps.h"
#include "ICommunicationEndpoint.h"
#include "MJPGRTPPayloadProcessor.h"
#include "RTPReceiver.h"

#include <cstring>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The processor's frame buffer is large; one serves every input.
  static MJPGRTPPayloadProcessor processor;
  static RgbFrame frame;
  DatagramSteps steps(data, size);
  StepEndpoint endpoint(steps);
  RTPReceiver receiver(&endpoint, 4, false);
  while (steps.next()) {
    if (processor.update(receiver.recvPacket())) processor.fillImage(frame);
  }
  return 0;
}
