/*
 * Drives an UpdateManager through its decisions: what it offers and preselects, which errors it
 * shows, when it takes a new installer or an announced mirror, how it lists removals and when it
 * opens at start. Requests such as requestOffer are only noted, and the next Update sends the
 * call, so the tests call Update before they look at the recorded calls. Answers and errors are
 * handed in through OnProcedureResult and OnProcedureError. Installed packages are ini files under
 * data/Packages, written before start. What the user would see is collected in the recording view.
 */
#include "UpdateManagerTesting.h"

#include "DiagnosticsCapture.h"
#include "IniFile.h"
#include "fileExist.h"
#include "mirrorAnnouncement.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>

namespace {

// Builds an answer to getSubscriptionData from pairs of name and version. Each record also needs a
// spaceReq, since incomplete ones are dropped on reading; its value does not matter to these
// tests.
IRPCValue* offerAnswer(const std::vector<std::pair<std::string, long>>& packages) {
  auto* answer = new ArrayValue();
  for (const auto& package : packages) {
    auto* record = new ObjectValue();
    record->values["name"] = createRPCValue(package.first);
    record->values["version"] = new IntegerValue(package.second);
    record->values["spaceReq"] = new IntegerValue(1000);
    answer->values.push_back(record);
  }
  return answer;
}

// Sends the bytes as one datagram from the loopback address to the port.
void sendAnnouncement(const std::string& bytes, int port) {
  const int handle = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(static_cast<uint16_t>(port));
  target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  sendto(handle, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&target), sizeof target);
  close(handle);
}

// A UDP port nothing listens on now.
int freeAnnouncementPort() {
  // The address leaves the port at zero, so bind lets the system choose a free one and getsockname
  // reads it back. Closing the socket releases the port for the manager. A result of 0 means that
  // a step failed, which the caller asserts against.
  const int handle = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  const bool bound = bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  close(handle);
  return bound ? ntohs(address.sin_port) : 0;
}

}  // namespace

TEST(MirrorAnnouncement, OnlyTheExactTextOrTheTextAndANulByteAnnounce) {
  const std::string text = kMirrorAnnouncement;
  EXPECT_TRUE(isMirrorAnnouncement(text.data(), text.size()));
  // The NUL is added as a string of length one, because a literal would be cut off there. What
  // follows it does not count.
  const std::string withTail = text + std::string(1, '\0') + "more";
  EXPECT_TRUE(isMirrorAnnouncement(withTail.data(), withTail.size()));
  // A line break added, the last character missing and one character in front: each of these
  // already makes it no announcement.
  for (const std::string& other : {text + "\n", text.substr(0, text.size() - 1), std::string("x") + text}) {
    EXPECT_FALSE(isMirrorAnnouncement(other.data(), other.size())) << other;
  }
}

