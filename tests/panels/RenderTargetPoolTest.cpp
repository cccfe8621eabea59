// The pool on its own, over targets that are plain textures.
#include "RenderTargetPool.h"

#include "DiagnosticsCapture.h"
#include "SizedTexture.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

// Targets that are plain textures; the test sees every name asked for and every target given back.
class RenderTargetPoolTest : public ::testing::Test {
 protected:
  // The pool reaches its driver only through these two callbacks, one making a target and one
  // giving it back.
  RenderTargetPoolTest()
      : pool(
            [this](int size, const std::string& name) -> irr::video::ITexture* {
              // Noted before the failure check, so refused attempts show up in the names as well.
              names.push_back(name);
              if (failing) return nullptr;
              made.push_back(std::make_unique<SizedTexture>(size, size));
              // The texture stays owned by the test even after the pool gives it back, so its
              // pointer can still be compared.
              return made.back().get();
            },
            [this](irr::video::ITexture* texture) { removed.push_back(texture); }) {}

  DiagnosticsCapture diagnostics;
  std::vector<std::unique_ptr<SizedTexture>> made;
  std::vector<std::string> names;
  std::vector<irr::video::ITexture*> removed;
  bool failing = false;
  // Declared after the lists its callbacks write to, so it is destroyed before them.
  RenderTargetPool pool;
  char a = 0;
  char b = 0;
};

TEST_F(RenderTargetPoolTest, ATargetIsNotSharedWithTheSameIdNorWithTheSameOwner) {
  irr::video::ITexture* first = pool.requestRTT(&a, 1, 512);
  // Another owner, but id 1 is already in use on the first target, so a second one is made.
  irr::video::ITexture* second = pool.requestRTT(&b, 1, 512);
  EXPECT_NE(first, second);
  // The first is a's already, the second is open to a with another id.
  EXPECT_EQ(pool.requestRTT(&a, 2, 512), second);
  EXPECT_EQ(names, (std::vector<std::string>{"rtt0", "rtt1"}));
  EXPECT_NE(diagnostics.take().find("size: 512 new count (rtts): 2\n"), std::string::npos);
}

TEST_F(RenderTargetPoolTest, UsersThatCannotConflictShareATargetUntilTheLastGivesItBack) {
  irr::video::ITexture* shared = pool.requestRTT(&a, 1, 512);
  EXPECT_EQ(pool.requestRTT(&b, 2, 512), shared);
  EXPECT_EQ(diagnostics.take().find("rtt mehrfach verwendet\n") != std::string::npos, true);
  // Users are listed as pairs of id and owner, in the order of their requests.
  EXPECT_EQ(pool.getUsers(shared), (std::list<std::pair<int, void*>>{{1, &a}, {2, &b}}));

  // Id and owner must both match a request; b asked with id 2.
  pool.removeRequest(shared, &b, 1);  // never asked for: nothing changes
  pool.removeRequest(shared, &a, 1);
  EXPECT_TRUE(removed.empty());
  EXPECT_EQ(pool.getTargetCount(), 1u);
  pool.removeRequest(shared, &b, 2);
  EXPECT_EQ(removed, std::vector<irr::video::ITexture*>{shared});
  EXPECT_EQ(pool.getTargetCount(), 0u);
  // The target is gone by now, so repeating the removal must not give it back twice.
  pool.removeRequest(shared, &b, 2);
  EXPECT_EQ(removed.size(), 1u);
}

TEST_F(RenderTargetPoolTest, SizesNeverShareAndNamesCountTheTargetsKept) {
  irr::video::ITexture* small = pool.requestRTT(&a, 1, 256);
  // Owner and id both differ, so only the size keeps these two requests apart.
  irr::video::ITexture* large = pool.requestRTT(&b, 2, 512);
  EXPECT_NE(small, large);
  pool.removeRequest(small, &a, 1);
  pool.requestRTT(&a, 1, 256);
  // The number is the count of targets kept at the time, not of those ever made: with only the
  // large one left the count is 1, so rtt1 is asked for again.
  EXPECT_EQ(names, (std::vector<std::string>{"rtt0", "rtt1", "rtt1"}));
}

TEST_F(RenderTargetPoolTest, ATargetTheDriverCannotMakeIsNeitherKeptNorHandedOut) {
  failing = true;
  EXPECT_EQ(pool.requestRTT(&a, 1, 512), nullptr);
  EXPECT_EQ(pool.getTargetCount(), 0u);
  failing = false;
  irr::video::ITexture* made = pool.requestRTT(&b, 2, 512);
  EXPECT_NE(made, nullptr);
  // The refused attempt left the count at 0, so the next request uses the same name.
  EXPECT_EQ(names, (std::vector<std::string>{"rtt0", "rtt0"}));
}

}  // namespace
