/*
 * Stores flight plans by name through ProcedureManager, loads them back, and checks what reaches
 * the ini file, the pilot and the log. The fixture builds a manager over a temporary folder; fly()
 * appends one procedure for each letter and labels() reads the letters back, so that a plan can be
 * compared as a short string. insertFlightPlan() changes the stored plans in memory and
 * saveFlightPlans() writes them, while importData() does both in one call. A restart is played by
 * building another manager on the same path.
 */
#include "DiagnosticsCapture.h"
#include "IUserNotice.h"
#include "PlanProcedures.h"
#include "ProcedureManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Keeps the text of each message box in order, so that a test can count the boxes and search their
// words. State messages are dropped.
class NoticeBoxes : public IUserNotice {
 public:
  void showMessageBox(const std::wstring& text) override { boxes.push_back(text); }
  void showState(const std::wstring&) override {}

  std::vector<std::wstring> boxes;
};

class SavedFlightPlansTest : public ::testing::Test {
 protected:
  SavedFlightPlansTest() {
    flight.flyTo(FIXTURE_ORIGIN, 1000.0, 100.0, 0.0);
    manager = makeManager(tmp.file("fpl.ini"));
  }

  // The factory named "Unspecified" goes in at index 0 and the plain one after it, an order the
  // lookup by name depends on. The fixture's factory pointer moves to the manager made last, which
  // owns it, so fly() may be called only while manager is that one.
  std::unique_ptr<ProcedureManager> makeManager(const std::string& path) {
    ProcedureManagerServices services;
    services.flight = flight.data();
    services.tellPilot = [this](const std::wstring& text) { told.push_back(text); };
    services.notices = &notices;
    services.savedPlansPath = path;
    auto made = std::make_unique<ProcedureManager>(services);
    auto straight = std::make_unique<StraightFactory>();
    // Taken before the move below, after which straight is null.
    factory = straight.get();
    made->addProcedureFactory(std::make_unique<StraightFactory>("Unspecified"));
    made->addProcedureFactory(std::move(straight));
    return made;
  }

  // Places the procedures by letter: A at an offset of 1000, B at 2000 and X at 24000, so that
  // different letters do not share a position.
  void fly(const std::string& labels) {
    for (char c : labels)
      manager->plan().addProcedure(factory->make(std::string(1, c), offset(0, 1000.0 * (c - 'A' + 1))));
  }

  std::string labels() const {
    std::string text;
    for (const auto& procedure : manager->plan().getProcedures()) text += procedure->getName();
    return text;
  }

  TempDir tmp;
  FlightHub flight;
  StraightFactory* factory = nullptr;
  std::unique_ptr<ProcedureManager> manager;
  std::vector<std::wstring> told;
  NoticeBoxes notices;
};

}  // namespace

TEST_F(SavedFlightPlansTest, AStoredPlanComesBackFromItsFirstProcedureWithItsCourses) {
  fly("ABCDE");
  manager->insertFlightPlan("Trip");
  manager->plan().deleteAllProcedures();
  fly("XYZ");
  // Z is made current, yet the plan is stored from X: the count below is 3, not 1.
  manager->plan().setCurrentProcedure(2);
  manager->insertFlightPlan("Trip");
  const IniFile::Section& section = manager->getSavedFlightPlans()->getSection("Trip");
  EXPECT_EQ(section.at("cnt"), "3");
  // "Trip" held five entries before. A store that merged into the old section would leave proc[3]
  // and proc[4] of D and E behind the new count.
  for (const auto& [key, value] : section) {
    EXPECT_EQ(key.rfind("proc[3]", 0), std::string::npos) << key;
    EXPECT_EQ(key.rfind("proc[4]", 0), std::string::npos) << key;
  }
  ASSERT_TRUE(manager->saveFlightPlans());

  auto restarted = makeManager(tmp.file("fpl.ini"));
  // After the swap restarted holds the first manager, which keeps section valid, and manager knows
  // only what the file gave it.
  std::swap(manager, restarted);
  manager->retrieveFlightPlan("Trip");
  EXPECT_EQ(labels(), "XYZ");
  EXPECT_EQ(manager->getCurrentProcedure()->getName(), "X");
  EXPECT_FALSE(manager->getCurrentProcedure()->getCourse().empty());
}

TEST_F(SavedFlightPlansTest, AnEmptyPlanIsStoredAsACountOfNoneAndLoadsAsAnEmptyPlan) {
  manager->insertFlightPlan("Nothing");
  EXPECT_EQ(manager->getSavedFlightPlans()->get("Nothing", "cnt"), "0");
  fly("AB");
  // Loading replaces the plan instead of adding to it, so A and B go although nothing takes their
  // place.
  manager->retrieveFlightPlan("Nothing");
  EXPECT_EQ(manager->plan().getProcedureCount(), 0);
  manager->retrieveFlightPlan("Never stored");
  EXPECT_EQ(manager->plan().getProcedureCount(), 0);
}

