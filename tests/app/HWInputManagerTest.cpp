/*
 * Runs the hardware input manager against settings files in a temporary home and, for the serial
 * box, against a pseudo terminal. Settings are read when the manager is constructed, so each test
 * writes its file first. Sentences written to the terminal come back as key events in the
 * fixture's log once update() has been called, and brightness commands travel the other way.
 * Further tests cover editing, saving and restoring the settings, and the focus frame that
 * update() keeps on top.
 */
#include "BoundedWait.h"
#include "CMBox.h"
#include "DiagnosticsCapture.h"
#include "DrawFocusGUIElement.h"
#include "HWInputHarness.h"
#include "HWInputManager.h"
#include "IniFile.h"
#include "PseudoTerminal.h"
#include "nmeaChecksum.h"

#include <IGUIButton.h>

#include <cstdio>
#include <filesystem>

using namespace irr;

namespace {

// Wraps a body as the box would send it: the checksum covers the text between "$" and "*" and is
// written as two upper-case hex digits, for which the buffer has room plus the terminator.
std::string framed(const std::string& body) {
  char digits[3];
  std::snprintf(digits, sizeof digits, "%02X", calculateNMEAChecksum(body));
  return "$" + body + "*" + digits + "\r\n";
}

class HWInputManagerTest : public GUITest {
 protected:
  std::string settingsFile() const { return tmp.file("data/builtInConfig.ini"); }
  void writeSettings(const std::string& text) const { tmp.write("data/builtInConfig.ini", text); }

  // Polls the manager until the wanted number of key events arrived (bounded).
  void pollForKeys(HWInputManager& manager, size_t wanted) {
    // The loop is bounded and may end without enough keys, so callers still have to check the
    // number that arrived.
    boundedwait::stepUntil([&] { manager.update(); }, [&] { return log.keys().size() >= wanted; });
  }
};

}  // namespace

TEST_F(HWInputManagerTest, WithoutSettingsFileEverythingTakesItsDefaultAndNothingIsWritten) {
  HWInputManager manager(context.get());
  EXPECT_FALSE(manager.shouldAutoSelectPreviousSensors());
  EXPECT_FALSE(manager.replaceExitByShutdown());
  EXPECT_FALSE(manager.shallRemoveBatteryIndicationIfFullOrUnknown());
  EXPECT_EQ(manager.getDesiredBrightness(), 50);
  manager.update();
  EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}

TEST_F(HWInputManagerTest, SettingsAreReadAsLeadingNumbers) {
  const struct {
    const char* value;
    bool flag;
  } cases[] = {{"1", true}, {"0", false}, {"7x", true}, {"abc", false}, {"-2", true}, {"", false}};
  // A flag is on if the leading number is not zero: "7x" reads as 7 and "-2" counts as on, while
  // "abc" and the empty text read as 0.
  for (const auto& c : cases) {
    // The entry under [other] must not leak into the unnamed section; if it did, autoSensors would
    // be on in the "0" case.
    writeSettings(std::string("autoSensors=") + c.value + "\nshutdownForExit=" + c.value + "\nremoveFullBattery=" +
                  c.value + "\n[other]\nautoSensors=1\n");
    HWInputManager manager(context.get());
    EXPECT_EQ(manager.shouldAutoSelectPreviousSensors(), c.flag) << c.value;
    EXPECT_EQ(manager.replaceExitByShutdown(), c.flag) << c.value;
    EXPECT_EQ(manager.shallRemoveBatteryIndicationIfFullOrUnknown(), c.flag) << c.value;
  }
}

// The brightness goes to the box of buttons, clamped, at every change (its copy on the console);
// without a box nothing is sent and nothing of it shows in the log.
TEST_F(HWInputManagerTest, BrightnessIsClampedAndSentOnEveryChangeToTheBoxOnly) {
  {
    DiagnosticsCapture output;
    HWInputManager manager(context.get());
    manager.setDesiredBrightness(80);
    EXPECT_EQ(manager.getDesiredBrightness(), 80);
    EXPECT_EQ(output.take(), "");
  }
  PseudoTerminal box;
  ASSERT_TRUE(box.isOpen());
  writeSettings("serialPort=" + box.path() + "\n");
  DiagnosticsCapture output;
  HWInputManager manager(context.get());
  // Construction already sends the default brightness: 50 percent becomes level 65.
  EXPECT_EQ(box.readAvailable(), "$BRLED,65*72\r\n");
  EXPECT_NE(output.take().find("$BRLED,65*72\r\n"), std::string::npos);
  // Clamping comes before the conversion, so -3 is stored as 0 and sent as level 0, and 150 below
  // is stored as 100 and sent as 255.
  manager.setDesiredBrightness(-3);
  EXPECT_EQ(manager.getDesiredBrightness(), 0);
  EXPECT_EQ(box.readAvailable(), "$BRLED,0*41\r\n");
  manager.setDesiredBrightness(150);
  EXPECT_EQ(manager.getDesiredBrightness(), 100);
  EXPECT_EQ(box.readAvailable(), "$BRLED,255*43\r\n");
}

