// Map tiles of an area downloaded from loopback tile servers.
#include "BoundedWait.h"
#include "DiagnosticsCapture.h"
#include "DownloadServerTest.h"
#include "IniFile.h"
#include "OSMTileDownloader.h"
#include "OSMTileUpdater.h"
#include "TileContentTable.h"
#include "areaTileIndex.h"
#include "foundation/LoopbackHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

// A small area near 50 N 10 E: up to zoom 2 its tiles are {0,0,0}, {1,0,1} and {2,1,2}.
const ChartPosition kAreaNorthWest{9.9, 50.1};
const ChartPosition kAreaSouthEast{10.1, 49.9};

class OSMTileDownloaderTest : public DownloadServerTest {
 protected:
  // Every tile answered with its own path; the refused path gets the refusal instead.
  LoopbackHTTPSServer::Handler areaTileServer(const std::string& refusedPath = "", int refusalStatus = 403) {
    return [=](const LoopbackHTTPSServer::Request& request) {
      LoopbackHTTPSServer::Reply reply;
      reply.body = "png " + request.target;
      if (request.target.size() >= refusedPath.size() && !refusedPath.empty() &&
          request.target.compare(request.target.size() - refusedPath.size(), refusedPath.size(), refusedPath) == 0) {
        reply.status = refusalStatus;
        reply.body = "Access denied.";
      }
      reply.holdUntilReleased = holdAnswers.load();
      return reply;
    };
  }
  OSMTileDownloader::Settings settingsTaking(double retryDelaySeconds) {
    OSMTileDownloader::Settings settings;
    settings.security = trusting();
    settings.retryDelaySeconds = retryDelaySeconds;
    // The first mirror, then the other one, and so on.
    settings.chooseMirror = [this](unsigned count) { return choices++ % count; };
    return settings;
  }
  std::string tileFile(const std::string& name) { return TempDir::read(tmp.file("tiles/" + name)); }
  bool tileExists(const std::string& name) { return std::filesystem::exists(tmp.file("tiles/" + name)); }
  OSMTileDownloader::Status downloadArea(OSMTileDownloader& downloader, const std::vector<std::string>& mirrors) {
    EXPECT_TRUE(downloader.downloadTilesForArea(tmp.file("tiles"), mirrors, kAreaNorthWest, kAreaSouthEast, 2));
    EXPECT_TRUE(downloader.waitUntilIdle(60));
    return downloader.getStatus();
  }

  TileContentTable noTable;  // every tile needs its image
  std::atomic<unsigned> choices{0};
  std::atomic<bool> holdAnswers{false};
};

std::vector<std::string> targetsOf(LoopbackHTTPSServer& server) {
  std::vector<std::string> targets;
  for (const auto& request : server.requests()) targets.push_back(request.target);
  return targets;
}

}  // namespace

TEST(OSMTileDownloaderAreas, OpenOceanNeedsOnlyItsCoarseTilesAndTheEstimateCountsThem) {
  TileContentTable shipped;
  ASSERT_TRUE(shipped.load(sourceDir() + "/media/tileContent.bin"));
  OSMTileDownloader downloader(shipped, OSMTileDownloader::Settings{});
  // One degree square around 30 N 40 W, open Atlantic: from zoom 5 on its tiles are water.
  const ChartPosition northWest{-40.5, 30.5}, southEast{-39.5, 29.5};
  const std::vector<OSMTileIndex> tiles = downloader.tilesForArea(northWest, southEast, 11);
  ASSERT_EQ(5u, tiles.size());
  for (unsigned zoom = 0; zoom < 5; ++zoom) EXPECT_EQ(zoom, tiles[zoom].zoom);
  EXPECT_EQ(5u * 15000u, downloader.estimateSpaceRequirements(northWest, southEast, 11, 15000));
  // Tahiti: the zoom-2 tile of the southern Pacific is open water, yet the island's tiles of the
  // zooms above it are fetched.
  std::vector<unsigned> zooms;
  for (const OSMTileIndex& tile : downloader.tilesForArea({-149.6, -17.5}, {-149.3, -17.8}, 4)) zooms.push_back(tile.zoom);
  EXPECT_EQ((std::vector<unsigned>{0, 1, 3, 4}), zooms);

  TileContentTable none;
  OSMTileDownloader everyTile(none, OSMTileDownloader::Settings{});
  EXPECT_EQ((std::vector<OSMTileIndex>{{0, 0, 0}, {1, 0, 1}, {2, 1, 2}}),
            everyTile.tilesForArea(kAreaNorthWest, kAreaSouthEast, 2));
  EXPECT_EQ(3u * 100u, everyTile.estimateSpaceRequirements(kAreaNorthWest, kAreaSouthEast, 2, 100));
}

