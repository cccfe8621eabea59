/*
 * Checks existsVisibleWindow on a small GUI tree of root, static text and window, hiding one
 * element at a time.
 */
#include "existsVisibleWindow.h"
#include "widgets/WidgetHarness.h"

#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <gtest/gtest.h>

TEST(ExistsVisibleWindow, OnlyWindowsReachedThroughVisibleElementsCount) {
  irr::IrrlichtDevice* device = createNullDevice(640, 480);
  irr::gui::IGUIEnvironment* gui = device->getGUIEnvironment();
  irr::gui::IGUIElement* root = gui->getRootGUIElement();
  irr::gui::IGUIStaticText* holder = gui->addStaticText(L"", {0, 0, 100, 100}, false, false, root);
  // Parented to the holder, not the root, so that hiding the holder alone can cut the window off
  // from the root.
  irr::gui::IGUIWindow* window = gui->addWindow({0, 0, 50, 50}, false, L"", holder);
  EXPECT_TRUE(existsVisibleWindow(root));
  EXPECT_TRUE(existsVisibleWindow(window));
  EXPECT_FALSE(existsVisibleWindow(nullptr));
  // A hidden window, or a visible one under a hidden element, does not count.
  holder->setVisible(false);
  EXPECT_FALSE(existsVisibleWindow(root));
  // Shown again first, so that only the window's own flag can make the next two results false.
  holder->setVisible(true);
  window->setVisible(false);
  EXPECT_FALSE(existsVisibleWindow(root));
  EXPECT_FALSE(existsVisibleWindow(holder));
  device->drop();
}