TEST_F(HWInputManagerTest, KnobBoxOnASerialPortSendsKeysAndReceivesBrightness) {
  PseudoTerminal box;
  ASSERT_TRUE(box.isOpen());
  writeSettings("serialPort=" + box.path() + "\n");
  DiagnosticsCapture output;
  HWInputManager manager(context.get());
  EXPECT_EQ(box.readAvailable(), "$BRLED,65*72\r\n");

  // A sentence split across reads, one with a bad checksum and line noise in between.
  box.write(framed("EVBTN,0,1") + "garbage\r\n$EVBTN,3,1*00\r\n$EVBTN,0,0");
  // Completes the sentence begun in the previous write; 4B is the checksum of "EVBTN,0,0". The
  // noise and the sentence ending in 00 are dropped, which leaves three keys: button 0 down,
  // button 0 up and button 10 down.
  box.write("*4B\r\n" + framed("EVBTN,10,1"));
  pollForKeys(manager, 3);
  const auto keys = log.keys();
  ASSERT_EQ(keys.size(), 3u);
  // The first number of a sentence selects the key and the second tells press (1) from release
  // (0): button 0 is F1 and button 10 is Return.
  EXPECT_EQ(keys[0].Key, KEY_F1);
  EXPECT_TRUE(keys[0].PressedDown);
  EXPECT_EQ(keys[1].Key, KEY_F1);
  EXPECT_FALSE(keys[1].PressedDown);
  EXPECT_EQ(keys[2].Key, KEY_RETURN);
  // Return also carries its character code, not just the key.
  EXPECT_EQ(keys[2].Char, 10);
  // The received bytes are echoed unchanged.
  EXPECT_NE(output.take().find("garbage\r\n"), std::string::npos);

  manager.setDesiredBrightness(100);
  EXPECT_EQ(box.readAvailable(), "$BRLED,255*43\r\n");
}

TEST_F(HWInputManagerTest, PortThatCannotOpenLeavesTheProgramWithoutHardwareInput) {
  writeSettings("serialPort=" + tmp.file("no-such-device") + "\n");
  DiagnosticsCapture output;
  HWInputManager manager(context.get());
  manager.update();
  manager.setDesiredBrightness(20);
  // The value is remembered even though there is no open port to send it to.
  EXPECT_EQ(manager.getDesiredBrightness(), 20);
  EXPECT_TRUE(log.keys().empty());
  EXPECT_EQ(output.take().find("$BRLED"), std::string::npos);
}

TEST_F(HWInputManagerTest, RestoringTheDefaultsEmptiesTheFile) {
  writeSettings("removeFullBattery=1\nautoSensors=1\n");
  HWInputManager manager(context.get());
  EXPECT_TRUE(manager.shallRemoveBatteryIndicationIfFullOrUnknown());
  manager.restoreDefaultConfig();
  EXPECT_FALSE(manager.shallRemoveBatteryIndicationIfFullOrUnknown());
  EXPECT_FALSE(manager.shouldAutoSelectPreviousSensors());
  ASSERT_TRUE(std::filesystem::exists(settingsFile()));
  // The defaults are expressed by an empty file, not by writing out their values.
  EXPECT_EQ(std::filesystem::file_size(settingsFile()), 0u);
}

