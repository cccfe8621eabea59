// The tile cache brought in line with its index files from a loopback tile server.
#include "DownloadServerTest.h"
#include "IniFile.h"
#include "OSMTileUpdater.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

namespace {

// The server's handler takes the mutex for each request, so a test that changes holdAnswers while
// a run is under way must take it too. The tests set failures and read attempts without it, but
// only before a run starts or after waitUntilIdle has returned.
class OSMTileUpdaterTest : public DownloadServerTest {
 protected:
  // A tile server below /tiles/ answering every tile with its own path.
  LoopbackHTTPSServer::Handler tileServer() {
    // The handler keeps a pointer to the fixture. The server is a local of the test body and so is
    // gone before the fixture's maps and mutex are.
    return [this](const LoopbackHTTPSServer::Request& request) {
      LoopbackHTTPSServer::Reply reply;
      std::lock_guard<std::mutex> lock(mutex);
      const int attempt = ++attempts[request.target];
      const auto failing = failures.find(request.target);
      // Attempts count from 1 and separately for each target: with failures at 2, requests 1 and 2
      // get the 403 page and request 3 gets the tile.
      if (failing != failures.end() && attempt <= failing->second) {
        reply.status = 403;
        reply.body = "Access denied.";
        return reply;
      }
      reply.body = "png " + request.target;
      // The flag is copied into the reply when the request arrives. Clearing holdAnswers later
      // frees only the requests that follow; a reply already held needs server.release().
      reply.holdUntilReleased = holdAnswers;
      return reply;
    };
  }
  OSMTileUpdater::Settings settingsFor(const LoopbackHTTPSServer& server) {
    return OSMTileUpdater::Settings{tmp.file("Images/tiles"), tmp.file("Images"),
                                    server.baseAddress("localhost") + "/tiles", trusting()};
  }
  void writeIndex(const std::string& name, unsigned count) {
    std::string lines;
    // The column is the only number that varies: a count of 45 names 9/100/7 up to 9/144/7.
    for (unsigned i = 0; i < count; ++i) lines += "tiles/9/" + std::to_string(100 + i) + "/7.png\n";
    tmp.write("Images/" + name, lines);
  }
  void markDirty(const char* value) { tmp.write("Images/tileInfoDirty.ini", std::string("dirty=") + value + "\n"); }
  std::string marker() { return IniFile(tmp.file("Images/tileInfoDirty.ini")).get("", "dirty"); }
  OSMTileUpdater::Progress runToTheEnd(OSMTileUpdater& updater) {
    updater.checkDirtyAndDownload();
    // An EXPECT, because gtest's ASSERT macros return without a value and do not compile in a
    // function that returns one. After a timeout the progress is still handed back.
    EXPECT_TRUE(updater.waitUntilIdle(60));
    return updater.getProgress();
  }

