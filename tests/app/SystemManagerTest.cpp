/*
 * Checks the start of the system manager and the helpers around it: memory limit, home path,
 * instance lock and folder checks. A test puts files into a temporary home first and starts the
 * manager afterwards, since the start itself reads the storage locations, works off the list of
 * files to remove and writes default files. The outcome is then read from the disk, the returned
 * paths and the captured diagnostics. Starts that end the program run in a child process, judged
 * by exit code and stderr.
 */
#include "CMBox.h"
#include "DiagnosticsCapture.h"
#include "FlexibleFont.h"
#include "IniFile.h"
#include "Skin.h"
#include "InstanceLock.h"
#include "SystemHarness.h"
#include "storageChoice.h"
#include "SystemManager.h"
#include "TempDir.h"
#include "appHomePath.h"

#include <IGUIEnvironment.h>
#include <IVideoDriver.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace stdfs = std::filesystem;

// An installation whose storage locations were chosen before: data/data.ini exists.
class InstalledSystemTest : public TempDirTest {
 protected:
  // Leaves the manager unstarted, so that a test can add or replace files in the home before
  // start() reads them.
  void SetUp() override {
    harness = std::make_unique<SystemHarness>(tmp);
    store = harness->chooseStorage(tmp);
  }
  // Ends the engine and the manager while the capture is still there; left to the destructors,
  // `console` would go before `harness`, as it is declared later.
  void TearDown() override { harness.reset(); }

  std::unique_ptr<SystemHarness> harness;
  std::string store;
  DiagnosticsCapture console;
};

// Without the marker file the start writes the default data: the calibration value 7 becomes "0.0"
// and "recent" is deleted, while the aircraft list keeps its 3.
TEST_F(InstalledSystemTest, NewDataVersionWritesDefaultsAndKeepsAircraft) {
  tmp.write("home/data/aircrafts.ini", "aircraftCount = 3\n");
  tmp.write("home/data/calibration.ini", "AccLenBias = 7\n");
  tmp.write("home/data/recent", "old");
  SystemManager& system = harness->start();
  const std::string home = harness->home;
  EXPECT_EQ(system.getAppHome(), home);
  EXPECT_TRUE(stdfs::exists(home + "data/3.3_data_created"));
  EXPECT_EQ(stdfs::file_size(home + "data/3.3_data_created"), 0u);
  for (const char* dir : {"customElements", "Screenshots", "data/Packages"}) EXPECT_TRUE(stdfs::is_directory(home + dir));
  EXPECT_FALSE(stdfs::exists(home + "data/recent"));
  EXPECT_EQ(IniFile(home + "data/calibration.ini").get("", "AccLenBias"), "0.0");
  EXPECT_EQ(IniFile(home + "data/aircrafts.ini").get("", "aircraftCount"), "3");
  EXPECT_EQ(IniFile(home + "data/hotspot.ini").get("", "SSID"), "ssid of your hotspot");
  EXPECT_EQ(stdfs::status(home + "data/hotspot.ini").permissions(),
            stdfs::perms::owner_read | stdfs::perms::owner_write);  // the key is a secret
  EXPECT_EQ(IniFile(home + "data/extSensorConfig.ini").get("", "RS232Device"), "/dev/ttyUSB0");
  const IniFile config(home + "data/config.ini");
  EXPECT_EQ(config.get("", "major"), "3");
  EXPECT_EQ(config.get("", "minor"), "12");
  EXPECT_NE(console.take().find("cpp: Create Data"), std::string::npos);

  // The storage directories and their subdirectories exist.
  for (const char* folder : {"Images", "Terrain", "ChartData"}) EXPECT_TRUE(stdfs::is_directory(store + ".Vantrel/" + folder));
  EXPECT_TRUE(stdfs::is_directory(tmp.file("logs/.Vantrel/Logs")));
  EXPECT_EQ(harness->device->getGUIEnvironment()->getSkin(), system.getSkin());
}

