/*
 * Runs RTPMJPGVideoStream against real loopback sockets: one test checks the colour of a picture
 * sent by a GStreamer pipeline, one follows the sleeps of the stream's own thread, and one tries
 * ids and ports that must leave a stream not good. The two receiving tests take a free port first,
 * build the stream's id from it, then subscribe and call update() before anything is sent.
 */
#include "RTPMJPGVideoStream.h"

#include "DiagnosticsCapture.h"
#include "GStreamerCamera.h"
#include "LoopbackDatagrams.h"
#include "ThreadStates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Calls update() about every 5 ms until a first frame is shown, for at most 30 seconds. It needs a
// stream that has shown nothing yet: with a frame time other than 0 it returns true without a
// single update.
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
  // Row 120, column 160 is the centre of the 320 x 240 picture; at three bytes per pixel that is
  // byte (38400 + 160) * 3 = 115680. The sender's colour 0xff3070c0 is alpha, red, green, blue,
  // and the tolerance of 8 covers the losses of I420 and JPEG.
  const unsigned char* middle = &frame.pixels[(120 * 320 + 160) * 3];
  EXPECT_NEAR(middle[0], 0x30, 8);
  EXPECT_NEAR(middle[1], 0x70, 8);
  EXPECT_NEAR(middle[2], 0xc0, 8);
}

// A watched stream's thread sleeps on its sockets with no time-out: a datagram wakes it, nothing
// else does while nothing comes, and the stop ends the sleep at once.
TEST(RTPMJPGVideoStream, ItsThreadSleepsUntilADatagramComesAndStopsAtOnce) {
  const int port = freeRtpPort();
  ASSERT_NE(port, 0);
  // Must be taken before the stream is made: its thread is found as the one that is not in this
  // set.
  const std::set<pid_t> before = threadstates::threadIds();
  auto stream = std::make_unique<RTPMJPGVideoStream>(nullptr, "rtp/mjpg/127.0.0.1/" + std::to_string(port) + "/0");
  ASSERT_TRUE(stream->good());
  const pid_t thread = threadstates::startedSince(before);
  ASSERT_NE(thread, 0);
  const int viewer = 0;
  stream->subscribe(&viewer);
  stream->update();
  ASSERT_TRUE(threadstates::waitUntilAsleep(thread));

  // Read before the datagram goes out, so that the sleep following the wake-up is counted. The
  // datagram goes to port + 1, where RTP by convention has its control channel, and carries no
  // picture.
  long sleeps = threadstates::sleepsOf(thread);
  LoopbackDatagrams control(port + 1);
  ASSERT_TRUE(control.send("report"));
  ASSERT_TRUE(threadstates::waitForSleeps(thread, sleeps, 1));
  ASSERT_TRUE(threadstates::waitUntilAsleep(thread));
  // Counted afresh once the thread sleeps again, so the wake-up by the datagram does not weigh on
  // the quiet period.
  sleeps = threadstates::sleepsOf(thread);
  EXPECT_FALSE(threadstates::waitForSleeps(thread, sleeps, 2, 0.2)) << "woken with nothing to do";

  const auto start = std::chrono::steady_clock::now();
  stream.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(threadstates::stateOf(thread), 0);
}

TEST(RTPMJPGVideoStream, IdsThatCannotBeReceivedAreNotGood) {
  DiagnosticsCapture capture;
  struct Case {
    std::string id;
    const char* message;
  };
  // The first id has four parts instead of five and fails without a message. 70000 is above 65535,
  // the highest UDP port; the message must name it as written, not cut to 16 bits, which would
  // give 4464.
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
  // The zeroed address is INADDR_ANY, so the holder takes the port on loopback too. It is closed
  // only after the second stream has been constructed, since the bind has to fail in the
  // constructor.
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
