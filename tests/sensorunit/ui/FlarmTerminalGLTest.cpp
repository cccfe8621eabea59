// The FLARM/GNSS terminal on OpenGL: the port's text newest line first, commands echoed, the pause,
// and the update of the firmware shipped in media/Flarm/ as a synthetic upload to a fake loader,
// kept as pictures in the build tree.

#include "FlarmTerminal.h"
#include "USBSensor.h"
#include "USBSensorFactory.h"
#include "USBSensorPrivate.h"
#include "UnitScreens.h"
#include "flarmFirmware.h"

#include "FakeFlarmLoader.h"
#include "FakeSensorFusion.h"
#include "FakeUSBUnit.h"
#include "ScreenFakes.h"
#include "ScreenGLTest.h"

#include "CMBox.h"
#include "CalibrationScreen.h"
#include "Context.h"
#include "InstallationCalibration.h"
#include "ManualClock.h"
#include "SensorManager.h"
#include "ThreadInfo.h"
#include "TempDir.h"

#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>
#include <IVideoDriver.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace irr;

namespace {

// The program's media, but media/Flarm/ from the test's folder.
class FlarmTerminalPaths : public IPathResolver {
 public:
  explicit FlarmTerminalPaths(std::string flarmHome_) : flarmHome(std::move(flarmHome_)) {}
  std::string getAbsolutePath(std::string path) const override {
    if (!path.empty() && path[0] == '/') return path;
    // The prefix is 12 characters long and stays in the path, so the test's folder needs its own
    // media/Flarm/ below it.
    return (path.compare(0, 12, "media/Flarm/") == 0 ? flarmHome : sourceDir()) + "/" + path;
  }

 private:
  std::string flarmHome;
};

// Runs the terminal in a real window shared by the whole suite, with lambdas in place of the port.
// Tests put incoming text in `port`, read what was sent from `sent` and look at the terminal
// through its GUI elements.
class FlarmTerminalGLTest : public ScreenGLTest {
 public:
  static void SetUpTestSuite() { openWindow(960, 540); }

 protected:
  void SetUp() override {
    ASSERT_TRUE(window.ok());
    openScreen(&paths);
    context.dialogWidth = 400;
  }
  void TearDown() override {
    // The window outlives the test, so terminals and message boxes left on the root would show up
    // in the next one, with callbacks into a fixture that is gone. remove() changes the list, so
    // the loop starts from its beginning each time.
    gui::IGUIElement* root = window.device()->getGUIEnvironment()->getRootGUIElement();
    while (!root->getChildren().empty()) (*root->getChildren().begin())->remove();
    ui.reset();
  }

  // Opens a terminal whose callbacks use the fixture. Taking the port's text also empties `port`,
  // so each piece is delivered once.
  FlarmTerminal* open(FlarmTerminal::Update update = nullptr) {
    terminal = new FlarmTerminal(
        &context,
        [this](const std::string& text) {
          // Recorded even when `sendWorks` makes the call report failure.
          sent.push_back(text);
          return sendWorks;
        },
        [this] { return std::exchange(port, std::string()); }, std::move(update));
    terminal->drop();  // the GUI root holds it
    return terminal;
  }
  // Gives the terminal its turn: tests set `port` or answer a question, then draw a frame before
  // they look at the result.
  void frame() {
    window.beginFrame(video::SColor(255, 0, 0, 0));
    window.device()->getGUIEnvironment()->drawAll();
    window.endFrame();
  }
  // Hands the button's event straight to the terminal, with no mouse position involved. An unknown
  // id fails the test before the event is delivered.
  void click(const char* id) {
    SEvent event{};
    event.EventType = EET_GUI_EVENT;
    event.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
    event.GUIEvent.Caller = terminal->getElement(id);
    ASSERT_NE(event.GUIEvent.Caller, nullptr) << id;
    terminal->OnEvent(event);
  }
  // The text of the message box on screen, if any.
  std::wstring messageShown() const {
    // The firmware question is a CMBox too, so it is skipped; only other boxes count as messages.
    for (gui::IGUIElement* child : window.device()->getGUIEnvironment()->getRootGUIElement()->getChildren()) {
      if (auto* box = dynamic_cast<CMBox*>(child); box && box != terminal->getPendingQuestion())
        return box->getTextElement()->getText();
    }
    return L"";
  }
  // Share of the terminal area's pixels that are not the background.
  double drawnShare() const {
    // Looks at every third pixel each way, 140 rows of 294, and counts those whose colour sum is
    // over 300. A share of 0.001 is thus about 41 of 41160 samples.
    int lit = 0;
    int all = 0;
    for (int y = 20; y < 440; y += 3) {
      for (int x = 20; x < 900; x += 3) {
        const video::SColor c = window.pixel(x, y);
        lit += c.getRed() + c.getGreen() + c.getBlue() > 300;
        ++all;
      }
    }
    return static_cast<double>(lit) / all;
  }

