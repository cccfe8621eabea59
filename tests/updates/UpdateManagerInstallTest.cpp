/*
 * Takes packages through an UpdateManager from the service's description answer to the installed
 * files, with a loopback HTTPS server as the mirror. The test plays the service: it hands
 * descriptions to OnProcedureResult, and stepUntil then drives the manager until the view or the
 * service state shows the end. serveFiles settles which bytes a path yields and descriptionOf what
 * the package promises, so a test that needs a refused file makes the two differ. Results are read
 * back from the storage folders, the package ini files under data/Packages and the recording view.
 */
#include "UpdateManagerTesting.h"

#include "DiagnosticsCapture.h"
#include "IniFile.h"
#include "fileExist.h"

#include <gtest/gtest.h>

namespace {

// These pairs of name and content feed both the server and the descriptions, so that the checksums
// match what is served. Background and terrain names stand without their endings, which are added
// on each side.
const std::vector<std::pair<std::string, std::string>> kChartFiles{{"Names.dat", "chart names"},
                                                                   {"airports.txt", "airport list"}};
const std::vector<std::pair<std::string, std::string>> kBackgroundFiles{{"vfr_1", "png one"}, {"vfr_x", "png x"}};
const std::vector<std::pair<std::string, std::string>> kTerrainFiles{{"4", "terrain four"}, {"5", "terrain five"}};

// Maps each request path to its body. The endings .png and .terr must be the ones passed to
// descriptionOf, or the manager would ask for paths that are not in the map.
std::map<std::string, std::string> servedPackageFiles() {
  std::map<std::string, std::string> served;
  for (const auto& file : kChartFiles) served["/pkg/" + file.first] = file.second;
  for (const auto& file : kBackgroundFiles) served["/pkg/" + file.first + ".png"] = file.second;
  for (const auto& file : kTerrainFiles) served["/pkg/" + file.first + ".terr"] = file.second;
  return served;
}

}  // namespace

// Three packages chosen on the screen arrive as descriptions, are downloaded from the loopback
// mirror, checked and installed: the chart description, the background and terrain indexes, the
// dirty markers, Downloaded=1, and the chart file whose rename waits for the next start.
TEST_F(UpdateManagerTest, DescribedPackagesAreDownloadedCheckedAndInstalled) {
  MirroredManager mirror(*this, serveFiles(servedPackageFiles()));
  ASSERT_TRUE(mirror.server.ok());
  // Both calls were made while the mirror was set up, before the test itself asked for anything.
  ASSERT_EQ(2u, mirror.rpc.calls.size());
  EXPECT_EQ("getUpgradeInfo", mirror.rpc.calls[0].method);
  EXPECT_EQ("getGlobalFeatures", mirror.rpc.calls[1].method);
  EXPECT_EQ(std::vector<bool>{true}, mirror.view.tileChecks);

  // The descriptions contain the server's port, so they can be built only once the server runs.
  const int port = mirror.server.port();
  mirror.manager.OnProcedureResult(
      infoFilesAnswer({{"DataVN", descriptionOf("Type=DATA\nVendor=V\nName=N\n", kChartFiles, "", port)},
                       {"ImageV",
                        descriptionOf("Type=BACKGROUND\nVendor=V\nName=vfr\n", kBackgroundFiles, ".png", port)},
                       {"TerrainT", descriptionOf("Type=TERRAIN\nName=T\n", kTerrainFiles, ".terr", port)}}),
      UpdateManager::GET_INFO_FILES);
  EXPECT_EQ(UpdateManager::DOWNLOADING, mirror.manager.getServiceState());
  // reloadOffers marks the end of a successful installation; a refused package leaves it at 0.
  ASSERT_TRUE(stepUntil(mirror.manager, [&] { return mirror.view.reloadOffers > 0; }))
      << mirror.server.requests().size();

  // The text after the expectation is built only when it fails, so front() is not called on an
  // empty list.
  const std::vector<std::wstring>& told = mirror.view.told;
  EXPECT_TRUE(told.empty()) << std::string(told.front().begin(), told.front().end());
  EXPECT_EQ(1, mirror.view.reloads);
  EXPECT_EQ(UpdateManager::SERVICE_IDLE, mirror.manager.getServiceState());
  // The data set is named by vendor and name: V and N give the file V_N.sci, the folder V_N and
  // the Location entry, while AreaName holds the name alone.
  const IniFile chart(stored("ChartData/V_N.sci"));
  EXPECT_EQ("N", chart.get("", "AreaName"));
  EXPECT_EQ("V_N", chart.get("", "Location"));
  EXPECT_EQ("airport list", TempDir::read(stored("ChartData/V_N/airports.txt")));
  // The chart file keeps its temporary name until the next start renames it.
  EXPECT_EQ("chart names", TempDir::read(stored("ChartData/V_N/Names.dat.000")));
  // The list of waiting renames holds one full path per line, with the temporary ending .000 still
  // on it.
  EXPECT_EQ(stored("ChartData/V_N/Names.dat.000") + "\n", TempDir::read(tmp.path() + "/data/datRenames"));
  EXPECT_EQ("V\nvfr\n0\n1\n", TempDir::read(stored("Images/vfr.bg")));
  EXPECT_EQ("png x", TempDir::read(stored("Images/V_Backgrounds/vfr_x.png")));
  EXPECT_EQ("1", IniFile(stored("Images/V_Backgrounds/dirty.ini")).get("", "dirty"));
  EXPECT_EQ("0\n4\n5\n", TempDir::read(stored("Terrain/T.ti")));
  EXPECT_EQ("terrain five", TempDir::read(stored("Terrain/5.terr")));
  EXPECT_EQ("1", IniFile(stored("Terrain/dirty.ini")).get("", "dirty"));
  // Terrain is paused once and released once, in this order; without the closing false the view
  // would never be told to go on.
  EXPECT_EQ((std::vector<bool>{true, false}), mirror.view.terrainPauses);
  for (const char* name : {"DataVN", "ImageV", "TerrainT"}) {
    EXPECT_EQ("1", IniFile(tmp.path() + "/data/Packages/" + name + ".ini").get("", "Downloaded")) << name;
  }
  ASSERT_EQ(3u, mirror.manager.getInstalledPackages().size());
  EXPECT_EQ("DataVN", mirror.manager.getInstalledPackages()[0].name);
  // The next start renames the chart file.
  mirror.manager.renameOnStart();
  // renameOnStart takes the ending .000 off the listed file and removes the list, so a later start
  // has nothing left to rename.
  EXPECT_EQ("chart names", TempDir::read(stored("ChartData/V_N/Names.dat")));
  EXPECT_FALSE(fileExist(tmp.path() + "/data/datRenames"));
}

