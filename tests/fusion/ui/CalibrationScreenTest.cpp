#include "ScreenFakes.h"
#include "ScreenHubFixture.h"

#include "Acceleration_Data.h"
#include "CMBox.h"
#include "CalibratedSensor.h"
#include "CalibrationScreen.h"
#include "FakeSensorFusion.h"
#include "SensorHubAutopilotHost.h"
#include "SensorManager.h"
#include "mathUtils.h"
#include "matrix.h"

#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IMeshSceneNode.h>
#include <IVideoDriver.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

using namespace irr;

namespace {

// The open message box whose text starts with the prefix; null when none.
CMBox* openBox(gui::IGUIElement* root, const std::wstring& prefix) {
  for (gui::IGUIElement* child : root->getChildren()) {
    auto* box = dynamic_cast<CMBox*>(child);
    if (box && box->isVisible() && std::wstring(box->getTextElement()->getText()).compare(0, prefix.size(), prefix) == 0)
      return box;
  }
  return nullptr;
}

// The sensor on the engine's null driver with the program's media; each pass of the calibration
// is one step of the screen host, 50 ms of the test's clock, and events arrive at the passes the
// test names.
class CalibrationScreenTest : public ScreenHubTest {
 protected:
  CalibrationScreenTest() : device(quietNullDevice(1280, 720)) {
    useDevice(device);
    usePaths(&media);
    context.eventHub = &events;
    makeHub();
    host.onStep = [this](int step) {
      clock.advanceMs(50);
      const auto due = atStep.find(step);
      if (due != atStep.end()) due->second();
    };
  }
  ~CalibrationScreenTest() override {
    sensor.reset();
    autopilot.reset();
    hub.reset();
    device->drop();
  }

  CalibratedSensor& make(ISensorFusion* withFusion) {
    autopilot = std::make_unique<SensorHubAutopilotHost>(&hub->getAutopilotSource());
    sensor = std::make_unique<CalibratedSensor>(&context, autopilot.get(), &factory, hub->driverServices(), &host,
                                                withFusion);
    return *sensor;
  }
  CalibrationScreen& screen() { return *sensor->getCalibrationScreen(); }
  gui::IGUIElement* element(const char* id) { return screen().getElement(id); }
  std::wstring text(const char* id) { return element(id)->getText(); }
  // A click that arrives in the pass after the step.
  void clickAt(int step, const char* id) {
    atStep[step] = [this, id] { events.gui(gui::EGET_BUTTON_CLICKED, [this, id] { return element(id); }); };
  }
  void at(int step, std::function<void()> action) { atStep[step] = std::move(action); }
  gui::IGUIElement* root() { return device->getGUIEnvironment()->getRootGUIElement(); }
  // The installation angles the fusion was sent, in order, each once.
  std::vector<std::vector<double>> sentAngles() const {
    std::vector<std::vector<double>> sent;
    for (const auto& e : fusion.events)
      if (e.event == ISensorFusion::SET_INSTALLATION && (sent.empty() || sent.back() != e.values)) sent.push_back(e.values);
    return sent;
  }
  ISensorFusion::CALIBRATION_EVENT lastEvent() const { return fusion.events.back().event; }

  IrrlichtDevice* device;
  MediaAndDataPaths media{sourceDir(), tmp.path()};
  ScriptedEventHub events;
  CountingScreenHost host;
  ScriptedSensorFactory factory{"calibrated", {}};
  FakeSensorFusion fusion;
  std::map<int, std::function<void()>> atStep;
  std::unique_ptr<SensorHubAutopilotHost> autopilot;
  std::unique_ptr<CalibratedSensor> sensor;
};

}  // namespace

