// Pictures of the profiles' screens as the pilot sees them (the set-up screen, the profile form and
// the CAN messages), and of engine gauges in their four styles on a scripted sensor's engine and
// CAN records, checked by the pixels that matter.

#include "AircraftScreenFixture.h"
#include "AircraftSetupScreen.h"
#include "CanMessagesDialog.h"
#include "EngineIndicatorFactory.h"
#include "GLTestWindow.h"
#include "IniEditor.h"
#include "ManualClock.h"
#include "aircraftForms.h"
#include "panels/InstrumentFixture.h"
#include "CAN_Data.h"
#include "Engine_Data.h"
#include "iniSection.h"
#include "standardFiles.h"

#include <IGUIEnvironment.h>

#include <gtest/gtest.h>

#include <cstring>

using irr::video::SColor;

namespace {

const SColor GREY(255, 128, 128, 128);

bool drawnIn(const GLTestWindow& window, const irr::core::rect<int>& rect, SColor background) {
  for (int y = rect.UpperLeftCorner.Y; y < rect.LowerRightCorner.Y; y += 2) {
    for (int x = rect.UpperLeftCorner.X; x < rect.LowerRightCorner.X; x += 2) {
      if (window.pixel(x, y) != background) return true;
    }
  }
  return false;
}

bool anyPixel(const GLTestWindow& window, const irr::core::rect<int>& rect, const std::function<bool(SColor)>& is) {
  for (int y = rect.UpperLeftCorner.Y; y < rect.LowerRightCorner.Y; ++y) {
    for (int x = rect.UpperLeftCorner.X; x < rect.LowerRightCorner.X; ++x) {
      if (is(window.pixel(x, y))) return true;
    }
  }
  return false;
}

bool green(SColor c) { return c.getGreen() > 150 && c.getRed() < 100 && c.getBlue() < 100; }
bool red(SColor c) { return c.getRed() > 150 && c.getGreen() < 100 && c.getBlue() < 100; }

void shootGUI(GLTestWindow& window, const std::string& name) {
  window.beginFrame(GREY);
  window.device()->getGUIEnvironment()->drawAll();
  window.endFrame();
  window.save(artefactDir() + "/" + name);
}

TEST(AircraftScreensGL, PicturesOfTheSetupScreenTheProfileFormAndTheCanMessages) {
  GLTestWindow window(800, 500);
  ASSERT_TRUE(window.ok());
  AircraftScreenFixture screen(window.device());
  {
    AircraftSetupScreen setup(screen.context.get(), nullptr, nullptr, *screen.profiles);
    setup.show();
    shootGUI(window, "aircraft-setup.png");
    const irr::core::rect<int> box = setup.getWindow()->getAbsolutePosition();
    EXPECT_TRUE(drawnIn(window, box, GREY));
    EXPECT_FALSE(drawnIn(window, irr::core::rect<int>(0, 0, 40, 40), GREY));

    setup.getCanMessagesDialog()->activate(screen.profiles->getProfile(1));
    shootGUI(window, "aircraft-can-messages.png");
    EXPECT_TRUE(drawnIn(window, irr::core::rect<int>(20, 60, 780, 400), GREY));
  }
  IniEditor form(screen.context.get(), "A1", aircraftFormDescriptor(*screen.profiles->getProfile(1)), "AircraftData.hti");
  form.edit(&screen.profiles->getStore());
  shootGUI(window, "aircraft-profile-form.png");
  EXPECT_TRUE(drawnIn(window, irr::core::rect<int>(20, 20, 780, 480), GREY));
  form.cancelEdit();
}

// Oil temperature: 90 degrees on the channel (green arc 50 to 100), 240 on a fresh CAN frame (red
// arc 230 to 250) for the round and text gauges, which prefer the CAN message. The clock stands
// still: the frame, first seen by the first gauge, stays fresh for the last however long the
// gauges take to draw (a CAN value counts as lost 2 s after its frame was first seen).
TEST(EngineIndicatorGL, FourStylesOnAScriptedSensor) {
  const ManualClock clock(100.0);
  GLTestWindow window(800, 240);
  ASSERT_TRUE(window.ok());
  AircraftScreenFixture screen(window.device());
  TempDir battery;
  InstrumentHub instruments(battery.file("BAT0"));
  auto* engine = instruments.sensor->set(new Engine_Data);
  engine->thermocouple[0] = 900;
  auto* can = instruments.sensor->set(new CAN_Data);
  CAN_Data::Data frame;
  frame.length = 8;
  const float kelvin = 513.15f;
  uint32_t bits;
  std::memcpy(&bits, &kelvin, 4);
  for (int i = 0; i < 4; ++i) frame.data[4 + i] = static_cast<uint8_t>(bits >> (24 - 8 * i));
  can->frames[536] = frame;
  instruments.freshRecords();
  instruments.capture();

  screen.profiles->setCurrentAircraftIndex(0);
  EngineIndicatorFactory factory(screen.context.get(), {screen.profiles.get(), &instruments.flight, instruments.hub.get()});
  const char* const styles[] = {"round", "horizontal", "vertical", "text"};
  const char* const messages[] = {"Rotax/Oil-Temperature", "None", "None", "Rotax/Oil-Temperature"};
  std::vector<std::unique_ptr<IPanel>> gauges;
  for (int i = 0; i < 4; ++i) {
    IniFile layout;
    const std::string section = "P" + std::to_string(i);
    layout.setFromString("[" + section + "]\nstyle = " + styles[i] + "\ninput = T1\ncanName = " + messages[i] +
                         "\nroundTo = 1\nlimits.minimum = 0\nlimits.maximum = 250\ngreen.used = 1\ngreen.start = 50\n"
                         "green.end = 100\nfirstRed.used = 1\nfirstRed.start = 230\nfirstRed.end = 250\n");
    factory.loadSetupFromIni(&layout, section);
    gauges.emplace_back(factory.Create());
  }
  const auto square = [](int i) { return irr::core::rect<int>(i * 200 + 10, 10, i * 200 + 190, 230); };
  window.beginFrame(SColor(255, 0, 0, 0));
  for (int i = 0; i < 4; ++i) gauges[i]->render(square(i));
  window.endFrame();
  window.save(artefactDir() + "/aircraft-engine-gauges.png");
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(anyPixel(window, square(i), green)) << styles[i];
    EXPECT_TRUE(anyPixel(window, square(i), red)) << styles[i];
  }
  // The text style takes the colour of the red arc that holds the CAN value.
  EXPECT_TRUE(anyPixel(window, square(3), red));
  EXPECT_FALSE(anyPixel(window, square(3), green));
}

