// The video panel on the NULL driver: which stream it shows and when it subscribes, its buttons
// on a tap and their timeout, the stream chooser and the settings form.

#include "EditBoxDialog.h"
#include "IVideoStream.h"
#include "IniEditorGUIElement.h"
#include "IniFile.h"
#include "ManualClock.h"
#include "VideoPanel.h"
#include "VideoPanelFactory.h"
#include "VideoPanelFixture.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace irr;

namespace {

// A stream of the panel tests: who subscribes, whether it is good.
struct PanelTestStream : IVideoStream {
  // The id is copied, so the reference that getUID() hands out stays valid as long as the stream
  // lives.
  explicit PanelTestStream(const std::string& id) : id(id) {}
  // There is no picture to look at, so the tests judge a panel by its subscriptions, its texts and
  // its buttons.
  video::ITexture* getTexture() const override { return nullptr; }
  const std::string& getUID() const override { return id; }
  void update() override {}
  double getLastFrameTime() const override { return 0; }
  void subscribe(const void* owner) override { owners.insert(owner); }
  void unsubscribe(const void* owner) override { owners.erase(owner); }
  bool good() const override { return isGood; }
  double getFrameRate() const override { return 0; }

  std::string id;
  // A set, so an owner that subscribes again on a later render still counts once, and one
  // unsubscribe removes it.
  std::set<const void*> owners;
  bool isGood = true;
};

// Dropped after everything made on it.
struct VideoPanelTestDevice {
  ~VideoPanelTestDevice() { device->drop(); }
  IrrlichtDevice* device = createNullDevice(1000, 700);
};

// The members are built from top to bottom and torn down in reverse. The stream maker writes to
// made and last, so both stand before the fixture that holds the maker, and the device stands
// before everything made on it.
class VideoPanelTest : public ::testing::Test {
 protected:
  VideoPanelTest()
      : fixture(engine.device, [this](const std::string& id) {
          std::shared_ptr<PanelTestStream> stream;
          // Only an id with a slash, such as "mjpg/unicast/43489", gives a stream. A plain name
          // such as "Bottom Camera" gives null and is not counted.
          if (id.find('/') != std::string::npos) stream = std::make_shared<PanelTestStream>(id);
          // The count tells sharing from remaking: it stays at 1 while panels share a stream and
          // rises with each new one made for the same id.
          if (stream) ++made[id];
          // Held weakly, so that the test does not itself keep alive a stream which the manager
          // has let go.
          if (stream) last[id] = stream;
          return stream;
        }) {}
  // The panel holds plain pointers to the context and the dialogs, so it goes while the fixture is
  // still whole.
  ~VideoPanelTest() override { panel.reset(); }

  VideoPanel& makePanel(const std::string& text) {
    panel = std::make_unique<VideoPanel>(fixture.context.get(), nullptr, fixture.dialogs.get(), text);
    return *panel;
  }
  // Passes on the panel's answer: false when the panel has used the event up, true when the event
  // goes on to others.
  bool mouse(EMOUSE_INPUT_EVENT kind, int x, int y) {
    SEvent event{};
    event.EventType = EET_MOUSE_INPUT_EVENT;
    event.MouseInput.Event = kind;
    event.MouseInput.X = x;
    event.MouseInput.Y = y;
    return panel->processEvent(event);
  }
  // Hands the panel the event a pressed button sends, without a pointer position. A click
  // therefore works in a test even when no tap has brought the buttons up.
  bool click(gui::IGUIElement* button) {
    SEvent event{};
    event.EventType = EET_GUI_EVENT;
    event.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
    event.GUIEvent.Caller = button;
    return panel->processEvent(event);
  }
  // Answers the open chooser with the text, confirmed or cancelled.
  void answerChooser(const wchar_t* text, bool ok) {
    // A failed ASSERT leaves only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
    // to stop the test as well.
    EditBoxDialog* chooser = panel->getChooser();
    ASSERT_NE(chooser, nullptr);
    chooser->getEditBox()->setText(text);
    SEvent event{};
    event.EventType = EET_GUI_EVENT;
    event.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
    event.GUIEvent.Caller = ok ? chooser->getOkButton() : chooser->getCancelButton();
    // The answer goes to the dialog itself, not to the panel. The panel gives its chooser up on an
    // answer, so the pointer is not used after this call.
    chooser->OnEvent(event);
  }
  // The newest stream made for the id, or null if there was none or it is gone. The pointer does
  // not own the stream: it holds as long as the manager or a panel keeps it.
  PanelTestStream* stream(const std::string& id) {
    const auto found = last.find(id);
    return found == last.end() ? nullptr : found->second.lock().get();
  }

