#ifndef VANTREL_HIGHPERFORMANCERECEIVER_H
#define VANTREL_HIGHPERFORMANCERECEIVER_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class ISocket;

// Receives datagrams on its own thread straight into one large buffer, for a consumer on another
// thread that looks at the received bytes in place. The receiver writes from the start again when
// the buffer is full, but never over bytes the consumer has not released: until the consumer has
// seen that it started over, it writes only below the consumer's release point and drops what does
// not fit there. It starts over only once the consumer has looked at all it received. Each side
// publishes its position in atomic words: the receiver (generation, bytes received), the consumer
// (generation seen, bytes released) and (generation seen, bytes looked at).
class HighPerformanceReceiver {
 public:
  // Room a datagram needs; less than this at the end of the buffer makes the receiver start over.
  static constexpr uint32_t kDatagramRoom = 1500;

  // The socket must stay open as long as the receiver exists.
  HighPerformanceReceiver(ISocket* socket, uint32_t bufferSize);
  ~HighPerformanceReceiver();
  HighPerformanceReceiver(const HighPerformanceReceiver&) = delete;
  HighPerformanceReceiver& operator=(const HighPerformanceReceiver&) = delete;

  struct Region {
    const unsigned char* bytes = nullptr;
    uint32_t length = 0;
  };
  // The received bytes not yet released, or an empty region when nothing new was published. When the
  // receiver has started over, the bytes left from before are dropped.
  Region requestProcessing();
  // Releases that many bytes from the start of the last region.
  void finishProcessing(uint32_t count);
  // A paused receiver reads nothing and sleeps until resumed.
  void setPause(bool pause);

 private:
  static uint64_t packPosition(uint32_t generation, uint32_t offset) { return uint64_t(generation) << 32 | offset; }
  void run();
  // Where the next datagram may go and how much room it has there; false when it must be dropped.
  bool placeNext(uint32_t& fill, uint32_t& generation, uint32_t& room);
  // Makes the bytes received so far the consumer's, unless they are already.
  void publish(uint32_t generation, uint32_t fill, uint64_t& lastPublished);
  bool waitWhilePaused();

  ISocket* socket;
  std::vector<unsigned char> buffer;
  std::atomic<uint64_t> published{0};
  std::atomic<uint64_t> released{0};
  // The consumer's (generation, bytes looked at), set with each release.
  std::atomic<uint64_t> looked{0};
  std::mutex mutex;
  std::condition_variable wake;
  bool paused = false;
  bool stopping = false;
  // Consumer only.
  uint32_t seenGeneration = 0;
  uint32_t processed = 0;
  uint32_t seenLength = 0;
  std::thread thread;
};

#endif
