// Pictures of the profiles' screens as the pilot sees them (the set-up screen, the profile form and
// the CAN messages), and of engine gauges in their four styles on a scripted sensor's engine and
// CAN records, checked by the pixels that matter.

#include "AircraftScreenFixture.h"
#include "AircraftSetupScreen.h"
#include "CanMessagesDialog.h"
#include "EngineIndicatorFactory.h"
#include "GLTestWindow.h"
#include "IniEditor.h"
#include "aircraftForms.h"
#include "panels/InstrumentFixture.h"
#include "CAN_Data.h"
#include "Engine_Data.h"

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
    AircraftSetupScreen setup(screen.context.get(), nullptr, *screen.profiles);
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
// arc 230 to 250) for the round and text gauges, which prefer the CAN message.
TEST(EngineIndicatorGL, FourStylesOnAScriptedSensor) {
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

}  // namespace