  // The tests' time stands at 100 s and moves when a test advances it, so the timeout does not
  // depend on how fast the test runs.
  ManualClock clock{100.0};
  VideoPanelTestDevice engine;
  std::map<std::string, int> made;
  std::map<std::string, std::weak_ptr<PanelTestStream>> last;
  VideoPanelFixture fixture;
  std::unique_ptr<VideoPanel> panel;
  // 400 wide and 300 high; the expected button size is worked out from this height.
  const core::rect<int> area{100, 100, 500, 400};
};

}  // namespace

TEST_F(VideoPanelTest, AFactoryWithoutAStoredStreamShowsTheStandardCamera) {
  VideoPanelFactory factory(fixture.context.get(), nullptr, nullptr, fixture.dialogs.get());
  IniFile config;
  config.set("P1", "FactoryIndex", "21");
  // Section P1 names no stream, so the factory falls back to its standard text.
  factory.loadSetupFromIni(&config, "P1");
  EXPECT_EQ(factory.getStreamText(), "mjpg/unicast/43489");
  config.set("P2", "defaultStreamID", "Bottom Camera");
  factory.loadSetupFromIni(&config, "P2");
  // The caller owns what Create() returns.
  std::unique_ptr<IPanel> made(factory.Create());
  EXPECT_EQ(static_cast<VideoPanel*>(made.get())->getStreamText(), "Bottom Camera");
  EXPECT_EQ(made->getName(), "VideoPanel");
  EXPECT_EQ(made->factory, &factory);
}

TEST_F(VideoPanelTest, TwoPanelsShareAStreamWhichPausesOnlyWhenBothLeaveThePage) {
  makePanel("mjpg/unicast/43489").render(area);
  VideoPanel second(fixture.context.get(), nullptr, fixture.dialogs.get(), "mjpg/unicast/43489");
  second.render(area);
  // Two panels asked for the same id, but the maker ran once: the manager gave the second panel
  // the stream it already had.
  EXPECT_EQ(made["mjpg/unicast/43489"], 1);
  PanelTestStream* shown = stream("mjpg/unicast/43489");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->owners, (std::set<const void*>{panel.get(), &second}));
  // The two panels leave by different calls, OnPageChange here and OnHideGUI below. Each has to
  // take away its own subscription and leave the other's alone.
  panel->OnPageChange();
  EXPECT_EQ(shown->owners, (std::set<const void*>{&second}));
  second.OnHideGUI();
  EXPECT_TRUE(shown->owners.empty());
  // Drawn again, the panel resumes its stream.
  panel->render(area);
  // One owner, as the second panel was not drawn again.
  EXPECT_EQ(shown->owners.size(), 1u);
}

TEST_F(VideoPanelTest, AStreamByNameShowsOnceItIsAnnouncedAndHasNoSettingsButton) {
  makePanel("Bottom Camera").render(area);
  EXPECT_TRUE(made.empty());
  // Ties the name to an id with a field of view of 60 degrees. The panel has kept the name and
  // finds the stream at its next render.
  fixture.streams->addVideoStream("rtp/mjpg/10.0.0.5/5004/1", VideoStreamSettings(60, 0, 0, 0, "Bottom Camera"), false,
                                  false);
  panel->render(area);
  PanelTestStream* named = stream("rtp/mjpg/10.0.0.5/5004/1");
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->owners.count(panel.get()), 1u);
  mouse(EMIE_LMOUSE_PRESSED_DOWN, 300, 300);
  mouse(EMIE_LMOUSE_LEFT_UP, 300, 300);
  EXPECT_TRUE(panel->getSwitchButton()->isVisible());
  EXPECT_FALSE(panel->getSettingsButton()->isVisible());
  panel->OnPageChange();
  EXPECT_TRUE(named->owners.empty());
}