  std::mutex mutex;
  std::map<std::string, int> attempts;
  std::map<std::string, int> failures;  // target: how many first attempts fail
  bool holdAnswers = false;
};

TEST(OSMTileUpdaterPaths, TilePathsReadTheirLastThreeNumbers) {
  // Paths run zoom, column, row, while OSMTileIndex is filled column, row, zoom: "7/66/43" becomes
  // {66, 43, 7}. With two numbers the missing one is the zoom, which stays 0, and the .000 of an
  // unfinished download is not taken for a number.
  const struct {
    const char* path;
    OSMTileIndex tile;
  } cases[] = {
      {".../tiles/7/66/43.png", {66, 43, 7}}, {"7\\66\\43", {66, 43, 7}}, {"12/2200/1343.png", {2200, 1343, 12}},
      {"66/43", {66, 43, 0}},                 {"", {0, 0, 0}},             {"a/b/c", {0, 0, 0}},
      {"/1/2/3.png.000", {2, 3, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.tile, OSMTileUpdater::parseTileIndex(c.path)) << c.path;
}

TEST_F(OSMTileUpdaterTest, DownloadsMissingTilesInBatchesDeletesUnnamedOnesAndClearsTheMarker) {
  LoopbackHTTPSServer server(identity.certificate, identity.key, tileServer());
  ASSERT_TRUE(server.ok());
  writeIndex("alps.tl", 45);
  // Three files found in the cache: a named tile, which must be neither fetched nor overwritten, a
  // tile no index names, which must go, and an unfinished download, which must not pass for tile
  // 9/101/7.
  tmp.write("Images/tiles/9/100/7.png", "already here");
  tmp.write("Images/tiles/3/1/1.png", "no index names it");
  tmp.write("Images/tiles/9/101/7.png.000", "left over");
  markDirty("1");
  OSMTileUpdater updater(settingsFor(server));
  const OSMTileUpdater::Progress progress = runToTheEnd(updater);
  EXPECT_EQ(OSMTileUpdater::IDLE, progress.state);
  EXPECT_EQ("0", marker());
  // 45 named tiles less the one already present, each asked for exactly once. 9/101/7 is among
  // them in spite of its leftover .000 file.
  EXPECT_EQ(44u, server.requests().size());
  EXPECT_EQ("already here", TempDir::read(tmp.file("Images/tiles/9/100/7.png")));
  EXPECT_EQ("png /tiles/9/144/7.png", TempDir::read(tmp.file("Images/tiles/9/144/7.png")));
  EXPECT_FALSE(std::ifstream(tmp.file("Images/tiles/3/1/1.png")).good());
  EXPECT_FALSE(std::ifstream(tmp.file("Images/tiles/9/144/7.png.000")).good());

  // Clean: nothing runs.
  updater.checkDirtyAndDownload();
  // Read without waiting: with the marker at 0 the call starts no run, so the state cannot have
  // left IDLE.
  EXPECT_EQ(OSMTileUpdater::IDLE, updater.getProgress().state);
  EXPECT_EQ(44u, server.requests().size());
}

TEST_F(OSMTileUpdaterTest, ABatchIsTriedThreeTimesAndAnErrorPageNeverBecomesATile) {
  LoopbackHTTPSServer server(identity.certificate, identity.key, tileServer());
  ASSERT_TRUE(server.ok());
  writeIndex("a.tl", 25);
  markDirty("1");
  failures["/tiles/9/103/7.png"] = 2;  // the first batch gets through at its third attempt
  OSMTileUpdater updater(settingsFor(server));
  EXPECT_EQ(OSMTileUpdater::IDLE, runToTheEnd(updater).state);
  EXPECT_EQ("0", marker());
  EXPECT_EQ(3, attempts["/tiles/9/103/7.png"]);

  // The 25 tiles of a.tl are on the disk by now, so the failing tile is the only one missing. Its
  // line lacks the tiles/ prefix and still leads to /tiles/9/300/7.png.
  tmp.write("Images/b.tl", "9/300/7.png\n");
  failures["/tiles/9/300/7.png"] = 3;
  markDirty("1");
  const OSMTileUpdater::Progress failed = runToTheEnd(updater);
  EXPECT_EQ(OSMTileUpdater::DOWNLOAD_FAILED, failed.state);
  // The count belongs to one run; the tiles fetched by the run before are not in it.
  EXPECT_EQ(0u, failed.downloaded);
  // A failed run leaves the marker set, which is what lets a later check start over.
  EXPECT_EQ("1", marker());
  EXPECT_EQ(3, attempts["/tiles/9/300/7.png"]);
  EXPECT_FALSE(std::ifstream(tmp.file("Images/tiles/9/300/7.png")).good());
  EXPECT_FALSE(std::ifstream(tmp.file("Images/tiles/9/300/7.png.000")).good());
}

TEST_F(OSMTileUpdaterTest, ACancelStopsAfterTheBatchAndALaterRunFinishes) {
  LoopbackHTTPSServer server(identity.certificate, identity.key, tileServer());
  ASSERT_TRUE(server.ok());
  writeIndex("a.tl", 45);
  markDirty("1");
  holdAnswers = true;
  OSMTileUpdater updater(settingsFor(server));
  updater.checkDirtyAndDownload();
  // The server answers one connection at a time: the first held answer holds the whole batch.
  ASSERT_TRUE(server.waitForRequests(1, 20));
  updater.checkDirtyAndDownload();  // a run is under way: nothing more starts
  updater.requestCancel();
  {
    std::lock_guard<std::mutex> lock(mutex);
    holdAnswers = false;
  }
  // The flag has to be cleared before the release. The other way round, the next requests of the
  // batch could still pick up a hold that nothing releases, and the wait below would run out.
  server.release();
  ASSERT_TRUE(updater.waitUntilIdle(60));
  const OSMTileUpdater::Progress cancelled = updater.getProgress();
  EXPECT_EQ(OSMTileUpdater::IDLE, cancelled.state);
  // The batch under way is completed before the cancel takes effect: 20 of 45 tiles are there and
  // 25 remain.
  EXPECT_EQ(20u, cancelled.downloaded);
  EXPECT_EQ(45u, cancelled.toDownload);
  EXPECT_EQ("1", marker());

  // The cancel does not hold the next run back.
  EXPECT_EQ(OSMTileUpdater::IDLE, runToTheEnd(updater).state);
  EXPECT_EQ("0", marker());
  // 20 requests before the cancel and 25 after it: the second run does not fetch again what the
  // first one stored.
  EXPECT_EQ(45u, server.requests().size());
}

TEST_F(OSMTileUpdaterTest, ATileThatCannotBeWrittenStopsTheRun) {
  LoopbackHTTPSServer server(identity.certificate, identity.key, tileServer());
  ASSERT_TRUE(server.ok());
  writeIndex("a.tl", 3);
  markDirty("1");
  // A folder where the tile's column folder should be.
  tmp.write("Images/tiles/9/101", "a file, not a folder");
  OSMTileUpdater updater(settingsFor(server));
  // The index names columns 100 to 102, and column 101 cannot be made as a folder. The server
  // answers every tile properly here, so the state has to tell a storage failure from
  // DOWNLOAD_FAILED.
  EXPECT_EQ(OSMTileUpdater::WRITE_FAILED, runToTheEnd(updater).state);
  EXPECT_EQ("1", marker());
}

}  // namespace