  // Must stay above `paths`, which is initialised from its path.
  TempDir tmp;
  FlarmTerminalPaths paths{tmp.path()};
  // Not owned: it dangles once the terminal is removed, so tests that cause that set it to null.
  FlarmTerminal* terminal = nullptr;
  std::vector<std::string> sent;
  bool sendWorks = true;
  std::string port;
};

}  // namespace

TEST_F(FlarmTerminalGLTest, ShowsThePortNewestLineFirstAndSendsCommands) {
  open();
  port = "$GPGGA,120000.00,4800.0,N,01100.0,E,1,08,1.0,500.0,M,47.0,M,,*4B\r\n$PFLAU,2,1,2,1,0,,0,,*63\r\n";
  frame();
  EXPECT_EQ(terminal->getShownText().find(L"$PFLAU,2,1,2,1,0,,0,,*63\r\n$GPGGA"), 0u) << "newest line on top";

  terminal->getElement("eCmdLine")->setText(L"$PFLAV,R");
  click("bsend");
  EXPECT_EQ(sent, std::vector<std::string>{"$PFLAV,R\r\n"});
  EXPECT_EQ(terminal->getShownText().find(L"$PFLAV,R\n"), 0u);
  EXPECT_STREQ(terminal->getElement("eCmdLine")->getText(), L"");
  // The field was emptied by the first send, so only the line end goes out, and the echo shows a
  // single blank for it.
  click("bsend");
  EXPECT_EQ(sent.back(), "\r\n") << "an empty line";
  EXPECT_EQ(terminal->getShownText().find(L" \n$PFLAV,R\n"), 0u);

  click("bpause");
  EXPECT_STREQ(terminal->getElement("bpause")->getText(), L"Continue");
  // The frame drawn during the pause must still empty the port. If the text were left there, the
  // frame after Continue would show it.
  port = "$PFLAU,lost while paused\r\n";
  frame();
  click("bpause");
  EXPECT_STREQ(terminal->getElement("bpause")->getText(), L"Pause");
  frame();
  EXPECT_EQ(terminal->getShownText().find(L"lost while paused"), std::wstring::npos);
  EXPECT_GT(drawnShare(), 0.001) << "the text is drawn";
  EXPECT_TRUE(window.save(artefactDir() + "/flarm-terminal.png"));

  // After a failed send the command must stay in the field, and the user gets a message box.
  sendWorks = false;
  terminal->getElement("eCmdLine")->setText(L"$PFLAC,R,ID");
  click("bsend");
  EXPECT_STREQ(terminal->getElement("eCmdLine")->getText(), L"$PFLAC,R,ID") << "kept to try again";
  EXPECT_EQ(messageShown(), L"Error while sending");
}

