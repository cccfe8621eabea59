// The attitude indicator, compass and altimeter on the NULL driver: their geometry, the reading of
// their values, when a value counts as current, and their input.

#include "Altimeter.h"
#include "AltimeterFactory.h"
#include "AttitudeIndicator.h"
#include "AttitudeIndicatorFactory.h"
#include "Compass.h"
#include "CompassFactory.h"
#include "InstrumentFixture.h"
#include "PlannedProcedures.h"
#include "Pressure_Data.h"
#include "UnitConverter.h"
#include "gaugeGeometry.h"
#include "instrumentValues.h"
#include "mathUtils.h"
#include "redrawRequest.h"

#include <IVideoDriver.h>

#include <cmath>

using namespace irr;

namespace {

TEST(GaugeGeometry, TheWorkedExamplesOfTheSquareAndThePitchScale) {
  const core::rect<int> square = makeQuadratic(core::rect<int>(0, 0, 400, 300));
  EXPECT_EQ(square, core::rect<int>(50, 0, 350, 300));
  const GaugeGeometry gauge = gaugeGeometry(square);
  EXPECT_EQ(gauge.face, core::dimension2d<int>(251, 251));
  EXPECT_EQ(gauge.centre, core::vector2d<int>(150, 150));
  const core::dimension2d<int> scale = pitchScaleSize(gauge.face);
  EXPECT_EQ(scale, core::dimension2d<int>(190, 190));

  // Sums are truncated, so the axis a turn of 90 or 180 degrees leaves still loses the pixel that
  // the rounding residue of the turn puts just below it.
  const struct {
    double roll, pitch;
    core::vector2d<int> position;
  } cases[] = {
      {0, 0, {150, 150}},   {0, 30, {150, 213}},  {90, 30, {213, 149}},
      {0, -30, {150, 86}},  {180, 30, {149, 86}}, {0, 90, {150, 340}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pitchScalePosition(gauge.centre, scale, c.roll, c.pitch), c.position) << c.roll << " " << c.pitch;
}

TEST(GaugeGeometry, TheDirectionOfATouchSeenFromTheCentre) {
  const struct {
    int dx, dy;
    double direction;
  } cases[] = {{10, 0, 0},   {0, -10, 90},    {-10, 0, 180},   {0, 10, 270}, {0, 0, 0},
               {5, -5, 45},  {-5, -5, 135},   {-5, 5, 225},    {5, 5, 315},  {150, 0, 0}};
  for (const auto& c : cases) EXPECT_NEAR(touchDirection(c.dx, c.dy), c.direction, 1e-9) << c.dx << " " << c.dy;
}

TEST(GaugeGeometry, AltimeterPointersTurnClockwiseAndWrapTheirTurns) {
  // Drawn at -36 times the value: positive drawn angles turn counter-clockwise.
  const auto drawn = [](float value) {
    double angle = std::fmod(-36.0 * value, 360.0);
    return angle < 0 ? angle + 360.0 : angle;
  };
  const struct {
    double altitude;
    double angle100, angle1000, angle10000;
  } cases[] = {
      {0, 0, 0, 0},
      {1000, 0, 324, 356.4},
      {250, 270, 351, 360 - 0.9},
      {-50, 18, 1.8, 0.18},
      {123456, 360 - 0.36 * 456, 360 - 0.036 * 3456, 360 - 0.0036 * 23456},
  };
  for (const auto& c : cases) {
    const AltimeterPointers p = altimeterPointers(c.altitude);
    EXPECT_NEAR(drawn(p.p100), std::fmod(c.angle100, 360.0), 0.05) << c.altitude;
    EXPECT_NEAR(drawn(p.p1000), std::fmod(c.angle1000, 360.0), 0.05) << c.altitude;
    EXPECT_NEAR(drawn(p.p10000), std::fmod(c.angle10000, 360.0), 0.05) << c.altitude;
    EXPECT_GE(p.p100, 0.0f);
  }
}

class InstrumentValueTest : public InstrumentTest {};

TEST_F(InstrumentValueTest, AValueIsCurrentOnlyWhenPresentNotWrongAndRecent) {
  sensor->set(new Heading_Data(90, 0));
  const uint64_t now = getMilliSecs();
  const struct {
    const char* name;
    ISensor::WarningLevel warning;
    uint64_t updated;
    bool current;
  } cases[] = {
      // First: a time once told stays until a newer one comes.
      {"never updated", ISensor::GOOD, 0, false},
      {"fresh and good", ISensor::GOOD, now, true},
      {"fresh, maybe wrong", ISensor::MAYBE_WRONG, now - 100, true},
      {"at the age limit", ISensor::GOOD, now - MAX_VALUE_AGE_MS, true},
      {"older than the limit", ISensor::GOOD, now - MAX_VALUE_AGE_MS - 1, false},
      {"wrong", ISensor::WRONG, now, false},
  };
  for (const auto& c : cases) {
    sensor->warning = c.warning;
    sensor->updatedMs = static_cast<uint32_t>(c.updated);
    capture();
    EXPECT_EQ(isValueCurrent(flight, ISensorData::HEADING, now), c.current) << c.name;
  }
  // A type the sensor holds no record of, the null sensor of an unserved type, and no flight data.
  EXPECT_FALSE(isValueCurrent(flight, ISensorData::ATTITUDE, now));
  EXPECT_FALSE(isValueCurrent(flight, ISensorData::GPS, now));
  EXPECT_FALSE(isValueCurrent(nullptr, ISensorData::HEADING, now));
}

// The sensor tells the value's time only in the update that brought it; a frame drawn after an
// update without news (the pilot's touch, another sensor's data) still shows the value.
TEST_F(InstrumentValueTest, AValueStaysCurrentThroughUpdatesWithoutNewsUntilItAges) {
  sensor->set(new Heading_Data(90, 0));
  const uint64_t now = getMilliSecs();
  sensor->updatedMs = static_cast<uint32_t>(now);
  capture();
  sensor->updatedMs = 0;
  capture();
  EXPECT_TRUE(isValueCurrent(flight, ISensorData::HEADING, now));
  EXPECT_TRUE(isValueCurrent(flight, ISensorData::HEADING, now + MAX_VALUE_AGE_MS));
  EXPECT_FALSE(isValueCurrent(flight, ISensorData::HEADING, now + MAX_VALUE_AGE_MS + 1));
}

TEST_F(InstrumentValueTest, TheAltimeterJudgesThePressureWhileTheSettingIsForcedOntoIt) {
  sensor->set(new Altitude_Data());
  sensor->set(new Pressure_Data(1000.0, false, 0));
  freshRecords();
  const uint64_t now = getMilliSecs();
  sensor->updatedOf[ISensorData::OUTSIDE_PRESSURE] = static_cast<uint32_t>(now - MAX_VALUE_AGE_MS - 10);
  const auto current = [this, now] {
    capture();
    return isValueCurrent(flight, indicatedAltitudeSource(flight), now);
  };
  EXPECT_TRUE(current());
  hub->getDeriver().setForceAltimeterFallback(true);
  EXPECT_FALSE(current());
  hub->getDeriver().setForceGNSSAltitude(true);
  EXPECT_TRUE(current());
}

// No new value need come to redraw the screen: a shown value asks for the frame in which it turns
// stale and the flag appears; a flag asks for nothing.
TEST_F(InstrumentValueTest, AShownValueAsksForARedrawWhenItTurnsStale) {
  sensor->set(new Heading_Data(90, 0));
  freshRecords();
  capture();
  clock.advanceMs(1000);
  takeRedrawRequest();
  EXPECT_TRUE(showsValue(flight, ISensorData::HEADING, getMilliSecs()));
  EXPECT_FALSE(takeRedrawRequest());
  clock.advanceMs(MAX_VALUE_AGE_MS - 1000);
  EXPECT_FALSE(takeRedrawRequest());
  clock.advanceMs(1);
  EXPECT_TRUE(takeRedrawRequest());
  EXPECT_FALSE(showsValue(flight, ISensorData::HEADING, getMilliSecs()));
  clock.advanceMs(MAX_VALUE_AGE_MS);
  EXPECT_FALSE(takeRedrawRequest());
}

class AttitudeIndicatorTest : public InstrumentTest {};

TEST_F(AttitudeIndicatorTest, ReadsPitchAndRollAndCallsThemCurrentOnlyWithAGoodFreshRecord) {
  AttitudeIndicator indicator(context.get(), uses(), flight);
  double pitch = 1;
  double roll = 1;
  EXPECT_FALSE(indicator.readAttitude(pitch, roll));
  EXPECT_EQ(pitch, 0.0);
  EXPECT_EQ(roll, 0.0);

  // The matrices turn the frame, so the aircraft's bank and pitch have the opposite signs.
  sensor->set(new Attitude_Data(createRollMatrix(-30.0 / DEGREES_PER_RADIAN)));
  freshRecords();
  capture();
  EXPECT_TRUE(indicator.readAttitude(pitch, roll));
  EXPECT_NEAR(roll, 30.0, 0.01);
  EXPECT_NEAR(pitch, 0.0, 0.01);
  sensor->set(new Attitude_Data(createPitchMatrix(-20.0 / DEGREES_PER_RADIAN)));
  capture();
  EXPECT_TRUE(indicator.readAttitude(pitch, roll));
  EXPECT_NEAR(roll, 0.0, 0.01);
  EXPECT_NEAR(pitch, 20.0, 0.01);
  // What the sensor holds after the frame's copy waits for the next frame.
  sensor->set(new Attitude_Data(createRollMatrix(-10.0 / DEGREES_PER_RADIAN)));
  EXPECT_TRUE(indicator.readAttitude(pitch, roll));
  EXPECT_NEAR(roll, 0.0, 0.01);
  // A wrong record is still read, but not current.
  sensor->warning = ISensor::WRONG;
  capture();
  EXPECT_FALSE(indicator.readAttitude(pitch, roll));
  EXPECT_NEAR(roll, 10.0, 0.01);
}

TEST_F(AttitudeIndicatorTest, StyleAndFactory) {
  AttitudeIndicator indicator(context.get(), uses(), flight);
  EXPECT_EQ(indicator.getName(), "Attitude Indicator");
  EXPECT_FALSE(indicator.hasFrame());
  EXPECT_EQ(indicator.getBackgroundColor(), ui.skin->getBackgroundColor());
  video::SColor red(255, 255, 0, 0);
  indicator.setStyle(video::SColor(255, 1, 2, 3), &red);
  EXPECT_TRUE(indicator.hasFrame());
  indicator.setStyle(video::SColor(255, 4, 5, 6), nullptr);
  EXPECT_FALSE(indicator.hasFrame());
  EXPECT_EQ(indicator.getFrameColor(), red);
  EXPECT_EQ(indicator.getBackgroundColor(), video::SColor(255, 4, 5, 6));
  EXPECT_TRUE(indicator.processEvent(mouseAt(EMIE_LMOUSE_LEFT_UP, 10, 10)));

  AttitudeIndicatorFactory factory(context.get(), uses(), flight);
  EXPECT_EQ(factory.getName(), "AttitudeIndicator");
  std::unique_ptr<IPanel> made(factory.Create());
  EXPECT_EQ(made->factory, &factory);
  IniFile ini;
  EXPECT_TRUE(factory.setup(&ini, "P3"));
  EXPECT_EQ(ini.get("P3", "SensorCount"), "1");
  EXPECT_EQ(ini.get("P3", "Sensor0"), "-1");
}

// Whatever the rectangle, drawing leaves the whole screen as viewport and the drawer's colour
// white, so that the next panel draws as it expects.
TEST_F(AttitudeIndicatorTest, InstrumentsLeaveTheViewportAndTheDrawerAsTheyFoundThem) {
  video::IVideoDriver* driver = device->getVideoDriver();
  const core::rect<int> screen(0, 0, 1000, 700);
  AttitudeIndicator indicator(context.get(), uses(), flight);
  Compass compass(context.get(), uses(), flight);
  Altimeter altimeter(context.get(), uses(), flight, false);
  video::SColor frame(255, 0, 255, 0);
  compass.setStyle(&frame, &frame);
  for (IPanel* panel : std::vector<IPanel*>{&indicator, &compass, &altimeter}) {
    panel->render(core::rect<int>(100, 50, 500, 350));
    EXPECT_EQ(driver->getViewPort(), screen) << panel->getName();
    EXPECT_EQ(context->drawer->getColor(0), video::SColor(0xffffffff)) << panel->getName();
  }
}

class CompassTest : public InstrumentTest {};

TEST_F(CompassTest, ATouchPlacesTheMarkerAtTheTouchedBearingMeasuredAboutTheRectanglesCentre) {
  sensor->set(new Heading_Data(40, 0));
  capture();
  Compass compass(context.get(), uses(), flight);
  compass.render(core::rect<int>(0, 0, 400, 300));
  EXPECT_EQ(compass.getHeading(), 40.0);
  const struct {
    const char* name;
    SEvent event;
    bool consumed;
    double offset;
  } cases[] = {
      {"right of the centre", mouseAt(EMIE_LMOUSE_LEFT_UP, 350, 150), true, -90 - 40},
      {"above the centre", mouseAt(EMIE_LMOUSE_LEFT_UP, 200, 10), true, -40},
      {"outside the square, inside the rectangle", mouseAt(EMIE_LMOUSE_LEFT_UP, 10, 150), true, 180 - 90 - 40},
      {"on the rectangle's lower edge", mouseAt(EMIE_LMOUSE_LEFT_UP, 350, 300), true, 315 - 90 - 40},
      {"outside the rectangle", mouseAt(EMIE_LMOUSE_LEFT_UP, 401, 150), false, 315 - 90 - 40},
      {"a press", mouseAt(EMIE_LMOUSE_PRESSED_DOWN, 200, 10), false, 315 - 90 - 40},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compass.processEvent(c.event), !c.consumed) << c.name;
    EXPECT_NEAR(compass.getMarkerOffset(), c.offset, 1e-9) << c.name;
  }
  // Dragging moves the marker only while the left button is held.
  SEvent drag = mouseAt(EMIE_MOUSE_MOVED, 200, 290);
  EXPECT_TRUE(compass.processEvent(drag));
  EXPECT_NEAR(compass.getMarkerOffset(), 315 - 90 - 40, 1e-9);
  drag.MouseInput.ButtonStates = EMBSM_LEFT;
  EXPECT_FALSE(compass.processEvent(drag));
  EXPECT_NEAR(compass.getMarkerOffset(), 270 - 90 - 40, 1e-9);
}

// Before its first drawing a compass has no card to touch: a touch at the screen's corner, which the
// empty rectangle would hold, is passed on and leaves the marker at north.
TEST_F(CompassTest, ATouchBeforeTheFirstRenderIsIgnored) {
  Compass compass(context.get(), uses(), flight);
  EXPECT_TRUE(compass.processEvent(mouseAt(EMIE_LMOUSE_LEFT_UP, 0, 0)));
  EXPECT_EQ(compass.getMarkerOffset(), 0.0);
}

TEST_F(CompassTest, StyleFactoryAndTheActiveProceduresBearing) {
  Compass compass(context.get(), uses(), flight);
  EXPECT_EQ(compass.getName(), "Compass");
  EXPECT_FALSE(compass.hasBackground());
  video::SColor colour(255, 9, 9, 9);
  compass.setStyle(&colour, nullptr);
  EXPECT_TRUE(compass.hasBackground());
  EXPECT_FALSE(compass.hasFrame());
  compass.setStyle(nullptr, &colour);
  EXPECT_FALSE(compass.hasBackground());
  EXPECT_TRUE(compass.hasFrame());

  // The procedure's bearing is asked for while a procedure is active.
  PlannedProcedure procedure(IProcedure::FREE_LOCATION, 0);
  procedure.guidance.bearing = 123;
  PlannedFlightPlan plan;
  panels->setProcedureManager(&plan);
  compass.render(core::rect<int>(0, 0, 100, 100));
  plan.remaining = {&procedure};
  compass.render(core::rect<int>(0, 0, 100, 100));
  panels->setProcedureManager(nullptr);

  CompassFactory factory(context.get(), uses(), flight);
  EXPECT_EQ(factory.getName(), "Compass");
  std::unique_ptr<IPanel> made(factory.Create());
  EXPECT_EQ(made->factory, &factory);
  EXPECT_FALSE(static_cast<Compass*>(made.get())->hasBackground());
}

class AltimeterTest : public InstrumentTest {};

TEST_F(AltimeterTest, ShowsTheAltitudeInTheUsersUnit) {
  sensor->set(new Altitude_Data())->altitude = 100.0;
  capture();
  PanelServices inUnits = *uses();
  Altimeter altimeter(context.get(), &inUnits, flight, false);
  EXPECT_DOUBLE_EQ(altimeter.readAltitude(), 100.0);
  units::UnitConverter units(true);
  inUnits.units = &units;
  EXPECT_DOUBLE_EQ(altimeter.readAltitude(), 328.08);
}

TEST_F(AltimeterTest, OnlyAReleaseInsideTheDrawnSquareOpensTheAltimeterSetting) {
  load();
  Altimeter altimeter(context.get(), uses(), flight, false);
  EXPECT_EQ(altimeter.getClickable(), core::rect<int>(0, 0, 0, 0));
  altimeter.render(core::rect<int>(0, 0, 400, 300));
  EXPECT_EQ(altimeter.getClickable(), core::rect<int>(50, 0, 350, 300));
  const struct {
    SEvent event;
    int opened;
  } cases[] = {
      {mouseAt(EMIE_LMOUSE_LEFT_UP, 20, 150), 0},
      {mouseAt(EMIE_LMOUSE_PRESSED_DOWN, 200, 150), 0},
      {mouseAt(EMIE_LMOUSE_LEFT_UP, 350, 300), 1},
      {mouseAt(EMIE_LMOUSE_LEFT_UP, 200, 150), 2},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(altimeter.processEvent(c.event));
    EXPECT_EQ(log.count("menu.showAltimeterSettings"), c.opened);
  }
  altimeter.OnPageChange();
  EXPECT_EQ(altimeter.getClickable(), core::rect<int>(0, 0, 0, 0));
  EXPECT_TRUE(altimeter.processEvent(mouseAt(EMIE_LMOUSE_LEFT_UP, 200, 150)));
  EXPECT_EQ(log.count("menu.showAltimeterSettings"), 2);

  AltimeterFactory factory(context.get(), uses(), flight);
  EXPECT_EQ(factory.getName(), "Altimeter");
  std::unique_ptr<IPanel> made(factory.Create());
  EXPECT_EQ(made->getName(), "Altimeter");
  EXPECT_EQ(made->factory, &factory);
}

}  // namespace
