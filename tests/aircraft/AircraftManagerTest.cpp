// The profiles file: loading, saving, removing, restoring and its exchange as text.

#include "AircraftManager.h"
#include "DiagnosticsCapture.h"
#include "StreamRedirect.h"
#include "IUserNotice.h"
#include "TempDir.h"
#include "iniLastGoodCopy.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>

namespace {

// Keeps the text of the message boxes so that a test can count and read them; state texts are
// ignored.
class NoticeBoxes : public IUserNotice {
 public:
  void showMessageBox(const std::wstring& text) override { boxes.push_back(text); }
  void showState(const std::wstring&) override {}

  std::vector<std::wstring> boxes;
};

// A complete file with one profile. It serves both as the manager's standard profiles and as the
// content of a file to load.
const char* const standardText =
    "aircraftCount = 1\ncurrentAircraft = 0\n\n[A0]\nListCount = 0\nName = Default\nVbe = 55\nVbg = 60\n"
    "Vfe = 100\nVne = 200\nVno = 120\nVs = 55\nVso = 45\nVsse = -1\ninverseGlideRatio = 9.35\nicaoAddress = -1\n";

// A profile owns the sections whose names begin with its engineSensorLink: [1.CAN0] is the
// Piper's, the two with 17 are the Cessna's, and the Cub's link 2 has none. The current profile is
// the Cessna, at index 1.
const char* const threeProfiles =
    "aircraftCount = 3\ncurrentAircraft = 1\n\n"
    "[A0]\nName = Piper\nVno = 120\nengineSensorLink = 1\ncanMsgCount = 1\n"
    "[1.CAN0]\nname = piper message\n"
    "[A1]\nName = Cessna\nListCount = 1\nL0.Name = Start\nL0 = Brakes|Fuel\nengineSensorLink = 17\ncanMsgCount = 1\n"
    "[17.CAN0]\nname = cessna message\n[17.ThcSensor0]\nname = CHT\n"
    "[A2]\nName = Cub\nengineSensorLink = 2\n";

class AircraftManagerTest : public ::testing::Test {
 protected:
  std::string path() const { return tmp.file("data/aircrafts.ini"); }
  // Writes the text before making the manager, which loads the file as it is constructed. Called a
  // second time in a test, it replaces the profiles file but leaves the last good copy of the
  // first manager's save in place.
  std::unique_ptr<AircraftManager> make(const std::string& text) {
    tmp.write("data/aircrafts.ini", text);
    AircraftManagerServices services;
    services.notices = &notices;
    services.path = path();
    services.standardProfiles = standardText;
    // Records each profile the sensors are told of, null included, in the order of the calls.
    services.tellSensors = [this](Aircraft* current) { told.push_back(current); };
    return std::make_unique<AircraftManager>(services);
  }

  DiagnosticsCapture diagnostics;
  TempDir tmp;
  std::vector<Aircraft*> told;
  // The managers point at this object. They are locals of the tests, so they are gone before the
  // fixture's members.
  NoticeBoxes notices;
};

// Index 5 with two profiles is not clamped: there is no current profile, the sensors are told null
// once, and a save writes the 5 back.
TEST_F(AircraftManagerTest, ACurrentIndexOutsideTheListGivesNoCurrentProfileAndIsKept) {
  auto manager = make("aircraftCount = 2\ncurrentAircraft = 5\n[A0]\nName = a\n[A1]\nName = b\n");
  EXPECT_EQ(manager->getAircraftCount(), 2);
  EXPECT_EQ(manager->getCurrentAircraft(), nullptr);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], nullptr);
  std::vector<Aircraft*> processed;
  // Setting the processor runs it at once with the current profile, so the list holds one null
  // without a further change.
  manager->setAircraftProcessor([&processed](Aircraft* current) { processed.push_back(current); });
  EXPECT_EQ(processed, std::vector<Aircraft*>{nullptr});
  ASSERT_TRUE(manager->saveAircrafts(true));
  EXPECT_EQ(IniFile(path()).get("", "currentAircraft"), "5");
  // The profiles keep their links across a save and a load.
  const std::string link = manager->getProfile(0)->engineSensorLink;
  // The profile is fetched again after the reload; only the copied link is carried over it.
  manager->reloadFromDisk();
  EXPECT_EQ(manager->getProfile(0)->engineSensorLink, link);
}

