// A picture of the logbook screen with a few flights, as the pilot sees it.

#include "BeautifulGUIButton.h"
#include "BeautifulGUIText.h"
#include "FlexibleFont.h"
#include "GLTestWindow.h"
#include "LogbookScreenFixture.h"
#include "TextLayoutCheck.h"

#include <IGUIEnvironment.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The rectangles of the screen's Help and Settings buttons, in tree order.
std::vector<irr::core::rect<irr::s32>> buttonsWithCaptions(irr::gui::IGUIElement* root) {
  std::vector<irr::core::rect<irr::s32>> found;
  for (irr::gui::IGUIElement* child : root->getChildren()) {
    if (auto* button = dynamic_cast<BeautifulGUIButton*>(child); button && child->isVisible()) {
      for (irr::gui::IGUIElement* inner : child->getChildren())
        if (auto* text = dynamic_cast<BeautifulGUIText*>(inner); text && (text->getText() == std::wstring(L"Help") ||
                                                                          text->getText() == std::wstring(L"Settings")))
          found.push_back(child->getAbsolutePosition());
    }
    const std::vector<irr::core::rect<irr::s32>> below = buttonsWithCaptions(child);
    found.insert(found.end(), below.begin(), below.end());
  }
  return found;
}

}  // namespace

// On the screens a pilot meets, both ways round: the screen is drawn and no text of its layout is
// cut or drawn over another.
TEST(LogbookScreenGL, PictureOfTheLogbookWithAFewFlights) {
  const struct {
    unsigned width, height;
    const char* name;
  } screens[] = {{1280, 720, "landscape"}, {720, 1280, "portrait"}};
  for (const auto& s : screens) {
    GLTestWindow window(s.width, s.height);
    ASSERT_TRUE(window.ok());
    LogbookScreenFixture fixture(window.device());
    // The program's font at its size on this screen.
    ASSERT_TRUE(fixture.ui.useInterfaceFont(*fixture.context));
    fixture.open();
    const irr::video::SColor grey(255, 128, 128, 128);
    window.beginFrame(grey);
    window.device()->getGUIEnvironment()->drawAll();
    window.endFrame();
    const std::string picture = std::string("logbook-screen-") + s.name + ".png";
    window.save(artefactDir() + "/" + picture);
    int drawn = 0;
    for (int y = 80; y < static_cast<int>(s.height) - 100; y += 4)
      for (int x = 20; x < static_cast<int>(s.width) - 24; x += 4) drawn += window.pixel(x, y) != grey;
    EXPECT_GT(drawn, 1000) << picture;
    irr::gui::IGUIEnvironment* environment = window.device()->getGUIEnvironment();
    EXPECT_EQ(textLayoutReport(environment, environment->getRootGUIElement()), "") << "see " << picture;
    // Help and Settings stand apart as the other buttons do, so that neither frame's rounded corner
    // runs into the other's.
    const std::vector<irr::core::rect<irr::s32>> buttons = buttonsWithCaptions(environment->getRootGUIElement());
    ASSERT_EQ(buttons.size(), 2u) << picture;
    EXPECT_GE(buttons[1].UpperLeftCorner.X - buttons[0].LowerRightCorner.X, 6)
        << buttons[0].LowerRightCorner.X << " and " << buttons[1].UpperLeftCorner.X << ", see " << picture;
    environment->clear();
  }
}
