/*
 * Receives RTP Motion JPEG on a thread of its own and passes finished frames to the main thread.
 * The thread sleeps while paused, otherwise polls both sockets, and then empties them, decoding
 * into back. A finished frame is swapped into middle under the mutex, and update swaps it on into
 * front and shows it. The mutex guards paused, exit, hasNewFrame and middle; decoding and texture
 * work stay outside it, so neither side waits for the other's slow part.
 */
#include "RTPMJPGVideoStream.h"

#include "IPv4UDPSocket.h"
#include "MJPGRTPPayloadProcessor.h"
#include "RTPReceiver.h"
#include "diagnostics.h"
#include "redrawRequest.h"
#include "stringUtils.h"

#include <poll.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

constexpr int FALLBACK_WAIT_MS = 50;

}  // namespace

RTPMJPGVideoStream::RTPMJPGVideoStream(std::unique_ptr<IFrameTexture> texture, const std::string& id)
    : AVideoStream(std::move(texture), id) {
  std::vector<std::string> parts;
  parseSeparatedString(parts, id, "/", false);
  // Each early return leaves setUp false and no thread running, which update and the destructor
  // test for.
  if (parts.size() < 5) return;
  if (parts[2].find(':') != std::string::npos) {
    diagError("IPv6 not yet implemented.\n");
    return;
  }
  if (!openSockets(parts[2], parts[3], parts[4])) return;
  // The last argument leaves the socket's ownership with this stream; the receiver only borrows
  // it.
  receiver = std::make_unique<RTPReceiver>(rtpSocket.get(), kReorderWindow, false);
  processor = std::make_unique<MJPGRTPPayloadProcessor>();
  setUp = true;
  // The thread starts last because run uses the sockets, the receiver and the processor at once.
  thread = std::thread(&RTPMJPGVideoStream::run, this);
}

RTPMJPGVideoStream::~RTPMJPGVideoStream() {
  if (!thread.joinable()) return;
  {
    // Setting exit under the lock keeps the thread from missing it between testing its condition
    // and falling asleep.
    std::lock_guard<std::mutex> lock(mutex);
    exit = true;
  }
  // The thread may be in either of two waits: the notification ends the one for a subscriber, the
  // signal the one in poll. The join must be done before the members it uses are destroyed.
  wake.notify_one();
  interruption.signal();
  thread.join();
}

bool RTPMJPGVideoStream::openSockets(const std::string& address, const std::string& portText,
                                     const std::string& multicast) {
  const int port = std::atoi(portText.c_str());
  // The limit is 65534 because the control socket takes the next port: 5004 goes with 5005, and
  // 65534 with 65535.
  if (port < 0 || port > 65534) {
    diagError("Error binding to port %s\n", portText.c_str());
    return false;
  }
  rtpSocket = std::make_unique<IPv4UDPSocket>();
  controlSocket = std::make_unique<IPv4UDPSocket>();
  // A multicast stream is for every receiver that joins the group; a unicast one for one only.
  const bool joinsGroup = std::atoi(multicast.c_str()) != 0;
  if (!rtpSocket->bind(port, joinsGroup)) {
    diagError("Error binding to port %s\n", portText.c_str());
    return false;
  }
  if (!controlSocket->bind(port + 1, joinsGroup)) {
    diagError("Error binding to port %d\n", port + 1);
    return false;
  }
  if (joinsGroup && !rtpSocket->joinMulticastGroup(address)) {
    diagError("Error joining multicast group %s\n", address.c_str());
    return false;
  }
  return true;
}

void RTPMJPGVideoStream::update() {
  if (!setUp) return;
  bool taken = false;
  {
    std::lock_guard<std::mutex> lock(mutex);
    const bool pause = !hasSubscribers();
    // Only a change wakes the thread. paused starts as true, so nothing is received before the
    // first update with a subscriber.
    if (pause != paused) {
      paused = pause;
      wake.notify_one();
      interruption.signal();
    }
    if (hasNewFrame) {
      // The frame shown until now goes to middle, and from there to the thread for reuse at its
      // next finished frame.
      std::swap(middle, front);
      hasNewFrame = false;
      taken = true;
    }
  }
  if (taken) showFrame(front);
  measureFrameRate();
}

void RTPMJPGVideoStream::run() {
  while (waitForDatagrams()) {
    receivePackets();
    drainControlSocket();
  }
}

bool RTPMJPGVideoStream::waitForDatagrams() {
  {
    std::unique_lock<std::mutex> lock(mutex);
    // The lock is given up before poll, so update can change paused while the thread waits for
    // data.
    wake.wait(lock, [this] { return exit || !paused; });
    if (exit) return false;
  }
  pollfd handles[3] = {{rtpSocket->getSocketHandle(), POLLIN, 0},
                       {controlSocket->getSocketHandle(), POLLIN, 0},
                       {interruption.handle(), POLLIN, 0}};
  // Without the interruption handle nothing would end the wait.
  poll(handles, 3, interruption.handle() < 0 ? FALLBACK_WAIT_MS : -1);
  // update and the destructor set their flag before they signal, and the flags are read again
  // after this clearing, so no change is lost.
  interruption.clear();
  return true;
}

void RTPMJPGVideoStream::receivePackets() {
  for (;;) {
    const RTPReceiver::Buffer* packet = receiver->recvPacket();
    if (!packet) {
      // Nothing left the window: either nothing arrived or the window is still filling.
      if (rtpSocket->getAvailableBytes() <= 0) return;
      continue;
    }
    // Decoding has to happen here, before the next recvPacket and update reuse the packet and the
    // JPEG block. A failed decode leaves middle untouched.
    if (!processor->update(packet) || !processor->fillImage(back)) continue;
    {
      std::lock_guard<std::mutex> lock(mutex);
      // If update has not yet fetched the previous frame, it comes back here and is overwritten:
      // the main thread gets the newest frame, not each one.
      std::swap(back, middle);
      hasNewFrame = true;
    }
    wakeLoop();
  }
}

// Unread datagrams would make every poll return at once, and the thread would spin.
void RTPMJPGVideoStream::drainControlSocket() {
  char datagram[65536];
  for (;;) {
    // The stream does not use the sender's reports: they are read only to keep the socket empty.
    if (controlSocket->recv(datagram, sizeof(datagram), false) <= 0) return;
  }
}
