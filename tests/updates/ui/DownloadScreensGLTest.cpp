// Pictures of the download manager's screens in landscape and portrait, as the pilot sees them.

#include "DownloadManagerScreen.h"
#include "DownloadScreensFixture.h"
#include "GLTestWindow.h"
#include "RegionDownloadPage.h"

#include <IGUIComboBox.h>
#include <IGUIEnvironment.h>
#include <IGUIListBox.h>

#include <gtest/gtest.h>

namespace {

const irr::video::SColor kDownloadScreensGrey(255, 128, 128, 128);

// The share of sampled pixels in the rectangle that differ from the grey the frame was cleared to.
double drawnShare(const GLTestWindow& window, const irr::core::rect<irr::s32>& area) {
  // Looks at every fourth pixel in both directions, about one in sixteen. A widget pixel of
  // exactly the clearing grey counts as not drawn, so the share is a lower bound; an empty
  // rectangle gives 0.
  int drawn = 0, all = 0;
  for (irr::s32 y = area.UpperLeftCorner.Y; y < area.LowerRightCorner.Y; y += 4) {
    for (irr::s32 x = area.UpperLeftCorner.X; x < area.LowerRightCorner.X; x += 4) {
      drawn += window.pixel(x, y) != kDownloadScreensGrey;
      ++all;
    }
  }
  return all ? static_cast<double>(drawn) / all : 0.0;
}

// Pixels of the checked mark's blue in the rectangle.
int tickBluePixels(const GLTestWindow& window, const irr::core::rect<irr::s32>& area) {
  // Visits each pixel, because a tick is too small for the coarse steps above. A colour of red 30,
  // green 144, blue 255 counts; the clearing grey does not, as its blue of 128 is below the limit.
  int blue = 0;
  for (irr::s32 y = area.UpperLeftCorner.Y; y < area.LowerRightCorner.Y; ++y) {
    for (irr::s32 x = area.UpperLeftCorner.X; x < area.LowerRightCorner.X; ++x) {
      const irr::video::SColor c = window.pixel(x, y);
      blue += c.getBlue() > 170 && c.getRed() < 60 && c.getGreen() > 110 && c.getGreen() < 180;
    }
  }
  return blue;
}

// The frame drawn here is the one the pixel checks after it read, so each check has to follow its
// own picture. Saving comes first, which leaves the picture to look at when a check fails.
void drawDownloadScreen(GLTestWindow& window, const std::string& picture) {
  window.beginFrame(kDownloadScreensGrey);
  window.device()->getGUIEnvironment()->drawAll();
  window.endFrame();
  window.save(artefactDir() + "/" + picture);
}

// Every screen in turn, each alone in front: the manager with a marked offer and an installed
// package, the region page, the sign-in, the account creation and the data move.
void picturesOfTheDownloadScreens(unsigned width, unsigned height, const std::string& orientation) {
  GLTestWindow window(width, height);
  ASSERT_TRUE(window.ok());
  // Does not own the device, which belongs to the window. The window is declared first and so
  // outlives the screens built on it.
  DownloadScreensHome screens(window.device(), false);
  // The installed package lies on disk before the manager starts; it is marked for deletion
  // further down to reach the state with nothing installed.
  screens.home.write("data/Packages/Data-Alps.ini", "Type=DATA\nVendor=Demo\nName=Alps\nVersion=1\nDownloaded=1\n");
  screens.manager->start();
  screens.manager->saveSubId("pilot@example.org", "secret12");
  std::vector<std::string> opened;
  DownloadManagerServices services;
  // Collects the addresses instead of opening them. The list is captured by reference and so must
  // outlive the screens.
  services.openAddress = [&opened](const std::string& address) { opened.push_back(address); };
  const std::string homePath = screens.home.path();
  services.move.locations = [homePath] {
    return std::vector<MountPoint>{{"Program folder", homePath, 12000000000, 64000000000},
                                   {"Memory card", "/media/card", 30000000000, 32000000000}};
  };
  {
    // The block destroys this screen before a second one is built over the same context and
    // manager.
    DownloadManagerScreen screen(screens.context.get(), *screens.manager, services);
    screen.getLayout().show(true);
    screens.receiveOffer(europeanOffer());
    // The offer has to reach the manager first; this call then puts it into the list whose rows
    // are marked below.
    screen.showOffer();
    auto* list = static_cast<irr::gui::IGUIListBox*>(screen.getLayout().get("UpAvailList"));
    ASSERT_NE(list, nullptr);
    // Below the first heading and its dashes.
    screen.toggleRow(2);
    // Rows 0 and 1 are the heading and its dashes, so 2 and 3 are the first two packages.
    screen.toggleRow(3);
    drawDownloadScreen(window, "downloads-manager-" + orientation + ".png");
    EXPECT_GT(drawnShare(window, screen.getLayout().getWindow()->getAbsolutePosition()), 0.5)
        << "see downloads-manager-" << orientation << ".png";
    EXPECT_GT(tickBluePixels(window, list->getAbsolutePosition()), 40) << "the marked rows show their tick";

    // Hidden so that the next picture shows the sign-in and not the manager behind it.
    screen.getLayout().show(false);
    screen.getSignIn().updateCreateAccountGUI(true);
    screen.getSignIn().open(true);
    drawDownloadScreen(window, "downloads-signin-" + orientation + ".png");
    EXPECT_GT(drawnShare(window, screen.getSignIn().getLogin().getWindow()->getAbsolutePosition()), 0.5);
    screen.getSignIn().getCreation().show(true);
    drawDownloadScreen(window, "downloads-account-" + orientation + ".png");
    EXPECT_GT(drawnShare(window, screen.getSignIn().getCreation().getWindow()->getAbsolutePosition()), 0.5);
    screen.getSignIn().hide();

    screen.getMove().getLayout().show(true);
    screen.getMove().refreshLocations();
    auto* target = static_cast<irr::gui::IGUIComboBox*>(screen.getMove().getLayout().get("cLocList"));
    ASSERT_NE(target, nullptr);
    target->setSelected(1);
    // Selecting by code sends no event, so the change is delivered by hand; the text with the free
    // space is checked after it.
    screen.getMove().processEvent(guiEventOf(target, irr::gui::EGET_COMBO_BOX_CHANGED));
    EXPECT_EQ(std::wstring(screen.getMove().getLayout().get("LocationText")->getText()), L"Program folder");
    // Sizes are shown in units of 1000000000 bytes: 30000000000 free becomes 30.00GB.
    EXPECT_EQ(std::wstring(screen.getMove().getLayout().get("newFreeText")->getText()), L"30.00GB free of 32.00GB");
    drawDownloadScreen(window, "downloads-move-" + orientation + ".png");
    EXPECT_GT(drawnShare(window, screen.getMove().getLayout().getWindow()->getAbsolutePosition()), 0.5);
    // The layout's check boxes hide nothing of it.
    for (const char* id : {"ChartC", "TerrainC", "ImageC", "cLocList", "Move", "Close"}) {
      // Stops at a missing element, since the next line would call through the null pointer.
      ASSERT_NE(screen.getMove().getLayout().get(id), nullptr) << id;
      EXPECT_TRUE(screen.getMove().getLayout().get(id)->isVisible()) << id;
    }
    screen.getMove().getLayout().show(false);
  }
  // The first download of a pilot with nothing installed.
  screens.manager->markForDelete("Data-Alps");
  {
    DownloadManagerScreen screen(screens.context.get(), *screens.manager, services);
    screen.getLayout().show(true);
    screens.receiveOffer(europeanOffer());
    screen.showOffer();
    // The page falls due once an offer is shown and no package remains installed. The caller takes
    // ownership, and the page goes before the screen because it is declared after it.
    std::unique_ptr<RegionDownloadPage> page = screen.takeDueRegionPage();
    ASSERT_TRUE(page);
    drawDownloadScreen(window, "downloads-regions-" + orientation + ".png");
    const irr::core::rect<irr::s32> button = page->getRegionButton(0)->getAbsolutePosition();
    // A button must be wider than a fifth of the window: 256 pixels in landscape, 160 in portrait.
    EXPECT_GT(button.getWidth(), static_cast<irr::s32>(width) / 5);
    EXPECT_GT(drawnShare(window, button), 0.5) << "see downloads-regions-" << orientation << ".png";
  }
  // Removes the remaining elements while the window, its device and the skin still exist.
  window.device()->getGUIEnvironment()->clear();
}

}  // namespace

// The orientation becomes part of the picture names, so the two runs do not overwrite each other's
// files.
TEST(DownloadScreensGL, PicturesInLandscape) { picturesOfTheDownloadScreens(1280, 800, "landscape"); }

TEST(DownloadScreensGL, PicturesInPortrait) { picturesOfTheDownloadScreens(800, 1280, "portrait"); }
