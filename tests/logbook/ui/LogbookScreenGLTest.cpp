// A picture of the logbook screen with a few flights, as the pilot sees it.

#include "FlexibleFont.h"
#include "GLTestWindow.h"
#include "LogbookScreenFixture.h"
#include "TextLayoutCheck.h"

#include <IGUIEnvironment.h>

#include <gtest/gtest.h>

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
    const float scale = interfaceFontScale(*fixture.ui.font, fixture.context->getRecommendedButtonWidth(),
                                           fixture.context->getRecommendedButtonHeight(), 0);
    fixture.ui.font->setDefaultScale(irr::core::vector2df(scale, scale));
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
    environment->clear();
  }
}
