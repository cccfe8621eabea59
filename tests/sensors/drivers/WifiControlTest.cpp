/*
 * Drives the wifi setup dialog, WifiControl and HotspotSettings on a null device and checks the
 * returned result, the message boxes and the stored file. A test opens the dialog, queues clicks
 * and typed text, and then calls run(), during which the events are delivered. The scripted screen
 * host can end the dialog through its result or call back into the test at a step. Settings are
 * read from the hotspot file when the dialog is opened, so a test writes that file first.
 */
#include "CMBox.h"
#include "DiagnosticsCapture.h"
#include "HotspotSettings.h"
#include "WifiControl.h"
#include "WifiSetupDialog.h"
#include "ui/ScreenFakes.h"
#include "ui/ScreenHubFixture.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace irr;

namespace {

// The dialog on the engine's null driver, answered by scripted events.
class WifiControlTest : public ScreenHubTest {
 protected:
  // The device is 1280 by 800, so a centred page has its middle at 640, 400. The sizes are
  // calculated once the device is in the context and before a dialog is laid out from them.
  WifiControlTest() : device(quietNullDevice(1280, 800)) {
    useDevice(device);
    usePaths(&paths);
    context.eventHub = &events;
    context.calculateScreenDependentParams();
    makeHub();
  }
  // The dialog's elements live in the device's GUI environment, so the dialog goes first. Left to
  // the member destructors, it would be destroyed after the device was dropped.
  ~WifiControlTest() override {
    dialog.reset();
    device->drop();
  }

  // Reads the file anew each time, so a second dialog shows what the first one stored. It must run
  // before element(), which uses the dialog without a check.
  WifiSetupDialog& open() {
    settings = std::make_unique<HotspotSettings>(context.getPath("data/hotspot.ini"));
    dialog = std::make_unique<WifiSetupDialog>(&context, &screen, nullptr, &control, settings.get());
    return *dialog;
  }
  gui::IGUIElement* element(const char* name) const { return dialog->getElement(name); }
  // Queues the click and looks the element up when the event is delivered, not now.
  void click(const char* name) {
    events.gui(gui::EGET_BUTTON_CLICKED, [this, name] { return element(name); });
  }
  // The last function puts the text into the box before the change event arrives, as a user's
  // typing would.
  void type(const char* name, const wchar_t* text) {
    events.gui(gui::EGET_EDITBOX_CHANGED, [this, name] { return element(name); },
               [this, name, text] { element(name)->setText(text); });
  }
  // The texts of the message boxes shown, in the order found.
  std::vector<std::wstring> boxTexts(gui::IGUIElement* parent = nullptr) const {
    // Without a parent the search starts at the root. It goes down depth first, so a box comes
    // before those nested in it.
    if (parent == nullptr) parent = device->getGUIEnvironment()->getRootGUIElement();
    std::vector<std::wstring> texts;
    for (gui::IGUIElement* child : parent->getChildren()) {
      if (auto* box = dynamic_cast<CMBox*>(child)) texts.push_back(box->getTextElement()->getText());
      for (const std::wstring& text : boxTexts(child)) texts.push_back(text);
    }
    return texts;
  }
  std::string hotspotFile() { return context.getPath("data/hotspot.ini"); }

  IrrlichtDevice* device;
  ScriptedEventHub events;
  CountingScreenHost screen;
  WifiControl control{&context, &screen, nullptr};
  std::unique_ptr<HotspotSettings> settings;
  std::unique_ptr<WifiSetupDialog> dialog;
};

}  // namespace

TEST_F(WifiControlTest, ThisPlatformOffersNoHotspotAndNoWifiControl) {
  EXPECT_FALSE(control.isHotspotEnabled());
  EXPECT_FALSE(control.isHotspotSupported());
  EXPECT_FALSE(control.isWifiConnected());
  EXPECT_FALSE(control.setWPAHotspot("net", "12345678", true));
  EXPECT_EQ(control.getIpv4WifiBroadcastAddress(), "255.255.255.255");
  control.gotoWifiSettings();
  EXPECT_EQ(boxTexts(), std::vector<std::wstring>{L"Not supported on your operating system.\nPlease go to wifi settings manually."});
}

