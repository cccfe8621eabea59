/*
 * Checks that focusTargetBox focuses an edit box and selects its text by posting key events
 * through the device, so that they pass the program's receiver on their way to the box.
 */
#include "KeyRecorder.h"
#include "focusTargetBox.h"

#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

irr::SEvent typed(wchar_t character) {
  irr::SEvent event;
  event.EventType = irr::EET_KEY_INPUT_EVENT;
  event.KeyInput.Key = irr::KEY_KEY_X;
  event.KeyInput.Char = character;
  event.KeyInput.PressedDown = true;
  // The edit box inserts Char whatever the key code says, but with Control set it would take X as
  // cut.
  event.KeyInput.Control = false;
  event.KeyInput.Shift = false;
  return event;
}

TEST(FocusTargetBox, TheDeviceGetsEndAndControlASoTypingReplacesTheText) {
  // Stands for the program's receiver: sees every key the device is given and passes it on.
  KeyRecorder recorder;
  irr::IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL, {640, 480}, 32, false, false, false, &recorder);
  ASSERT_NE(device, nullptr);
  irr::gui::IGUIEnvironment* gui = device->getGUIEnvironment();
  irr::gui::IGUIEditBox* box = gui->addEditBox(L"KOAK", {10, 10, 200, 40});
  focusTargetBox(device, box);
  EXPECT_EQ(gui->getFocus(), box);
  ASSERT_EQ(recorder.keys.size(), 4u);
  // Each key is pressed and released; Control is held for A alone, which makes it select all.
  const struct {
    irr::EKEY_CODE key;
    bool pressed, control;
  } expected[] = {{irr::KEY_END, true, false},
                  {irr::KEY_END, false, false},
                  {irr::KEY_KEY_A, true, true},
                  {irr::KEY_KEY_A, false, true}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(recorder.keys[i].Key, expected[i].key) << i;
    EXPECT_EQ(recorder.keys[i].PressedDown, expected[i].pressed) << i;
    EXPECT_EQ(recorder.keys[i].Control, expected[i].control) << i;
  }
  // The whole text was selected: a typed letter replaces it.
  device->postEventFromUser(typed(L'K'));
  EXPECT_STREQ(box->getText(), L"K");
  focusTargetBox(device, nullptr);
  focusTargetBox(nullptr, box);
  // Four keys from the first call and the typed K make 5; the calls with a null device or box send
  // none.
  EXPECT_EQ(recorder.keys.size(), 5u);
  device->drop();
}

}  // namespace