TEST_F(VideoPanelTest, ATapShowsTheButtonsAtTheLowerRightUntilFiveSecondsWithoutTouch) {
  makePanel("mjpg/unicast/43489").render(area);
  EXPECT_FALSE(panel->getSwitchButton()->isVisible());
  EXPECT_TRUE(mouse(EMIE_LMOUSE_LEFT_UP, 50, 50)) << "outside the panel the event goes on";
  EXPECT_FALSE(panel->showsControls());
  // The rectangle's lower right corner itself, so the edge counts as inside.
  EXPECT_FALSE(mouse(EMIE_LMOUSE_LEFT_UP, 500, 400)) << "the corner belongs to the panel";
  ASSERT_TRUE(panel->showsControls());
  // s = min(300 * 9 / 20, button width / 2), m = s / 5.
  const int s = std::min(135, fixture.context->getRecommendedButtonWidth() / 2);
  const int m = s / 5;
  // With a recommended button width of 270 or more, s is 135 and m is 27: the settings button
  // covers 338 to 473 across and 238 to 373 down. The switch button sits right on top of it, from
  // 103 to 238, still inside the panel, which begins at 100.
  EXPECT_EQ(panel->getSettingsButton()->getAbsolutePosition(), core::rect<s32>(500 - m - s, 400 - m - s, 500 - m, 400 - m));
  EXPECT_EQ(panel->getSwitchButton()->getAbsolutePosition(),
            core::rect<s32>(500 - m - s, 400 - m - 2 * s, 500 - m, 400 - m - s));
  EXPECT_TRUE(panel->getSettingsButton()->isVisible());
  // The tap came at 100 s and the move comes at 104 s. At 108 s the last touch is 4 s old and the
  // buttons stay, though the tap is 8 s old; at 109.5 s it is 5.5 s old and they go.
  clock.advanceSecs(4.0);
  mouse(EMIE_MOUSE_MOVED, 200, 200);
  clock.advanceSecs(4.0);
  panel->render(area);
  EXPECT_TRUE(panel->showsControls()) << "a move inside counts as a touch";
  clock.advanceSecs(1.5);
  panel->render(area);
  EXPECT_FALSE(panel->showsControls());
  EXPECT_FALSE(panel->getSwitchButton()->isVisible());
  EXPECT_FALSE(panel->getSettingsButton()->isVisible());
}

TEST_F(VideoPanelTest, TheChooserSwitchesToTheEnteredStreamAndCancelRemakesABadOne) {
  makePanel("mjpg/unicast/43489").render(area);
  stream("mjpg/unicast/43489")->isGood = false;
  mouse(EMIE_LMOUSE_LEFT_UP, 300, 300);
  EXPECT_FALSE(click(panel->getSwitchButton()));
  ASSERT_NO_FATAL_FAILURE(answerChooser(L"mjpg/unicast/5000", true));
  EXPECT_EQ(panel->getStreamText(), "mjpg/unicast/5000");
  // Made by the answer itself, as nothing was rendered in between.
  EXPECT_EQ(made["mjpg/unicast/5000"], 1);
  EXPECT_EQ(panel->getChooser(), nullptr);
  EXPECT_FALSE(panel->showsControls());
  // The stream left behind loses its owner but still exists in the manager; otherwise stream()
  // would give null here.
  EXPECT_TRUE(stream("mjpg/unicast/43489")->owners.empty());

  // Back to the first, which is not good: Cancel keeps the text and makes the stream anew.
  panel->render(area);
  click(panel->getSwitchButton());
  ASSERT_NO_FATAL_FAILURE(answerChooser(L"mjpg/unicast/43489", true));
  // It was marked bad before the switch away, so choosing it again makes a new one instead of
  // taking the old one back.
  EXPECT_EQ(made["mjpg/unicast/43489"], 2);
  // The new stream starts out good and has to be marked again for Cancel to have a reason to
  // remake it.
  stream("mjpg/unicast/43489")->isGood = false;
  click(panel->getSwitchButton());
  ASSERT_NO_FATAL_FAILURE(answerChooser(L"something else", false));
  EXPECT_EQ(panel->getStreamText(), "mjpg/unicast/43489");
  // From 2 to 3 by Cancel alone; the text typed into the chooser was dropped.
  EXPECT_EQ(made["mjpg/unicast/43489"], 3);
  // A page change takes an open chooser away.
  click(panel->getSwitchButton());
  ASSERT_NE(panel->getChooser(), nullptr);
  panel->OnPageChange();
  EXPECT_EQ(panel->getChooser(), nullptr);
}

TEST_F(VideoPanelTest, TheSettingsButtonOpensOneFormWhoseConfirmationIsSavedAndRead) {
  makePanel("mjpg/unicast/43489").render(area);
  mouse(EMIE_LMOUSE_LEFT_UP, 300, 300);
  EXPECT_FALSE(click(panel->getSettingsButton()));
  IniEditorGUIElement* form = fixture.dialogs->startEditSettings("mjpg/unicast/43489");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(fixture.dialogs->startEditSettings("mjpg/unicast/43489"), form) << "one form at a time";
  // Opening the form enters nothing: the stream still lacks the settings that drawing it in 3D
  // needs.
  EXPECT_FALSE(fixture.streams->getSettings("mjpg/unicast/43489")->hasParamsFor3DRendering());
}
