#include "RTPMJPGVideoStream.h"

#include "DiagnosticsCapture.h"
#include "LoopbackDatagrams.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// A free UDP port pair on loopback, as the system hands it out.
int freeRtpPort() {
  for (int attempt = 0; attempt < 20; ++attempt) {
    const int handle = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    socklen_t length = sizeof(address);
    bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length);
    close(handle);
    const int port = ntohs(address.sin_port);
    if (port % 2 == 0 && port < 65534) return port;
  }
  return 0;
}

// A GStreamer pipeline as the camera, ended by its own process id.
class GStreamerCamera {
 public:
  explicit GStreamerCamera(const std::string& pipeline) {
    std::vector<std::string> words = {"gst-launch-1.0", "-q"};
    size_t at = 0;
    while (at < pipeline.size()) {
      const size_t end = pipeline.find(' ', at);
      words.push_back(pipeline.substr(at, end == std::string::npos ? std::string::npos : end - at));
      if (end == std::string::npos) break;
      at = end + 1;
    }
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    started = posix_spawnp(&pid, "gst-launch-1.0", nullptr, nullptr, argv.data(), environ) == 0;
  }
  ~GStreamerCamera() {
    if (!started) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }

  bool started = false;

 private:
  pid_t pid = 0;
};

bool pumpRtpStream(RTPMJPGVideoStream& stream) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (stream.getLastFrameTime() == 0 && std::chrono::steady_clock::now() < deadline) {
    stream.update();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return stream.getLastFrameTime() != 0;
}

}  // namespace

// A real sender: a solid test picture, JPEG-encoded and sent as RTP/JPEG over loopback.
TEST(RTPMJPGVideoStream, ShowsTheFramesOfAGStreamerCamera) {
  const int port = freeRtpPort();
  ASSERT_NE(port, 0);
  RTPMJPGVideoStream stream(nullptr, "rtp/mjpg/127.0.0.1/" + std::to_string(port) + "/0");
  ASSERT_TRUE(stream.good());
  const int viewer = 0;
  stream.subscribe(&viewer);
  stream.update();
  GStreamerCamera camera("videotestsrc is-live=true pattern=solid-color foreground-color=0xff3070c0 ! "
                         "video/x-raw,format=I420,width=320,height=240,framerate=30/1 ! jpegenc ! rtpjpegpay ! "
                         "udpsink host=127.0.0.1 port=" + std::to_string(port));
  ASSERT_TRUE(camera.started);
  ASSERT_TRUE(pumpRtpStream(stream));
  const RgbFrame& frame = stream.getFrame();
  ASSERT_EQ(frame.width, 320u);
  ASSERT_EQ(frame.height, 240u);
  const unsigned char* middle = &frame.pixels[(120 * 320 + 160) * 3];
  EXPECT_NEAR(middle[0], 0x30, 8);
  EXPECT_NEAR(middle[1], 0x70, 8);
  EXPECT_NEAR(middle[2], 0xc0, 8);
}

TEST(RTPMJPGVideoStream, IdsThatCannotBeReceivedAreNotGood) {
  DiagnosticsCapture capture;
  struct Case {
    std::string id;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"rtp/mjpg/10.0.0.5/5004", ""},
      {"rtp/mjpg/::1/5004/0", "IPv6 not yet implemented.\n"},
      {"rtp/mjpg/127.0.0.1/70000/0", "Error binding to port 70000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    RTPMJPGVideoStream stream(nullptr, c.id);
    EXPECT_FALSE(stream.good());
    EXPECT_EQ(capture.take(), c.message);
  }
  // A port another program holds without address reuse.
  const int port = freeRtpPort();
  const int holder = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(uint16_t(port));
  ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  capture.take();
  RTPMJPGVideoStream second(nullptr, "rtp/mjpg/127.0.0.1/" + std::to_string(port) + "/0");
  close(holder);
  EXPECT_FALSE(second.good());
  EXPECT_NE(capture.take().find("Error binding to port " + std::to_string(port) + "\n"), std::string::npos);
}
