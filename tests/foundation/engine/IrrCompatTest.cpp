/*
 * Checks the Irrlicht helpers one at a time: touch events packed into engine events and read back,
 * the choice of a driver, and visibility through parent elements. Only the visibility test needs a
 * device, and it uses the null driver.
 */
#include "IrrCompat.h"

#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>
#include <IrrlichtDevice.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

using namespace irr;

TEST(IrrCompat, TouchEventRoundTrip) {
  // The cases take in the ids 0 and 65535, the ends of an unsigned 16-bit range, and negative
  // coordinates, which must come back with their sign.
  const irrcompat::TouchEvent cases[] = {
      {0, 0, 0, irrcompat::TouchAction::Pressed},
      {3, 1919, 1079, irrcompat::TouchAction::Moved},
      {65535, -5, -7, irrcompat::TouchAction::Released},
  };
  for (const auto& in : cases) {
    irrcompat::TouchEvent out;
    ASSERT_TRUE(irrcompat::readTouchEvent(irrcompat::makeTouchEvent(in), out));
    EXPECT_EQ(out.id, in.id);
    EXPECT_EQ(out.x, in.x);
    EXPECT_EQ(out.y, in.y);
    EXPECT_EQ(out.action, in.action);
  }
}

TEST(IrrCompat, OtherUserEventsAreNotTouch) {
  SEvent e;
  e.EventType = EET_USER_EVENT;
  e.UserEvent.UserData1 = 42;
  e.UserEvent.UserData2 = 0;
  irrcompat::TouchEvent t;
  EXPECT_FALSE(irrcompat::readTouchEvent(e, t));
  // Only the type changes; the user data stays as set above.
  e.EventType = EET_MOUSE_INPUT_EVENT;
  EXPECT_FALSE(irrcompat::readTouchEvent(e, t));
}

TEST(IrrCompat, DriverMapping) {
  EXPECT_EQ(irrcompat::availableDriver(irrcompat::EDT_OGLES2), video::EDT_OPENGL);
  EXPECT_EQ(irrcompat::availableDriver(video::EDT_NULL), video::EDT_NULL);
}

TEST(IrrCompat, TrulyVisibleWalksParents) {
  IrrlichtDevice* device = createDevice(video::EDT_NULL);
  ASSERT_NE(device, nullptr);
  gui::IGUIEnvironment* env = device->getGUIEnvironment();
  gui::IGUIElement* parent = env->addStaticText(L"p", core::recti(0, 0, 10, 10));
  gui::IGUIElement* child = env->addStaticText(L"c", core::recti(0, 0, 5, 5), false, true, parent);
  EXPECT_TRUE(irrcompat::isTrulyVisible(child));
  // The child's own flag stays set, so only a look at its parent can tell that it is hidden.
  parent->setVisible(false);
  EXPECT_FALSE(irrcompat::isTrulyVisible(child));
  EXPECT_TRUE(irrcompat::isTrulyVisible(nullptr));  // no element hides nothing
  device->drop();
}