TEST_F(WifiControlTest, TheFirstPageCancelsOrConnectsAndCannotCreateAHotspot) {
  tmp.write("data/hotspot.ini", "SSID = old\nKey = oldsecret\n");
  open();
  EXPECT_TRUE(element("page1")->isVisible());
  EXPECT_FALSE(element("page2")->isVisible());
  EXPECT_FALSE(element("bcreatehotspot")->isEnabled());
  EXPECT_EQ(screen.backButton, element("bcancel1"));
  // Placed by the button height B and the dialog unit W: page 1 is 2W + 20 wide and 8B + 75 high.
  const s32 b = context.getRecommendedButtonHeight(), w = context.dialogWidth;
  const core::rect<s32> page = element("page1")->getRelativePosition();
  EXPECT_EQ(page.getWidth(), 2 * w + 20);
  // Centring works with half the height in whole pixels, so an odd height loses one: with B = 50,
  // 475 becomes 2 * 237 = 474.
  EXPECT_EQ(page.getHeight(), 2 * ((8 * b + 75) / 2));
  EXPECT_EQ(page.getCenter(), core::position2di(640, 400));
  EXPECT_EQ(element("bconnect")->getRelativePosition(), core::rect<s32>(10, 6 * b + 40, 2 * w + 10, 7 * b + 40));
  EXPECT_EQ(std::wstring(element("essid")->getText()), L"old");

  click("bcancel1");
  EXPECT_EQ(dialog->run(), WifiControl::CANCELLED);
  EXPECT_TRUE(boxTexts().empty());

  open();
  click("bconnect");
  EXPECT_EQ(dialog->run(), WifiControl::CONNECT_TO_HOTSPOT);
  // Connecting shows one box, whereas cancelling showed none.
  EXPECT_EQ(boxTexts().size(), 1u);

  // A screen change ends the dialog.
  open();
  screen.result = IModalScreenHost::SCREEN_CHANGED;
  EXPECT_EQ(dialog->run(), WifiControl::CANCELLED);
  // Destroying the dialog has to clear the host's back button, which would otherwise point to a
  // removed element.
  dialog.reset();
  EXPECT_EQ(screen.backButton, nullptr);
  EXPECT_EQ(TempDir::read(hotspotFile()), "SSID = old\nKey = oldsecret\n");
}

TEST_F(WifiControlTest, ANewHotspotIsStoredForItsOwnerOnlyAndItsKeyNeverLogged) {
  DiagnosticsCapture log;
  open();
  // The second page, as it is reached where hotspots are supported; its back key returns.
  click("bcreatehotspot");
  click("bcancel2");
  click("bcreatehotspot");
  type("essid", L"Cockpit");
  type("ekey", L"1234567");
  click("bcreate");
  // Runs inside run(). At step 1 the queued events have been handled and the 7 byte key was
  // refused, so the second page is still open. The longer key is then queued while the dialog
  // runs.
  screen.onStep = [this](int step) {
    if (step != 1) return;
    EXPECT_TRUE(element("page2")->isVisible());
    EXPECT_EQ(screen.backButton, element("bcancel2"));
    EXPECT_EQ(boxTexts(), std::vector<std::wstring>{L"Error: Key length too short. (Minimum: 8 characters)"});
    EXPECT_FALSE(std::filesystem::exists(hotspotFile()));
    // Four letters of two bytes each make 8 bytes: enough.
    type("ekey", L"\u00e4\u00e4\u00e4\u00e4");
    click("bcreate");
  };
  EXPECT_EQ(dialog->run(), WifiControl::HOTSPOT_CREATED);
  // Compares the complete permission set, so a bit for the group or for others would fail.
  EXPECT_EQ(std::filesystem::status(hotspotFile()).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const IniFile stored(hotspotFile());
  EXPECT_EQ(stored.get("", "SSID"), "Cockpit");
  EXPECT_EQ(stored.get("", "Key"), "\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4");
  const std::string logged = log.take();
  EXPECT_NE(logged.find("Creating Hotspot..."), std::string::npos);
  // Looks for a single letter of the key, so even a part of it in the log would be found.
  EXPECT_EQ(logged.find("\xc3\xa4"), std::string::npos);

  // The next dialog shows what was stored; setup runs the same dialog.
  open();
  EXPECT_EQ(std::wstring(element("ekey")->getText()), L"\u00e4\u00e4\u00e4\u00e4");
  EXPECT_TRUE(static_cast<gui::IGUIEditBox*>(element("ekey"))->isPasswordBox());
  // Without this the step function would run again during setup() and repeat its checks and input
  // for the earlier page.
  screen.onStep = nullptr;
  screen.result = IModalScreenHost::SCREEN_CHANGED;
  EXPECT_EQ(control.setup(), WifiControl::CANCELLED);
}

TEST(HotspotSettings, StoresOnlyAKeyOfEightBytesAndKeepsTheOldFileOnFailure) {
  TempDir tmp;
  const std::string path = tmp.write("hotspot.ini", "SSID = a\nKey = abcdefgh\n");
  HotspotSettings settings(path);
  EXPECT_EQ(settings.getKey(), "abcdefgh");
  const struct {
    const char* key;
    HotspotSettings::StoreResult result;
  } cases[] = {{"", HotspotSettings::KEY_TOO_SHORT}, {"1234567", HotspotSettings::KEY_TOO_SHORT},
               {"12345678", HotspotSettings::STORED}};
  // All cases use one object in order: the two short keys come first and only the last one reaches
  // the file.
  for (const auto& c : cases) EXPECT_EQ(settings.store("b", c.key), c.result) << c.key;
  EXPECT_EQ(IniFile(path).get("", "Key"), "12345678");
  // The directory does not exist, so there is nothing to read and the write must fail.
  HotspotSettings unwritable(tmp.file("missing/hotspot.ini"));
  EXPECT_EQ(unwritable.getSSID(), "");
  EXPECT_EQ(unwritable.store("c", "abcdefghi"), HotspotSettings::WRITE_FAILED);
  // The key in memory is still empty, because a failed write must not leave settings that differ
  // from the file.
  EXPECT_EQ(unwritable.getKey(), "");
}
