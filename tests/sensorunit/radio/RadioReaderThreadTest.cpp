#include "RadioReaderThread.h"
#include "RtlSdr.h"
#include "ThreadStates.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// A dongle's stream as the library runs it: a cancel is taken only while the stream runs, and a
// stream that was cancelled winds down when the test lets it.
struct StreamingLibrary {
  enum State { IDLE, STARTING, RUNNING, CANCELLED };

  static std::mutex mutex;
  static std::condition_variable changed;
  static State state;
  static bool startAllowed;
  static bool windDownAllowed;
  static int cancels;

  static RtlSdrLibrary make() {
    RtlSdrLibrary library = RtlSdrLibrary::system();
    library.getDeviceCount = [] { return 1u; };
    library.open = [](rtlsdr_dev_t** device, uint32_t) {
      *device = reinterpret_cast<rtlsdr_dev_t*>(0x1000);
      return 0;
    };
    library.close = [](rtlsdr_dev_t*) { return 0; };
    library.readAsync = [](rtlsdr_dev_t*, rtlsdr_read_async_cb_t, void*, uint32_t, uint32_t) {
      std::unique_lock<std::mutex> lock(mutex);
      state = STARTING;
      changed.notify_all();
      changed.wait(lock, [] { return startAllowed; });
      state = RUNNING;
      changed.notify_all();
      changed.wait(lock, [] { return state == CANCELLED && windDownAllowed; });
      state = IDLE;
      return 0;
    };
    library.cancelAsync = [](rtlsdr_dev_t*) {
      std::lock_guard<std::mutex> lock(mutex);
      ++cancels;
      changed.notify_all();
      if (state != RUNNING) return -2;
      state = CANCELLED;
      return 0;
    };
    return library;
  }
  static void reset(bool started, bool windsDown) {
    std::lock_guard<std::mutex> lock(mutex);
    state = IDLE;
    startAllowed = started;
    windDownAllowed = windsDown;
    cancels = 0;
  }
  static bool waitFor(const std::function<bool()>& condition) {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(5), condition);
  }
  static void allow(bool& what) {
    std::lock_guard<std::mutex> lock(mutex);
    what = true;
    changed.notify_all();
  }
};
std::mutex StreamingLibrary::mutex;
std::condition_variable StreamingLibrary::changed;
StreamingLibrary::State StreamingLibrary::state = StreamingLibrary::IDLE;
bool StreamingLibrary::startAllowed = false;
bool StreamingLibrary::windDownAllowed = false;
int StreamingLibrary::cancels = 0;

void ignoreBlock(unsigned char*, unsigned, void*) {}

// A running stream takes the cancel: the stop then sleeps until the reader has ended, with no
// timer, and returns once it has.
TEST(RadioReaderThread, AStopSleepsUntilTheCancelledStreamEnds) {
  StreamingLibrary::reset(true, false);
  const RtlSdrLibrary library = StreamingLibrary::make();
  RtlSdr radio(library);
  ASSERT_TRUE(radio.open(0));
  RadioReaderThread reader(&radio, 0);
  reader.start(nullptr, &ignoreBlock);
  ASSERT_TRUE(StreamingLibrary::waitFor([] { return StreamingLibrary::state == StreamingLibrary::RUNNING; }));
  const pid_t stopping = threadstates::currentThreadId();
  bool sawSleep = false;
  std::thread windDown([&] {
    sawSleep = threadstates::waitUntilAsleepForGood(stopping);
    StreamingLibrary::allow(StreamingLibrary::windDownAllowed);
  });
  reader.stop();
  windDown.join();
  EXPECT_TRUE(sawSleep);
  EXPECT_EQ(StreamingLibrary::cancels, 1);
}

// A cancel that comes before the stream runs is refused by the library: the stop cancels again
// until one is taken.
TEST(RadioReaderThread, ACancelRefusedBeforeTheStreamRunsIsRepeated) {
  StreamingLibrary::reset(false, true);
  const RtlSdrLibrary library = StreamingLibrary::make();
  RtlSdr radio(library);
  ASSERT_TRUE(radio.open(0));
  RadioReaderThread reader(&radio, 0);
  reader.start(nullptr, &ignoreBlock);
  ASSERT_TRUE(StreamingLibrary::waitFor([] { return StreamingLibrary::state == StreamingLibrary::STARTING; }));
  std::thread starter([] {
    StreamingLibrary::waitFor([] { return StreamingLibrary::cancels > 0; });
    StreamingLibrary::allow(StreamingLibrary::startAllowed);
  });
  reader.stop();
  starter.join();
  EXPECT_GE(StreamingLibrary::cancels, 2);
  EXPECT_EQ(StreamingLibrary::state, StreamingLibrary::IDLE);
}

}  // namespace
