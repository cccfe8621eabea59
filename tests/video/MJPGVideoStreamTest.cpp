#include "MJPGVideoStream.h"

#include "DiagnosticsCapture.h"
#include "LoopbackDatagrams.h"
#include "TestJpeg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Updates the stream until it has shown `frames` frames more than before. The bound is against a
// hang only: on a busy machine under ThreadSanitizer the pictures come slowly.
bool pumpMjpegStream(MJPGVideoStream& stream, double& lastShown, int frames, const std::function<void()>& between) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  int shown = 0;
  while (shown < frames && std::chrono::steady_clock::now() < deadline) {
    if (between) between();
    stream.update();
    if (stream.getLastFrameTime() != lastShown) {
      lastShown = stream.getLastFrameTime();
      ++shown;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return shown >= frames;
}

}  // namespace

TEST(MJPGVideoStream, ShowsPicturesSentAsPlainDatagrams) {
  MJPGVideoStream stream(nullptr, nullptr, "mjpg/unicast/0");
  ASSERT_TRUE(stream.good());
  ASSERT_NE(stream.localPort(), 0);
  const int owner = 0;
  stream.subscribe(&owner);
  stream.subscribe(&owner);
  LoopbackDatagrams camera(stream.localPort());
  const std::string picture = testjpeg::encodeRgb(testjpeg::gradientPicture(160, 120), 160, 120);
  double lastShown = 0;
  ASSERT_TRUE(pumpMjpegStream(stream, lastShown, 2, [&] { camera.sendCut(picture, 1400); }));

  // One unsubscription ends the only subscription: the stream pauses and shows nothing new.
  stream.unsubscribe(&owner);
  stream.update();
  camera.sendCut(picture, 1400);
  stream.update();
  EXPECT_EQ(stream.getLastFrameTime(), lastShown);
}

TEST(MJPGVideoStream, IdsOfOtherFormsAndTakenPortsAreReported) {
  MJPGVideoStream other(nullptr, nullptr, "mjpg/foo");
  EXPECT_TRUE(other.good()) << "the prefix fits: a stream that never shows a frame";
  EXPECT_EQ(other.localPort(), 0);

  DiagnosticsCapture capture;
  MJPGVideoStream badGroup(nullptr, nullptr, "mjpg/multicast/not-an-address/0");
  EXPECT_FALSE(badGroup.good());
  EXPECT_EQ(capture.take(), "Unable to join multicast group: not-an-address\n");
}

// A camera whose bursts are larger than a small receive buffer: the receiver starts over again and
// again while pictures are found and decoded. Each burst waits for a shown picture, as a real
// camera's frame rate leaves the receiver time, so the test does not measure how a flood beyond the
// machine's speed drops datagrams. A burst that fills the buffer before the consumer has looked
// still shows its pictures: they are not written over unseen. Run under ThreadSanitizer, this
// shows that no thread reads bytes another writes.
TEST(MJPGVideoStream, AFastCameraOverASmallBufferKeepsShowingPictures) {
  constexpr unsigned int kBufferSize = 16 * 1024;
  MJPGVideoStream stream(nullptr, nullptr, "mjpg/unicast/0", kBufferSize);
  ASSERT_TRUE(stream.good());
  const int owner = 0;
  stream.subscribe(&owner);
  const std::string picture = testjpeg::encodeRgb(testjpeg::gradientPicture(96, 64), 96, 64);
  const size_t burst = 2 * kBufferSize / picture.size() + 1;
  std::mutex mutex;
  std::condition_variable progress;
  int shownCount = 0;
  bool stop = false;
  std::thread camera([&] {
    LoopbackDatagrams sender(stream.localPort());
    std::unique_lock<std::mutex> lock(mutex);
    while (!stop) {
      const int before = shownCount;
      lock.unlock();
      for (size_t i = 0; i < burst; ++i) sender.sendCut(picture, 1400);
      lock.lock();
      progress.wait_for(lock, std::chrono::milliseconds(250), [&] { return stop || shownCount != before; });
    }
  });
  DiagnosticsCapture capture;
  double lastShown = 0;
  double lastTold = 0;
  const bool shown = pumpMjpegStream(stream, lastShown, 30, [&] {
    if (stream.getLastFrameTime() == lastTold) return;
    lastTold = stream.getLastFrameTime();
    std::lock_guard<std::mutex> lock(mutex);
    ++shownCount;
    progress.notify_one();
  });
  {
    std::lock_guard<std::mutex> lock(mutex);
    stop = true;
  }
  progress.notify_one();
  camera.join();
  EXPECT_TRUE(shown);
}
