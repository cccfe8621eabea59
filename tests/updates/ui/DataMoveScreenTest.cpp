/*
 * Drives the screen that moves chart data to another storage location, using real files in a
 * temporary home while the tests supply the rename, the copy and the free space. A location is
 * chosen, a question is answered with yes, and the rename is tried; if it reports EXDEV, a second
 * question leads to the copy. The outcome is read from three places: the text of the open box, the
 * storage path handed to the record, and the files on disk. The locations must be loaded before
 * one can be chosen, which the fixture does when it builds a screen.
 */
#include "CMBox.h"
#include "DataMoveScreen.h"
#include "DownloadScreensFixture.h"
#include "fileTree.h"

#include <IGUIComboBox.h>

#include <cerrno>
#include <filesystem>

namespace {

// Gets an entry for each storage path the screen sets, so an empty list means the program would go
// on using the old place.
struct MoveRecord {
  std::vector<std::pair<MovedData, std::string>> storagePaths;
};

}  // namespace

// Holds the chart data to move, the two locations and the hooks of the screen. The storage path is
// only recorded, so each new screen finds the data in the home again.
class DataMoveScreenTest : public DownloadScreensTest {
 protected:
  void SetUp() override {
    DownloadScreensTest::SetUp();
    // Together 14 + 3000 + 500 = 3514 bytes, spread over three folder levels so that a move has to
    // descend. The space test relies on this sum.
    home.write("ChartData/EU.sci", "AreaName = EU\n");
    home.write("ChartData/EU/airports.dat", std::string(3000, 'a'));
    home.write("ChartData/EU/deep/navaids.dat", std::string(500, 'n'));
    home.write("card/.keep", "");
  }
  // The move screen with the home and a card as locations; rename and copy as the case says.
  std::unique_ptr<DataMoveScreen> screenWith(std::function<int(const std::string&, const std::string&)> rename,
                                             DataMoveServices::CopyFunction copy) {
    DataMoveServices services;
    // Copied into the lambda below, which the screen keeps after this function has returned.
    const std::string card = home.file("card");
    const std::string homePath = home.path();
    services.locations = [card, homePath] {
      MountPoint home{"Program folder", homePath, 1u << 30, 1u << 31};
      // freeOnCard is read on each call, so a test that changes it must do so before the locations
      // are refreshed.
      MountPoint memoryCard{"Memory card", card, freeOnCard, 1u << 31};
      return std::vector<MountPoint>{home, memoryCard};
    };
    services.rename = std::move(rename);
    services.copy = std::move(copy);
    services.setStoragePath = [this](MovedData kind, const std::string& folder) {
      record.storagePaths.emplace_back(kind, folder);
    };
    services.removalListPath = home.file("data/remList.txt");
    auto screen = std::make_unique<DataMoveScreen>(context.get(), services);
    screen->getLayout().show(true);
    // Fills the list that choose() selects from: index 0 is the home, index 1 the card.
    screen->refreshLocations();
    return screen;
  }
  // Selects without sending an event, as a plain setSelected does; -1 leaves nothing chosen.
  static void choose(DataMoveScreen& screen, irr::s32 location) {
    static_cast<irr::gui::IGUIComboBox*>(screen.getLayout().get("cLocList"))->setSelected(location);
  }
  void answerYes(DataMoveScreen& screen) {
    // A failed assertion leaves only this helper. The test carries on, without an event having
    // been sent to a missing box.
    ASSERT_NE(screen.getOpenBox(), nullptr);
    screen.processEvent(guiEventOf(screen.getOpenBox(), irr::gui::EGET_MESSAGEBOX_YES));
  }

  // Static, so its value outlives a test; one that changes it has to put it back.
  static inline uint64_t freeOnCard = 1u << 30;
  MoveRecord record;
};