// The skin's images are the slow part of a start where a software renderer makes their mipmaps:
// with the storage locations known, none is loaded before the program asks for the skin (its
// loading page shows first).
TEST_F(InstalledSystemTest, LoadsTheSkinsImagesOnlyWhenAskedFor) {
  irr::video::IVideoDriver* driver = harness->device->getVideoDriver();
  // Counted once the harness has made its font manager and drawer, so textures of theirs do not
  // pass for the skin's.
  const irr::u32 before = driver->getTextureCount();
  SystemManager& system = harness->startWithoutSkin();
  EXPECT_EQ(system.getSkin(), nullptr);
  EXPECT_EQ(driver->getTextureCount(), before);
  system.createSkin();
  EXPECT_GT(driver->getTextureCount(), before);
  EXPECT_EQ(harness->device->getGUIEnvironment()->getSkin(), system.getSkin());
}

TEST_F(InstalledSystemTest, MarkerPresentLeavesTheFilesAlone) {
  tmp.write("home/data/3.3_data_created", "");
  tmp.write("home/data/calibration.ini", "AccLenBias = 7\n");
  harness->start();
  EXPECT_EQ(IniFile(harness->home + "data/calibration.ini").get("", "AccLenBias"), "7");
  EXPECT_EQ(console.take().find("cpp: Create Data"), std::string::npos);
}