TEST_F(OSMTileDownloaderTest, DownloadsTheAreaKeepsTilesThereAndNamesItselfToTheServer) {
  LoopbackHTTPSServer server(identity.certificate, identity.key, areaTileServer());
  ASSERT_TRUE(server.ok());
  tmp.write("tiles/1/1/0.png", "kept");
  tmp.write("tiles/2/2/1.png", "");  // an empty file is no tile
  OSMTileDownloader downloader(noTable, settingsTaking(30));
  const OSMTileDownloader::Status status = downloadArea(downloader, {server.baseAddress("localhost") + "/osm"});
  EXPECT_EQ(OSMTileDownloader::IDLE, status.state);
  EXPECT_FALSE(status.refused);
  EXPECT_EQ(3u, status.handled);
  EXPECT_EQ(1.0, status.progress);
  EXPECT_EQ((std::vector<std::string>{"/osm/0/0/0.png", "/osm/2/2/1.png"}), targetsOf(server));
  EXPECT_EQ("png /osm/0/0/0.png", tileFile("0/0/0.png"));
  EXPECT_EQ("kept", tileFile("1/1/0.png"));
  EXPECT_EQ("png /osm/2/2/1.png", tileFile("2/2/1.png"));
  // The program's own agent, the same on every request.
  for (const auto& request : server.requests()) EXPECT_NE(std::string::npos, request.head.find("User-Agent: Vantrel/"));
}

// The tile updater deletes every cached tile no index names: recorded in an index, the area's
// tiles stay through its next run, while a tile nobody names goes.
TEST_F(OSMTileDownloaderTest, RecordedAreaTilesSurviveTheTileUpdater) {
  LoopbackHTTPSServer server(identity.certificate, identity.key, areaTileServer());
  ASSERT_TRUE(server.ok());
  OSMTileDownloader downloader(noTable, settingsTaking(30));
  downloadArea(downloader, {server.baseAddress("localhost")});
  tmp.write("tiles/5/1/1.png", "unnamed");
  tmp.write("Images/areaTiles.tl", "tiles/7/66/43.png\n");
  ASSERT_TRUE(recordAreaTiles(tmp.file("Images/areaTiles.tl"), tmp.file("tiles"),
                              downloader.tilesForArea(kAreaNorthWest, kAreaSouthEast, 2)));
  EXPECT_EQ("tiles/0/0/0.png\ntiles/1/1/0.png\ntiles/2/2/1.png\ntiles/7/66/43.png\n",
            TempDir::read(tmp.file("Images/areaTiles.tl")));
  tmp.write("tiles/7/66/43.png", "named before");
  tmp.write("Images/tileInfoDirty.ini", "dirty=1\n");
  OSMTileUpdater updater(OSMTileUpdater::Settings{tmp.file("tiles"), tmp.file("Images"), server.baseAddress("localhost"),
                                                  trusting()});
  updater.checkDirtyAndDownload();
  ASSERT_TRUE(updater.waitUntilIdle(60));
  EXPECT_EQ(OSMTileUpdater::IDLE, updater.getProgress().state);
  for (const char* kept : {"0/0/0.png", "1/1/0.png", "2/2/1.png", "7/66/43.png"}) EXPECT_TRUE(tileExists(kept)) << kept;
  EXPECT_FALSE(tileExists("5/1/1.png"));
}