TEST_F(AircraftManagerTest, RemovingAProfileTakesOnlyItsOwnSections) {
  auto manager = make(threeProfiles);
  const std::string stdoutFile = tmp.file("stdout.txt");
  {
    // The inner block ends the redirection before the file it wrote is read.
    StreamRedirect out(stdout, stdoutFile);
    // The link "1" is a prefix of the link "17": the Cessna's sections must stay.
    manager->removeAircraft(0);
    // With the Piper gone, the Cessna is at 0 and the Cub at 1, so index 2 lies past the end and
    // must remove nothing.
    manager->removeAircraft(2);
  }
  // Nothing of the file (call signs, addresses) is printed or logged.
  EXPECT_EQ(TempDir::read(stdoutFile), "");
  EXPECT_EQ(diagnostics.take(), "");
  ASSERT_TRUE(manager->saveAircrafts(true));
  const IniFile saved(path());
  EXPECT_EQ(saved.get("", "aircraftCount"), "2");
  EXPECT_EQ(saved.get("A0", "Name"), "Cessna");
  EXPECT_EQ(saved.get("A1", "Name"), "Cub");
  EXPECT_FALSE(saved.isSectionAvailable("A2"));
  EXPECT_FALSE(saved.isSectionAvailable("1.CAN0"));
  EXPECT_EQ(saved.get("17.CAN0", "name"), "cessna message");
  EXPECT_EQ(saved.get("17.ThcSensor0", "name"), "CHT");
  manager->reloadFromDisk();
  // The Cessna has moved from A1 to A0, and after the reload it must still find its message
  // through link 17.
  EXPECT_EQ(manager->getProfile(0)->getCanMessages().getMessages().front().name, "cessna message");
}

// With false a save reaches only the store in memory; with true it also writes the file and its
// last good copy.
TEST_F(AircraftManagerTest, SavingToMemoryLeavesTheFileAndAFailedSaveIsSaid) {
  auto manager = make(threeProfiles);
  manager->getProfile(0)->vno = 99;
  const std::string before = TempDir::read(path());
  EXPECT_TRUE(manager->saveAircrafts(false));
  EXPECT_EQ(TempDir::read(path()), before);
  EXPECT_EQ(manager->getStore().get("A0", "Vno"), "99");

  ASSERT_TRUE(manager->saveAircrafts(true));
  const std::string good = TempDir::read(path());
  EXPECT_EQ(TempDir::read(lastGoodCopyPath(path())), good);
  // A folder where the file was cannot be written over, not even by root.
  ASSERT_EQ(std::remove(path().c_str()), 0);
  ASSERT_EQ(mkdir(path().c_str(), 0700), 0);
  manager->getProfile(0)->vno = 98;
  EXPECT_FALSE(manager->saveAircrafts(true));
  EXPECT_NE(diagnostics.take().find("could not be saved"), std::string::npos);
  // The failed save must leave the copy as it was, with 99 for the Cessna's neighbour at index 0,
  // while the profile in memory keeps the new 98.
  EXPECT_EQ(TempDir::read(lastGoodCopyPath(path())), good);
  EXPECT_EQ(manager->getProfile(0)->vno, 98);
}