TEST_F(InstalledSystemTest, PathsResolveAgainstTheirStorage) {
  SystemManager& system = harness->start();
  const std::string home = harness->home;
  // The path stops at ".Vantrel/" because the folder of the kind is part of the relative name:
  // "Images/x.png" is appended whole and gives store + ".Vantrel/Images/x.png".
  EXPECT_EQ(system.getImagePath(), store + ".Vantrel/");
  EXPECT_EQ(system.getLogPath(), tmp.file("logs/.Vantrel/"));
  const std::pair<std::string, std::string> cases[] = {
      {"/etc/x", "/etc/x"},
      {"", home},
      {"media/button.png", home + "media/button.png"},
      {"Images/x.png", store + ".Vantrel/Images/x.png"},
      {"Terrain/N47.terr", store + ".Vantrel/Terrain/N47.terr"},
      {"ChartData/alps.sci", store + ".Vantrel/ChartData/alps.sci"},
      {"Logs/log.txt", tmp.file("logs/.Vantrel/Logs/log.txt")},
      {"Imagesx/a", home + "Imagesx/a"},  // the prefix needs its "/"
      {"data/config.ini", home + "data/config.ini"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(system.getAbsolutePath(path), expected) << path;
}

TEST_F(InstalledSystemTest, SavePathsStoresMovedLocations) {
  SystemManager& system = harness->start();
  system.setDataPath("/media/stick/.Vantrel/");
  // This path lacks the ".Vantrel/" ending of a storage path, so it is not stored and Backgrounds
  // keeps its old value. The data path has the ending and is stored without it:
  // "/media/stick/.Vantrel/" becomes "/media/stick/".
  system.setImagePath("/somewhere/else/");
  system.savePaths();
  const IniFile dataIni(harness->home + "data/data.ini");
  EXPECT_EQ(dataIni.get("", "Data"), "/media/stick/");
  EXPECT_EQ(dataIni.get("", "Backgrounds"), store);
  EXPECT_EQ(dataIni.get("", "Logs"), tmp.file("logs/"));
  EXPECT_EQ(dataIni.get("", "Vendor"), "Vantrel");
}

// Storage locations that cannot be read whole (cut, or there but giving no byte: a folder in the
// file's place reads as no permission does) are told and kept, never silently taken as none.
TEST_F(InstalledSystemTest, StorageLocationsThatCannotBeReadAreToldAndKept) {
  const std::string file = harness->home + "data/data.ini";
  // Read before the file is replaced: the text serves as the last good copy and as the expected
  // content at the end.
  const std::string chosen = TempDir::read(file);
  tmp.write("home/data/data.ini.bak", chosen);
  // The file has to go first, so that writing "inside" can make a folder of the same name.
  stdfs::remove(file);
  tmp.write("home/data/data.ini/inside", "x");
  SystemManager& system = harness->start();
  EXPECT_EQ(system.getDataPath(), store + ".Vantrel/");
  ASSERT_EQ(system.getStorageProblems().size(), 1u);
  const std::wstring& told = system.getStorageProblems()[0];
  EXPECT_NE(told.find(L"(nothing could be read: Is a directory). It is kept as "), std::wstring::npos);
  EXPECT_NE(told.find(L"The last good copy of the storage locations is used."), std::wstring::npos);
  EXPECT_EQ(TempDir::read(file), chosen);
}

TEST_F(InstalledSystemTest, RemoveListDeletesOnlyInsideTheDataTrees) {
  const std::string inHome = tmp.write("home/data/Packages/old.ini", "x");
  const std::string inStore = tmp.write("store/.Vantrel/ChartData/old.sci", "x");
  stdfs::create_directories(tmp.file("store/.Vantrel/ChartData/emptyDir"));
  const std::string outside = tmp.write("outside/precious.txt", "x");
  // A link inside the data folder that leads out of it: the path starts with the home, its target
  // lies elsewhere.
  stdfs::create_directory_symlink(tmp.file("outside"), tmp.file("home/data/escape"));
  // One path a line. Three of them reach the same outside file: by its own path, through "..",
  // where home/data/../../outside comes out beside the home, and through the link. Comparing only
  // the start of the text would let the last two pass.
  tmp.write("home/data/remList.txt", inHome + "\n" + tmp.file("store/.Vantrel/ChartData/emptyDir") + "\n" + outside +
                                         "\n" + harness->home + "data/../../outside/precious.txt\n" + harness->home +
                                         "data/escape/precious.txt\n" + inStore);
  harness->start();
  EXPECT_FALSE(stdfs::exists(inHome));
  EXPECT_FALSE(stdfs::exists(inStore));  // the last line needs no line end
  EXPECT_FALSE(stdfs::exists(tmp.file("store/.Vantrel/ChartData/emptyDir")));
  EXPECT_TRUE(stdfs::exists(outside));
  EXPECT_FALSE(stdfs::exists(harness->home + "data/remList.txt"));
  EXPECT_NE(console.take().find("Not removed, outside the program's data: " + outside), std::string::npos);
}

TEST_F(InstalledSystemTest, MissingStorageKeyStaysBesideTheProgram) {
  // Replaces the data.ini from SetUp by one without Backgrounds, Terrain and Logs. A missing key
  // falls back to the home for its own kind alone: Data still leads to `store`.
  tmp.write("home/data/data.ini", "Vendor = Vantrel\nData = " + store + "\n");
  SystemManager& system = harness->start();
  EXPECT_EQ(system.getImagePath(), harness->home + ".Vantrel/");
  EXPECT_EQ(system.getDataPath(), store + ".Vantrel/");
  EXPECT_TRUE(stdfs::is_directory(harness->home + ".Vantrel/Images"));
}

// A stick that holds the chart data was unplugged, and the log's folder is a file: both are told,
// and the log goes where it can be written.
TEST_F(InstalledSystemTest, UnusableStorageFoldersAreToldAndTheLogStillWritten) {
  tmp.write("logs/.Vantrel/Logs", "not a folder");
  tmp.write("home/data/data.ini", "Backgrounds = " + store + "\nData = " + tmp.file("stick/") + "\nLogs = " +
                                      tmp.file("logs/") + "\nTerrain = " + store + "\n");
  SystemManager& system = harness->start();
  const std::vector<std::wstring>& problems = system.getStorageProblems();
  ASSERT_EQ(problems.size(), 2u);
  const auto wide = [](const std::string& text) { return std::wstring(text.begin(), text.end()); };
  EXPECT_EQ(problems[0], L"Error: the storage folder for chart data, " + wide(tmp.file("stick/.Vantrel/ChartData")) +
                             L", cannot be used (No such file or directory).");
  EXPECT_EQ(problems[1], L"Error: the storage folder for logs, " + wide(tmp.file("logs/.Vantrel/Logs")) +
                             L", cannot be used (Not a directory). The log is written to " +
                             wide(harness->home + "data/") + L"Logs/ for now.");
  // Log paths are redirected to the home's data folder, so whoever resolves "Logs/..." gets the
  // place that works.
  EXPECT_EQ(system.getAbsolutePath("Logs/log.txt"), harness->home + "data/Logs/log.txt");
  EXPECT_TRUE(stdfs::is_directory(harness->home + "data/Logs"));
  EXPECT_EQ(system.getImagePath(), store + ".Vantrel/");

  // Drops what the start has written, so that the next take() holds the report alone.
  console.take();
  system.reportStorageProblems();
  EXPECT_EQ(console.take(), std::string(problems[0].begin(), problems[0].end()) + "\n" +
                                std::string(problems[1].begin(), problems[1].end()) + "\n");
  size_t boxes = 0;
  for (irr::gui::IGUIElement* child : harness->device->getGUIEnvironment()->getRootGUIElement()->getChildren())
    boxes += dynamic_cast<CMBox*>(child) != nullptr;
  // Two problems give two lines in the log, yet one box for both.
  EXPECT_EQ(boxes, 1u);
}

TEST_F(InstalledSystemTest, UsableStorageFoldersAreNotReported) {
  SystemManager& system = harness->start();
  EXPECT_TRUE(system.getStorageProblems().empty());
  console.take();
  system.reportStorageProblems();
  EXPECT_EQ(console.take(), "");
}

TEST_F(InstalledSystemTest, PlatformQueries) {
  using namespace irr;
  SystemManager& system = harness->start();
  EXPECT_GT(SystemManager::getSystemMemory(), 0);
  EXPECT_GE(SystemManager::getCPUCoreCount(), 1);
  EXPECT_GT(SystemManager::getFreeSpace(tmp.path().c_str()), 0);
  // -1 marks a failed query and stays apart from 0, a full disk.
  EXPECT_EQ(SystemManager::getFreeSpace(tmp.file("missing").c_str()), -1);
  EXPECT_TRUE(SystemManager::mkdir(tmp.file("newDir")));
  // The folder is there by now, so the result is false: true means that the call itself made it.
  EXPECT_FALSE(SystemManager::mkdir(tmp.file("newDir")));
  EXPECT_EQ(system.getDeviceId(), system.getDeviceId());
  // Orientation changes are refused with a message; the automatic mode says nothing.
  gui::IGUIElement* root = harness->device->getGUIEnvironment()->getRootGUIElement();
  const size_t before = root->getChildren().size();
  system.setScreenModePreference(SystemManager::SCREEN_MODE_AUTO);
  EXPECT_EQ(root->getChildren().size(), before);
  system.setScreenModePreference(SystemManager::SCREEN_MODE_PORTRAIT);
  EXPECT_EQ(root->getChildren().size(), before + 1);
}

TEST_F(InstalledSystemTest, ChooserFontComesFromTheFontList) {
  SystemManager& system = harness->start();
  FlexibleFont* font = LoadFFont(&system, harness->context->fontManager, "Roboto");
  ASSERT_NE(font, nullptr);
  EXPECT_FLOAT_EQ(font->getDefaultFatness(), 0.5f);
  EXPECT_EQ(LoadFFont(&system, harness->context->fontManager, "No Such Font"), nullptr);
}

TEST(SystemMemory, OnlyAKnownShortageRefusesTheStart) {
  // The limit of 999000000 bytes is itself still enough; one byte less is refused. Zero counts as
  // an answer and is refused too.
  EXPECT_FALSE(refusesStartForMemory(999000000));
  EXPECT_TRUE(refusesStartForMemory(998999999));
  EXPECT_TRUE(refusesStartForMemory(0));
  // A kernel that does not answer says nothing about the machine.
  EXPECT_FALSE(refusesStartForMemory(-1));
  // Megabytes are millions of bytes, cut and not rounded: 998999999 shows as 998. Rounded, it
  // would read 999 and seem to meet the requirement.
  EXPECT_EQ(notEnoughMemoryText(998999999),
            L"Error: Not enough memory (998MB RAM) installed.\nAt least 999MB RAM are required to run \"Vantrel\".");
}

TEST(AppHome, FromArgV0AndWorkingDirectory) {
  char buffer[2048];
  ASSERT_NE(getcwd(buffer, sizeof(buffer)), nullptr);
  const std::string cwd = std::string(buffer) + (std::string(buffer) == "/" ? "" : "/");
  EXPECT_EQ(getAppHomePathFromArgV0("/opt/app/bin/prog"), "/opt/app/bin/");
  // A leading "./" is dropped, so both spellings of bin/prog below give the same home.
  EXPECT_EQ(getAppHomePathFromArgV0("./prog"), cwd);
  EXPECT_EQ(getAppHomePathFromArgV0("./bin/prog"), cwd + "bin/");
  EXPECT_EQ(getAppHomePathFromArgV0("bin/prog"), cwd + "bin/");
}

// A program the shell found through PATH was not started from its home: the working directory
// says nothing about where its media are.
TEST(AppHome, WithoutADirectoryInArgV0IsTheExecutablesDirectory) {
  const std::string executable = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
  EXPECT_EQ(getAppHomePathFromArgV0("prog"), executable);
  EXPECT_EQ(getAppHomePathFromArgV0(nullptr), executable);
}

using SystemManagerDeathTest = TempDirTest;

TEST_F(SystemManagerDeathTest, UnwritableDataScreenSaysWhereAndWhyAndEndsAsAFailure) {
  // The child starts the test program anew up to the statement below instead of going on from a
  // fork, so it builds its own fixture.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Diagnostics go to stderr because that is what EXPECT_EXIT matches. The outer folders get 0755
  // so that another user may pass through them; data alone gets 0555. The device is closed
  // beforehand, so that no screen waits for a user.
  EXPECT_EXIT(
      {
        setDiagnosticsSink([](const std::string& text) { std::fputs(text.c_str(), stderr); });
        SystemHarness harness(tmp);
        harness.chooseStorage(tmp);
        // A data folder the program may not write, as an ordinary user (root may write anywhere).
        chmod(tmp.path().c_str(), 0755);
        chmod(harness.home.c_str(), 0755);
        chmod((harness.home + "data").c_str(), 0555);
        if (geteuid() == 0) {
          // A failure to give up root ends with 3, not the expected 1, so it cannot pass for the
          // result. Only the effective user changes, which lets the handler below take root back.
          if (seteuid(65534) != 0) std::exit(3);
          // The leak check at exit reads this process's memory map, which needs root back.
          std::atexit([] { (void)!seteuid(0); });
        }
        harness.device->closeDevice();
        harness.start();
      },
      ::testing::ExitedWithCode(1),
      // The child runs in a temporary folder of its own.
      "Unknown error: data could not be created.\nThe folder /.*/home/data/ cannot be written \\(Permission denied\\)\\.");
}

TEST_F(SystemManagerDeathTest, ClosingTheWindowAtTheStorageChoiceStoresNothing) {
  // Forked as it is, so that the child's home is the one checked here afterwards.
  GTEST_FLAG_SET(death_test_style, "fast");
  // chooseStorage is left out, so there is no data.ini and the start comes to the storage choice.
  // Code 0 tells that closing the window there is no failure.
  EXPECT_EXIT(
      {
        setDiagnosticsSink([](const std::string& text) { std::fputs(text.c_str(), stderr); });
        SystemHarness harness(tmp);
        harness.device->closeDevice();
        harness.start();
      },
      ::testing::ExitedWithCode(0), "The storage locations were not chosen: nothing was stored");
  // The child ends by exiting, which does not run the fixture's destructor, so the folder it
  // shared is still here to look at.
  EXPECT_FALSE(stdfs::exists(tmp.file("home/data/data.ini")));
  EXPECT_FALSE(stdfs::exists(tmp.file("home/data/3.3_data_created")));
}

// A second copy of the program on the same settings is told that one runs and ends before it
// changes anything: the first copy's log and settings stay as they are.
TEST_F(SystemManagerDeathTest, ASecondCopyOnTheSameSettingsEndsWithoutTouchingTheirFiles) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const std::string logs = tmp.file("logs/.Vantrel/Logs/");
  // The child plays both copies: it holds the lock itself and then starts the manager, which is
  // refused although it is the same process. Code 3 tells a failed setup from the expected 1.
  EXPECT_EXIT(
      {
        setDiagnosticsSink([](const std::string& text) { std::fputs(text.c_str(), stderr); });
        SystemHarness harness(tmp);
        harness.chooseStorage(tmp);
        tmp.write("logs/.Vantrel/Logs/log.txt", "the first copy's log\n");
        tmp.write("home/data/config.ini", "major = 3\n");
        InstanceLock first;
        if (first.acquire(harness.home + "data/vantrel.lock") != InstanceLock::ACQUIRED) std::exit(3);
        harness.device->closeDevice();
        harness.start();
      },
      ::testing::ExitedWithCode(1),
      "Vantrel is running already with the settings in /.*/home/data/ \\(process [0-9]+\\)\\.\n"
      "Only one copy may use them at a time: this one ends without changing them\\.");
  EXPECT_EQ(TempDir::read(logs + "log.txt"), "the first copy's log\n");
  EXPECT_FALSE(stdfs::exists(logs + "log.old.txt"));
  EXPECT_EQ(TempDir::read(tmp.file("home/data/config.ini")), "major = 3\n");
  // A start without the marker would otherwise write the default data; that it is still missing
  // shows that the lock is checked before that step.
  EXPECT_FALSE(stdfs::exists(tmp.file("home/data/3.3_data_created")));
}

// Two installations that keep their logs in one storage location: the second one ends as well.
TEST_F(SystemManagerDeathTest, ASecondCopyOnTheSameLogsEndsToo) {
  GTEST_FLAG_SET(death_test_style, "fast");
  // Nobody holds the lock in the home's data folder here, so the refusal comes from the one in the
  // logs folder. That folder is made first because acquire() does not create it.
  EXPECT_EXIT(
      {
        setDiagnosticsSink([](const std::string& text) { std::fputs(text.c_str(), stderr); });
        SystemHarness harness(tmp);
        harness.chooseStorage(tmp);
        stdfs::create_directories(tmp.file("logs/.Vantrel/Logs"));
        InstanceLock other;
        if (other.acquire(tmp.file("logs/.Vantrel/Logs/vantrel.lock")) != InstanceLock::ACQUIRED) std::exit(3);
        harness.device->closeDevice();
        harness.start();
      },
      ::testing::ExitedWithCode(1), "Vantrel is running already with the log in /.*/logs/.Vantrel/Logs/");
}

TEST(InstanceLockTest, OneHolderAtATimeUntilItEnds) {
  TempDir tmp;
  const std::string path = tmp.file("vantrel.lock");
  {
    InstanceLock first;
    EXPECT_EQ(first.acquire(path), InstanceLock::ACQUIRED);
    EXPECT_EQ(InstanceLock::holderOf(path), static_cast<long>(getpid()));
    InstanceLock second;
    // Refused within one process too; the tests above that hold a lock and start the manager in
    // the same child depend on it.
    EXPECT_EQ(second.acquire(path), InstanceLock::HELD_ELSEWHERE);
  }
  InstanceLock after;
  EXPECT_EQ(after.acquire(path), InstanceLock::ACQUIRED);
  InstanceLock nowhere;
  EXPECT_EQ(nowhere.acquire(tmp.file("missing/vantrel.lock")), InstanceLock::NOT_POSSIBLE);
}

// Chart data are only read: a read-only chart data folder serves, an unreadable one does not; the
// folders of the other kinds must be writable. Checked as an ordinary user (root may write anywhere).
TEST_F(SystemManagerDeathTest, ReadOnlyChartDataServeButReadOnlyLogsDoNot) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Lets another user pass through the temporary folder; otherwise the checks below would meet
  // "Permission denied" for the wrong reason.
  chmod(tmp.path().c_str(), 0755);
  const std::string readOnly = tmp.file("read-only");
  stdfs::create_directories(readOnly);
  chmod(readOnly.c_str(), 0555);
  const std::string hidden = tmp.file("hidden");
  stdfs::create_directories(hidden);
  // Write and enter but not read: the folder can be passed through, but its entries cannot be
  // listed.
  chmod(hidden.c_str(), 0300);
  // The same read-only folder serves as chartDataKind and is refused for the next kind. Code 4
  // means a wrong answer, 3 that root could not be given up.
  EXPECT_EXIT(
      {
        if (geteuid() == 0) {
          if (seteuid(65534) != 0) std::exit(3);
          std::atexit([] { (void)!seteuid(0); });
        }
        const bool served = storageFolderProblem(chartDataKind, readOnly).empty() &&
                            storageFolderProblem(chartDataKind, hidden) == "Permission denied" &&
                            storageFolderProblem(chartDataKind + 1, readOnly) == "Permission denied";
        std::exit(served ? 0 : 4);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(WritableFolder, SaysWhyAFolderCannotBeWritten) {
  TempDir tmp;
  // An empty text means writable; otherwise the text is the system's own error message.
  EXPECT_EQ(writableFolderProblem(tmp.path()), "");
  EXPECT_EQ(writableFolderProblem(tmp.file("missing")), "No such file or directory");
  EXPECT_EQ(writableFolderProblem(tmp.write("file", "x")), "Not a directory");
}

}  // namespace
