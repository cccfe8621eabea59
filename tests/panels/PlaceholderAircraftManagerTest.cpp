// The checklists of the aircraft profiles file as this build reads and writes them.

#include "PlaceholderAircraftManager.h"
#include "DiagnosticsCapture.h"
#include "TempDir.h"
#include "storedCheckLists.h"

#include <gtest/gtest.h>

namespace {

// Puts the keys under a section header, so that a case need only give the lines of the section
// itself.
IniFile::Section section(const std::string& text) {
  IniFile ini;
  ini.setFromString("[A0]\n" + text);
  return ini.getSection("A0");
}

TEST(StoredCheckLists, ItemsAreCutAtEveryBarAndTheCountIsBoundedByTheSection) {
  // A list that is counted but not stored reads as an empty name with one empty item, because
  // cutting an empty text still leaves one piece. The huge count yields two lists from a section
  // of two keys.
  const struct {
    const char* name;
    const char* text;
    std::vector<CheckList> lists;
  } cases[] = {
      {"a count beyond the stored lists", "ListCount = 2\nL0 = a|b|c\nL0.Name = Start\n",
       {{"Start", {"a", "b", "c"}}, {"", {""}}}},
      {"a bar at the end", "ListCount = 1\nL0 = a|\n", {{"", {"a", ""}}}},
      {"no count", "L0 = a\n", {}},
      {"a negative count", "ListCount = -3\nL0 = a\n", {}},
      {"a count no section holds", "ListCount = 999999999999\nL0 = x\n", {{"", {"x"}}, {"", {""}}}},
  };
  for (const auto& c : cases) {
    const std::vector<CheckList> read = readCheckLists(section(c.text));
    // Fatal on a mismatch, because the loop below indexes the expected lists by the number read.
    ASSERT_EQ(read.size(), c.lists.size()) << c.name;
    for (size_t i = 0; i < read.size(); ++i) {
      EXPECT_EQ(read[i].name, c.lists[i].name) << c.name;
      EXPECT_EQ(read[i].items, c.lists[i].items) << c.name;
    }
  }
}

class PlaceholderAircraftManagerTest : public ::testing::Test {
 protected:
  std::string path() const { return tmp.file("data/aircrafts.ini"); }

  DiagnosticsCapture diagnostics;
  TempDir tmp;
};

TEST_F(PlaceholderAircraftManagerTest, ReadsTheProfilesAndWritesBackOnlyTheirChecklists) {
  // The count says three, but there is no section A1. Vno and engineSensorLink are keys outside
  // the checklists, there to show that saving keeps them.
  tmp.write("data/aircrafts.ini",
            "aircraftCount = 3\ncurrentAircraft = 2\n\n[A0]\nName = Piper\nVno = 120\nListCount = 0\n\n"
            "[A2]\nName = Cessna\nListCount = 2\nL0.Name = Start\nL0 = Brakes|Fuel\nL1.Name = Land\nL1 = Flaps\n"
            "engineSensorLink = 17\n");
  PlaceholderAircraftManager profiles(path());
  ASSERT_EQ(profiles.getAircraftCount(), 3);
  EXPECT_EQ(profiles.getCurrentAircraftIndex(), 2);
  // An index within the count but without a section gives null, and the profiles after it keep
  // their numbers.
  EXPECT_EQ(profiles.getAircraft(1), nullptr);
  IAircraft* cessna = profiles.getAircraft(2);
  ASSERT_NE(cessna, nullptr);
  EXPECT_EQ(cessna->getName(), "Cessna");
  ASSERT_EQ(cessna->getCheckListCount(), 2);
  EXPECT_EQ(cessna->getCheckList(0).items, (std::vector<std::string>{"Brakes", "Fuel"}));

  // The editor is not part of this build: an edit is refused as if cancelled.
  EXPECT_FALSE(cessna->editCheckList(0));
  // The remaining list moves up: Land was L1 and is saved as L0, with ListCount down from 2 to 1.
  cessna->removeCheckList(0);
  // An index beyond the lists changes nothing.
  cessna->removeCheckList(5);
  EXPECT_TRUE(profiles.saveAircrafts(true));
  const IniFile saved(path());
  EXPECT_EQ(saved.get("A2", "ListCount"), "1");
  EXPECT_EQ(saved.get("A2", "L0.Name"), "Land");
  EXPECT_EQ(saved.get("A2", "L0"), "Flaps");
  EXPECT_EQ(saved.get("A2", "engineSensorLink"), "17");
  EXPECT_EQ(saved.get("A0", "Vno"), "120");
  // Saving does not make up a section for the profile that had none.
  EXPECT_FALSE(saved.isSectionAvailable("A1"));
  EXPECT_EQ(PlaceholderAircraftManager(path()).getAircraft(2)->getCheckListCount(), 1);
}

TEST_F(PlaceholderAircraftManagerTest, AFileThatCannotBeReadWholeIsNotOverwritten) {
  // The last line has no equals sign, which is what keeps the file from being read whole.
  const std::string damaged = "aircraftCount = 1\n[A0]\nName = Piper\nListCount = 1\nL0 = a\nbroken line without value\n";
  tmp.write("data/aircrafts.ini", damaged);
  PlaceholderAircraftManager profiles(path());
  // The edit gives the save something to write, so the unchanged file below shows that the save
  // was refused.
  profiles.getAircraft(0)->removeCheckList(0);
  EXPECT_FALSE(profiles.saveAircrafts(true));
  EXPECT_EQ(TempDir::read(path()), damaged);
  EXPECT_NE(diagnostics.take().find("were not saved"), std::string::npos);

  // A file that cannot be written is said, not passed over.
  PlaceholderAircraftManager unwritable(tmp.file("missing/aircrafts.ini"));
  // This manager has no profiles to store, yet the failed write must still be returned and
  // reported.
  EXPECT_FALSE(unwritable.saveAircrafts(true));
  EXPECT_NE(diagnostics.take().find("could not be saved"), std::string::npos);

  // Without a file there are no profiles.
  EXPECT_EQ(PlaceholderAircraftManager(tmp.file("data/none.ini")).getAircraftCount(), 0);
}

}  // namespace
