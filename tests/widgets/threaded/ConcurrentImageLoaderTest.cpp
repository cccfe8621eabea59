// The background image loader: decoding off the main thread, delivery in update() in request
// order, textures made and cached on the main thread, and tear-down with requests still open.

#include "ConcurrentImageLoader.h"
#include "TempDir.h"
#include "foundation/ThreadTestHelpers.h"
#include "ThreadStates.h"
#include "redrawRequest.h"

#include <IImage.h>
#include <ITexture.h>
#include <IVideoDriver.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace irr;

namespace {

// Gives each test a loader on a device without graphics output. The test's thread plays the main
// thread: callbacks wait until it calls update(), apart from textures the driver already has,
// which are handed over inside loadTexture.
class ConcurrentImageLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SIrrlichtCreationParameters p;
    p.DriverType = video::EDT_NULL;
    p.LoggingLevel = ELL_NONE;
    device = createDeviceEx(p);
    ASSERT_NE(device, nullptr);
    loader = std::make_unique<ConcurrentImageLoader>(device);
  }
  void TearDown() override {
    // The loader goes first, because it was built on the device and must not outlive it.
    loader.reset();
    device->drop();
  }
  // Calls update, as frames do, until the condition holds; false after five seconds.
  bool deliverUntil(const std::function<bool()>& done) {
    // The steady clock cannot be set back or forward, so the limit holds even if the system's time
    // changes during the wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      // The condition is tested after an update, so even one that already holds costs one delivery
      // pass. The short sleep leaves the worker time to decode.
      loader->update();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  static std::string media(const char* name) { return sourceDir() + "/media/" + name; }

  IrrlichtDevice* device = nullptr;
  std::unique_ptr<ConcurrentImageLoader> loader;
};

TEST_F(ConcurrentImageLoaderTest, ImageArrivesOnTheMainThreadInAnUpdate) {
  video::IImage* image = nullptr;
  std::thread::id deliveredOn;
  bool delivered = false;
  // The callback writes to locals of the test, so they have to live until the delivery. An image
  // comes with a reference that the receiver owns and must drop, as the end of this test does.
  loader->loadImage(media("shift.png"), [&](video::IImage* loaded) {
    image = loaded;
    deliveredOn = std::this_thread::get_id();
    delivered = true;
  });
  // loadImage has returned and no update has run yet, so the callback cannot have been called,
  // however fast the worker was.
  EXPECT_FALSE(delivered);
  ASSERT_TRUE(deliverUntil([&] { return delivered; }));
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->getDimension(), core::dimension2du(96, 96));
  image->drop();
}

// A delivered image usually shows somewhere: the screen is drawn again.
// Between requests the worker sleeps until one comes; it does not look for work on a timer.
TEST_F(ConcurrentImageLoaderTest, AnIdleWorkerSleepsUntilARequestComes) {
  // Fewer than 20 wake-ups in 500 milliseconds is less than one every 25. A worker that looked for
  // requests every 10 milliseconds would wake about 50 times.
  EXPECT_LT(threadtest::wakeUpsWhileSleeping(std::chrono::milliseconds(500)), 20);
  bool delivered = false;
  loader->loadImage(media("shift.png"), [&](video::IImage* loaded) {
    delivered = true;
    if (loaded) loaded->drop();
  });
  ASSERT_TRUE(deliverUntil([&] { return delivered; }));
  // Measured again after a request, since a worker could sleep well at first and still start
  // polling once it has had work.
  EXPECT_LT(threadtest::wakeUpsWhileSleeping(std::chrono::milliseconds(500)), 20);
}

TEST_F(ConcurrentImageLoaderTest, OnlyAnUpdateThatDeliversAsksForARedraw) {
  // Takes away a request left over from earlier, which would otherwise be mistaken for one made by
  // the update below.
  takeRedrawRequest();
  loader->update();
  EXPECT_FALSE(takeRedrawRequest());
  bool delivered = false;
  bool redrawAsked = false;
  loader->loadImage(media("shift.png"), [&](video::IImage* image) {
    delivered = true;
    // Asked inside the callback, so this also shows that the request is already made when the
    // callback runs and not only after it.
    redrawAsked = takeRedrawRequest();
    if (image) image->drop();
  });
  ASSERT_TRUE(deliverUntil([&] { return delivered; }));
  EXPECT_TRUE(redrawAsked);
}

TEST_F(ConcurrentImageLoaderTest, DeliveryKeepsTheOrderOfTheRequests) {
  // The missing file and the empty path fail at once while the others take time to decode. They
  // must still wait for their turn and arrive as null images.
  const std::vector<std::string> paths = {media("enter.png"), media("missing.png"), media("backspace.png"),
                                          media("change.png"), "", media("alpha_back.png")};
  std::vector<std::string> order;
  std::vector<bool> found;
  for (const std::string& path : paths) {
    // The path is copied into each callback, because the callbacks run only after the loop has
    // ended.
    loader->loadImage(path, [&, path](video::IImage* image) {
      order.push_back(path);
      found.push_back(image != nullptr);
      if (image) image->drop();
    });
  }
  ASSERT_TRUE(deliverUntil([&] { return order.size() == paths.size(); }));
  EXPECT_EQ(order, paths);
  // The second and the fifth request are the ones without an image.
  EXPECT_EQ(found, std::vector<bool>({true, false, true, true, false, true}));
}