TEST_F(FlarmTerminalGLTest, FlashesTheShippedFirmwareThroughTheUpdate) {
  ManualClock clock(50.0);
  FlarmContainerBuilder::Image image;
  image.data = FlarmContainerBuilder::imageData(1000);
  const std::string container = FlarmContainerBuilder::build({image});
  tmp.write("media/Flarm/flarm.ini", "[latest]\nfile = synthetic.fw\nexpireYear = 2027\nexpireMonth = 3\n");
  tmp.write("media/Flarm/synthetic.fw", container);

  FakeFlarmLoader loader(128);
  bool pictured = false;
  std::string given;
  // The update gets the content of the firmware file, not its name, and returns the error to show,
  // or an empty text on success.
  open([&](const std::string& file, const std::function<bool()>& keepGoing) {
    given = file;
    std::list<FlarmFirmwareParameter> entries;
    parseFLARMFirmware(entries, file);
    const FlarmFirmwareParameter* chosen = findFLARM2Firmware(entries);
    // Moves the manual clock instead of sleeping. The result of keepGoing() is passed on, so the
    // terminal can end the update from any wait.
    const auto pause = [&](unsigned ms) {
      clock.advanceMs(ms);
      const bool going = keepGoing();
      // Takes the picture halfway, at four of the eight entries expected in `order`. The flag is
      // needed because many pauses may pass with the count at four.
      if (!pictured && loader.order.size() == 4) {
        pictured = true;
        window.keepFrame();
        EXPECT_TRUE(window.save(artefactDir() + "/flarm-terminal-update.png"));
      }
      return going;
    };
    // The loader answers as it takes bytes: a wait for more is a millisecond's pause.
    const FlarmLoaderRoute route{[&](const uint8_t* bytes, unsigned count) {
                                   loader.take(bytes, count);
                                   return true;
                                 },
                                 [&](uint8_t* buffer, unsigned capacity) { return loader.give(buffer, capacity); },
                                 pause, [&](unsigned) { return pause(1); }};
    const bool done = chosen && executeFlarmUpdate(*chosen, file, [](bool) { return true; }, route);
    return done ? std::wstring() : std::wstring(L"Error during flarm firmware update. Try again...");
  });
  click("bflash");
  ASSERT_NE(terminal->getPendingQuestion(), nullptr);
  const std::wstring question = terminal->getPendingQuestion()->getTextElement()->getText();
  EXPECT_NE(question.find(L"Expires: 3/2027"), std::wstring::npos);
  terminal->getPendingQuestion()->OnPositive();
  EXPECT_EQ(terminal->getPendingQuestion(), nullptr);
  frame();
  EXPECT_EQ(given, container);
  EXPECT_TRUE(pictured);
  EXPECT_EQ(loader.order.size(), 8u);
  EXPECT_TRUE(loader.ended);
  EXPECT_EQ(messageShown(), L"") << "nothing to say after success";

  // The callback holds the loader by reference, so the second run meets this fresh one with its
  // refusal. `pictured` stays true, so no second picture is taken.
  loader = FakeFlarmLoader(128);
  loader.refused = {129};
  click("bflash");
  terminal->getPendingQuestion()->OnPositive();
  frame();
  EXPECT_EQ(messageShown(), L"Error during flarm firmware update. Try again...");
}

TEST_F(FlarmTerminalGLTest, NoOnlyForgetsTheQuestionAndAMissingFileIsSaid) {
  bool updated = false;
  open([&updated](const std::string&, const std::function<bool()>&) {
    updated = true;
    return std::wstring();
  });
  // No flarm.ini was written, yet the question must still come up, with zeros for the date.
  click("bflash");
  ASSERT_NE(terminal->getPendingQuestion(), nullptr);
  EXPECT_NE(std::wstring(terminal->getPendingQuestion()->getTextElement()->getText()).find(L"Expires: 0/0"),
            std::wstring::npos)
      << "no flarm.ini: the defaults";
  terminal->getPendingQuestion()->OnNegative();
  frame();
  EXPECT_FALSE(updated);
  EXPECT_EQ(messageShown(), L"");

  // This time the answer is yes, but there is no file to load, so the update must not be called at
  // all.
  click("bflash");
  terminal->getPendingQuestion()->OnPositive();
  frame();
  EXPECT_FALSE(updated);
  EXPECT_EQ(messageShown(), L"Unable to load firmware.");
}