// The offer of A 3 and B 1 with A 2 and C installed: A is an update (preselected), B is new.
TEST_F(UpdateManagerTest, TheOfferCountsUpdatesAndPreselectsThem) {
  std::filesystem::create_directories(tmp.path() + "/data/Packages");
  tmp.write("data/Packages/A.ini", "Downloaded=1\nVersion=2\n");
  tmp.write("data/Packages/C.ini", "Downloaded=1\nVersion=1\n");
  RecordingUpdateView view;
  // The view answers Yes to the question whether to update now.
  view.answer = true;
  RecordingRPC rpc;
  UpdateManager manager(managerSettings(), &rpc, &view);
  manager.start();
  // The flag says that the user asked, which decides whether errors are shown. The call itself
  // goes out with the Update below.
  manager.requestOffer(true);
  manager.Update();
  ASSERT_EQ("getSubscriptionData", rpc.calls.back().method);
  EXPECT_EQ(UpdateManager::WAITING_FOR_OFFER, manager.getServiceState());
  // The descriptions wait while the offer is asked for.
  manager.requestSelectedPackages();
  manager.Update();
  EXPECT_EQ("getSubscriptionData", rpc.calls.back().method);

  manager.OnProcedureResult(offerAnswer({{"A", 3}, {"B", 1}}), UpdateManager::GET_SUBSCRIPTION_DATA);
  ASSERT_EQ(1u, view.asked.size());
  // Two packages are offered but the question counts one, as B is new and not an update.
  EXPECT_EQ(L"1 chart data packages can be updated.\nDo you whish to update now?", view.asked[0]);
  ASSERT_EQ(2u, manager.getOfferedPackages().size());
  EXPECT_TRUE(manager.isSelected(0));
  EXPECT_FALSE(manager.isSelected(1));
  EXPECT_EQ(1, view.offersShown);
  manager.Update();
  EXPECT_EQ("getInfoFiles", rpc.calls.back().method);
  // A is in the request because it was preselected as an update; B is offered but not selected, so
  // it is missing.
  EXPECT_EQ((std::vector<std::string>{"", "A"}), rpc.calls.back().texts);
  EXPECT_EQ(UpdateManager::WAITING_FOR_DESCRIPTIONS, manager.getServiceState());

  // An empty answer queues nothing and leaves the manager idle.
  manager.OnProcedureResult(new ArrayValue(), UpdateManager::GET_INFO_FILES);
  EXPECT_EQ(UpdateManager::SERVICE_IDLE, manager.getServiceState());
  // With nothing selected nothing is asked for.
  manager.setSelected(0, false);
  // A was the only selected package, so now none is.
  manager.requestSelectedPackages();
  // The count is taken before Update, to show that no call goes out; the user gets a message
  // instead.
  const size_t calls = rpc.calls.size();
  manager.Update();
  EXPECT_EQ(calls, rpc.calls.size());
  EXPECT_EQ(L"No downloadable packages selected.", view.told.back());
}

// The same failure is reported twice, first after requestOffer(false) and then after
// requestOffer(true). Both times the manager must leave its waiting state, or the second offer
// could not be asked for, but only the second failure reaches the user.
TEST_F(UpdateManagerTest, ErrorsOfTheServiceAreShownOnlyWhenTheUserAsked) {
  RecordingUpdateView view;
  RecordingRPC rpc;
  UpdateManager manager(managerSettings(), &rpc, &view);
  manager.start();
  manager.requestOffer(false);
  manager.Update();
  DiagnosticsCapture capture;
  manager.OnProcedureError(-1, "unreachable", nullptr, UpdateManager::GET_SUBSCRIPTION_DATA);
  EXPECT_TRUE(view.told.empty());
  EXPECT_EQ(UpdateManager::SERVICE_IDLE, manager.getServiceState());
  manager.requestOffer(true);
  manager.Update();
  manager.OnProcedureError(-1, "unreachable", nullptr, UpdateManager::GET_SUBSCRIPTION_DATA);
  ASSERT_EQ(1u, view.told.size());
  EXPECT_EQ(L"unreachable\nPlease check your internet connection and try again later...", view.told[0]);
  // The id is logged as a plain number, so this text depends on the numbering of the manager's
  // procedures.
  EXPECT_NE(std::string::npos, capture.take().find("OnProcedureError: errorCode: -1 errorMessage: unreachable id: 2"));
}

