#ifndef VANTREL_MJPGVIDEOSTREAM_H
#define VANTREL_MJPGVIDEOSTREAM_H

#include "AVideoStream.h"

#include <memory>
#include <string>

class HighPerformanceReceiver;
class IConcurrentJPEGDecoder;
class IPv4UDPSocket;
class IUserNotice;

// A camera that sends plain JPEG pictures cut into UDP datagrams with no header: ids
// mjpg/unicast/<port> and mjpg/multicast/<group>/<port>. Datagrams land in the receiver's buffer on
// its thread; the main thread finds the newest complete picture there and hands it to the decoder's
// thread (as a copy, so the receiver may reuse the buffer at once); the decoded picture becomes the
// texture on the main thread.
class MJPGVideoStream : public AVideoStream {
 public:
  static constexpr unsigned int kDefaultReceiveBuffer = 10485760;
  static constexpr unsigned int kSocketReceiveBuffer = 102400;

  // notice tells the user of a failed set-up and may be null.
  MJPGVideoStream(std::unique_ptr<IFrameTexture> texture, IUserNotice* notice, const std::string& id,
                  unsigned int receiveBufferSize = kDefaultReceiveBuffer);
  ~MJPGVideoStream() override;

  void update() override;
  bool good() const override { return setUp; }
  // The UDP port the socket is bound to (the one the system chose for port 0), 0 when none.
  int localPort() const;

 private:
  bool openSocket(IUserNotice* notice, const std::string& portText, const std::string& group);
  void takeRegion();

  bool setUp = true;
  bool decoding = false;
  std::unique_ptr<IPv4UDPSocket> socket;
  std::unique_ptr<HighPerformanceReceiver> receiver;
  std::unique_ptr<IConcurrentJPEGDecoder> decoder;
};

#endif
