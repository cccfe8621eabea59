#include "AreaTileDownloadUI.h"
#include "OSMTileUpdateUI.h"
#include "UpdateScreens.h"

#include <gtest/gtest.h>

TEST(UpdateTexts, TheProgressBoxNamesThePackageItsShareSpeedAndTheRest) {
  UpdateManager::Progress progress;
  progress.packageName = "DataEU";
  progress.fraction = 0.4567;
  progress.bytesPerSecond = 2500000;
  progress.queued = 2;
  const std::wstring advice =
      L"\nFor best speed you should not exit Vantrel or turn off your display until all updates are downloaded.";
  EXPECT_EQ(L"Downloading package DataEU: 45.67% done (2.50MB/s); 1 packages remaining..." + advice,
            UpdateScreens::progressText(progress));
  progress.bytesPerSecond = 0;
  progress.terrain = true;
  EXPECT_EQ(L"Downloading package DataEU: 45.67% done (0.00KB/s); 1 packages remaining..." + advice +
                L"\nYou are currently upgrading terrain data.\nTerrain generation is paused until the terrain upgrade "
                L"is complete...",
            UpdateScreens::progressText(progress));
}

TEST(UpdateTexts, TheTilePageCountsTilesOnlyWhileTheyDownload) {
  struct Case {
    OSMTileUpdater::State state;
    unsigned toDownload, downloaded;
    const wchar_t* text;
  } cases[] = {
      {OSMTileUpdater::DOWNLOADING, 1234, 617,
       L"Downloading new OpenStreetMap tiles...\n617 tiles of 1234 downloaded (50.00%)"},
      {OSMTileUpdater::COLLECTING, 0, 0, L"Collecting OpenStreetMap tile information..."},
      {OSMTileUpdater::IDLE, 10, 10, L"Nothing to do."},
      {OSMTileUpdater::DOWNLOAD_FAILED, 10, 3, L"Error while downloading OpenStreetMap tiles."},
  };
  for (const Case& test : cases) {
    OSMTileUpdater::Progress progress;
    progress.state = test.state;
    progress.toDownload = test.toDownload;
    progress.downloaded = test.downloaded;
    EXPECT_EQ(test.text, OSMTileUpdateUI::progressText(progress));
  }
}

TEST(UpdateTexts, TheAreaDownloadAsksWithItsSpaceCountsTilesAndTellsARefusal) {
  EXPECT_EQ(L"Download the map tiles around 47.50\u00b0 N 8.25\u00b0 W up to zoom 12 for use without a connection?\n"
            L"They need up to 23.40MB of storage.",
            AreaTileDownloadUI::questionText(ChartPosition{-8.25, 47.5}, 12, 23400000));
  // A map centre given a turn further east is named by its western longitude.
  EXPECT_EQ(L"Download the map tiles around 37.60\u00b0 N 122.25\u00b0 W up to zoom 12 for use without a connection?\n"
            L"They need up to 18.62MB of storage.",
            AreaTileDownloadUI::questionText(ChartPosition{237.75, 37.6}, 12, 18620000));
  OSMTileDownloader::Status status;
  status.state = OSMTileDownloader::RUNNING;
  status.handled = 25;
  status.total = 200;
  status.progress = 0.125;
  EXPECT_EQ(L"Downloading the map tiles of the area...\n25 of 200 tiles (12.50%)",
            AreaTileDownloadUI::progressText(status));
  status.nextTry = 2;
  status.lastFailure = "Couldn't connect to server";
  EXPECT_EQ(L"Downloading the map tiles of the area...\n25 of 200 tiles (12.50%)\nThe last try failed (Couldn't "
            L"connect to server): trying again, try 2 of 3...",
            AreaTileDownloadUI::progressText(status));
  struct Case {
    OSMTileDownloader::State state;
    bool refused, cancelled;
    const wchar_t* text;
  } cases[] = {
      {OSMTileDownloader::IDLE, false, false, L"The map tiles of the area are downloaded."},
      {OSMTileDownloader::FAILED, false, true, L""},
      {OSMTileDownloader::FAILED, false, false,
       L"Error while downloading OpenStreetMap tiles.\nThe tiles downloaded so far are kept; please check your "
       L"internet connection and try again."},
      {OSMTileDownloader::FAILED, true, false,
       L"The tile server refused the download (\"Access denied.\").\nThe tiles downloaded so far are kept; please "
       L"try again later."},
  };
  for (const Case& test : cases) {
    status.state = test.state;
    status.refused = test.refused;
    EXPECT_EQ(test.text, AreaTileDownloadUI::endText(status, test.cancelled));
  }
}
