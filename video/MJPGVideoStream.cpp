/*
 * Shows plain JPEG pictures that arrive as bare UDP data. The constructor reads the id, opens the
 * socket and builds the receiver on it and then the decoder. From there update drives everything:
 * it collects a finished decode, then looks in the receiver's bytes for the next picture. The
 * decoding flag allows one picture at a time in the decoder; it is set and cleared on the main
 * thread only, so it needs no lock.
 */
#include "MJPGVideoStream.h"

#include "HighPerformanceReceiver.h"
#include "IPv4UDPSocket.h"
#include "IUserNotice.h"
#include "ThreadedJPEGDecoder.h"
#include "diagnostics.h"
#include "jpegStreamMarkers.h"
#include "stringUtils.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <vector>

namespace {

// The text is widened byte by byte, which keeps ASCII characters as they are.
void tellMjpegSetUpFailure(IUserNotice* notice, const std::string& text) {
  diag("%s\n", text.c_str());
  if (notice) notice->showMessageBox(std::wstring(text.begin(), text.end()));
}

}  // namespace

MJPGVideoStream::MJPGVideoStream(std::unique_ptr<IFrameTexture> texture, IUserNotice* notice, const std::string& id,
                                 unsigned int receiveBufferSize)
    : AVideoStream(std::move(texture), id) {
  std::vector<std::string> parts;
  parseSeparatedString(parts, id, "/", false);
  const bool multicast = parts.size() == 4 && parts[0] == "mjpg" && parts[1] == "multicast";
  const bool unicast = parts.size() == 3 && parts[0] == "mjpg" && parts[1] == "unicast";
  // Another form of id gets no socket: the stream never shows a frame.
  if (!multicast && !unicast) return;
  if (!openSocket(notice, parts.back(), multicast ? parts[2] : std::string())) setUp = false;
  // The receiver is built even when openSocket failed; the failure shows only through good().
  receiver = std::make_unique<HighPerformanceReceiver>(socket.get(), receiveBufferSize);
  decoder = std::make_unique<ThreadedJPEGDecoder>();
}

MJPGVideoStream::~MJPGVideoStream() {
  // The receiver works on a raw pointer to the socket, so it has to go before the socket, which is
  // destroyed with the members afterwards.
  decoder.reset();
  receiver.reset();
}

bool MJPGVideoStream::openSocket(IUserNotice* notice, const std::string& portText, const std::string& group) {
  socket = std::make_unique<IPv4UDPSocket>();
  bool ok = true;
  if (!socket->setReceiveBufferSize(kSocketReceiveBuffer)) {
    tellMjpegSetUpFailure(notice, "Unable to set receive buffer size: " + std::to_string(kSocketReceiveBuffer));
    // The set-up goes on after this failure, so a later one is reported too; only a failed bind
    // ends it early.
    ok = false;
  }
  if (!socket->bind(std::atoi(portText.c_str()), true)) {
    tellMjpegSetUpFailure(notice, "Unable to bind socket to: " + portText);
    return false;
  }
  if (!group.empty() && !socket->joinMulticastGroup(group)) {
    tellMjpegSetUpFailure(notice, "Unable to join multicast group: " + group);
    ok = false;
  }
  return ok;
}

int MJPGVideoStream::localPort() const {
  if (!socket) return 0;
  sockaddr_in address{};
  socklen_t length = sizeof(address);
  if (getsockname(socket->getSocketHandle(), reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  return ntohs(address.sin_port);
}

void MJPGVideoStream::update() {
  if (!receiver) return;
  // Without subscribers the decoder is not asked either: a decode that finishes meanwhile is shown
  // after someone subscribes again.
  if (!hasSubscribers()) {
    receiver->setPause(true);
    return;
  }
  receiver->setPause(false);
  // This may run the callback that clears decoding, so it comes before the test below; the next
  // picture can then start in the same step.
  decoder->update();
  if (!decoding) takeRegion();
  measureFrameRate();
}

void MJPGVideoStream::takeRegion() {
  const HighPerformanceReceiver::Region region = receiver->requestProcessing();
  if (region.length == 0) return;
  const JpegRegionStep step = nextJpegStep(region.bytes, region.length);
  if (step.pictureLength > 0) {
    decoding = true;
    decoder->startDecoding(region.bytes + step.pictureStart, step.pictureLength, [this](const RgbFrame* frame) {
      // A picture that failed to decode clears the flag as well, otherwise no further one would be
      // started. The old texture then stays.
      decoding = false;
      if (frame) showFrame(*frame);
    });
  }
  // This must follow startDecoding, which needs the picture's bytes until it returns. It also runs
  // when no picture was found, so that the receiver gets its region back.
  receiver->finishProcessing(step.release);
}
