/*
 * Tests VideoStreamManager with a factory that makes recording streams, and makeVideoStream() by
 * itself. The fixture counts the streams made and has them write their ids into one shared log,
 * from which the order of updates is read. Settings go through videoConfig.ini in the test's
 * temporary folder, so a second manager in the same test sees what the first one left there, as
 * after a restart.
 */
#include "VideoStreamManager.h"

#include "IVideoStream.h"
#include "ManualClock.h"
#include "TempDir.h"
#include "makeVideoStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A stream that records its updates; an update may take time on the manual clock.
struct RecordingVideoStream : IVideoStream {
  // The log is kept by reference and must outlive the stream; the fixture owns it.
  RecordingVideoStream(const std::string& id, std::vector<std::string>& log, std::function<void()> onUpdate)
      : id(id), log(log), onUpdate(std::move(onUpdate)) {}
  irr::video::ITexture* getTexture() const override { return nullptr; }
  const std::string& getUID() const override { return id; }
  void update() override {
    log.push_back(id);
    if (onUpdate) onUpdate();
  }
  double getLastFrameTime() const override { return 0; }
  // Counts calls and ignores the owner, so the test sees how many subscriptions the manager passed
  // on.
  void subscribe(const void* owner) override { ++subscriptions; }
  void unsubscribe(const void* owner) override { --subscriptions; }
  bool good() const override { return isGood; }
  double getFrameRate() const override { return 0; }

  std::string id;
  std::vector<std::string>& log;
  std::function<void()> onUpdate;
  int subscriptions = 0;
  bool isGood = true;
};

class VideoStreamManagerTest : public TempDirTest {
 protected:
  // The factory knows only ids that begin with "cam/" and returns null for others without counting
  // them in `made`. It captures the fixture, so a manager must not outlive the test. Without
  // onUpdate the streams get an empty function, which update() skips. The 0.06 is the time budget
  // of one manager update, in seconds.
  VideoStreamManager makeManager(std::function<void()> onUpdate = nullptr) {
    return VideoStreamManager(
        [this, onUpdate](const std::string& id) -> std::shared_ptr<IVideoStream> {
          if (id.rfind("cam/", 0) != 0) return nullptr;
          ++made;
          return std::make_shared<RecordingVideoStream>(id, updates, onUpdate);
        },
        0.06, tmp.file("videoConfig.ini"));
  }

  std::vector<std::string> updates;
  int made = 0;
};

}  // namespace

TEST_F(VideoStreamManagerTest, SharesOneStreamPerIdAndRemakesABadOneOnlyOnRequest) {
  VideoStreamManager manager = makeManager();
  // Only the addresses matter: two variables make two distinct owners, though both hold 0.
  const int panelA = 0;
  const int panelB = 0;
  manager.subscribe("cam/1", &panelA);
  manager.subscribe("cam/1", &panelB);
  auto stream = std::static_pointer_cast<RecordingVideoStream>(manager.getVideoStream("cam/1", false));
  EXPECT_EQ(made, 1);
  EXPECT_EQ(stream->subscriptions, 2);
  manager.unsubscribe("cam/2", &panelA);
  EXPECT_EQ(made, 1) << "unsubscribing never makes a stream";
  EXPECT_EQ(manager.getVideoStream("udp/x", false), nullptr);

  // A bad stream is still handed out unless the second argument asks for a new one. The test's own
  // pointer keeps the old stream alive, so the new one cannot get the same address and pass for
  // it.
  stream->isGood = false;
  EXPECT_EQ(manager.getVideoStream("cam/1", false), stream);
  EXPECT_NE(manager.getVideoStream("cam/1", true), stream);
  EXPECT_EQ(made, 2);
}

TEST_F(VideoStreamManagerTest, UpdatesStreamsInTurnWithinTheBudget) {
  ManualClock clock(100);
  // The clock is declared first because the streams' callback refers to it. Each stream update
  // takes 0.1 s against a budget of 0.06 s, so one stream uses up a whole manager update, and the
  // fourth call comes round to cam/a again.
  VideoStreamManager manager = makeManager([&clock] { clock.advanceSecs(0.1); });
  for (const char* id : {"cam/a", "cam/b", "cam/c"}) manager.getVideoStream(id, false);
  manager.update();
  manager.update();
  manager.update();
  manager.update();
  EXPECT_EQ(updates, (std::vector<std::string>{"cam/a", "cam/b", "cam/c", "cam/a"}))
      << "each update spends its budget on one slow stream and the next goes on from there";
}

