/*
 * Checks how guitree judges a tree of real Irrlicht elements: whether a visible window overlaps an
 * area, and whether a window may be raised. The fixture creates the device with the null driver,
 * so nothing is drawn. The answers hang on the state of the tree, that is on the visibility,
 * nesting and order of the windows that each test sets up.
 */
#include "guiTree.h"

#include <IGUIEnvironment.h>
#include <IGUIWindow.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

namespace {

using Rect = irr::core::rect<int>;

class GuiTree : public ::testing::Test {
 protected:
  GuiTree() {
    irr::SIrrlichtCreationParameters p;
    p.DriverType = irr::video::EDT_NULL;
    p.WindowSize = irr::core::dimension2du(800, 600);
    p.LoggingLevel = irr::ELL_NONE;
    device = irr::createDeviceEx(p);
    gui = device->getGUIEnvironment();
  }
  // The device was made by a create function and is released by drop; the GUI environment came
  // from a getter and goes with it.
  ~GuiTree() override { device->drop(); }

  // Without a parent the window lands under the root element. The rectangle counts from the
  // parent's upper left corner.
  irr::gui::IGUIWindow* window(const Rect& r, irr::gui::IGUIElement* parent = nullptr) {
    return gui->addWindow(r, false, L"", parent, -1);
  }

  irr::IrrlichtDevice* device;
  irr::gui::IGUIEnvironment* gui;
};

TEST_F(GuiTree, OverlapCountsOnlyTrulyVisibleWindows) {
  irr::gui::IGUIElement* root = gui->getRootGUIElement();
  irr::gui::IGUIWindow* hiddenParent = window(Rect(0, 0, 400, 400));
  window(Rect(10, 10, 100, 100), hiddenParent);
  // Only the parent is hidden; the child's own flag still says visible, so the check must heed the
  // parents too.
  hiddenParent->setVisible(false);
  EXPECT_FALSE(guitree::checkGUIOverlap(root, Rect(20, 20, 50, 50)));

  // A visible window elsewhere answers for the elements inside it, even one lying over the area.
  irr::gui::IGUIWindow* elsewhere = window(Rect(500, 500, 600, 600));
  // Relative to the parent's corner at 500, 500 this lies at 20, 20 to 100, 100 on the screen,
  // right over the area asked about.
  window(Rect(-480, -480, -400, -400), elsewhere);
  EXPECT_FALSE(guitree::checkGUIOverlap(root, Rect(20, 20, 50, 50)));

  // Touching along an edge is overlapping; inside and spanning too.
  EXPECT_TRUE(guitree::checkGUIOverlap(root, Rect(600, 550, 700, 560)));
  EXPECT_TRUE(guitree::checkGUIOverlap(root, Rect(520, 520, 530, 530)));
  EXPECT_TRUE(guitree::checkGUIOverlap(root, Rect(400, 400, 700, 700)));
  // The window ends at 600, so 601 is the first column that no longer touches it.
  EXPECT_FALSE(guitree::checkGUIOverlap(root, Rect(601, 550, 700, 560)));
}

TEST_F(GuiTree, NothingIsRaisedAboveAModalDialog) {
  irr::gui::IGUIElement* root = gui->getRootGUIElement();
  irr::gui::IGUIWindow* low = window(Rect(0, 0, 100, 100));
  irr::gui::IGUIWindow* high = window(Rect(0, 0, 100, 100));
  guitree::bringToFront(gui, low);
  // Irrlicht draws children in order, so the last child is the one on top.
  EXPECT_EQ(*root->getChildren().getLast(), low);

  // The second argument makes the window modal: Irrlicht puts it inside a modal screen element,
  // which becomes the root's child in its place.
  irr::gui::IGUIWindow* modal = gui->addWindow(Rect(0, 0, 50, 50), true, L"", nullptr, -1);
  EXPECT_TRUE(guitree::isThereAModalScreen(root));
  guitree::bringToFront(gui, high);
  EXPECT_NE(*root->getChildren().getLast(), high);

  // A modal screen is visible while one of its windows is.
  modal->setVisible(false);
  EXPECT_FALSE(guitree::isThereAModalScreen(root));
  guitree::bringToFront(gui, high);
  EXPECT_EQ(*root->getChildren().getLast(), high);
}

}  // namespace
