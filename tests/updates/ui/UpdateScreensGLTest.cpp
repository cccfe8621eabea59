// The page the program's installer downloads on, as the pilot sees it.

#include "DownloadScreensFixture.h"
#include "FileDownload.h"
#include "GLTestWindow.h"
#include "widgets/TextInputHarness.h"

#include <gtest/gtest.h>

// "Downloading Update..." with its progress and Cancel over the hidden screens, until the download
// ends by itself (here at once: nothing answers on the port).
TEST(UpdateScreensGL, TheInstallerDownloadsOnThePageWithItsCancel) {
  GLTestWindow window(1280, 720);
  ASSERT_TRUE(window.ok());
  DownloadScreensHome home(window.device(), false);
  TestEventHub hub;
  window.device()->setEventReceiver(&hub);
  home.context->eventHub = &hub;
  std::unique_ptr<UpdateScreens> screens = home.updateScreens(UpdateScreenServices());
  FileDownload download;
  FileDownload::Request request;
  request.url = "https://127.0.0.1:9/VantrelUpdate.bin";
  request.path = home.home.file("VantrelUpdate.bin");
  ASSERT_TRUE(download.start(request));
  EXPECT_FALSE(screens->showProgramDownload(download));
  EXPECT_TRUE(download.isFinished());
  // The page's last frame: its white text and the Cancel button on black.
  window.keepFrame();
  window.save(artefactDir() + "/downloads-program-update.png");
  int light = 0;
  for (int y = 0; y < 720; y += 2)
    for (int x = 0; x < 1280; x += 2) light += window.pixel(x, y).getLuminance() > 180 ? 1 : 0;
  EXPECT_GT(light, 200) << "see downloads-program-update.png";
  window.device()->setEventReceiver(nullptr);
  home.context->eventHub = nullptr;
}