TEST_F(ConcurrentImageLoaderTest, MissingFileGivesANullTextureLater) {
  bool called = false;
  // A marker that is never followed, only compared: a null afterwards must have been written by
  // the callback and cannot be the starting value.
  video::ITexture* texture = reinterpret_cast<video::ITexture*>(1);
  loader->loadTexture(media("no-such-picture.png"), [&](video::ITexture* t) {
    called = true;
    texture = t;
  });
  // Even a request that is bound to fail is not answered inside loadTexture; the null comes with
  // an update, like a real result.
  EXPECT_FALSE(called);
  ASSERT_TRUE(deliverUntil([&] { return called; }));
  EXPECT_EQ(texture, nullptr);
}

TEST_F(ConcurrentImageLoaderTest, TextureIsMadeOnceAndThenServedFromTheCache) {
  video::ITexture* first = nullptr;
  loader->loadTexture(media("arrow_left.png"), [&](video::ITexture* t) { first = t; });
  ASSERT_TRUE(deliverUntil([&] { return first != nullptr; }));
  video::IVideoDriver* driver = device->getVideoDriver();
  // The driver knows the texture by the file's absolute path, and that is the name a later lookup
  // has to use.
  EXPECT_EQ(driver->findTexture(device->getFileSystem()->getAbsolutePath(media("arrow_left.png").c_str())), first);

  int calls = 0;
  video::ITexture* second = nullptr;
  loader->loadTexture(media("arrow_left.png"), [&](video::ITexture* t) {
    ++calls;
    second = t;
  });
  // No update has run since the second request, so the callback was called inside loadTexture
  // itself. Callers have to be ready for both ways of delivery.
  EXPECT_EQ(calls, 1);  // before loadTexture returned
  EXPECT_EQ(second, first);
  loader->update();
  // The answer given at once must not also be left in the queue, or this update would deliver it a
  // second time.
  EXPECT_EQ(calls, 1);
}

TEST_F(ConcurrentImageLoaderTest, TextureLoadedByTheDriverIsHandedOverAtOnce) {
  // Loaded past the loader, straight through the driver, so a match below shows that the loader
  // looks in the driver's cache and not just in a list of its own.
  video::ITexture* known = device->getVideoDriver()->getTexture(media("arrow_right.png").c_str());
  ASSERT_NE(known, nullptr);
  video::ITexture* handed = nullptr;
  loader->loadTexture(media("arrow_right.png"), [&](video::ITexture* t) { handed = t; });
  EXPECT_EQ(handed, known);
}

TEST_F(ConcurrentImageLoaderTest, CallbacksMayAskForMore) {
  std::vector<int> done;
  loader->loadImage(media("enter.png"), [&](video::IImage* image) {
    if (image) image->drop();
    done.push_back(1);
    // Asks for the next image while update() is still delivering the first, so the loader must
    // cope with new requests in the middle of a delivery.
    loader->loadImage(media("shift.png"), [&](video::IImage* again) {
      if (again) again->drop();
      done.push_back(2);
    });
  });
  ASSERT_TRUE(deliverUntil([&] { return done.size() == 2; }));
  EXPECT_EQ(done, std::vector<int>({1, 2}));
}

TEST_F(ConcurrentImageLoaderTest, RequestsOpenAtTheEndAreDroppedWithoutCallbacks) {
  // Ends the fixture's loader before the thread ids are noted, so that the new loader's worker is
  // the thread that appears afterwards.
  loader.reset();
  const std::set<pid_t> before = threadstates::threadIds();
  loader = std::make_unique<ConcurrentImageLoader>(device);
  int calls = 0;
  for (int i = 0; i < 40; ++i) {
    // Alternates between a picture for odd i and a file that does not exist for even i, 20 of
    // each, so that both kinds of result are waiting at the end.
    loader->loadImage(media(i % 2 ? "waiting.png" : "none.png"), [&](video::IImage* image) {
      ++calls;
      if (image) image->drop();
    });
  }
  // All are decoded and wait for an update once the worker sleeps again; none is delivered.
  const pid_t worker = threadstates::startedSince(before);
  // A 0 stands for no new thread found, and then there would be nothing to wait for.
  ASSERT_NE(worker, 0);
  ASSERT_TRUE(threadstates::waitUntilAsleep(worker));
  // update() has not been called since the requests were made, so all 40 are still open when the
  // loader goes. The counter is read after that, to include a callback made during the tear-down.
  loader.reset();
  EXPECT_EQ(calls, 0);
}

TEST_F(ConcurrentImageLoaderTest, ImmediateTearDownIsClean) {
  for (int round = 0; round < 5; ++round) {
    // The loader dies at the end of each round, directly after its request, so the worker may be
    // anywhere between waking and finishing. There is nothing to compare: the test passes if no
    // round crashes or hangs.
    auto quick = std::make_unique<ConcurrentImageLoader>(device);
    quick->loadImage(media("change.png"), [](video::IImage* image) {
      if (image) image->drop();
    });
  }
}

}  // namespace