// A refusal ends the run at once: no retry, no other mirror, no other agent, and the refusal is
// never kept as a tile, whether it comes as an error status or as an ordinary answer.
TEST_F(OSMTileDownloaderTest, ARefusalStopsTheRunWithoutTryingAnotherMirror) {
  for (const int refusalStatus : {403, 200}) {
    SCOPED_TRACE(refusalStatus);
    choices = 0;
    TempDir run;
    LoopbackHTTPSServer refusing(identity.certificate, identity.key, areaTileServer("/1/1/0.png", refusalStatus));
    LoopbackHTTPSServer other(identity.certificate, identity.key, areaTileServer());
    ASSERT_TRUE(refusing.ok() && other.ok());
    OSMTileDownloader downloader(noTable, settingsTaking(0.01));
    ASSERT_TRUE(downloader.downloadTilesForArea(run.file("tiles"),
                                                {refusing.baseAddress("localhost"), other.baseAddress("localhost")},
                                                kAreaNorthWest, kAreaSouthEast, 2));
    ASSERT_TRUE(downloader.waitUntilIdle(60));
    const OSMTileDownloader::Status status = downloader.getStatus();
    EXPECT_EQ(OSMTileDownloader::FAILED, status.state);
    EXPECT_TRUE(status.refused);
    EXPECT_EQ(1u, status.handled);
    EXPECT_EQ((std::vector<std::string>{"/0/0/0.png", "/1/1/0.png"}), targetsOf(refusing));
    EXPECT_TRUE(targetsOf(other).empty());
    EXPECT_TRUE(std::filesystem::exists(run.file("tiles/0/0/0.png")));
    EXPECT_FALSE(std::filesystem::exists(run.file("tiles/1/1/0.png")));
  }
}

// A mirror whose certificate no authority of ours signed fails the transfer; the tile is fetched
// again from a mirror chosen anew.
TEST_F(OSMTileDownloaderTest, AFailedTransferIsTriedAgainFromAnotherMirror) {
  LoopbackHTTPSServer strange(strangeIdentity.certificate, strangeIdentity.key, areaTileServer());
  LoopbackHTTPSServer good(identity.certificate, identity.key, areaTileServer());
  ASSERT_TRUE(strange.ok() && good.ok());
  OSMTileDownloader downloader(noTable, settingsTaking(0.01));
  const OSMTileDownloader::Status status =
      downloadArea(downloader, {strange.baseAddress("localhost") + "/", good.baseAddress("localhost") + "/a"});
  EXPECT_EQ(OSMTileDownloader::IDLE, status.state);
  EXPECT_TRUE(targetsOf(strange).empty());
  EXPECT_EQ((std::vector<std::string>{"/a/0/0/0.png", "/a/1/1/0.png", "/a/2/2/1.png"}), targetsOf(good));
  EXPECT_EQ("png /a/1/1/0.png", tileFile("1/1/0.png"));
}

// While it waits for the next try, the status says why the last try failed and which try comes next.
TEST_F(OSMTileDownloaderTest, ACancelEndsTheWaitBeforeARetryAndLeavesNoPartialTile) {
  LoopbackHTTPSServer failing(identity.certificate, identity.key, answerDownload(500, "busy"));
  ASSERT_TRUE(failing.ok());
  OSMTileDownloader downloader(noTable, settingsTaking(3600));
  ASSERT_TRUE(downloader.downloadTilesForArea(tmp.file("tiles"), {failing.baseAddress("localhost")}, kAreaNorthWest,
                                              kAreaSouthEast, 2));
  ASSERT_TRUE(failing.waitForRequests(1, 30));
  ASSERT_TRUE(boundedwait::waitUntil([&] { return downloader.getStatus().nextTry != 0; }));
  OSMTileDownloader::Status status = downloader.getStatus();
  EXPECT_EQ(OSMTileDownloader::RUNNING, status.state);
  EXPECT_EQ(2u, status.nextTry);
  EXPECT_EQ("the server answered 500", status.lastFailure);
  downloader.cancel();
  status = downloader.getStatus();
  EXPECT_EQ(OSMTileDownloader::FAILED, status.state);
  EXPECT_FALSE(status.refused);
  EXPECT_EQ(0u, status.nextTry);
  EXPECT_EQ(1u, failing.requests().size());
  EXPECT_FALSE(tileExists("0/0/0.png"));
}