TEST_F(FlarmTerminalGLTest, TheUnitsExtraButtonOpensTheTerminalOnItsPort) {
  FakeUSBUnit unit;
  SensorHubServices hubServices;
  hubServices.paths = context.pathResolver;
  SensorManager hub(hubServices);
  hub.addStandardDataFactories();
  USBSensorFactory::Parts parts;
  parts.endpoints = unit.opener();
  parts.screens = std::make_unique<UnitScreens>(&context, hub.driverServices(), nullptr);
  parts.makeFusion = [](IRawSource*, bool) { return std::make_unique<FakeSensorFusion>(); };
  USBSensorFactory factory(&context, hub.driverServices(), std::move(parts));
  std::unique_ptr<USBSensor> sensor(static_cast<USBSensor*>(factory.Create()));
  ThreadInfo thread;
  // One round of the link: the unit's output is moved on, then received under the link's lock,
  // which has to be released again before the next round.
  const auto pass = [&] {
    unit.pump();
    sensor->getLink()->receiveAndLockData(&thread, 0);
    sensor->getLink()->unLock();
  };
  pass();
  ASSERT_TRUE(sensor->getLink()->isUnitKnown());
  gui::IGUIElement* extra = InstallationCalibration::screenOf(*sensor)->getElement("bextra");
  ASSERT_NE(extra, nullptr);
  EXPECT_STREQ(extra->getText(), L"GNSS & Flarm");

  sensor->OnExtraButtonPressed();
  // This terminal was made by the sensor and not by open(), so it is looked up among the root's
  // children for click() to work on.
  gui::IGUIElement* root = window.device()->getGUIEnvironment()->getRootGUIElement();
  for (gui::IGUIElement* child : root->getChildren())
    if (auto* opened = dynamic_cast<FlarmTerminal*>(child)) terminal = opened;
  ASSERT_NE(terminal, nullptr);
  unit.sendText(unitproc::SEND_NMEA, "$PFLAU,0,1,2,1,0,,0,,*62\r\n");
  unit.flush();
  pass();
  // Text from the unit reaches the screen in steps: pass() receives it, Update() lets the sensor
  // work on it and a frame draws it. The second frame shows whether the same text is fetched
  // again.
  sensor->Update();
  frame();
  frame();
  const std::wstring shown = terminal->getShownText();
  EXPECT_EQ(shown.find(L"$PFLAU,0,1,2,1,0,,0,,*62"), 0u);
  EXPECT_EQ(shown.find(L"$PFLAU", 1), std::wstring::npos) << "fetched once";

  // Drops the calls made so far, so that only those caused by the send are counted.
  unit.takeCallIds();
  unit.calls.clear();
  // With the line end added the command is 600 bytes long, which must go out as 256 + 256 + 88.
  // Two bytes of each call are not text and are taken off below.
  terminal->getElement("eCmdLine")->setText(std::wstring(598, L'x').c_str());
  click("bsend");
  pass();
  unit.pump();
  std::vector<size_t> lengths;
  for (const auto& call : unit.calls)
    if (call.first == unitproc::SEND_FLARM_DATA) lengths.push_back(call.second.size() - 2);
  EXPECT_EQ(lengths, (std::vector<size_t>{256, 256, 88}));

  // Destroying the sensor must take its terminal off the screen, since the terminal's port goes
  // with it.
  sensor.reset();
  for (gui::IGUIElement* child : root->getChildren()) EXPECT_EQ(dynamic_cast<FlarmTerminal*>(child), nullptr);
  terminal = nullptr;
}

TEST_F(FlarmTerminalGLTest, HelpIsShownAndCloseRemovesTheTerminal) {
  open();
  click("bhelp");
  // The box wraps the text to its width: compare the words.
  const auto words = [](std::wstring text) {
    std::replace(text.begin(), text.end(), L'\n', L' ');
    return text;
  };
  EXPECT_EQ(words(messageShown()), words(FlarmTerminal::HELP_TEXT));
  gui::IGUIElement* root = window.device()->getGUIEnvironment()->getRootGUIElement();
  const auto terminals = [root] {
    int count = 0;
    for (gui::IGUIElement* child : root->getChildren()) count += dynamic_cast<FlarmTerminal*>(child) != nullptr;
    return count;
  };
  EXPECT_EQ(terminals(), 1);
  click("bclose");
  // The click removed the terminal from the GUI that held it, so the pointer must not be used
  // again.
  terminal = nullptr;
  EXPECT_EQ(terminals(), 0);
}