TEST_F(CalibrationScreenTest, IsBuiltHiddenAndRebuiltForTheOrientationWithItsButtons) {
  CalibratedSensor& plain = make(&fusion);
  EXPECT_FALSE(screen().getWindow()->isVisible());
  EXPECT_FALSE(element("bextra")->isVisible()) << "a sensor that never offers its extra function";
  EXPECT_FALSE(element("bbuiltin")->isVisible());
  EXPECT_NE(text("explainText").find(L"installation calibration"), std::wstring::npos);
  ASSERT_TRUE(screen().getModel());
  EXPECT_FALSE(screen().getModel()->isVisible());
  const core::rect<s32> landscapeTablet = screen().getTabletArea();
  EXPECT_LT(landscapeTablet.LowerRightCorner.X, 640);
  // Squares, give or take the pixel that halving an odd size loses.
  EXPECT_NEAR(screen().getAttitudeArea().getWidth(), screen().getAttitudeArea().getHeight(), 1);
  EXPECT_NEAR(screen().getCompassArea().getWidth(), screen().getCompassArea().getHeight(), 1);

  plain.enableExtraButton(L"GNSS & Flarm");
  plain.setShowAutopilotSettings(true);
  device->getVideoDriver()->OnResize({720, 1280});
  context.portrait = true;
  plain.OnScreenChanged();
  EXPECT_EQ(screen().getWindow()->getRelativePosition(), core::rect<s32>(0, 0, 720, 1280));
  // In portrait the model's view spans the screen's width above everything else.
  EXPECT_GT(screen().getTabletArea().getWidth(), 600);
  EXPECT_LT(screen().getTabletArea().LowerRightCorner.Y, screen().getAttitudeArea().UpperLeftCorner.Y);
  EXPECT_TRUE(element("bextra")->isVisible());
  EXPECT_EQ(text("bextra"), L"GNSS & Flarm");
  EXPECT_TRUE(element("bbuiltin")->isVisible());
  EXPECT_FALSE(screen().getWindow()->isVisible());
}

// The model turns by what the boxes read; what does not read as a number leaves that axis alone.
TEST_F(CalibrationScreenTest, TheBoxesTurnTheModel) {
  make(&fusion);
  const struct {
    const wchar_t *pitch, *yaw, *roll;
    core::vector3df rotation;
  } cases[] = {
      {L"0", L"0", L"0", {0, 0, 0}},       {L"abc", L"", L"-", {0, 0, 0}}, {L"0", L"30", L"0", {0, 30, 0}},
      {L"x", L"-30", L"y", {0, 330, 0}},   {L"0", L"400", L"0", {0, 40, 0}},
  };
  for (const auto& k : cases) {
    element("pitchEdit")->setText(k.pitch);
    element("yawEdit")->setText(k.yaw);
    element("rollEdit")->setText(k.roll);
    const core::vector3df r = screen().modelRotation();
    EXPECT_TRUE(r.equals(k.rotation, 1e-3f) || (r - core::vector3df(360, 360, 360)).getLength() < 1e-3f)
        << r.X << " " << r.Y << " " << r.Z;
  }
  // Pitch and roll alone turn about one axis each.
  element("yawEdit")->setText(L"0");
  element("pitchEdit")->setText(L"10");
  element("rollEdit")->setText(L"oops");
  const core::vector3df pitched = screen().modelRotation();
  EXPECT_NEAR(std::min(pitched.X, 360 - pitched.X), 10, 1e-3);
  EXPECT_NEAR(std::min(pitched.Z, 360 - pitched.Z), 0, 1e-3);
  element("pitchEdit")->setText(L"");
  element("rollEdit")->setText(L"20");
  const core::vector3df rolled = screen().modelRotation();
  EXPECT_NEAR(std::min(rolled.Z, 360 - rolled.Z), 20, 1e-3);
  EXPECT_NEAR(std::min(rolled.X, 360 - rolled.X), 0, 1e-3);
}