TEST_F(VideoStreamManagerTest, NamesAndSettingsComeFromAddingAndFromTheFile) {
  {
    VideoStreamManager manager = makeManager();
    EXPECT_TRUE(manager.addVideoStream("cam/bottom", VideoStreamSettings(90, -10, 0, 0, "Bottom Camera"), true, false));
    EXPECT_NE(manager.getVideoStreamByName("Bottom Camera", false), nullptr);
    EXPECT_EQ(manager.getVideoStreamByName("Top Camera", false), nullptr);
  }
  VideoStreamManager restarted = makeManager();
  EXPECT_EQ(restarted.getVideoStreamByName("Bottom Camera", false), nullptr) << "names live only in memory";
  // An unknown id also yields a settings object, as cam/other shows below;
  // hasParamsFor3DRendering() tells whether anything was set.
  const VideoStreamSettings* stored = restarted.getSettings("cam/bottom");
  EXPECT_EQ(stored->getHorizontalFOV(), 90);
  EXPECT_EQ(stored->getPitch(), -10);
  EXPECT_EQ(stored->getName(), "Bottom Camera");
  EXPECT_TRUE(stored->hasParamsFor3DRendering());
  EXPECT_FALSE(restarted.getSettings("cam/other")->hasParamsFor3DRendering());

  struct Case {
    double pitch;
    bool set;
  };
  // The limit between an unset and a set pitch lies between these two values, which are only
  // 0.0095 apart.
  for (const Case& c : {Case{-999.9995, false}, Case{-999.99, true}}) {
    EXPECT_EQ(VideoStreamSettings(90, c.pitch, 0, 0, "").hasParamsFor3DRendering(), c.set) << c.pitch;
  }
  // The vertical angle is the horizontal one divided by the aspect ratio, 90 / (4 / 3) = 67.5;
  // going through the tangent would give about 73.7.
  EXPECT_DOUBLE_EQ(VideoStreamSettings(90, 0, 0, 0, "").getVerticalFOV(4.0 / 3.0), 67.5);

  EXPECT_TRUE(restarted.removeVideoStream("cam/bottom", true));
  // A fresh manager reads the file again, which shows that the removal was saved. It can do
  // without a factory, since only settings are asked for.
  EXPECT_FALSE(VideoStreamManager(nullptr, 0.06, tmp.file("videoConfig.ini"))
                   .getSettings("cam/bottom")
                   ->hasParamsFor3DRendering());
}

// A settings file that cannot be read whole (here there but giving no byte: a folder in its place
// reads as no permission does) is kept and told, and its last good copy used; never taken as none
// and written over by the next save.
TEST_F(VideoStreamManagerTest, SettingsThatCannotBeReadAreKeptAndTold) {
  const std::string copy = "[cam/bottom]\nfov = 90\n";
  // Writing a file below videoConfig.ini turns that name into a folder, which makes reading it
  // fail with "Is a directory".
  tmp.write("videoConfig.ini/inside", "x");
  tmp.write("videoConfig.ini.bak", copy);
  VideoStreamManager manager = makeManager();
  const std::string path = tmp.file("videoConfig.ini");
  EXPECT_EQ(manager.getSettingsFile().get("cam/bottom", "fov"), "90");
  const std::string told = manager.damageReport();
  // Compared only up to ".damaged-", as the rest of the kept file's name is left open.
  EXPECT_EQ(told.rfind("Error: the video settings file " + path +
                           " could not be read whole (nothing could be read: Is a directory). It is kept as " + path +
                           ".damaged-",
                       0),
            0u)
      << told;
  EXPECT_NE(told.find("The last good copy of the settings is used."), std::string::npos);
  // The good copy now stands under the original name, in place of the folder, so the next manager
  // starts without a report.
  EXPECT_EQ(TempDir::read(path), copy);
  EXPECT_EQ(makeManager().damageReport(), "");
}

TEST_F(VideoStreamManagerTest, MakesTheStreamsOfTheKnownIdForms) {
  EXPECT_NE(makeVideoStream(nullptr, nullptr, "mjpg/foo"), nullptr) << "the prefix fits";
  EXPECT_EQ(makeVideoStream(nullptr, nullptr, "udp/x"), nullptr);
  // An id with a known prefix gives a stream even when the rest cannot be used, so a caller has to
  // ask good() as well as test for null.
  const std::shared_ptr<IVideoStream> rtp = makeVideoStream(nullptr, nullptr, "rtp/mjpg/10.0.0.5/5004");
  ASSERT_NE(rtp, nullptr);
  EXPECT_FALSE(rtp->good()) << "four parts are too few";
}
