// A picture of the user-data dialog with the logbook chosen, as the pilot sees it.

#include "GLTestWindow.h"
#include "SyncDialogFixture.h"

#include <IGUIEnvironment.h>

#include <gtest/gtest.h>

TEST(SyncDialogGL, PictureOfTheDialogWithTheLogbookChosen) {
  GLTestWindow window(1024, 600);
  ASSERT_TRUE(window.ok());
  {
    SyncDialogFixture fixture(window.device());
    fixture.open(nullptr, "");
    fixture.select(SyncManager::LOGBOOK);
    const irr::video::SColor grey(255, 128, 128, 128);
    window.beginFrame(grey);
    window.device()->getGUIEnvironment()->drawAll();
    window.endFrame();
    window.save(artefactDir() + "/sync-screen.png");
    // The dialog's window covers the middle of the screen, the grey stays around it.
    int drawn = 0;
    for (int y = 120; y < 480; y += 4)
      for (int x = 180; x < 840; x += 4) drawn += window.pixel(x, y) != grey;
    EXPECT_GT(drawn, 10000);
    EXPECT_EQ(window.pixel(40, 40), grey);
    window.device()->getGUIEnvironment()->clear();
  }
}