// Within a file system the chart data folder is renamed into the card's ".Vantrel/"; across file
// systems (the rename fails with EXDEV) the files are copied after a question with the space, the
// old ones listed for removal; a copy that lost a file changes nothing and names the file.
TEST_F(DataMoveScreenTest, AMoveRenamesOrCopiesAndCountsOnlyWhenEveryFileArrived) {
  // Reports the error without touching a file, which is what sends the screen on to the copy.
  const auto exdev = [](const std::string&, const std::string&) { return EXDEV; };
  Context* ctx = context.get();
  const auto copyAll = [ctx](const std::string& from, const std::string& to) { return copyFiles(ctx, from, to); };
  // Copies every file but the deep one, and says it copied them all.
  const auto copyAllButOne = [ctx](const std::string& from, const std::string& to) {
    // The result of the full copy is returned although a file is then removed, so the screen has
    // to find the loss by looking at the target itself.
    auto copied = copyFiles(ctx, from, to);
    std::filesystem::remove(to + "EU/deep/navaids.dat");
    return copied;
  };
  struct Case {
    const char* name;
    std::function<int(const std::string&, const std::string&)> rename;
    // Also tells the loop below whether to expect the second question: it is empty where the
    // rename succeeds.
    DataMoveServices::CopyFunction copy;
    const wchar_t* outcome;
    bool moved;
  } cases[] = {
      {"same file system", renameFolder, nullptr, L"Files successfully moved.", true},
      {"another file system", exdev, copyAll, L"Files successfully copied.\nOld files will be deleted on next start.",
       true},
      {"a file lost on the way", exdev, copyAllButOne, L"Error while copying files.\nThese files did not arrive:\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before left on the card, in the removal list and in the record. The
    // chart data needs no reset after a copy, because the old files are only listed for removal.
    std::filesystem::remove_all(home.file("card/.Vantrel"));
    std::filesystem::remove(home.file("data/remList.txt"));
    record.storagePaths.clear();
    std::unique_ptr<DataMoveScreen> screen = screenWith(c.rename, c.copy);
    EXPECT_EQ(std::wstring(screen->getLayout().get("LocationText")->getText()), L"Program folder");
    choose(*screen, 1);
    screen->processEvent(guiEventOf(screen->getLayout().get("Move"), irr::gui::EGET_BUTTON_CLICKED));
    EXPECT_EQ(textOfUpdateBox(screen->getOpenBox()), L"Do you really want to move chart data to:\nMemory card");
    answerYes(*screen);
    const std::string storage = home.file("card") + "/.Vantrel/";
    if (c.copy) {
      EXPECT_EQ(textOfUpdateBox(screen->getOpenBox()).find(L"Moving accross filesystems may take a long time."), 0u);
      EXPECT_NE(textOfUpdateBox(screen->getOpenBox()).find(L"Space required: "), std::wstring::npos);
      answerYes(*screen);
    }
    const std::wstring told = textOfUpdateBox(screen->getOpenBox());
    // Compares the beginning only, since the failure text goes on with the names of the lost
    // files.
    EXPECT_EQ(told.substr(0, std::wstring(c.outcome).size()), c.outcome);
    if (!c.moved) {
      EXPECT_NE(told.find(L"navaids.dat"), std::wstring::npos);
      // After a loss the old place stays in force: no new path, no removal list, and the originals
      // are still there.
      EXPECT_TRUE(record.storagePaths.empty());
      EXPECT_FALSE(std::filesystem::exists(home.file("data/remList.txt")));
      EXPECT_TRUE(std::filesystem::exists(home.file("ChartData/EU/deep/navaids.dat")));
      continue;
    }
    ASSERT_EQ(record.storagePaths.size(), 1u);
    EXPECT_EQ(record.storagePaths[0].first, MovedData::CHART_DATA);
    EXPECT_EQ(record.storagePaths[0].second, storage);
    EXPECT_EQ(TempDir::read(storage + "ChartData/EU.sci"), "AreaName = EU\n");
    EXPECT_EQ(TempDir::read(storage + "ChartData/EU/deep/navaids.dat").size(), 500u);
    if (c.copy) {
      const std::string removals = TempDir::read(home.file("data/remList.txt"));
      // The list holds one full path per line, so the line end is part of the check.
      EXPECT_NE(removals.find(home.file("ChartData/EU/airports.dat") + "\n"), std::string::npos);
      EXPECT_NE(removals.find("navaids.dat\n"), std::string::npos);
    } else {
      EXPECT_FALSE(std::filesystem::exists(home.file("ChartData/EU.sci")));
      // The next case starts from the data where it was.
      std::filesystem::rename(storage + "ChartData", home.file("ChartData"));
    }
  }
}

// The data already at the chosen place, too little room for a copy, and no location chosen.
TEST_F(DataMoveScreenTest, AMoveThatCannotHappenSaysWhyAndChangesNothing) {
  std::unique_ptr<DataMoveScreen> screen =
      screenWith([](const std::string&, const std::string&) { return EXDEV; }, nullptr);
  // With nothing chosen the move ends silently, without a box.
  choose(*screen, -1);
  screen->startMove();
  EXPECT_EQ(screen->getOpenBox(), nullptr);
  // The data already lies at location 0, so the error comes at once, with no question before it.
  choose(*screen, 0);
  screen->startMove();
  EXPECT_EQ(textOfUpdateBox(screen->getOpenBox()), L"Error: Files are already located at the given position.");

  // Less than the 3514 bytes of chart data. It is set before the new screen reads its locations.
  freeOnCard = 1000;
  screen = screenWith([](const std::string&, const std::string&) { return EXDEV; }, nullptr);
  choose(*screen, 1);
  screen->startMove();
  // One yes is enough: the lack of space is reported in place of the question about copying, and
  // no copy function is supplied.
  answerYes(*screen);
  EXPECT_EQ(textOfUpdateBox(screen->getOpenBox()), L"Error: Not enough space available.");
  EXPECT_TRUE(record.storagePaths.empty());
  freeOnCard = 1u << 30;
}
