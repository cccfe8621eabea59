// The projection on OpenGL: a camera stream's frame (a solid picture) drawn into a scene whose
// camera looks forward, where the camera's field of view and mounting put it, with the pointer
// test over the drawn picture; kept as a picture in the build tree.

#include "IVideoStream.h"
#include "ManualClock.h"
#include "SharedGLWindowTest.h"
#include "TempDir.h"
#include "VideoPanelFixture.h"
#include "VideoStreamRenderer.h"

#include <ICameraSceneNode.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace {

// A 4:3 stream whose newest frame is a solid texture, received at a time the test sets.
struct ProjectedTestStream : IVideoStream {
  ProjectedTestStream(video::IVideoDriver* driver, video::SColor colour) : driver(driver) {
    video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(64, 48));
    image->fill(colour);
    texture = driver->addTexture("projectedTestStream", image);
    image->drop();
  }
  ~ProjectedTestStream() override { driver->removeTexture(texture); }
  video::ITexture* getTexture() const override { return texture; }
  const std::string& getUID() const override { return id; }
  void update() override {}
  double getLastFrameTime() const override { return frameTime; }
  void subscribe(const void*) override {}
  void unsubscribe(const void*) override {}
  bool good() const override { return true; }
  double getFrameRate() const override { return 0; }

  video::IVideoDriver* driver;
  video::ITexture* texture;
  std::string id = "mjpg/unicast/5000";
  double frameTime = 0;
};

class VideoStreamRendererGLTest : public SharedGLWindowTest {
 protected:
  VideoStreamRendererGLTest()
      : fixture(window.device(), [](const std::string&) { return std::shared_ptr<IVideoStream>(); }),
        stream(window.driver(), video::SColor(255, 250, 200, 40)),
        renderer(window.device(), fixture.streams.get()) {
    scene::ISceneManager* scene = window.device()->getSceneManager();
    camera = scene->addCameraSceneNode(nullptr, core::vector3df(0, 0, 0), core::vector3df(0, 0, 1));
    camera->setNearValue(1.0f);
    camera->setFarValue(1000.0f);
    camera->setFOV(core::PI / 2);
    camera->setAspectRatio(320.0f / 240.0f);
    camera->updateAbsolutePosition();
    camera->OnAnimate(0);
    camera->render();
    stream.frameTime = clock.secs();
  }
  ~VideoStreamRendererGLTest() override { camera->remove(); }

  void mount(double fov, double pitch, double yaw, double roll) {
    fixture.streams->addVideoStream(stream.id, VideoStreamSettings(fov, pitch, yaw, roll, "Nose"), false, false);
  }
  bool draw(const IVideoStreamRenderer::MouseDefinition* mouse = nullptr) {
    window.beginFrame(video::SColor(255, 20, 20, 80));
    const bool on = renderer.render3D(core::matrix4(), &stream, mouse);
    window.endFrame();
    return on;
  }
  bool shows(int x, int y) const { return window.pixel(x, y) == video::SColor(255, 250, 200, 40); }

  ManualClock clock{100.0};
  VideoPanelFixture fixture;
  ProjectedTestStream stream;
  VideoStreamRenderer renderer;
  scene::ICameraSceneNode* camera = nullptr;
};

}  // namespace

TEST_F(VideoStreamRendererGLTest, FillsTheCamerasFieldOfViewWhereItsMountingPointsIt) {
  ASSERT_TRUE(window.ok());
  mount(90, 0, 0, 0);
  draw();
  window.save(artefactDir() + "/video-projection.png");
  // The view is 90 degrees high, 4:3: the picture's +-45 degrees across reach 120 of the 160 pixels
  // from the middle, its +-33.75 degrees up and down 80 of 120.
  EXPECT_TRUE(shows(160, 120));
  EXPECT_TRUE(shows(45, 120));
  EXPECT_TRUE(shows(275, 120));
  EXPECT_FALSE(shows(35, 120));
  EXPECT_FALSE(shows(285, 120));
  EXPECT_TRUE(shows(160, 45));
  EXPECT_FALSE(shows(160, 35));
  EXPECT_FALSE(shows(160, 205));

  // Pitched down 10 degrees, the picture lies lower: its top edge leaves the row it covered.
  mount(90, 10, 0, 0);
  draw();
  EXPECT_FALSE(shows(160, 45));
  EXPECT_TRUE(shows(160, 210));
  // Turned to the right, it is out of a view that looks ahead.
  mount(90, 0, 90, 0);
  draw();
  EXPECT_FALSE(shows(160, 120));
}

TEST_F(VideoStreamRendererGLTest, DrawsNothingWithoutSettingsOrARecentFrame) {
  ASSERT_TRUE(window.ok());
  mount(90, -1000, 0, 0);
  draw();
  EXPECT_FALSE(shows(160, 120)) << "pitch not set";
  mount(90, 0, 0, 0);
  clock.advanceSecs(2.5);
  draw();
  EXPECT_FALSE(shows(160, 120)) << "the frame is 2.5 s old";
  stream.frameTime = clock.secs() - 1.5;
  draw();
  EXPECT_TRUE(shows(160, 120));
  EXPECT_FALSE(renderer.render3D(core::matrix4(), nullptr, nullptr));
}

TEST_F(VideoStreamRendererGLTest, TellsWhetherThePointerIsOnTheProjectedPicture) {
  ASSERT_TRUE(window.ok());
  mount(90, 0, 0, 0);
  const IVideoStreamRenderer::MouseDefinition middle{160, 120, 320, 240};
  const IVideoStreamRenderer::MouseDefinition corner{10, 10, 320, 240};
  EXPECT_TRUE(draw(&middle));
  EXPECT_EQ(window.pixel(40, 120), video::SColor(255, 255, 255, 255)) << "the outline";
  EXPECT_FALSE(draw(&corner));
}