// The program's installer is downloaded and handed to the hook only when its checksum matches.
TEST_F(UpdateManagerTest, ANewerProgramIsInstalledOnlyWhenItsInstallerIsIntact) {
  const std::string installer(5000, 'p');
  LoopbackHTTPSServer server(identity.certificate, identity.key, serveFiles({{"/setup.bin", installer}}));
  ASSERT_TRUE(server.ok());
  // Version 3.12 is not newer, so nothing is asked. 3.13 with the right checksum is installed. 4.0
  // is asked about both times but not installed, once because the checksum belongs to other bytes
  // and once because there is none.
  struct Case {
    long major, minor;
    std::string checksum;
    bool asked, installed;
  } cases[] = {{3, 12, sha256(installer), false, false},
               {3, 13, sha256(installer), true, true},
               {4, 0, sha256("another installer"), true, false},
               {4, 0, "", true, false}};
  for (const Case& test : cases) {
    RecordingUpdateView view;
    RecordingRPC rpc;
    UpdateManager::Settings settings = managerSettings();
    // Declared before the manager, so that it outlives the hook that writes to it.
    std::vector<std::string> handed;
    settings.runInstaller = [&handed](const std::string& path) {
      handed.push_back(path);
      return true;
    };
    // An installed case leaves its file at this path. Without the removal, the check for the file
    // after the next case would find the old one.
    std::remove(settings.installerPath.c_str());
    UpdateManager manager(settings, &rpc, &view);
    auto* info = new ObjectValue();
    info->values["major"] = new IntegerValue(test.major);
    info->values["minor"] = new IntegerValue(test.minor);
    info->values["url"] = createRPCValue(server.baseAddress("localhost") + "/setup.bin");
    // An empty checksum in the table means that the field is left out of the answer, not that it
    // is sent empty.
    if (!test.checksum.empty()) info->values["checksum"] = createRPCValue(test.checksum);
    manager.OnProcedureResult(info, UpdateManager::GET_UPGRADE_INFO);
    EXPECT_EQ(test.asked, view.asked.size() == 1) << test.major << "." << test.minor;
    // A case that asks nothing has nothing to wait for and gets no time. The others end with
    // either the handed path or a message, and the result is judged by the expectations below.
    stepUntil(manager, [&] { return !handed.empty() || !view.told.empty(); }, test.asked ? 20 : 0);
    EXPECT_EQ(test.installed ? std::vector<std::string>{settings.installerPath} : std::vector<std::string>(), handed);
    // An installer that was refused must not stay at the path either.
    EXPECT_EQ(test.installed, fileExist(settings.installerPath));
    EXPECT_EQ(test.asked && !test.installed, view.told.size() == 1);
  }
}

// Announced mirrors are taken only when the user allows them; a repeated one says nothing new.
TEST_F(UpdateManagerTest, AnnouncedMirrorsAreUsedOnlyWhenAllowed) {
  const int port = freeAnnouncementPort();
  ASSERT_GT(port, 0);
  // Both rounds use the same port, so the first manager has to be gone, with its socket, before
  // the second one starts. The scope of the loop body sees to that.
  for (const bool allowed : {false, true}) {
    RecordingUpdateView view;
    RecordingRPC rpc;
    UpdateManager::Settings settings = managerSettings();
    settings.allowMirrorAnnouncements = allowed;
    settings.mirrorPort = port;
    UpdateManager manager(settings, &rpc, &view);
    manager.start();
    for (int i = 0; i < 2; ++i) {
      sendAnnouncement(std::string(kMirrorAnnouncement) + std::string(1, '\0') + "x", port);
      // Only the first datagram of the allowed round should change anything, so it gets the long
      // wait. Where nothing is expected, a short one must do.
      stepUntil(manager, [&] { return !view.panelMessages.empty(); }, allowed && i == 0 ? 5 : 0.2);
    }
    // mirrorOverride belongs to the queue and is read under the queue's mutex. The lock is
    // declared after the manager, so it is released before the manager is destroyed.
    std::lock_guard<std::mutex> lock(manager.getQueue().mutex);
    // The datagram carries no address, so the mirror is the address it was sent from, here the
    // loopback one.
    EXPECT_EQ(allowed ? "127.0.0.1" : "", manager.getQueue().mirrorOverride);
    EXPECT_EQ(allowed ? std::vector<std::wstring>{L"Mirror Override: 127.0.0.1"} : std::vector<std::wstring>(),
              view.panelMessages);
  }
}

// A removal whose list cannot be written says so and keeps the package listed.
TEST_F(UpdateManagerTest, ARemovalThatCannotBeListedIsReported) {
  std::filesystem::create_directories(tmp.path() + "/data/Packages");
  tmp.write("data/Packages/DataVN.ini", "Downloaded=1\nType=DATA\nVendor=V\nName=N\nFileNames=a\n");
  // A folder stands where the list should be, so opening the list for writing fails whatever
  // rights the user has.
  std::filesystem::create_directories(tmp.path() + "/data/remList.txt");
  RecordingUpdateView view;
  RecordingRPC rpc;
  UpdateManager manager(managerSettings(), &rpc, &view);
  manager.start();
  EXPECT_FALSE(manager.markForDelete("DataVN"));
  EXPECT_EQ(1u, manager.getInstalledPackages().size());
  ASSERT_EQ(1u, view.told.size());
  // A name with a path in it is refused, even though the package it leads to has a similar name.
  EXPECT_FALSE(manager.markForDelete("../DataVN"));
  // Once the folder is gone the same manager can list the removal, so the failed attempt left the
  // package in a state that can be tried again.
  std::filesystem::remove(tmp.path() + "/data/remList.txt");
  EXPECT_TRUE(manager.markForDelete("DataVN"));
  EXPECT_TRUE(manager.getInstalledPackages().empty());
}

