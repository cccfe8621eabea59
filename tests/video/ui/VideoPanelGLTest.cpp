// The video panel on OpenGL with a real camera: a GStreamer pipeline sends a solid 4:3 picture as
// RTP/JPEG to loopback; the panel shows it letterboxed in a wide rectangle, and the no-video
// picture over it once the stream has been silent for more than 2 s. Kept as pictures in the
// build tree.

#include "FrameTexture.h"
#include "GStreamerCamera.h"
#include "IVideoStream.h"
#include "ManualClock.h"
#include "SharedGLWindowTest.h"
#include "TempDir.h"
#include "VideoPanel.h"
#include "VideoPanelFixture.h"
#include "makeVideoStream.h"
#include "timing.h"

#include <chrono>
#include <thread>

using namespace irr;

namespace {

class VideoPanelGLTest : public SharedGLWindowTest {
 protected:
  // Frames of the panel until its stream has shown a frame, for at most 30 s.
  bool drawUntilAFrameShows(VideoPanelFixture& fixture, VideoPanel& panel, const std::string& id) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
      fixture.streams->update();
      drawPanel(panel);
      const auto stream = fixture.streams->getVideoStream(id, false);
      if (stream && stream->getTexture()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  void drawPanel(VideoPanel& panel) {
    window.beginFrame(video::SColor(255, 90, 90, 90));
    panel.render(area);
    window.endFrame();
  }

  // Wider than 4:3: the picture keeps its shape between black bars.
  const core::rect<int> area{0, 40, 320, 200};
};

bool nearVideoColour(video::SColor c, int r, int g, int b, int tolerance) {
  return std::abs(int(c.getRed()) - r) <= tolerance && std::abs(int(c.getGreen()) - g) <= tolerance &&
         std::abs(int(c.getBlue()) - b) <= tolerance;
}

}  // namespace

TEST_F(VideoPanelGLTest, ShowsAGStreamerCameraLetterboxedAndTheNoVideoPictureWhenItFallsSilent) {
  ASSERT_TRUE(window.ok());
  const int port = freeRtpPort();
  ASSERT_NE(port, 0);
  const std::string id = "rtp/mjpg/127.0.0.1/" + std::to_string(port) + "/0";
  video::IVideoDriver* driver = window.driver();
  VideoPanelFixture fixture(window.device(), [driver](const std::string& streamId) {
    return makeVideoStream(std::make_unique<FrameTexture>(driver), nullptr, streamId);
  });
  VideoPanel panel(fixture.context.get(), nullptr, fixture.dialogs.get(), id);
  GStreamerCamera camera("videotestsrc is-live=true pattern=solid-color foreground-color=0xff3070c0 ! "
                         "video/x-raw,format=I420,width=320,height=240,framerate=30/1 ! jpegenc ! rtpjpegpay ! "
                         "udpsink host=127.0.0.1 port=" + std::to_string(port));
  ASSERT_TRUE(camera.started);
  ASSERT_TRUE(drawUntilAFrameShows(fixture, panel, id));
  drawPanel(panel);
  window.save(artefactDir() + "/video-panel.png");
  // 160 pixels high at 4:3 is 213 wide, centred: black from 0 to 53 and from 267 on.
  EXPECT_TRUE(nearVideoColour(window.pixel(160, 120), 0x30, 0x70, 0xc0, 10)) << "the camera's colour";
  EXPECT_TRUE(nearVideoColour(window.pixel(60, 120), 0x30, 0x70, 0xc0, 10));
  EXPECT_EQ(window.pixel(45, 120), video::SColor(255, 0, 0, 0)) << "the bar beside the picture";
  EXPECT_EQ(window.pixel(275, 120), video::SColor(255, 0, 0, 0));
  EXPECT_EQ(window.pixel(160, 20), video::SColor(255, 90, 90, 90)) << "nothing outside the panel";

  // 2.5 s without a frame: the veil of the no-video picture darkens the last frame.
  ManualClock silence(getSecs() + 2.5);
  drawPanel(panel);
  window.save(artefactDir() + "/video-panel-silent.png");
  const video::SColor veiled = window.pixel(70, 60);
  EXPECT_LT(veiled.getBlue(), 0xc0 * 3 / 4);
  EXPECT_GT(veiled.getBlue(), veiled.getRed()) << "the frame still shows under the veil";
}