// A file whose bytes are not those its checksum names is refused three times; the package is not
// installed and the user is told, and nothing of it stays.
TEST_F(UpdateManagerTest, ATamperedFileIsRefusedAndNothingIsInstalled) {
  std::map<std::string, std::string> served = servedPackageFiles();
  // Only the served bytes change. The description below is still built from kChartFiles, so its
  // checksum is that of the original airport list.
  served["/pkg/airports.txt"] = "airport list, changed on the way";
  MirroredManager mirror(*this, serveFiles(served));
  ASSERT_TRUE(mirror.server.ok());
  // The capture has to begin before the description is handed over, so that the lines of all three
  // transfers land in it.
  DiagnosticsCapture capture;
  mirror.manager.OnProcedureResult(
      infoFilesAnswer(
          {{"DataVN", descriptionOf("Type=DATA\nVendor=V\nName=N\n", kChartFiles, "", mirror.server.port())}}),
      UpdateManager::GET_INFO_FILES);
  UpdateManager& manager = mirror.manager;
  // The wait is for the idle state, because reloadOffers stays 0 when a package is refused.
  ASSERT_TRUE(stepUntil(manager, [&] { return manager.getServiceState() == UpdateManager::SERVICE_IDLE; }));

  const std::string log = capture.take();
  for (const char* line : {"Unsuccessful transfer #0", "Unsuccessful transfer #1", "Unsuccessful transfer #2"}) {
    EXPECT_NE(std::string::npos, log.find(line)) << line;
  }
  // Two files in three attempts make six requests: Names.dat is asked for again as well, although
  // its bytes were right.
  EXPECT_EQ(6u, mirror.server.requests().size());
  ASSERT_EQ(1u, mirror.view.told.size());
  EXPECT_EQ(0u, mirror.view.told[0].find(L"ERROR: Error while downloading file."));
  EXPECT_EQ(0, mirror.view.reloadOffers);
  // Both the final and the temporary name are checked, since a file could be left behind under
  // either.
  EXPECT_FALSE(fileExist(stored("ChartData/V_N/airports.txt")));
  EXPECT_FALSE(fileExist(stored("ChartData/V_N/airports.txt.000")));
  EXPECT_FALSE(fileExist(stored("ChartData/V_N.sci")));
  EXPECT_EQ("", IniFile(tmp.path() + "/data/Packages/DataVN.ini").get("", "Downloaded"));
  EXPECT_TRUE(mirror.manager.getInstalledPackages().empty());
}