// Without any connection, and from a server that only fails, a tile gets three tries, each from a
// mirror chosen anew, and its third failure ends the run: nothing counts as handled and no broken
// tile stays.
TEST_F(OSMTileDownloaderTest, ATileThatFailsThreeTimesEndsTheRun) {
  LoopbackHTTPSServer failing(identity.certificate, identity.key, answerDownload(500, "busy"));
  ASSERT_TRUE(failing.ok());
  struct Case {
    std::string mirror;
    std::string failure;
  } cases[] = {{"https://127.0.0.1:" + std::to_string(loopback::freePort(SOCK_STREAM)), "Couldn't connect to server"},
               {failing.baseAddress("localhost"), "the server answered 500"}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.mirror);
    choices = 0;
    TempDir run;
    DiagnosticsCapture diagnostics;
    OSMTileDownloader downloader(noTable, settingsTaking(0.01));
    ASSERT_TRUE(
        downloader.downloadTilesForArea(run.file("tiles"), {test.mirror}, kAreaNorthWest, kAreaSouthEast, 2));
    ASSERT_TRUE(downloader.waitUntilIdle(60));
    const OSMTileDownloader::Status status = downloader.getStatus();
    EXPECT_EQ(OSMTileDownloader::FAILED, status.state);
    EXPECT_FALSE(status.refused);
    EXPECT_EQ(0u, status.handled);
    EXPECT_EQ(1.0, status.progress);
    EXPECT_EQ(0u, status.nextTry);
    EXPECT_EQ(test.failure, status.lastFailure);
    EXPECT_EQ(OSMTileDownloader::TRIES, choices.load());
    const std::string log = diagnostics.take();
    size_t tries = 0;
    for (size_t at = log.find("downloading: "); at != std::string::npos; at = log.find("downloading: ", at + 1)) ++tries;
    EXPECT_EQ(OSMTileDownloader::TRIES, tries) << log;
    EXPECT_NE(std::string::npos, log.find("0/0/0.png failed 3 times (" + test.failure + "); the download stops.")) << log;
    EXPECT_FALSE(std::filesystem::exists(run.file("tiles/0/0/0.png")));
  }
  EXPECT_EQ(OSMTileDownloader::TRIES, failing.requests().size());
}

TEST_F(OSMTileDownloaderTest, StartsOnlyWithMirrorsATargetAndNoRunGoingOn) {
  LoopbackHTTPSServer server(identity.certificate, identity.key, areaTileServer());
  ASSERT_TRUE(server.ok());
  OSMTileDownloader downloader(noTable, settingsTaking(30));
  EXPECT_FALSE(downloader.downloadTilesForArea(tmp.file("tiles"), {}, kAreaNorthWest, kAreaSouthEast, 2));
  EXPECT_FALSE(downloader.downloadTilesForArea("", {server.baseAddress("localhost")}, kAreaNorthWest, kAreaSouthEast, 2));
  EXPECT_EQ(OSMTileDownloader::IDLE, downloader.getState());
  holdAnswers = true;
  ASSERT_TRUE(downloader.downloadTilesForArea(tmp.file("tiles"), {server.baseAddress("localhost")}, kAreaNorthWest,
                                              kAreaSouthEast, 2));
  EXPECT_EQ(OSMTileDownloader::RUNNING, downloader.getState());
  EXPECT_FALSE(downloader.downloadTilesForArea(tmp.file("other"), {server.baseAddress("localhost")}, kAreaNorthWest,
                                               kAreaSouthEast, 2));
  server.release();
  ASSERT_TRUE(downloader.waitUntilIdle(60));
  EXPECT_EQ(OSMTileDownloader::IDLE, downloader.getState());
  EXPECT_FALSE(std::filesystem::exists(tmp.file("other")));
}