// The standard configuration's engine page in both orientations, without an engine record: each
// of the 22 gauges keeps its scale and its name but shows no needle, pointer or value, and flags
// itself instead (no 0 and no converted value of a reading that never came).
TEST(EngineIndicatorGL, TheStandardEnginePageWithoutASensorFlagsEachGauge) {
  const struct {
    const char* name;
    unsigned width, height;
    irr::core::rect<int> page;
    bool portrait;
  } orientations[] = {{"landscape", 1280, 720, {0, 0, 1280, 673}, false}, {"portrait", 720, 1280, {0, 47, 720, 1233}, true}};
  for (const auto& o : orientations) {
    GLTestWindow window(o.width, o.height);
    ASSERT_TRUE(window.ok());
    AircraftScreenFixture screen(window.device());
    TempDir battery;
    InstrumentHub instruments(battery.file("BAT0"));
    instruments.capture();
    screen.profiles->setCurrentAircraftIndex(0);
    EngineIndicatorFactory factory(screen.context.get(), {screen.profiles.get(), &instruments.flight, instruments.hub.get()});
    IniFile config = buildStandardConfig();
    std::vector<std::pair<std::unique_ptr<IPanel>, irr::core::rect<int>>> gauges;
    for (int i = 0; i < getFromIniSection(config, "", "PanelCount", 0); ++i) {
      const std::string section = "P" + std::to_string(i);
      if (config.get(section, "FactoryIndex") != "18" || config.get(section, "Page") != "8" ||
          (config.get(section, "Portrait") == "1") != o.portrait)
        continue;
      const auto at = [&](const char* key, int from, int size) {
        return from + static_cast<int>(size * getFromIniSection(config, section, key, 0.0));
      };
      const int w = o.page.getWidth(), h = o.page.getHeight(), x = o.page.UpperLeftCorner.X, y = o.page.UpperLeftCorner.Y;
      factory.loadSetupFromIni(&config, section);
      gauges.emplace_back(factory.Create(), irr::core::rect<int>(at("ViewPortSX", x, w), at("ViewPortSY", y, h),
                                                                 at("ViewPortTX", x, w), at("ViewPortTY", y, h)));
    }
    ASSERT_EQ(gauges.size(), 22u) << o.name;
    window.beginFrame(SColor(255, 0, 0, 0));
    for (auto& [gauge, rect] : gauges) gauge->render(rect);
    window.endFrame();
    const std::string picture = std::string("aircraft-engine-page-") + o.name + ".png";
    window.save(artefactDir() + "/" + picture);
    // The flag's box, in its own red (the arcs' red is pure).
    const auto flagRed = [](SColor c) { return c == SColor(255, 230, 20, 20); };
    for (const auto& [gauge, rect] : gauges) {
      EXPECT_TRUE(anyPixel(window, rect, flagRed)) << o.name << " gauge at " << rect.UpperLeftCorner.X << ","
                                               << rect.UpperLeftCorner.Y << ": no flag; see " << picture;
    }
  }
}

}  // namespace
