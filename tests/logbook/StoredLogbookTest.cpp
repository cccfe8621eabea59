#include "DiagnosticsCapture.h"
#include "FakeFlight.h"
#include "LogbookManager.h"
#include "TempDir.h"
#include "atomicWrite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <time.h>
#include <vector>

namespace {

const std::string kStoredHeader =
    "\"Date\",\"Aircraft Model\",\"Registration\",\"Departure Place\",\"Departure Time\n(UTC)\",\"Arrival "
    "Place\",\"Arrival Time\n(UTC)\",\"Total Time\",\"Total Time\n(decimal)\",\"#Landings\",\"Remarks\"\r\n";

std::string storedLineOf(const std::string& date, const std::string& departure, const std::string& remarks) {
  return "\"" + date + "\",\"C172\",\"D-EXYZ\",\"EDAA\",\"" + departure +
         "\",\"EDBB\",\"11:00:00\",\"01:00:00\",\"1.0\",\"1\",\"" + remarks + "\"\r\n";
}

class StoredLogbookTest : public TempDirTest {
 protected:
  StoredLogbookTest() { tmp.write("data/.keep", ""); }

  LogbookManager& open() {
    LogbookServices services;
    services.notices = &notice;
    services.logbookPath = path();
    services.settingsPath = tmp.file("data/logbookConfig.ini");
    manager = std::make_unique<LogbookManager>(services);
    return *manager;
  }
  std::string path() const { return tmp.file("data/logbook.csv"); }
  std::vector<std::string> keptFiles() const {
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.file("data")))
      if (entry.path().filename().string().rfind("logbook.csv.damaged-", 0) == 0) kept.push_back(entry.path().string());
    return kept;
  }

  FakeLogbookNotice notice;
  std::unique_ptr<LogbookManager> manager;
};

double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double cpuSecondsOf(const std::function<void()>& work) {
  const double start = threadCpuSeconds();
  work();
  return threadCpuSeconds() - start;
}

}  // namespace

TEST_F(StoredLogbookTest, EveryStoredFlightIsWrittenBack) {
  // Two flights of one date with no departure time, and a last line without its line end.
  const std::string first = storedLineOf("2024-03-01", "", "first");
  const std::string second = storedLineOf("2024-03-01", "", "second");
  const std::string last = storedLineOf("2024-03-02", "09:00:00", "last");
  tmp.write("data/logbook.csv", kStoredHeader + first + second + last.substr(0, last.size() - 2));

  LogbookManager& logbook = open();
  EXPECT_EQ(logbook.getLogbook().entries().size(), 3u);
  ASSERT_TRUE(logbook.save());
  EXPECT_EQ(TempDir::read(path()), kStoredHeader + first + second + last);
  EXPECT_TRUE(notice.boxes.empty());
  EXPECT_TRUE(keptFiles().empty());
}

TEST_F(StoredLogbookTest, UnreadableLinesAreKeptAsideAndToldOnce) {
  const std::string good = storedLineOf("2024-03-01", "09:00:00", "good");
  const std::string tooWide = storedLineOf("2024-03-02", "09:00:00", "wide");
  const std::string stored = kStoredHeader + good + tooWide.substr(0, tooWide.size() - 2) + ",\"twelfth\"\r\n" +
                             storedLineOf("2024-03-03", "09:00:00", "after");
  tmp.write("data/logbook.csv", stored);
  DiagnosticsCapture log;

  LogbookManager& logbook = open();
  EXPECT_EQ(logbook.getLogbook().entries().size(), 2u);
  const std::vector<std::string> kept = keptFiles();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(TempDir::read(kept[0]), stored);  // the file as it was
  // The flights that could be read took its place at once.
  EXPECT_EQ(TempDir::read(path()), kStoredHeader + good + storedLineOf("2024-03-03", "09:00:00", "after"));
  ASSERT_EQ(notice.boxes.size(), 1u);
  EXPECT_NE(notice.boxes[0].find(L"1 line of "), std::wstring::npos);
  EXPECT_NE(notice.boxes[0].find(L"kept as " + std::wstring(kept[0].begin(), kept[0].end())), std::wstring::npos);
  const std::string logged = log.take();
  EXPECT_NE(logged.find("could not be read as a flight"), std::string::npos);
  EXPECT_EQ(logged.find("could not be read", logged.find("could not be read") + 1), std::string::npos);

  // The next start finds a sound file: nothing more to tell.
  manager.reset();
  open();
  EXPECT_EQ(notice.boxes.size(), 1u);
  EXPECT_EQ(keptFiles().size(), 1u);
}

