// The profiles' screens on the NULL driver: the set-up screen's list operations, the checklist
// editor, and the options and forms built from descriptors.

#include "AircraftScreenFixture.h"
#include "AircraftSetupScreen.h"
#include "BeautifulListBox.h"
#include "CMBox.h"
#include "CanMessagesDialog.h"
#include "CheckListEditor.h"
#include "EngineIndicatorDrawing.h"
#include "EngineIndicatorSettings.h"
#include "EngineSensorsConfigurator.h"
#include "SetupDescriptor.h"
#include "aircraftForms.h"
#include "stringUtils.h"

#include <IGUIButton.h>
#include <IGUIComboBox.h>
#include <IGUIEditBox.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <ITexture.h>

#include <gtest/gtest.h>

namespace {

// Makes a device on the null driver, so widgets and textures exist without a window or any
// picture. The caller holds the only reference and has to drop it.
irr::IrrlichtDevice* nullDevice() {
  irr::SIrrlichtCreationParameters parameters;
  parameters.DriverType = irr::video::EDT_NULL;
  parameters.WindowSize = irr::core::dimension2du(1200, 800);
  parameters.LoggingLevel = irr::ELL_NONE;
  return irr::createDeviceEx(parameters);
}

// Gives each test its own device, event queue and profiles file. A click is only queued by the
// receiver; nothing reaches the set-up screen until deliver() empties the queue, so a check on a
// click's effect has to come after it.
class AircraftScreensTest : public ::testing::Test {
 protected:
  // The initialisers run in the order the members are declared, so device has to stay above
  // screen: the fixture is built on the finished device.
  AircraftScreensTest() : device(nullDevice()), screen(std::make_unique<AircraftScreenFixture>(device)) {}
  ~AircraftScreensTest() override {
    // The fixture's members work on the device and so go first. Left to the implicit member
    // destruction, they would go only after this body had dropped the device.
    screen.reset();
    device->drop();
  }

  // Every queued event to the set-up screen, as the main loop hands them on.
  void deliver(AircraftSetupScreen& setup) {
    while (screen->receiver->isEventAvailable()) setup.processEvent(screen->receiver->popEvent());
  }

