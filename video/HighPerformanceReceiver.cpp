#include "HighPerformanceReceiver.h"

#include "ISocket.h"
#include "redrawRequest.h"

namespace {

constexpr unsigned int kReceiverTimeoutMicroseconds = 20000;
constexpr int kReceiverBatch = 33;

}  // namespace

HighPerformanceReceiver::HighPerformanceReceiver(ISocket* socket, uint32_t bufferSize)
    : socket(socket), buffer(bufferSize), thread(&HighPerformanceReceiver::run, this) {}

HighPerformanceReceiver::~HighPerformanceReceiver() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
  }
  wake.notify_one();
  thread.join();
}

void HighPerformanceReceiver::setPause(bool pause) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (paused == pause) return;
    paused = pause;
  }
  wake.notify_one();
}

bool HighPerformanceReceiver::waitWhilePaused() {
  std::unique_lock<std::mutex> lock(mutex);
  wake.wait(lock, [this] { return stopping || !paused; });
  return !stopping;
}

bool HighPerformanceReceiver::placeNext(uint32_t& fill, uint32_t& generation, uint32_t& room) {
  const uint64_t consumer = released.load(std::memory_order_acquire);
  const bool consumerCaughtUp = uint32_t(consumer >> 32) == generation;
  // Before the consumer has seen the new start, its unreleased bytes lie above its release point.
  const uint32_t limit = consumerCaughtUp ? uint32_t(buffer.size()) : uint32_t(consumer);
  if (limit > fill && limit - fill >= kDatagramRoom) {
    room = limit - fill;
    return true;
  }
  if (!consumerCaughtUp) return false;
  // The consumer looks at the bytes here before the receiver starts over, or they would be lost
  // unseen; until then the datagram is dropped. What it keeps after looking (a picture larger than
  // the buffer) is dropped by starting over.
  const uint32_t fresh = uint32_t(consumer);
  if (fresh < kDatagramRoom && looked.load(std::memory_order_acquire) != packPosition(generation, fill)) return false;
  ++generation;
  fill = 0;
  room = fresh;
  return fresh >= kDatagramRoom;
}

void HighPerformanceReceiver::publish(uint32_t generation, uint32_t fill, uint64_t& lastPublished) {
  const uint64_t position = packPosition(generation, fill);
  if (position == lastPublished) return;
  lastPublished = position;
  published.store(position, std::memory_order_release);
  // The main loop looks for the pictures in its next pass.
  wakeLoop();
}

void HighPerformanceReceiver::run() {
  socket->setBlockingReceiveTimeout(kReceiverTimeoutMicroseconds);
  uint32_t fill = 0;
  uint32_t generation = 0;
  uint64_t lastPublished = 0;
  unsigned char discard[65536];
  while (waitWhilePaused()) {
    for (int i = 0; i < kReceiverBatch; ++i) {
      uint32_t room = 0;
      const uint32_t before = generation;
      if (!placeNext(fill, generation, room)) {
        // No room the consumer allows: the datagram is read and dropped. The consumer is shown the
        // full buffer now, or it would release nothing and the receiver never start over.
        publish(generation, fill, lastPublished);
        if (socket->recv(reinterpret_cast<char*>(discard), sizeof(discard), true) <= 0) break;
        continue;
      }
      if (generation != before) {
        lastPublished = packPosition(generation, 0);
        published.store(lastPublished, std::memory_order_release);
      }
      const int count = socket->recv(reinterpret_cast<char*>(buffer.data() + fill), room, true);
      if (count <= 0) break;
      fill += uint32_t(count);
    }
    publish(generation, fill, lastPublished);
  }
}

HighPerformanceReceiver::Region HighPerformanceReceiver::requestProcessing() {
  const uint64_t position = published.load(std::memory_order_acquire);
  const uint32_t generation = uint32_t(position >> 32);
  const uint32_t length = uint32_t(position);
  if (generation != seenGeneration) {
    seenGeneration = generation;
    processed = 0;
    seenLength = 0;
    released.store(packPosition(generation, 0), std::memory_order_release);
  }
  if (length == seenLength || processed >= length) return Region();
  seenLength = length;
  return Region{buffer.data() + processed, length - processed};
}

void HighPerformanceReceiver::finishProcessing(uint32_t count) {
  processed += count;
  released.store(packPosition(seenGeneration, processed), std::memory_order_release);
  looked.store(packPosition(seenGeneration, seenLength), std::memory_order_release);
}
