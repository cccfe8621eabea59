/*
 * Checks how flight recordings are named, listed, made and replayed through the sensor hub. The
 * name tests call the helper functions directly. The factory test drives both factories on one
 * hub: a recorder is created from a chosen name, then a hand-made recording is loaded as a
 * configured sensor and steered by the hub's playback controls. The dialog tests run the modal
 * name dialog on a null-driver device, where queued events stand in for the user and are built
 * only when the dialog takes them, so they can look up elements that do not exist yet when queued.
 */
#include "Altitude_Data.h"
#include "LogFileForwarder.h"
#include "LogFileForwarderFactory.h"
#include "LogFileSensor.h"
#include "LogFileSensorFactory.h"
#include "RecordingBytes.h"
#include "ScreenFakes.h"
#include "ScreenHubFixture.h"
#include "calculateLogIndex.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <memory>

namespace {

using RecordingFactoriesTest = ScreenHubTest;

TEST(RecordingNamesTest, TypedNamesBecomeSafeFileNames) {
  EXPECT_EQ("my_flight_1", safeRecordingName(L"my flight#1"));
  EXPECT_EQ("EDDM-LOWI_2", safeRecordingName(L"EDDM-LOWI_2"));
  EXPECT_EQ("H__he", safeRecordingName(L"H\u00f6he"));  // each byte of a two-byte letter
  // Neither a dot nor a slash survives, so a typed name cannot point to another folder.
  EXPECT_EQ("__", safeRecordingName(L"./"));
  struct Case {
    const char* name;
    bool recording;
  };
  // The suffix matches in either case and needs its dot: ".dat" alone counts, "dat" does not.
  for (const Case& c : {Case{"a.dat", true}, Case{"B.DAT", true}, Case{"c.Dat", true}, Case{".dat", true},
                        Case{"dat", false}, Case{"a.data", false}, Case{"a.txt", false}}) {
    EXPECT_EQ(c.recording, isLogFileName(c.name)) << c.name;
  }
}

TEST(RecordingNamesTest, SettingsFormDescriptorListsTheRecordingsFolder) {
  TempDir tmp;
  tmp.write("Logs/b.dat", "");
  tmp.write("Logs/A;1.DAT", "");
  tmp.write("Logs/c,d.dat", "");
  tmp.write("Logs/notes.txt", "");
  // Writing a file inside it makes old.dat a folder, which the listing must skip although its name
  // ends like a recording.
  tmp.write("Logs/old.dat/inside", "");
  const std::vector<std::string> names = listRecordings(tmp.file("Logs"));
  EXPECT_EQ((std::vector<std::string>{"A;1.DAT", "b.dat", "c,d.dat"}), names);
  // A name holding the separator cannot be offered.
  EXPECT_EQ(L"fileName,Choose LogFile: ,b.dat\\;c\\,d.dat,ONE_OF;"
            L"level,Warning level indication: ,WRONG\\;MAYBE_WRONG\\;GOOD,ONE_OF;"
            L"folder,Folder: ,/x\\,y/,NOT_EDITABLE;",
            logFileSetupDescriptor(names, "/x,y/"));
  // Position 0 means the descriptor begins with this text: with no recordings the list of choices
  // is simply empty.
  EXPECT_EQ(0u, logFileSetupDescriptor({}, "/l/").find(L"fileName,Choose LogFile: ,,ONE_OF;"));
  EXPECT_TRUE(listRecordings(tmp.file("missing")).empty());
}

TEST_F(RecordingFactoriesTest, RecordsTheDefaultSensorsOfTheSetUpAndReplaysThemAsAConfiguredSensor) {
  SensorManager& hub = makeHub();
  addFactory("Source", {ISensorData::ALTITUDE});
  auto* replayFactory = new LogFileSensorFactory(&context, hub.driverServices(), nullptr, nullptr);
  hub.addSensorFactory(replayFactory);
  auto* recorderFactory = new LogFileForwarderFactory(&context, &hub, nullptr);
  hub.getForwarders().addSensorForwarderFactory(recorderFactory);
  EXPECT_EQ("Flight Recording", recorderFactory->getName());
  EXPECT_EQ("LogFile", replayFactory->getName());
  EXPECT_FALSE(replayFactory->setup(&config, "S2"));  // no settings form without the application's style

  // The count includes the null sensor, so 2 leaves room for one real sensor, S1.
  config.set("", "SensorCount", "2");
  configureSensor(1, 0);
  config.set("", "D5", "1");
  hub.loadSensorSettingsFromIni(&config, false);
  ScriptedSensor* source = sensor(1);
  source->set(new Altitude_Data(1234, 1));

  // The chosen name is already taken. choose() still reports it unchanged; only Create() moves on
  // to a free one, my_flight-2.dat, leaving the earlier file as it was.
  tmp.write("Logs/my_flight.dat", "an earlier recording");
  recorderFactory->choose(L"my flight");
  EXPECT_EQ(tmp.file("Logs/my_flight.dat"), recorderFactory->getFileName());
  std::unique_ptr<ISensorForwarder> recorder(recorderFactory->Create());
  auto* file = static_cast<LogFileForwarder*>(recorder.get());
  EXPECT_EQ(tmp.file("Logs/my_flight-2.dat"), file->getFileName());
  // The recorder must be gone before its file is read back below.
  recorder.reset();
  EXPECT_EQ("an earlier recording", TempDir::read(tmp.file("Logs/my_flight.dat")));

  // The recorder wrote nothing of the source, whose lastTimeUpdated stays 0: a recording by hand.
  EXPECT_EQ(120u, TempDir::read(tmp.file("Logs/my_flight-2.dat")).size());
  std::string bytes = recordingbytes::header();
  Altitude_Data altitude(1234, 1);
  recordingbytes::appendRecord(bytes, 5000, altitude);
  tmp.write("Logs/replay.dat", bytes);

  // The sensors of the first set-up go before the settings change, so that the next load builds
  // them anew.
  hub.unload();
  config.set("", "SensorCount", "3");
  // Factories count from 0 in the order they were added: Source is 0, the replay factory 1.
  config.set("S2", "FactoryIndex", "1");
  config.set("S2", "fileName", "replay.dat");
  config.set("S2", "level", "MAYBE_WRONG");
  config.set("", "D5", "2");
  hub.loadSensorSettingsFromIni(&config, false);
  auto* replay = dynamic_cast<LogFileSensor*>(hub.getSensorInterface(2));
  ASSERT_NE(nullptr, replay);
  // Loading the settings is enough to make the replay the primary seekable sensor; the test never
  // assigns it.
  EXPECT_EQ(static_cast<ISeekableSensor*>(replay), hub.getPlayback().getPrimarySeekableSensor());
  EXPECT_EQ(tmp.file("Logs/replay.dat"), replayFactory->getPath());
  EXPECT_EQ(ISensor::MAYBE_WRONG, replay->getWarning(ISensorData::ALTITUDE));
  ASSERT_TRUE(replay->isConnected());
  EXPECT_EQ(1234.0, static_cast<Altitude_Data*>(hub.getDefaultSensor(ISensorData::ALTITUDE)->getData(ISensorData::ALTITUDE))->altitude);
  EXPECT_FALSE(replay->isUsableForAutomaticLogging());
  EXPECT_EQ(L"Playback", replay->getCalibLabelOverride());
  int playbackShown = 0;
  replayFactory->getReplayHost().setPlaybackGUI([&playbackShown] { ++playbackShown; });
  EXPECT_TRUE(hub.OnCalibrationButtonPressed());
  EXPECT_EQ(1, playbackShown);

  // The hub's playback controls drive it.
  hub.getPlayback().setPlaybackState(ISensorPlayback::PAUSED);
  EXPECT_EQ(IReplayHost::PAUSED, replayFactory->getReplayHost().getPlaybackState());
  hub.getPlayback().setPlaybackSpeed(2.5f);
  hub.getPlayback().setPlaybackLoop(false);
  EXPECT_EQ(2.5f, replayFactory->getReplayHost().getPlaybackSpeed());
  EXPECT_FALSE(replayFactory->getReplayHost().getPlaybackLoop());

  // An unknown level falls back to WRONG rather than keeping the MAYBE_WRONG loaded before.
  config.set("S2", "level", "bad");
  replayFactory->loadSetupFromIni(&config, "S2");
  EXPECT_EQ(ISensor::WRONG, replayFactory->getLevel());
}

// The file-name dialog on a device without a screen, answered by scripted events.
class RecordingDialogTest : public ScreenHubTest {
 protected:
  RecordingDialogTest() : device(irr::createDevice(irr::video::EDT_NULL, irr::core::dimension2du(800, 480))) {
    useDevice(device);
    context.eventHub = &events;
    makeHub();
    addFactory("Source", {ISensorData::ALTITUDE});
    config.set("", "SensorCount", "2");
    configureSensor(1, 0);
    config.set("", "D5", "1");
    hub->loadSensorSettingsFromIni(&config, false);
  }
  // The hub goes first, while the device its context points to still exists.
  ~RecordingDialogTest() override {
    hub.reset();
    device->drop();
  }