// The sensors sit turned in the cockpit (the fusion's installation angles); the acceleration it
// reports is in the aircraft's frame. Turned back, a steady 1 g down reads level, and Take writes
// that into pitch and roll; the yaw stays.
TEST_F(CalibrationScreenTest, SteadyGravityReadsLevelAndTakeWritesIt) {
  make(&fusion);
  fusion.installation.set(10, 20, -5);
  const Matrix3x3 installed = createYawMatrix(20 / DEGREES_PER_RADIAN) * createPitchMatrix(10 / DEGREES_PER_RADIAN) *
                              createRollMatrix(-5 / DEGREES_PER_RADIAN);
  const core::vector3d<double> felt = installed * core::vector3d<double>(0, -9.81, 0);
  Acceleration_Data acceleration(felt.X, felt.Y, felt.Z);
  fusion.records[ISensorData::ACCELERATION] = &acceleration;
  std::wstring shown;
  at(40, [this, &shown] {
    shown = text("accText");
    events.gui(gui::EGET_BUTTON_CLICKED, [this] { return element("takeBut"); });
  });
  clickAt(42, "okBut");
  EXPECT_TRUE(sensor->OnCalibrate());
  EXPECT_EQ(shown, L"Acc.: Pitch:0.0\u00b0 Roll:0.0\u00b0");
  EXPECT_EQ(panels.find(L"Pitch/Roll"), L"Pitch/Roll calibrated");
  EXPECT_EQ(panels.messages.count(sensor.get()), 1u);
  ASSERT_EQ(sentAngles().size(), 1u);
  EXPECT_NEAR(sentAngles()[0][0], 0, 1e-6);
  EXPECT_EQ(sentAngles()[0][1], 20);
  EXPECT_NEAR(sentAngles()[0][2], 0, 1e-6);
  EXPECT_EQ(lastEvent(), ISensorFusion::SAVE_INSTALLATION);
  EXPECT_FALSE(screen().getWindow()->isVisible());
  EXPECT_EQ(host.locks, 0);
}

// Far from 1 g, or without a y component to read the roll from, or without an acceleration at all,
// Take explains instead of writing anything.
TEST_F(CalibrationScreenTest, TakeRefusesWhatIsNotAtRest) {
  const struct {
    bool present;
    double x, y, z;
  } cases[] = {{true, 0, -12, 0}, {true, 0, -7, 0}, {true, 9.81, 0, 0}, {true, 0, 0, -9.81}, {false, 0, 0, 0}};
  for (const auto& k : cases) {
    fusion.events.clear();
    // Turned about the vertical only, so that a level acceleration keeps no y component.
    fusion.installation.set(0, 2, 0);
    Acceleration_Data acceleration(k.x, k.y, k.z);
    fusion.records.clear();
    if (k.present) fusion.records[ISensorData::ACCELERATION] = &acceleration;
    make(&fusion);
    host.steps = 0;
    bool refused = false;
    clickAt(20, "takeBut");
    at(22, [this, &refused] {
      refused = openBox(root(), L"Pitch/Roll calibration error:") != nullptr;
      events.gui(gui::EGET_BUTTON_CLICKED, [this] { return element("cancelBut"); });
    });
    sensor->OnCalibrate();
    EXPECT_TRUE(refused) << k.x << " " << k.y << " " << k.z;
    EXPECT_TRUE(sentAngles().empty());
    EXPECT_EQ(text("yawEdit"), L"2");
    if (CMBox* box = openBox(root(), L"Pitch/Roll calibration error:")) box->OnPositive();
  }
}

// What the buttons step and what the pilot types reaches the fusion in the next pass; Cancel then
// tells the fusion to go back to its stored angles.
TEST_F(CalibrationScreenTest, StepsAndTypingReachTheFusionAndCancelRestores) {
  make(&fusion);
  fusion.installation.set(0, 0, 2);
  at(3, [this] {
    for (int i = 0; i < 3; ++i) events.gui(gui::EGET_BUTTON_CLICKED, [this] { return element("rollPlus"); });
    events.gui(gui::EGET_BUTTON_CLICKED, [this] { return element("pitchMinus"); });
  });
  at(6, [this] {
    device->getGUIEnvironment()->setFocus(element("yawEdit"));
    element("yawEdit")->setText(L"1");
  });
  at(8, [this] { element("yawEdit")->setText(L"12"); });
  clickAt(10, "cancelBut");
  sensor->OnCalibrate();
  const std::vector<std::vector<double>> expected = {{-1, 0, 5}, {-1, 1, 5}, {-1, 12, 5}};
  EXPECT_EQ(sentAngles(), expected);
  EXPECT_EQ(lastEvent(), ISensorFusion::RESTORE_INSTALLATION);
  EXPECT_EQ(host.backButton, element("cancelBut"));
}