// The start asks the service for the newest program and its global settings; when those calls
// fail while a download runs (the pilot said Yes to the packages waiting), the download goes on
// and its package is installed.
TEST_F(UpdateManagerTest, FailingStartCallsLeaveARunningDownloadAlone) {
  MirroredManager mirror(*this, serveFiles(servedPackageFiles()));
  ASSERT_TRUE(mirror.server.ok());
  mirror.manager.OnProcedureResult(
      infoFilesAnswer(
          {{"DataVN", descriptionOf("Type=DATA\nVendor=V\nName=N\n", kChartFiles, "", mirror.server.port())}}),
      UpdateManager::GET_INFO_FILES);
  // The errors below mean something only while the download runs, so this is made sure of first.
  ASSERT_EQ(UpdateManager::DOWNLOADING, mirror.manager.getServiceState());
  DiagnosticsCapture capture;
  // These are the two calls of the start. Their failure must not set the state to idle, as the
  // download still depends on it, nor show the user a message.
  for (const auto call : {UpdateManager::GET_UPGRADE_INFO, UpdateManager::GET_GLOBAL_FEATURES})
    mirror.manager.OnProcedureError(-32603, "Sending of request unsuccessful.", nullptr, call);
  EXPECT_EQ(UpdateManager::DOWNLOADING, mirror.manager.getServiceState());
  ASSERT_TRUE(stepUntil(mirror.manager, [&] { return mirror.view.reloadOffers > 0; }))
      << mirror.server.requests().size();
  EXPECT_EQ("1", IniFile(tmp.path() + "/data/Packages/DataVN.ini").get("", "Downloaded"));
  EXPECT_EQ("airport list", TempDir::read(stored("ChartData/V_N/airports.txt")));
  EXPECT_TRUE(mirror.view.told.empty());
}

// The program closes while a package of two batches downloads: the first batch ends, the package
// stays to download, and the next start resumes and installs it.
TEST_F(UpdateManagerTest, AClosedDownloadResumesAtTheNextStart) {
  std::vector<std::pair<std::string, std::string>> files;
  std::map<std::string, std::string> served;
  // The first batch takes 20 files, so 21 leave exactly one, part20, for a second batch.
  for (int i = 0; i < 21; ++i) {
    files.emplace_back("part" + std::to_string(i), "bytes of part " + std::to_string(i));
    served["/pkg/part" + std::to_string(i)] = files.back().second;
  }
  // Guards closeProgram, which the test sets and clears while the server's handler may be reading
  // it.
  std::mutex closing;
  std::function<void()> closeProgram;
  const LoopbackHTTPSServer::Handler files200 = serveFiles(served);
  // The hook runs before the answer is given, so the queue is told to exit during the very first
  // request. The batch under way still finishes.
  LoopbackHTTPSServer server(identity.certificate, identity.key, [&](const LoopbackHTTPSServer::Request& request) {
    std::lock_guard<std::mutex> lock(closing);
    if (closeProgram) closeProgram();
    return files200(request);
  });
  ASSERT_TRUE(server.ok());
  RecordingUpdateView view;
  RecordingRPC rpc;
  const std::string description = descriptionOf("Type=DATA\nVendor=V\nName=Big\n", files, "", server.port());
  {
    // Held by pointer so that the manager can be destroyed in mid-download, as when the program
    // closes.
    auto manager = std::make_unique<UpdateManager>(managerSettings(), &rpc, &view);
    manager->start();
    DownloadQueue* queue = &manager->getQueue();
    {
      // The hook is in place before the description starts the download, so no request slips past
      // it. The locks are taken in the order closing, then the queue's mutex; code that takes them
      // the other way round could deadlock.
      std::lock_guard<std::mutex> lock(closing);
      closeProgram = [queue] {
        std::lock_guard<std::mutex> queueLock(queue->mutex);
        queue->mustExit = true;
      };
    }
    manager->OnProcedureResult(infoFilesAnswer({{"DataBig", description}}), UpdateManager::GET_INFO_FILES);
    ASSERT_TRUE(server.waitForRequests(20, 30));
    // Destroying the manager ends its download. The hook still points into that manager's queue,
    // so it is cleared before the second manager sends requests to the same server.
    manager.reset();
    std::lock_guard<std::mutex> lock(closing);
    closeProgram = nullptr;
  }
  // The server saw the first batch and nothing of the second: part20 was not asked for after
  // mustExit was set.
  EXPECT_EQ(20u, server.requests().size());
  EXPECT_FALSE(fileExist(stored("ChartData/V_Big.sci")));
  EXPECT_EQ("", IniFile(tmp.path() + "/data/Packages/DataBig.ini").get("", "Downloaded"));

  // This manager gets no description answer. It works from what the first one left in the same
  // data folder.
  UpdateManager manager(managerSettings(), &rpc, &view);
  manager.start();
  manager.continueUpgrades(false);
  ASSERT_TRUE(stepUntil(manager, [&] { return view.reloadOffers > 0; }));
  // part20 lies beyond the first batch and part0 within it, so together they show that the package
  // is complete.
  EXPECT_EQ("bytes of part 20", TempDir::read(stored("ChartData/V_Big/part20")));
  EXPECT_EQ("bytes of part 0", TempDir::read(stored("ChartData/V_Big/part0")));
  EXPECT_TRUE(fileExist(stored("ChartData/V_Big.sci")));
  EXPECT_EQ("1", IniFile(tmp.path() + "/data/Packages/DataBig.ini").get("", "Downloaded"));
}