  // Searches nested children too, and finds dialog elements only while the dialog is open.
  irr::gui::IGUIElement* element(irr::s32 id) {
    return device->getGUIEnvironment()->getRootGUIElement()->getElementFromId(id, true);
  }
  size_t openWindows() { return device->getGUIEnvironment()->getRootGUIElement()->getChildren().size(); }

  irr::IrrlichtDevice* device;
  ScriptedEventHub events;
  CountingScreenHost screen;
};

TEST_F(RecordingDialogTest, ConfirmingTheNameChoosesTheRecordingAndTheDefaultSensors) {
  LogFileForwarderFactory factory(&context, hub.get(), &screen);
  // Runs in each system step before onStep, so the hub goes on updating inside the dialog's modal
  // loop.
  screen.frameStep = [this] { hub->Update(); };
  // The name is confirmed in the dialog's second pass, after one in which it stood open.
  screen.onStep = [this](int step) {
    // Steps count from 1. Without this test each further step would queue another click.
    if (step != 1) return;
    // The second function runs first when the event is taken, so the text is in place before the
    // click arrives.
    events.gui(irr::gui::EGET_BUTTON_CLICKED, [this] { return element(1001); },
               [this] { element(-6)->setText(L"my flight#2"); });
  };
  EXPECT_TRUE(factory.setup());
  EXPECT_EQ(tmp.file("Logs/my_flight_2.dat"), factory.getFileName());
  EXPECT_EQ(0u, openWindows());
  EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), "update Source@S1"));  // sensors keep running
  // Creates the Logs folder, which the recorder's file needs.
  tmp.write("Logs/.keep", "");
  sensor(1)->set(new Altitude_Data(321, 7));
  std::unique_ptr<ISensorForwarder> recorder(factory.Create());
  EXPECT_EQ("Flight Recording: " + tmp.file("Logs/my_flight_2.dat"), recorder->getName());
}

TEST_F(RecordingDialogTest, CancelOrAScreenChangeEndsTheDialogWithoutAName) {
  LogFileForwarderFactory factory(&context, hub.get(), &screen);
  events.gui(irr::gui::EGET_BUTTON_CLICKED, [this] { return element(1002); });
  EXPECT_FALSE(factory.setup());
  EXPECT_EQ(0u, openWindows());
  // No event is queued now; the step result alone has to end the dialog.
  screen.result = IModalScreenHost::SCREEN_CHANGED;
  EXPECT_FALSE(factory.setup());
  EXPECT_EQ(0u, openWindows());
  EXPECT_EQ("", factory.getFileName());
  // Back to normal steps, or the third dialog would end like the second. Enter on the untouched
  // edit box then accepts the preset name, Logfile.
  screen.result = IModalScreenHost::NOTHING_PENDING;
  events.gui(irr::gui::EGET_EDITBOX_ENTER, [this] { return element(-6); });
  EXPECT_TRUE(factory.setup());
  EXPECT_EQ(tmp.file("Logs/Logfile.dat"), factory.getFileName());
}

}  // namespace