TEST_F(StoredLogbookTest, ImportedLinesThatCannotBeReadAreTold) {
  const std::string line = storedLineOf("2024-03-01", "09:00:00", "x");
  const std::string file = tmp.write("Logs/other.csv", kStoredHeader + line + "\"2024-03-02\",\"open\r\n");
  LogbookManager& logbook = open();
  ASSERT_TRUE(logbook.importCSVFromFile(file, true));
  EXPECT_EQ(logbook.getLogbook().entries().size(), 1u);
  ASSERT_EQ(notice.boxes.size(), 1u);
  EXPECT_NE(notice.boxes[0].find(L"could not be read"), std::wstring::npos);
  EXPECT_TRUE(keptFiles().empty());  // the chosen file stays as it is
}

TEST_F(StoredLogbookTest, TheReadIsLinearInTheFileSize) {
  // A header of a million columns must not make every flight after it cost a million steps: the
  // flights after it cost what they cost after the usual header, the header what it costs alone.
  const std::string wideHeader = std::string(1000000, ',') + "\r\n";
  std::string flights;
  for (int i = 0; i < 2001; ++i) flights += storedLineOf("2024-03-01", std::to_string(100000 + i), "");
  const auto readCost = [&](const std::string& text) {
    tmp.write("data/logbook.csv", text);
    return cpuSecondsOf([&] { open(); });
  };
  const double headerAlone = readCost(wideHeader);
  const double flightsAlone = readCost(kStoredHeader + flights);
  const double both = readCost(wideHeader + flights);
  EXPECT_EQ(manager->getLogbook().entries().size(), 2001u);
  // A read that clears the header's width for every line takes about a hundred times the sum.
  EXPECT_LT(both, 4 * (headerAlone + flightsAlone) + 0.5) << headerAlone << " s, " << flightsAlone << " s";
}

// A full disk: the flights that could be read cannot be stored, so the damaged file stays where it
// was (nothing lost), the next start tells again, and the first save that can write keeps it aside.
TEST_F(StoredLogbookTest, ADamagedLogbookStaysUntilWhatCouldBeReadIsStored) {
  struct FullDisk {
    FullDisk() { atomicwrite::setWriteRefusal([](const std::string&) { return true; }); }
    ~FullDisk() { atomicwrite::setWriteRefusal(nullptr); }
  };
  const std::string stored = kStoredHeader + storedLineOf("2024-03-01", "09:00:00", "good") + "\"2024-03-02\",\"open\r\n";
  tmp.write("data/logbook.csv", stored);
  DiagnosticsCapture log;
  {
    FullDisk disk;
    open();
    EXPECT_EQ(TempDir::read(path()), stored);
    EXPECT_TRUE(keptFiles().empty());
    ASSERT_EQ(notice.boxes.size(), 1u);
    EXPECT_NE(notice.boxes[0].find(L"The file is left as it was."), std::wstring::npos);
    // A save while the disk is full writes nothing over it either.
    EXPECT_FALSE(manager->save());
    EXPECT_EQ(TempDir::read(path()), stored);
  }
  manager.reset();
  notice.boxes.clear();
  open();
  ASSERT_EQ(notice.boxes.size(), 1u);
  const std::vector<std::string> kept = keptFiles();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(TempDir::read(kept[0]), stored);
  EXPECT_EQ(TempDir::read(path()), kStoredHeader + storedLineOf("2024-03-01", "09:00:00", "good"));

  // Left in place by a full disk at the start, the file is kept aside by the first save.
  tmp.write("data/logbook.csv", stored);
  {
    FullDisk disk;
    open();
  }
  ASSERT_TRUE(manager->save());
  EXPECT_EQ(keptFiles().size(), 2u);
  EXPECT_EQ(TempDir::read(path()), kStoredHeader + storedLineOf("2024-03-01", "09:00:00", "good"));
}

// Logging settings that cannot be read whole (here there but giving no byte, a folder in the
// file's place) are told and kept, never taken as none and written over by the next change.
TEST_F(StoredLogbookTest, LoggingSettingsThatCannotBeReadAreToldAndKept) {
  DiagnosticsCapture log;
  const std::string settings = tmp.file("data/logbookConfig.ini");
  tmp.write("data/logbookConfig.ini/inside", "x");
  tmp.write("data/logbookConfig.ini.bak", "logMode = 1\n");
  LogbookManager& logbook = open();
  EXPECT_EQ(logbook.getLogMode(), 1);
  ASSERT_EQ(notice.boxes.size(), 1u);
  EXPECT_NE(notice.boxes[0].find(L"(nothing could be read: Is a directory). It is kept as " +
                                 std::wstring(settings.begin(), settings.end()) + L".damaged-"),
            std::wstring::npos);
  EXPECT_NE(notice.boxes[0].find(L"The last good copy of the settings is used."), std::wstring::npos);
  EXPECT_EQ(TempDir::read(settings), "logMode = 1\n");
  EXPECT_NE(log.take().find("logbook settings file"), std::string::npos);
}