// Two installed packages listing one terrain tile: the tile goes only with the last of them.
TEST_F(UpdateManagerTest, ARemovalKeepsATileAnotherInstalledPackageLists) {
  // FileNames separates its entries with a dollar sign: Alps lists n47e010 and n47e011, Tyrol only
  // n47e011.
  tmp.write("data/Packages/Terrain_Alps.ini", "Downloaded=1\nType=TERRAIN\nName=alps\nFileNames=n47e010$n47e011\n");
  tmp.write("data/Packages/Terrain_Tyrol.ini", "Downloaded=1\nType=TERRAIN\nName=tyrol\nFileNames=n47e011\n");
  RecordingUpdateView view;
  RecordingRPC rpc;
  UpdateManager manager(managerSettings(), &rpc, &view);
  manager.start();
  const std::string list = tmp.path() + "/data/remList.txt";
  ASSERT_TRUE(manager.markForDelete("Terrain_Alps"));
  // Tyrol is still installed and needs n47e011, so the removal of Alps lists n47e010 alone. The
  // paths are searched without an ending, so whatever follows the name in the list does not
  // matter.
  EXPECT_NE(std::string::npos, TempDir::read(list).find(stored("Terrain/n47e010")));
  EXPECT_EQ(std::string::npos, TempDir::read(list).find(stored("Terrain/n47e011")));
  // Alps no longer counts as installed, so nothing else holds n47e011 and it is now listed.
  ASSERT_TRUE(manager.markForDelete("Terrain_Tyrol"));
  EXPECT_NE(std::string::npos, TempDir::read(list).find(stored("Terrain/n47e011")));
}

// At start the download manager opens only for a pilot without chart data: no installed package
// and no data set in the chart-data folder; a description still to download installs nothing.
TEST_F(UpdateManagerTest, TheManagerOpensAtStartOnlyWithoutChartData) {
  struct Case {
    const char* description;
    std::vector<std::pair<std::string, std::string>> files;
    bool packageFolder;
    bool opens;
  };
  // A data set counts only as a .sci file directly in ChartData: notes.txt has another ending and
  // Set/a.sci lies one folder too deep, so the manager still opens. A package counts only with
  // Downloaded=1.
  const std::vector<Case> cases = {
      {"no package folder", {}, false, true},
      {"an empty package folder", {}, true, true},
      {"a package still to download", {{"data/Packages/DataVN.ini", "Type=DATA\nVendor=V\nName=N\nFileNames=a\n"}}, true, true},
      {"other files in the chart-data folder", {{"store/ChartData/notes.txt", "x"}, {"store/ChartData/Set/a.sci", "x"}}, true, true},
      {"one installed package", {{"data/Packages/DataVN.ini", "Downloaded=1\nVersion=1\n"}}, true, false},
      {"a data set without a package", {{"store/ChartData/SampleAirports.sci", "Vendor=OurAirports\n"}}, true, false},
  };
  for (const Case& test : cases) {
    // Each case starts from empty folders, or the packages and data sets of the one before would
    // count too.
    std::filesystem::remove_all(tmp.path() + "/data");
    std::filesystem::remove_all(tmp.path() + "/store");
    UpdateManager::Settings settings = managerSettings();
    // This comes after managerSettings, so that the folder is missing when the manager starts. The
    // data folder's path ends in a slash, so the name is simply appended.
    if (!test.packageFolder) std::filesystem::remove_all(settings.dataFolder + "Packages");
    for (const auto& file : test.files) tmp.write(file.first, file.second);
    RecordingUpdateView view;
    RecordingRPC rpc;
    // The settings are moved into the manager and must not be read after this.
    UpdateManager manager(std::move(settings), &rpc, &view);
    manager.start();
    manager.checkInstalled();
    EXPECT_EQ(test.opens ? 1 : 0, view.managerOpenings) << test.description;
  }
}
