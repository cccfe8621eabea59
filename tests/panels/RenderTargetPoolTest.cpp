#include "DiagnosticsCapture.h"
#include "IrrCompat.h"
#include "PanelManagerFixture.h"
#include "RenderTargetPool.h"
#include "SizedTexture.h"

#include <IMeshCache.h>
#include <ISceneManager.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Targets that are plain textures; the test sees every name asked for and every target given back.
class RenderTargetPoolTest : public ::testing::Test {
 protected:
  RenderTargetPoolTest()
      : pool(
            [this](int size, const std::string& name) -> irr::video::ITexture* {
              names.push_back(name);
              if (failing) return nullptr;
              made.push_back(std::make_unique<SizedTexture>(size, size));
              return made.back().get();
            },
            [this](irr::video::ITexture* texture) { removed.push_back(texture); }) {}

  DiagnosticsCapture diagnostics;
  std::vector<std::unique_ptr<SizedTexture>> made;
  std::vector<std::string> names;
  std::vector<irr::video::ITexture*> removed;
  bool failing = false;
  RenderTargetPool pool;
  char a = 0;
  char b = 0;
};

TEST_F(RenderTargetPoolTest, ATargetIsNotSharedWithTheSameIdNorWithTheSameOwner) {
  irr::video::ITexture* first = pool.requestRTT(&a, 1, 512);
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
  EXPECT_EQ(pool.getUsers(shared), (std::list<std::pair<int, void*>>{{1, &a}, {2, &b}}));

  pool.removeRequest(shared, &b, 1);  // never asked for: nothing changes
  pool.removeRequest(shared, &a, 1);
  EXPECT_TRUE(removed.empty());
  EXPECT_EQ(pool.getTargetCount(), 1u);
  pool.removeRequest(shared, &b, 2);
  EXPECT_EQ(removed, std::vector<irr::video::ITexture*>{shared});
  EXPECT_EQ(pool.getTargetCount(), 0u);
  pool.removeRequest(shared, &b, 2);
  EXPECT_EQ(removed.size(), 1u);
}

TEST_F(RenderTargetPoolTest, SizesNeverShareAndNamesCountTheTargetsKept) {
  irr::video::ITexture* small = pool.requestRTT(&a, 1, 256);
  irr::video::ITexture* large = pool.requestRTT(&b, 2, 512);
  EXPECT_NE(small, large);
  pool.removeRequest(small, &a, 1);
  pool.requestRTT(&a, 1, 256);
  EXPECT_EQ(names, (std::vector<std::string>{"rtt0", "rtt1", "rtt1"}));
}

TEST_F(RenderTargetPoolTest, ATargetTheDriverCannotMakeIsNeitherKeptNorHandedOut) {
  failing = true;
  EXPECT_EQ(pool.requestRTT(&a, 1, 512), nullptr);
  EXPECT_EQ(pool.getTargetCount(), 0u);
  failing = false;
  irr::video::ITexture* made = pool.requestRTT(&b, 2, 512);
  EXPECT_NE(made, nullptr);
  EXPECT_EQ(names, (std::vector<std::string>{"rtt0", "rtt0"}));
}

TEST_F(PanelManagerTest, RenderTargetImagesAreMirroredOnlyOnTheOpenGLES2Driver) {
  EXPECT_FALSE(makeManager().getRenderTargets().shallMirrorRTTsVertically());
  services.driverType = irrcompat::EDT_OGLES2;
  EXPECT_TRUE(makeManager().getRenderTargets().shallMirrorRTTsVertically());
  services.driverType = irr::video::EDT_OPENGL;
  EXPECT_FALSE(makeManager().getRenderTargets().shallMirrorRTTsVertically());
}

TEST_F(PanelManagerTest, AMissingModelGivesNoMeshAndIsNotCached) {
  irr::scene::IMeshCache* cache = device->getSceneManager()->getMeshCache();
  const irr::u32 before = cache->getMeshCount();
  EXPECT_EQ(makeManager().getMeshHWMapped(tmp.file("missing.obj").c_str()), nullptr);
  EXPECT_EQ(cache->getMeshCount(), before);
}

TEST_F(PanelManagerTest, AModelIsLoadedOnceIntoStaticBuffers) {
  const std::string file = tmp.write("square.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3\nf 1 3 4\n");
  PanelManager& manager = makeManager();
  irr::scene::IMesh* mesh = manager.getMeshHWMapped(file.c_str());
  ASSERT_NE(mesh, nullptr);
  ASSERT_GT(mesh->getMeshBufferCount(), 0u);
  EXPECT_EQ(mesh->getMeshBuffer(0)->getHardwareMappingHint_Vertex(), irr::scene::EHM_STATIC);
  EXPECT_EQ(mesh->getMeshBuffer(0)->getHardwareMappingHint_Index(), irr::scene::EHM_STATIC);
  EXPECT_EQ(manager.getMeshHWMapped(file.c_str()), mesh);
}

}  // namespace
