#ifndef VANTREL_RTPMJPGVIDEOSTREAM_H
#define VANTREL_RTPMJPGVIDEOSTREAM_H

#include "AVideoStream.h"
#include "RgbFrame.h"
#include "WakeSignal.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class IPv4UDPSocket;
class MJPGRTPPayloadProcessor;
class RTPReceiver;

// A camera that sends Motion JPEG as RTP: id rtp/mjpg/<address>/<port>/<multicast>, RTCP on port + 1.
// One thread receives, orders, reassembles and decodes each frame; three frames circulate (the
// thread's, the newest finished, the texture's), so neither thread touches a frame the other uses.
class RTPMJPGVideoStream : public AVideoStream {
 public:
  static constexpr unsigned int kReorderWindow = 50;

  RTPMJPGVideoStream(std::unique_ptr<IFrameTexture> texture, const std::string& id);
  ~RTPMJPGVideoStream() override;

  void update() override;
  bool good() const override { return setUp; }
  // The frame of the current texture (main thread).
  const RgbFrame& getFrame() const { return front; }

 private:
  bool openSockets(const std::string& address, const std::string& portText, const std::string& multicast);
  void run();
  // Waits for a datagram on either socket, or for a pause or the stop; false when the stream is
  // stopping.
  bool waitForDatagrams();
  void receivePackets();
  void drainControlSocket();

  bool setUp = false;
  std::unique_ptr<IPv4UDPSocket> rtpSocket;
  std::unique_ptr<IPv4UDPSocket> controlSocket;
  std::unique_ptr<RTPReceiver> receiver;
  std::unique_ptr<MJPGRTPPayloadProcessor> processor;
  // Receive thread only.
  RgbFrame back;
  std::mutex mutex;
  std::condition_variable wake;
  // Ends the wait on the sockets when the stream pauses or stops.
  WakeSignal interruption;
  bool paused = true;
  bool exit = false;
  bool hasNewFrame = false;
  RgbFrame middle;
  // Main thread only.
  RgbFrame front;
  std::thread thread;
};

#endif