// Every way out but OK discards the new angles; Help shows the calibration's page after that.
TEST_F(CalibrationScreenTest, EachWayOutKeepsOrDiscards) {
  const struct {
    const char* button;
    ISensorFusion::CALIBRATION_EVENT event;
    size_t helpPages;
  } cases[] = {{"okBut", ISensorFusion::SAVE_INSTALLATION, 0},
               {"cancelBut", ISensorFusion::RESTORE_INSTALLATION, 0},
               {"helpBut", ISensorFusion::RESTORE_INSTALLATION, 1},
               {nullptr, ISensorFusion::RESTORE_INSTALLATION, 0}};
  for (const auto& k : cases) {
    make(&fusion);
    fusion.events.clear();
    panels.helpPages.clear();
    host.steps = 0;
    host.result = IModalScreenHost::NOTHING_PENDING;
    atStep.clear();
    if (k.button) clickAt(2, k.button);
    else at(4, [this] { host.result = IModalScreenHost::SCREEN_CHANGED; });
    EXPECT_TRUE(sensor->OnCalibrate());
    ASSERT_FALSE(fusion.events.empty());
    EXPECT_EQ(lastEvent(), k.event) << (k.button ? k.button : "screen change");
    EXPECT_EQ(std::count_if(fusion.events.begin(), fusion.events.end(), [](const FakeSensorFusion::Event& e) {
                return e.event >= ISensorFusion::RESTORE_INSTALLATION;
              }),
              1);
    EXPECT_EQ(panels.helpPages.size(), k.helpPages);
    if (k.helpPages) {
      EXPECT_EQ(panels.helpPages[0], "Calibration.hti");
    }
    EXPECT_LT(host.steps, 10);
    EXPECT_FALSE(screen().getWindow()->isVisible());
    EXPECT_EQ(host.locks, 0);
    EXPECT_TRUE(host.overlayVisible);
  }
}

// The gyro-rate calibration starts only on Yes; the extra button is the sensor's.
TEST_F(CalibrationScreenTest, TheGyroQuestionAndTheExtraButton) {
  CalibratedSensor& calibrated = make(&fusion);
  calibrated.enableExtraButton(L"More");
  const std::wstring question = L"The gyro rate calibration needs ~15 seconds.";
  const auto answer = [this, &question](gui::EGUI_EVENT_TYPE type) {
    events.gui(type, [this, &question] { return openBox(root(), question); });
  };
  clickAt(2, "gyroRateBut");
  at(4, [&] { answer(gui::EGET_MESSAGEBOX_NO); });
  at(5, [&] { openBox(root(), question)->OnNegative(); });
  clickAt(6, "gyroRateBut");
  at(8, [&] { answer(gui::EGET_MESSAGEBOX_YES); });
  clickAt(10, "bextra");
  clickAt(12, "okBut");
  sensor->OnCalibrate();
  const auto gyroRuns = std::count_if(fusion.events.begin(), fusion.events.end(), [](const FakeSensorFusion::Event& e) {
    return e.event == ISensorFusion::CALIBRATE_GYRO;
  });
  EXPECT_EQ(gyroRuns, 1);
  EXPECT_EQ(calibrated.extraPresses, 1);
}

TEST_F(CalibrationScreenTest, WithoutAFusionNothingOpens) {
  make(nullptr);
  EXPECT_FALSE(sensor->OnCalibrate());
  EXPECT_EQ(host.steps, 0);
  EXPECT_EQ(host.locks, 0);
  EXPECT_FALSE(screen().getWindow()->isVisible());
}