// The pilot is told of a damaged profiles file as of damaged settings, with the name it is kept by.
TEST_F(AircraftManagerTest, ADamagedProfilesFileIsToldNamingTheKeptCopy) {
  // The zero byte is added as a single character because a string literal would end at it. It
  // stands on the fifth line, the one the notice names. The profile before it is read and the one
  // after it is not, hence the count of 1.
  const std::string damaged = std::string("aircraftCount = 2\ncurrentAircraft = 0\n[A0]\nName = a\n") + '\0' +
                              "\n[A1]\nName = b\n";
  auto manager = make(damaged);
  EXPECT_EQ(manager->getAircraftCount(), 1);
  ASSERT_EQ(notices.boxes.size(), 1u);
  // Narrowing character by character is enough as long as the message and the path are plain
  // ASCII.
  const std::string told(notices.boxes[0].begin(), notices.boxes[0].end());
  const std::string kept = path() + ".damaged-";
  EXPECT_NE(told.find("Error: the aircraft profiles file " + path() + " could not be read whole (line 5 "), std::string::npos)
      << told;
  const size_t keptAt = told.find("It is kept as " + kept);
  ASSERT_NE(keptAt, std::string::npos) << told;
  // 14 is the length of "It is kept as ", and 15 is the number of characters that follow
  // ".damaged-", so the piece cut out is the whole path of the kept copy.
  EXPECT_EQ(TempDir::read(told.substr(keptAt + 14, kept.size() + 15)), damaged);
  EXPECT_NE(told.find("There is no good copy: the 1 profile that could be read is used."), std::string::npos) << told;
  EXPECT_NE(diagnostics.take().find(told), std::string::npos);

  // With a last good copy, that copy's profiles are used.
  ASSERT_TRUE(manager->saveAircrafts(true));
  // Emptied so that the count below covers only the second manager's notice.
  notices.boxes.clear();
  // The text lacks its final line break and so counts as cut short. The name "a" must then come
  // from the copy saved just before, not "c" from this file.
  manager = make("aircraftCount = 1\n[A0]\nName = c");
  EXPECT_EQ(manager->getProfile(0)->name, "a");
  ASSERT_EQ(notices.boxes.size(), 1u);
  EXPECT_NE(notices.boxes[0].find(L"The last good copy of the profiles is used."), std::wstring::npos);
}

// The standard text replaces the three profiles, the current index goes from 1 to 0, and the
// result is written to the file without a separate save.
TEST_F(AircraftManagerTest, RestoringGivesTheOneDefaultProfile) {
  auto manager = make(threeProfiles);
  ASSERT_TRUE(manager->restoreDefaultAircraft());
  ASSERT_EQ(manager->getAircraftCount(), 1);
  EXPECT_EQ(manager->getCurrentAircraft()->name, "Default");
  EXPECT_EQ(manager->getCurrentAircraft()->vso, 45);
  const IniFile saved(path());
  EXPECT_EQ(saved.get("", "aircraftCount"), "1");
  EXPECT_EQ(saved.get("", "currentAircraft"), "0");
  // The last entry is compared because loading the file has already told the sensors once.
  EXPECT_EQ(told.back(), manager->getCurrentAircraft());
}

TEST_F(AircraftManagerTest, AnExportedTextReplacesTheProfilesOfAnotherDevice) {
  auto sender = make(threeProfiles);
  // Emptied before the export to show that an empty message set arrives empty. The Glider in a
  // later test, which comes without a set, ends up with messages instead.
  sender->getProfile(1)->getCanMessages().remove("cessna message");
  const std::string text = sender->exportData();
  tmp.write("other/aircrafts.ini", standardText);
  AircraftManagerServices services;
  services.path = tmp.file("other/aircrafts.ini");
  // This manager has only a path: the import must work without notices, standard profiles or a
  // sensor callback.
  AircraftManager receiver(services);
  // False replaces the profiles, so the receiver's own Default must be gone and the sender's
  // current index taken over.
  ASSERT_TRUE(receiver.importData(text, false));
  ASSERT_EQ(receiver.getAircraftCount(), 3);
  EXPECT_EQ(receiver.getCurrentAircraftIndex(), 1);
  EXPECT_EQ(receiver.getProfile(1)->getCheckList(0).items, (std::vector<std::string>{"Brakes", "Fuel"}));
  EXPECT_EQ(receiver.getProfile(1)->getCanMessages().size(), 0u);
  // The section [17.ThcSensor0] is reached as channel 12 of the profile.
  EXPECT_EQ(receiver.getProfile(1)->getChannel(12)->getName(), L"CHT");
  EXPECT_EQ(IniFile(services.path).get("A2", "Name"), "Cub");
}