TEST_F(HWInputManagerTest, ConfirmedFormIsSavedAndApplied) {
  // Saving does not create the folder, so it has to exist for the confirmed form to reach the
  // disk.
  std::filesystem::create_directories(tmp.file("data"));
  HWInputManager manager(context.get());
  std::wstring shownDescriptor;
  std::function<void()> confirm;
  manager.setFormOpener([&](IniFile* settings, const std::wstring& descriptor, std::function<void()> onConfirm) {
    shownDescriptor = descriptor;
    settings->set("", "removeFullBattery", "1");
    // Kept for later: the form may be confirmed after edit() has returned, and until then neither
    // the active settings nor the file change.
    confirm = onConfirm;
  });
  manager.edit();
  // Only the beginning is compared, since the ports offered after "None" depend on the machine.
  EXPECT_EQ(shownDescriptor.rfind(L"serialPort,User Input Serial Port: ,None", 0), 0u);
  EXPECT_FALSE(manager.shallRemoveBatteryIndicationIfFullOrUnknown());
  EXPECT_FALSE(std::filesystem::exists(settingsFile()));
  ASSERT_TRUE(confirm);
  confirm();
  EXPECT_TRUE(manager.shallRemoveBatteryIndicationIfFullOrUnknown());
  EXPECT_EQ(IniFile(settingsFile()).get("", "removeFullBattery"), "1");
}

TEST_F(HWInputManagerTest, AFormThatCannotBeSavedIsReportedAndStillApplied) {
  DiagnosticsCapture output;
  HWInputManager manager(context.get());  // no data folder: nothing can be saved
  manager.setFormOpener([](IniFile* settings, const std::wstring&, std::function<void()> onConfirm) {
    settings->set("", "removeFullBattery", "1");
    // Confirming from inside the opener must work as well as confirming afterwards.
    onConfirm();
  });
  manager.edit();
  EXPECT_TRUE(manager.shallRemoveBatteryIndicationIfFullOrUnknown());
  EXPECT_NE(output.take().find("Error: the device settings could not be saved to " + settingsFile() + ".\n"),
            std::string::npos);
  size_t boxes = 0;
  // The failure is also shown to the user, as one message box placed directly under the root
  // element.
  for (gui::IGUIElement* child : root->getChildren()) boxes += dynamic_cast<CMBox*>(child) != nullptr;
  EXPECT_EQ(boxes, 1u);
}

TEST_F(HWInputManagerTest, TheSensorAnswerSwitchesAutoSensorsOnUnlessTheUserSetIt) {
  const struct {
    const char* stored;
    bool on;
    const char* file;
  } cases[] = {{"", true, "autoSensors = 1\n\n"},
               {"removeFullBattery = 1\n", true, "autoSensors = 1\nremoveFullBattery = 1\n\n"},
               {"autoSensors = 0\n", false, "autoSensors = 0\n"}};
  for (const auto& c : cases) {
    writeSettings(c.stored);
    HWInputManager manager(context.get());
    manager.keepSensorAnswer();
    EXPECT_EQ(manager.shouldAutoSelectPreviousSensors(), c.on) << c.stored;
    EXPECT_EQ(TempDir::read(settingsFile()), c.file) << c.stored;
  }
}

TEST_F(HWInputManagerTest, FormOffersNoneFirstThenTheFoundPorts) {
  DiagnosticsCapture output;
  // Semicolons separate entries and commas separate fields, so a backslash protects those that
  // belong to a list of choices or to a label.
  EXPECT_EQ(HWInputManager::settingsDescriptor({"/dev/ttyUSB0", "/dev/ttyS1"}),
            L"serialPort,User Input Serial Port: ,None\\;/dev/ttyUSB0\\;/dev/ttyS1,ONE_OF;"
            L"autoSensors,Automatically use last sensors on startup,0,BOOLEAN;"
            L"shutdownForExit,Replace exit button by shutdown button (Linux\\, rooted Android),0,BOOLEAN;"
            L"removeFullBattery,Remove battery indication if full or unknown,0,BOOLEAN;");
  EXPECT_EQ(output.take(), "found serial port: /dev/ttyUSB0\nfound serial port: /dev/ttyS1\n");
}

TEST_F(HWInputManagerTest, FocusFrameReturnsOnTopAtTheNextStep) {
  HWInputManager manager(context.get());
  env->addButton(core::rect<s32>(10, 10, 100, 40));
  // Children are drawn in list order, so the last one is on top; the new button has pushed the
  // frame from that place.
  EXPECT_NE(*root->getChildren().getLast(), manager.getFocusFrame());
  manager.update();
  EXPECT_EQ(*root->getChildren().getLast(), manager.getFocusFrame());
  // A cleared GUI loses the frame; the next step puts it back.
  env->clear();
  manager.update();
  EXPECT_EQ(*root->getChildren().getLast(), manager.getFocusFrame());
}
