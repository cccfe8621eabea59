// A picture of the logbook screen with a few flights, as the pilot sees it.

#include "GLTestWindow.h"
#include "LogbookScreenFixture.h"

#include <IGUIEnvironment.h>

#include <gtest/gtest.h>

TEST(LogbookScreenGL, PictureOfTheLogbookWithAFewFlights) {
  GLTestWindow window(1024, 600);
  ASSERT_TRUE(window.ok());
  {
    LogbookScreenFixture fixture(window.device());
    fixture.open();
    const irr::video::SColor grey(255, 128, 128, 128);
    window.beginFrame(grey);
    window.device()->getGUIEnvironment()->drawAll();
    window.endFrame();
    window.save(artefactDir() + "/logbook-screen.png");
    int drawn = 0;
    for (int y = 80; y < 500; y += 4)
      for (int x = 20; x < 1000; x += 4) drawn += window.pixel(x, y) != grey;
    EXPECT_GT(drawn, 1000);
    window.device()->getGUIEnvironment()->clear();
  }
}