// A refused text must change neither the profiles in memory nor the file, whether it was to
// replace or to merge.
TEST_F(AircraftManagerTest, ATextWithoutProfilesOrNotWholeIsRefused) {
  auto manager = make(threeProfiles);
  const std::string before = TempDir::read(path());
  // The texts range from an empty one to a count that does not fit the numbered sections: two
  // profiles announced, but A1 missing.
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"no text", ""},
      {"no profiles", "aircraftCount = 0\n"},
      {"not profiles at all", "[P0]\nFactoryIndex = 3\n"},
      {"cut short", "aircraftCount = 1\n[A0]\nName = Half"},
      {"only a count", "aircraftCount = 1\n"},
      {"a profile's section missing", "aircraftCount = 2\n[A0]\nName = a\n[A2]\nName = c\n"},
      {"other sections in place of profiles", "aircraftCount = 2\n[A0]\nName = a\n[7.CAN0]\nname = m\n"},
  };
  for (const auto& c : cases) {
    for (bool merge : {false, true}) {
      EXPECT_FALSE(manager->importData(c.text, merge)) << c.name;
      EXPECT_EQ(manager->getAircraftCount(), 3) << c.name;
      EXPECT_EQ(TempDir::read(path()), before) << c.name;
    }
  }
  // Read once after the loop, so it shows that a refusal was logged, not that each one was.
  EXPECT_NE(diagnostics.take().find("were not taken"), std::string::npos);
}

// The received Glider has no engineSensorLink and announces 9 checklists while holding one. The
// import must settle both in a form that a restart reads back unchanged.
TEST_F(AircraftManagerTest, AnImportedProfileReadsBackTheSameAfterARestart) {
  // Without an engine set of its own, and with more checklists counted than it holds.
  const char* const received =
      "aircraftCount = 1\ncurrentAircraft = 0\n[A0]\nName = Glider\nListCount = 9\nL0.Name = Tow\nL0 = Hook\n";
  for (bool merge : {false, true}) {
    auto manager = make(standardText);
    ASSERT_TRUE(manager->importData(received, merge));
    // The imported profile is the last one either way: index 0 after replacing, index 1 behind
    // Default after merging.
    const Aircraft& imported = *manager->getProfile(manager->getAircraftCount() - 1);
    ASSERT_EQ(imported.name, "Glider");
    const std::string written = TempDir::read(path());

    // No standard profiles are given, so what the restarted manager holds must come from the file.
    AircraftManagerServices services;
    services.path = path();
    AircraftManager restarted(services);
    ASSERT_EQ(restarted.getAircraftCount(), manager->getAircraftCount());
    const Aircraft& again = *restarted.getProfile(manager->getAircraftCount() - 1);
    EXPECT_EQ(again.name, "Glider");
    EXPECT_EQ(again.engineSensorLink, imported.engineSensorLink) << merge;
    EXPECT_EQ(again.checkLists.size(), imported.checkLists.size()) << merge;
    EXPECT_EQ(again.getCanMessages().size(), imported.getCanMessages().size()) << merge;
    // Without this, two empty message sets would pass the comparison above.
    EXPECT_GT(again.getCanMessages().size(), 0u) << merge;
    // The start adds nothing: a save after it writes what the import wrote.
    ASSERT_TRUE(restarted.saveAircrafts(false));
    // The save went to memory only, and its text must equal the file as the import left it.
    EXPECT_EQ(restarted.getStore().toString(), written) << merge;
  }
}