  irr::IrrlichtDevice* device;
  std::unique_ptr<AircraftScreenFixture> screen;
};

TEST_F(AircraftScreensTest, TheLastProfileCannotBeDeletedAndADeletionIsUndoneByCancel) {
  AircraftSetupScreen setup(screen->context.get(), nullptr, nullptr, *screen->profiles);
  std::vector<Aircraft*> processed;
  // Records the profile the manager announces as current, so that the test can tell that a
  // deletion announces the new current one and doesn't just change the index.
  screen->profiles->setAircraftProcessor([&processed](Aircraft* current) { processed.push_back(current); });
  setup.show();
  ASSERT_EQ(setup.getList()->getItemCount(), 3u);
  // The file names currentAircraft = 1, so the list opens on its second row, Cessna.
  EXPECT_EQ(setup.getList()->getSelected(), 1);

  // Deleting the selected second profile, confirmed: two left, the first one chosen and current.
  screen->click(setup.getDeleteButton());
  deliver(setup);
  ASSERT_NE(setup.getDeleteConfirmBox(), nullptr);
  // Stands for the pilot's yes: the box's handler is called directly, without a click on the box's
  // own button.
  setup.getDeleteConfirmBox()->OnPositive();
  ASSERT_EQ(setup.getList()->getItemCount(), 2u);
  EXPECT_EQ(setup.getList()->getSelected(), 0);
  EXPECT_EQ(screen->profiles->getCurrentAircraftIndex(), 0);
  EXPECT_EQ(processed.back(), screen->profiles->getProfile(0));
  // Cub moved down from index 2 to 1 when Cessna went, leaving Piper and Cub.
  EXPECT_EQ(screen->profiles->getProfile(1)->name, "Cub");

  // Cancel reads the file again: the profile is back, and the current one of the file.
  screen->click(setup.getCancelButton());
  deliver(setup);
  EXPECT_FALSE(setup.isVisible());
  EXPECT_EQ(screen->profiles->getAircraftCount(), 3);
  EXPECT_EQ(screen->profiles->getCurrentAircraftIndex(), 1);

  // With one profile left Delete only says that it cannot.
  screen->profiles->removeAircraft(2);
  // The higher index has to go first, since a removal moves the later profiles down: with 1
  // removed first, Cub would sit at 1 and index 2 would no longer exist.
  screen->profiles->removeAircraft(1);
  setup.show();
  screen->click(setup.getDeleteButton());
  deliver(setup);
  EXPECT_EQ(screen->profiles->getAircraftCount(), 1);
  EXPECT_EQ(setup.getDeleteConfirmBox(), nullptr);
}

TEST_F(AircraftScreensTest, ChoosingAnEntryMakesItCurrentAndOkSavesTheFile) {
  AircraftSetupScreen setup(screen->context.get(), nullptr, nullptr, *screen->profiles);
  setup.show();
  setup.getList()->setSelected(2);
  irr::SEvent changed;
  changed.EventType = irr::EET_GUI_EVENT;
  changed.GUIEvent.Caller = setup.getList();
  changed.GUIEvent.Element = nullptr;
  // The change of selection is reported by an event built by hand and given straight to
  // processEvent, so no deliver() is needed here.
  changed.GUIEvent.EventType = irr::gui::EGET_COMBO_BOX_CHANGED;
  setup.processEvent(changed);
  EXPECT_EQ(screen->profiles->getCurrentAircraftIndex(), 2);
  screen->click(setup.getOkButton());
  deliver(setup);
  EXPECT_FALSE(setup.isVisible());
  // Reads the file afresh, so the check sees what OK wrote and not the manager's memory. The file
  // started with 1.
  EXPECT_EQ(IniFile(screen->tmp.file("data/aircrafts.ini")).get("", "currentAircraft"), "2");
  // A hidden screen heeds nothing.
  screen->click(setup.getDeleteButton());
  deliver(setup);
  EXPECT_EQ(setup.getDeleteConfirmBox(), nullptr);
}

TEST_F(AircraftScreensTest, TheEngineSensorsAndCanDialogsShowTheChosenProfile) {
  AircraftSetupScreen setup(screen->context.get(), nullptr, nullptr, *screen->profiles);
  setup.show();
  EngineSensorsConfigurator* configurator = setup.getEngineSensorsConfigurator();
  ASSERT_EQ(configurator->getChannelButtons().size(), 22u);
  for (irr::gui::IGUIButton* button : configurator->getChannelButtons()) ASSERT_NE(button, nullptr);
  screen->click(setup.getEngineSensorsButton());
  deliver(setup);
  EXPECT_TRUE(configurator->isVisible());
  // Cessna is the file's current profile, and the title shows that the dialog was opened for it.
  EXPECT_EQ(std::wstring(configurator->getTitle()->getText()), L"Engine Sensor Configuration for Aircraft: Cessna");

  CanMessagesDialog* can = setup.getCanMessagesDialog();
  screen->click(setup.getCanButton());
  deliver(setup);
  EXPECT_TRUE(can->isVisible());
  // The profiles file lists no CAN messages, so these 28 are the ones a profile has by default.
  ASSERT_EQ(can->getMessageList()->getItemCount(), 28u);
  EXPECT_EQ(std::wstring(can->getMessageList()->getListItem(0)), L"Rotax/EngineSpeed");
  // Deleting the selected message takes its row at once; without a selection nothing goes.
  can->getMessageList()->setSelected(0);
  // The dialog gets the click directly through OnEvent, past the queue that the set-up screen's
  // buttons use.
  can->OnEvent(AircraftScreenFixture::clicked(can->getButton("delete")));
  EXPECT_EQ(can->getMessageList()->getItemCount(), 27u);
  // The profile's own messages shrink along with the rows, so the dialog edits the profile and not
  // a list of its own.
  EXPECT_EQ(screen->profiles->getProfile(1)->getCanMessages().size(), 27u);
  can->getMessageList()->setSelected(-1);
  can->OnEvent(AircraftScreenFixture::clicked(can->getButton("delete")));
  EXPECT_EQ(can->getMessageList()->getItemCount(), 27u);
}

// Help is shown and the editor comes back with what was typed; OK takes every non-empty line.
TEST_F(AircraftScreensTest, TheChecklistEditorKeepsTheTypedTextThroughHelp) {
  CheckListEditor editor(screen->context.get(), nullptr, nullptr);
  CheckList list{"Start", {"Brakes", "Fuel"}};
  // edit() blocks until the editor is closed, so the steps have to be scripted before it is
  // called. The first types and asks for help; the second presses OK once the editor is back, and
  // the result shows whether the typed text outlived the help.
  screen->script.start({[&] {
                          // Each item is shown on a line of its own, the last one with a line
                          // break too.
                          EXPECT_EQ(std::wstring(editor.getItemsBox()->getText()), L"Brakes\nFuel\n");
                          editor.getNameBox()->setText(L"Before take-off");
                          editor.getItemsBox()->setText(L"Flaps\n\nTrim | set\n\n");
                          screen->click(editor.getHelpButton());
                        },
                        [&] { screen->click(editor.getOkButton()); }});
  ASSERT_TRUE(editor.edit(list));
  EXPECT_EQ(list.name, "Before take-off");
  // Of the typed "Flaps\n\nTrim | set\n\n" the empty lines are dropped. The bar stays inside its
  // item, although the profiles file uses bars to separate items.
  EXPECT_EQ(list.items, (std::vector<std::string>{"Flaps", "Trim | set"}));

  screen->script.start({[&] {
    editor.getItemsBox()->setText(L"gone");
    screen->click(editor.getCancelButton());
  }});
  // Cancel makes edit() return false and leaves the caller's list as the first round set it,
  // without the typed "gone".
  EXPECT_FALSE(editor.edit(list));
  EXPECT_EQ(list.items, (std::vector<std::string>{"Flaps", "Trim | set"}));
}

TEST(AircraftForms, ANameWithCommasAndSemicolonsStaysInItsRow) {
  Aircraft profile;
  profile.name = "Cub, yellow; fast";
  // One backslash in the text itself. Like the comma and the semicolon in the name, it has to come
  // out of the descriptor unchanged, and the row count must not grow.
  profile.callsign = "D-E\\X";
  profile.inverseGlideRatio = 9.35;
  const std::vector<SetupDescriptor::Row> rows = SetupDescriptor::parse(aircraftFormDescriptor(profile));
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(rows[0].key, "Name");
  EXPECT_EQ(rows[0].defaultText, "Cub, yellow; fast");
  EXPECT_EQ(rows[1].label, L"Vso (stall speed in landing config, lower end of white arc) [knots]:");
  // Nothing set this speed above, so 55 is what a newly made profile starts with.
  EXPECT_EQ(rows[1].defaultText, "55");
  EXPECT_EQ(rows[9].defaultText, "9.35");
  EXPECT_EQ(rows[11].defaultText, "D-E\\X");
  EXPECT_EQ(rows[14].key, "rotorDiameter");
  EXPECT_EQ(SetupDescriptor::parse(canMessageFormDescriptor()).size(), 11u);
}

// A gauge loads its images when it first draws, and only those of its style: a gauge drawing is
// made for every kind the panel chooser offers.
TEST_F(AircraftScreensTest, AnEngineGaugeLoadsTheImagesOfItsStyleWhenItFirstDraws) {
  irr::video::IVideoDriver* driver = device->getVideoDriver();
  // Looks a texture up by the end of its path, because the driver's names also hold the directory
  // the image was loaded from.
  const auto find = [driver](const char* file) -> irr::video::ITexture* {
    for (irr::u32 i = 0; i < driver->getTextureCount(); ++i) {
      irr::video::ITexture* texture = driver->getTextureByIndex(i);
      if (isStringSuffixEqual(std::string(texture->getName().getPath().c_str()), std::string(file))) return texture;
    }
    return nullptr;
  };
  const auto loaded = [&find](const char* file) { return find(file) != nullptr; };
  const char* const images[] = {"media/alt_100.png", "media/aoaPointer.png", "media/airway.png"};
  const struct {
    EngineIndicatorSettings::Style style;
    const char* drawn;
    const char* notDrawn;
  } cases[] = {
      {EngineIndicatorSettings::ROUND, "media/alt_100.png", "media/aoaPointer.png"},
      {EngineIndicatorSettings::VERTICAL, "media/aoaPointer.png", "media/alt_100.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drawn);
    for (const char* image : images) {
      // The driver keeps textures between the cases. Without the removal, alt_100.png from the
      // round gauge would still be there for the vertical one and fail its last check, and
      // airway.png would prove nothing the second time.
      if (irr::video::ITexture* texture = find(image)) driver->removeTexture(texture);
    }
    EngineIndicatorSettings settings;
    settings.style = c.style;
    settings.maximum = 100;
    EngineIndicatorDrawing gauge(screen->context.get(), settings);
    // Constructing the gauge must not load its image yet; only draw() below may.
    EXPECT_FALSE(loaded(c.drawn));
    gauge.draw(EngineGaugeReading{50, L"Oil", true}, irr::core::rect<int>(0, 0, 200, 200));
    EXPECT_TRUE(loaded(c.drawn));
    EXPECT_TRUE(loaded("media/airway.png"));
    EXPECT_FALSE(loaded(c.notDrawn));
  }
}

TEST(EngineIndicatorSettings, ReadsTheGaugeSectionAgainstTheCurrentProfile) {
  IniFile ini;
  ini.setFromString(
      "[P0]\nstyle = vertical\ninput = T1\ncanName = Rotax/Oil-Temperature\nroundTo = 1\nlimits.minimum = 50\n"
      "limits.maximum = 300\ngreen.used = 1\ngreen.start = 90\ngreen.end = 230\nfirstRed.used = 1\n"
      "firstRed.start = 230\nfirstRed.end = 240\nfirstYellow.used = 0\nfirstYellow.start =\n"
      "[P1]\nstyle = sideways\ninput = None\nlimits.maximum = 120kt\nroundTo = abc\n"
      "[A0]\nName = X\n");
  // The section holds only a name, so everything else in this profile is a default, its CAN
  // messages included.
  const Aircraft profile(ini, "A0");
  EngineIndicatorSettings gauge;
  gauge.load(ini, "P0", &profile);
  EXPECT_EQ(gauge.style, EngineIndicatorSettings::VERTICAL);
  EXPECT_EQ(gauge.channelIndex, 12);
  EXPECT_EQ(gauge.canName, "Rotax/Oil-Temperature");
  EXPECT_EQ(gauge.minimum, 50.0);
  EXPECT_EQ(gauge.maximum, 300.0);
  EXPECT_TRUE(gauge.arcs[EngineIndicatorSettings::GREEN].used);
  EXPECT_EQ(gauge.arcs[EngineIndicatorSettings::FIRST_RED].end, 240.0);
  EXPECT_FALSE(gauge.arcs[EngineIndicatorSettings::FIRST_YELLOW].used);

  // The same object is loaded again, so values of P0 must not linger. An unknown style falls back
  // to round, "None" gives channel -1, "120kt" is read up to its unit as 120, and "abc" counts as
  // 0.
  gauge.load(ini, "P1", &profile);
  EXPECT_EQ(gauge.style, EngineIndicatorSettings::ROUND);
  EXPECT_EQ(gauge.channelIndex, -1);
  EXPECT_EQ(gauge.maximum, 120.0);
  EXPECT_EQ(gauge.roundTo, 0.0);
  // A section that doesn't exist, with no profile either, gives the defaults: the maximum goes
  // from 120 back to 4.
  gauge.load(ini, "none", nullptr);
  EXPECT_EQ(gauge.minimum, 0.0);
  EXPECT_EQ(gauge.maximum, 4.0);
  EXPECT_EQ(gauge.channelIndex, -1);

  const std::vector<SetupDescriptor::Row> rows = SetupDescriptor::parse(EngineIndicatorSettings::descriptor(&profile));
  ASSERT_EQ(rows.size(), 21u);
  // One choice more than the 22 channels the sensor configurator has buttons for.
  EXPECT_EQ(SetupDescriptor::choices(rows[1].defaultText).size(), 23u);
  // The 28 default CAN messages and "None". Without a profile, as checked below, "None" is the
  // only choice left.
  EXPECT_EQ(SetupDescriptor::choices(rows[2].defaultText).size(), 29u);
  EXPECT_EQ(rows[5].defaultText, "");
  const std::vector<SetupDescriptor::Row> bare = SetupDescriptor::parse(EngineIndicatorSettings::descriptor(nullptr));
  EXPECT_EQ(SetupDescriptor::choices(bare[2].defaultText), std::vector<std::string>{"None"});
}

}  // namespace