TEST_F(SavedFlightPlansTest, EntriesNoFactoryCanRebuildAreLeftOutAndTheRestLoads) {
  fly("ABC");
  manager->insertFlightPlan("Trip");
  IniFile* saved = manager->getSavedFlightPlans();
  // Only the name in B's entry is changed, and cnt stays 3: the loader passes over index 1 and
  // still reaches C at index 2.
  saved->set("Trip", "proc[1].name", "Hovering");
  manager->retrieveFlightPlan("Trip");
  EXPECT_EQ(labels(), "AC");
  // The first matching name wins: "Unspecified" is rebuilt by the first factory of that name.
  saved->set("Trip", "proc[1].name", "Unspecified");
  manager->retrieveFlightPlan("Trip");
  EXPECT_EQ(labels(), "ABC");
}

TEST_F(SavedFlightPlansTest, ADamagedCountIsTrustedOnlyAsFarAsTheEntriesReach) {
  fly("AB");
  manager->insertFlightPlan("Trip");
  IniFile* saved = manager->getSavedFlightPlans();
  // 4294967295 is the largest 32-bit unsigned value and passes as a number, so loading ends where
  // the two entries end and the mismatch is logged. A count of 1 loads A alone and logs none. A
  // negative number, a trailing letter or a number past 32 bits is no count at all, and the plan
  // ends up empty.
  const struct {
    const char* count;
    const char* loaded;
    bool logged;
  } cases[] = {{"4294967295", "AB", true}, {"3", "AB", true}, {"1", "A", false},
               {"-1", "", false},          {"2x", "", false}, {"99999999999", "", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    DiagnosticsCapture log;
    saved->set("Trip", "cnt", c.count);
    manager->retrieveFlightPlan("Trip");
    EXPECT_EQ(labels(), c.loaded);
    EXPECT_EQ(log.take().find("counts") != std::string::npos, c.logged);
  }
}

TEST_F(SavedFlightPlansTest, ImportMergesOrReplacesByName) {
  const std::string text = "[A]\ncnt=0\n[B]\ncnt=1\nproc[0].name=Straight\nproc[0].label=imported\n";
  const struct {
    bool merge;
    const char* sections;
    const char* bLabel;
  } cases[] = {{true, "ABC", "kept"}, {false, "AB", "imported"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.merge);
    // Each pass starts from B and C. Merging adds A and leaves the stored B alone, which gives ABC
    // with the label "kept"; replacing drops C and takes B from the text.
    IniFile* saved = manager->getSavedFlightPlans();
    saved->clear();
    saved->set("B", "cnt", "1");
    saved->set("B", "proc[0].name", "Straight");
    saved->set("B", "proc[0].label", "kept");
    saved->set("C", "cnt", "0");
    ASSERT_TRUE(manager->importData(text, c.merge));
    std::string names;
    for (const auto& [name, section] : manager->getSavedFlightPlans()->getSections()) names += name;
    EXPECT_EQ(names, c.sections);
    EXPECT_EQ(manager->getSavedFlightPlans()->get("B", "proc[0].label"), c.bLabel);
    // The import was written.
    EXPECT_EQ(IniFile(tmp.file("fpl.ini")).toString(), manager->exportData());
  }
}

TEST_F(SavedFlightPlansTest, ATextThatIsNoSetOfPlansChangesNothing) {
  fly("AB");
  manager->insertFlightPlan("Trip");
  const std::string before = manager->exportData();
  // An import is stricter than a load: a count beyond the entries still loads what is there once
  // the plan is stored, but here it refuses the text.
  const char* texts[] = {
      "[X]\nproc[0].name=Straight\n",               // no count
      "[X]\ncnt=4294967295\nproc[0].name=Straight\n",  // counts more than it holds
      "[X]\ncnt=1\nproc[0].label=a\n",               // an entry without its factory's name
      "stray=1\n[X]\ncnt=0\n",                        // a value outside every plan
      "[X]\ncnt=0\ncolour=red\n",                     // a key no plan has
      "[X]\ncnt=0",                                   // cut short
      "[X\ncnt=0\n",                                  // a header not closed
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // The import is asked to replace, the mode in which a text taken in part would cost the stored
    // "Trip". One fault refuses the whole text, even where its [X] is well formed, as in the
    // stray=1 case.
    EXPECT_FALSE(manager->importData(text, false));
    EXPECT_EQ(manager->exportData(), before);
  }
}

TEST_F(SavedFlightPlansTest, AnExportedTextReproducesTheStoredPlansInAnotherManager) {
  fly("ABC");
  manager->insertFlightPlan("One");
  manager->insertFlightPlan("Two");
  const std::string text = manager->exportData();
  // Making other moves factory over to it, so the plan has to be flown before this line.
  auto other = makeManager(tmp.file("other.ini"));
  ASSERT_TRUE(other->importData(text, false));
  EXPECT_EQ(other->exportData(), text);
}

TEST_F(SavedFlightPlansTest, AFailedSaveIsToldAndKeepsThePlansInMemory) {
  auto homeless = makeManager(tmp.file("missing/folder/fpl.ini"));
  std::swap(manager, homeless);
  fly("A");
  manager->insertFlightPlan("Trip");
  EXPECT_FALSE(manager->saveFlightPlans());
  // Neither making the manager without a file nor storing the plan tells the pilot anything: the
  // single message is the one from the save.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find(L"could not be saved"), std::wstring::npos);
  EXPECT_EQ(manager->getSavedFlightPlans()->get("Trip", "cnt"), "1");
}

TEST_F(SavedFlightPlansTest, TheActivePlanIsKeptForTheNextStartWithItsCurrentProcedure) {
  ProcedureManagerServices services;
  services.flight = flight.data();
  services.activePlanPath = tmp.file("activefpl.ini");
  auto run = [&] {
    auto made = std::make_unique<ProcedureManager>(services);
    made->addProcedureFactory(std::make_unique<StraightFactory>());
    return made;
  };
  {
    auto first = run();
    // run() adds just one factory, a StraightFactory at index 0, and the cast relies on that.
    StraightFactory* straight = static_cast<StraightFactory*>(first->getProcedureFactory(0));
    for (const char* label : {"A", "B", "C"}) first->plan().addProcedure(straight->make(label, offset(0, 1000)));
    first->plan().setCurrentProcedure(1);
    first->calculateCourseList(true);
  }
  auto next = run();
  next->restoreActivePlan();
  ASSERT_EQ(next->plan().getProcedureCount(), 3);
  EXPECT_EQ(next->getCurrentProcedure()->getName(), "B");
  EXPECT_FALSE(next->getCurrentProcedure()->getCourse().empty());
  // Emptied, it starts empty.
  next->plan().deleteAllProcedures();
  // next is still alive here, so the emptied plan has to reach the file without waiting for its
  // destruction.
  auto third = run();
  third->restoreActivePlan();
  EXPECT_EQ(third->plan().getProcedureCount(), 0);
}

// A plans file that cannot be read whole (damaged, or there but giving no byte: a folder in its
// place reads as no permission or an I/O error does) is told in a box naming where it is kept, and
// is never written over.
TEST_F(SavedFlightPlansTest, APlansFileThatCannotBeReadWholeIsToldAndKept) {
  DiagnosticsCapture log;
  const std::string path = tmp.file("fpl.ini");
  // The NUL is added as a char because a literal would end at it. Reading stops there, so "Home"
  // is known and "Trip", which follows it, is not.
  const std::string damaged = std::string("[Home]\ncnt = 0\n") + '\0' + "\n[Trip]\ncnt = 0\n";
  tmp.write("fpl.ini", damaged);
  // The fixture's constructor made its manager before the damaged file was there; only a new one
  // reads it.
  manager = makeManager(path);
  EXPECT_EQ(manager->getSavedFlightPlans()->get("Home", "cnt"), "0");
  EXPECT_FALSE(manager->getSavedFlightPlans()->isSectionAvailable("Trip"));
  ASSERT_EQ(notices.boxes.size(), 1u);
  const std::string told(notices.boxes[0].begin(), notices.boxes[0].end());
  const size_t keptAt = told.find("It is kept as " + path + ".damaged-");
  ASSERT_NE(keptAt, std::string::npos) << told;
  // 14 is the length of "It is kept as ". The file name takes path.size() plus 24 characters, 9
  // for ".damaged-" and 15 for the rest, so a suffix of another length needs another number here.
  EXPECT_EQ(TempDir::read(told.substr(keptAt + 14, path.size() + 24)), damaged);
  EXPECT_NE(told.find("the plans that could be read are used"), std::string::npos) << told;

  std::filesystem::remove(path);
  tmp.write("fpl.ini/inside", "x");
  tmp.write("fpl.ini.bak", "[Home]\ncnt = 0\n\n[Trip]\ncnt = 0\n");
  manager = makeManager(path);
  // "Trip" could not be read from the damaged file, so finding it shows that the plans came from
  // fpl.ini.bak.
  EXPECT_EQ(manager->getSavedFlightPlans()->get("Trip", "cnt"), "0");
  ASSERT_EQ(notices.boxes.size(), 2u);
  EXPECT_NE(notices.boxes[1].find(L"(nothing could be read: Is a directory)"), std::wstring::npos);
  EXPECT_NE(notices.boxes[1].find(L"The last good copy of the plans is used."), std::wstring::npos);
  EXPECT_EQ(log.take().find("could not be read whole") != std::string::npos, true);
}