// Loading a file is more lenient than importing a text: the gap at A1 would refuse an import, but
// here A0 and A2 are taken and become 0 and 1. The section [7.CAN0] must not be counted as a
// profile.
TEST_F(AircraftManagerTest, AStoredCountBeyondTheProfileSectionsMakesNoBlankProfiles) {
  auto manager = make("aircraftCount = 3\ncurrentAircraft = 0\n[A0]\nName = a\n[A2]\nName = c\n[7.CAN0]\nname = m\n");
  ASSERT_EQ(manager->getAircraftCount(), 2);
  EXPECT_EQ(manager->getProfile(0)->name, "a");
  EXPECT_EQ(manager->getProfile(1)->name, "c");
}

// Profiles are matched by name. The Cessna is known and gains only its new checklist; the two
// received Gliders become one profile, which has the first one's engine set and the second one's
// checklist.
TEST_F(AircraftManagerTest, MergingAddsNewProfilesWithTheirEngineSetsAndOnlyNewChecklists) {
  auto manager = make(threeProfiles);
  const std::string received =
      "aircraftCount = 3\ncurrentAircraft = 0\n"
      "[A0]\nName = Cessna\nVno = 10\nListCount = 2\nL0.Name = Start\nL0 = other\nL1.Name = Land\nL1 = Flaps|Gear\n"
      "[A1]\nName = Glider\nengineSensorLink = 1\ncanMsgCount = 1\n[1.CAN0]\nname = glider message\n"
      "[1.CounterSensor0]\nname = Vario\n"
      "[A2]\nName = Glider\nListCount = 1\nL0.Name = Tow\nL0 = Hook\n";
  ASSERT_TRUE(manager->importData(received, true));
  // Importing the same text again must add nothing: there are still four profiles, and the Cessna
  // still has two checklists.
  ASSERT_TRUE(manager->importData(received, true));
  ASSERT_EQ(manager->getAircraftCount(), 4);
  // A merge keeps the receiver's current profile, although the received text names index 0.
  EXPECT_EQ(manager->getCurrentAircraftIndex(), 1);
  Aircraft* cessna = manager->getProfile(1);
  // The Cessna's Vno is not set in the file and stays 0; the received 10 is not taken.
  EXPECT_EQ(cessna->vno, 0);
  ASSERT_EQ(cessna->getCheckListCount(), 2);
  // The list "Start" exists already and keeps its items despite the received "other", while "Land"
  // is new and is appended.
  EXPECT_EQ(cessna->getCheckList(0).items, (std::vector<std::string>{"Brakes", "Fuel"}));
  EXPECT_EQ(cessna->getCheckList(1).items, (std::vector<std::string>{"Flaps", "Gear"}));

  Aircraft* glider = manager->getProfile(3);
  EXPECT_EQ(glider->name, "Glider");
  // Link 1 belongs to the Piper here, so the Glider must get another one and its sections must
  // follow it.
  EXPECT_NE(glider->engineSensorLink, "1");
  ASSERT_EQ(glider->getCanMessages().size(), 1u);
  EXPECT_EQ(glider->getCanMessages().getMessages().front().name, "glider message");
  // The received [1.CounterSensor0] is found as channel 20, so the sensors came along with the
  // messages.
  EXPECT_EQ(glider->getChannel(20)->getName(), L"Vario");
  EXPECT_EQ(glider->getCheckList(0).name, "Tow");
  // The Piper's own sections under link 1 are untouched.
  EXPECT_EQ(manager->getProfile(0)->getCanMessages().getMessages().front().name, "piper message");
  // The merge has written the file itself; the test calls no save.
  EXPECT_EQ(IniFile(path()).get("", "aircraftCount"), "4");
}

}  // namespace
