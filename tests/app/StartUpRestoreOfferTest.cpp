/*
 * Checks what the start-up does with each answer to the restore offer, and that its wait ends when
 * no answer comes. The fixture starts the program on a temporary directory and puts a 3.5
 * configuration in place. Tests then either hand answer() a number directly or call run(), whose
 * callback plays the user once per frame. Results are read from two places: the returned outcome
 * and the configuration file on disk.
 */
#include "DiagnosticsCapture.h"
#include "IniFile.h"
#include "RestoreConfigElement.h"
#include "StartUpRestoreOffer.h"
#include "SystemHarness.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>

#include <gtest/gtest.h>

using namespace irr;

namespace {

// A start-up that found a 3.5 configuration and offers the standard one.
class StartUpRestoreOfferTest : public TempDirTest {
 protected:
  // Order matters: the storage is chosen before the start, and the old configuration is written
  // last, so the file holds version 3.5 when the test begins, whatever the start itself stored.
  void SetUp() override {
    harness = std::make_unique<SystemHarness>(tmp);
    harness->chooseStorage(tmp);
    system = &harness->start();
    context().pathResolver = system;
    writeOldConfig();
  }
  void TearDown() override {
    // The context holds a plain pointer to the system manager, so it is cleared before the harness
    // is destroyed.
    context().pathResolver = nullptr;
    harness.reset();
  }

  // The configuration of version 3.5 the start-up found.
  void writeOldConfig() {
    IniFile old;
    old.set("", "major", "3");
    old.set("", "minor", "5");
    ASSERT_TRUE(old.save(configPath()));
  }
  Context& context() { return *harness->context; }
  std::string configPath() { return harness->home + "data/config.ini"; }
  // Reads the file anew at each call, so a test sees what was really stored and not a copy held in
  // memory.
  IniFile config() { return IniFile(configPath()); }
  bool offerShown() {
    for (gui::IGUIElement* child : harness->device->getGUIEnvironment()->getRootGUIElement()->getChildren()) {
      if (dynamic_cast<RestoreConfigElement*>(child)) return true;
    }
    return false;
  }
  // Hands the button event straight to the element, with no mouse position or focus involved.
  static void click(RestoreConfigElement* element, gui::IGUIButton* button) {
    SEvent event;
    event.EventType = EET_GUI_EVENT;
    event.GUIEvent.Caller = button;
    event.GUIEvent.Element = nullptr;
    event.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
    element->OnEvent(event);
  }

  std::unique_ptr<SystemHarness> harness;
  SystemManager* system = nullptr;
  DiagnosticsCapture console;
};

}  // namespace

TEST_F(StartUpRestoreOfferTest, AnswerBitsRestoreAndRecord) {
  // Bit 1 restores the aircraft, bit 2 replaces the configuration, and 4 alone postpones the
  // question. With 5, which is 4 + 1, the aircraft bit wins: it is restored and the answer is
  // recorded.
  const struct {
    int bits;
    bool aircraft, replaced, recorded;
  } cases[] = {
      {0, false, false, true},  // cancel: not asked again
      {4, false, false, false},  // remind me later
      {1, true, false, true},
      {2, false, true, true},
      {3, true, true, true},
      {5, true, false, true},
  };
  for (const auto& c : cases) {
    // Each case needs the old file again, as the one before may have replaced it or recorded an
    // answer in it.
    writeOldConfig();
    StartUpRestoreOffer offer(&context(), system);
    offer.answer(c.bits);
    EXPECT_EQ(offer.getOutcome().restoreAircraft, c.aircraft) << c.bits;
    EXPECT_EQ(offer.getOutcome().configReplaced, c.replaced) << c.bits;
    const IniFile stored = config();
    // The recorded version is 3.12, the one being offered, not the 3.5 that was found; nothing
    // recorded reads as an empty text.
    EXPECT_EQ(stored.get("", "dontAskMajor"), c.recorded ? "3" : "") << c.bits;
    EXPECT_EQ(stored.get("", "dontAskMinor"), c.recorded ? "12" : "") << c.bits;
    EXPECT_EQ(stored.get("", "minor"), c.replaced ? "12" : "5") << c.bits;
  }
}

TEST_F(StartUpRestoreOfferTest, WaitsUntilAnsweredAndKeepsTheAnswer) {
  const struct {
    const char* button;
    bool aircraft, replaced, recorded;
  } cases[] = {
      {"cancel", false, false, true},
      {"remind", false, false, false},
      {"restore", true, true, true},
  };
  for (const auto& c : cases) {
    writeOldConfig();
    StartUpRestoreOffer offer(&context(), system);
    int frames = 0;
    const StartUpRestoreOffer::Outcome outcome = offer.run([&] {
      RestoreConfigElement* element = offer.getElement();
      ASSERT_NE(element, nullptr);
      // Two frames pass without an answer to show that run() keeps waiting. The click comes in the
      // third, and a count of exactly 3 afterwards shows that no further frame was drawn.
      if (++frames < 3) return;
      const std::string button = c.button;
      // The boxes are left as the offer presents them. Restore is expected to bring back both
      // aircraft and configuration, so both must be ticked from the start.
      click(element, button == "cancel"   ? element->getCancelButton()
                     : button == "remind" ? element->getRemindButton()
                                          : element->getRestoreButton());
    });
    EXPECT_EQ(frames, 3) << c.button;
    EXPECT_EQ(outcome.restoreAircraft, c.aircraft) << c.button;
    EXPECT_EQ(outcome.configReplaced, c.replaced) << c.button;
    EXPECT_FALSE(offerShown()) << c.button;
    EXPECT_EQ(offer.getElement(), nullptr);
    const IniFile stored = config();
    EXPECT_EQ(stored.get("", "dontAskMinor"), c.recorded ? "12" : "") << c.button;
    EXPECT_EQ(stored.get("", "dontAskMajor"), c.recorded ? "3" : "") << c.button;
    // Restoring replaces the configuration with the standard one of this version.
    EXPECT_EQ(stored.get("", "minor"), c.replaced ? "12" : "5") << c.button;
  }
}

TEST_F(StartUpRestoreOfferTest, ClosedWindowRemovesTheOfferAndChangesNothing) {
  StartUpRestoreOffer offer(&context(), system);
  // Closing the device in the first frame must end the wait. That is not a refusal, so no version
  // is recorded.
  const StartUpRestoreOffer::Outcome outcome = offer.run([&] { harness->device->closeDevice(); });
  EXPECT_FALSE(offerShown());
  EXPECT_EQ(offer.getElement(), nullptr);
  EXPECT_FALSE(outcome.restoreAircraft || outcome.configReplaced);
  EXPECT_EQ(config().get("", "dontAskMinor"), "");
}

TEST_F(StartUpRestoreOfferTest, OfferClosedByAScreenChangeReleasesTheStartUp) {
  StartUpRestoreOffer offer(&context(), system);
  int frames = 0;
  const StartUpRestoreOffer::Outcome outcome = offer.run([&] {
    ++frames;
    // What the offer does at its next event after the screen size changed: it goes unanswered.
    offer.getElement()->remove();
  });
  // One frame is enough: removing the element releases run() without an answer, and the 3.5
  // configuration stays as it was.
  EXPECT_EQ(frames, 1);
  EXPECT_FALSE(offerShown());
  EXPECT_FALSE(outcome.restoreAircraft || outcome.configReplaced);
  EXPECT_EQ(config().get("", "dontAskMinor"), "");
  EXPECT_EQ(config().get("", "minor"), "5");
}
