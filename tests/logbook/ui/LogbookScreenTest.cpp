// The logbook screen on the NULL driver: its table and sums, the checked field editor, merging and
// deleting through their questions, and the CSV export's file name.

#include "LogbookScreenFixture.h"
#include "LogbookScreens.h"
#include "utf8.h"

#include <IGUIEnvironment.h>

#include <gtest/gtest.h>

namespace {

// Each test gets its own device and its own stored logbook of three flights, so an edit in one
// test does not reach the next.
class LogbookScreenTest : public ::testing::Test {
 protected:
  // The order matters: the GUI elements go first, while the context and logbook they were given
  // still exist, then the fixture, and the device last. Left to the member's own destructor, the
  // fixture would go only after the device was dropped.
  ~LogbookScreenTest() override {
    device->getGUIEnvironment()->clear();
    fixture.reset();
    device->drop();
  }
  // Must stay declared before the fixture: members are initialised in this order, and the fixture
  // is built from the device.
  irr::IrrlichtDevice* device = logbookUiNullDevice();
  std::unique_ptr<LogbookScreenFixture> fixture = std::make_unique<LogbookScreenFixture>(device);
};

}  // namespace

TEST_F(LogbookScreenTest, TheTableShowsEveryFlightAndTheSums) {
  LogbookElement* screen = fixture->open();
  ASSERT_EQ(screen->getRowCount(), 3);
  EXPECT_EQ(screen->getCellText(0, FIELD_DEPARTURE_PLACE), L" EDXW\n Westerland ");
  EXPECT_EQ(screen->getCellText(2, FIELD_REMARKS), L" night ");
  // 01:15 + 01:30 + 01:18 is 04:03. The decimal sum below is 4.0, in line with 4.05 hours, whereas
  // adding the rounded decimals of the rows (1.3 + 1.5 + 1.3) would give 4.1.
  EXPECT_EQ(screen->getSum(0), L" 04:03:00 ");
  EXPECT_EQ(screen->getSum(1), L" 4.0 ");
  EXPECT_EQ(screen->getSum(2), L" 4 ");
  EXPECT_FALSE(screen->getElement("bstart")->isVisible());  // automatic mode
}

TEST_F(LogbookScreenTest, EditedFieldsAreCheckedAndRefileTheFlight) {
  LogbookElement* screen = fixture->open();
  // A flight's key is its date directly followed by its departure time, so editing either one
  // moves the flight to another key.
  const std::string first = "2024-03-0709:10:00";
  EXPECT_FALSE(screen->applyFieldEdit(first, FIELD_LANDINGS, L"12a"));
  EXPECT_NE(fixture->boxText().find(L"integer number"), std::wstring::npos);
  EXPECT_EQ((*fixture->logbook->getLogbook().find(first))[FIELD_LANDINGS], "1");

  EXPECT_TRUE(screen->applyFieldEdit(first, FIELD_LANDINGS, L"1234"));
  // 1234 + 2 + 1: the sums follow an accepted edit without the test asking for a refresh.
  EXPECT_EQ(screen->getSum(2), L" 1237 ");
  EXPECT_EQ((*fixture->logbook->getLogbook().find(first))[FIELD_TOTAL_TIME], "01:15:00");

  // The departure time of the second flight of that day: both flights are kept, the edited one
  // after the other.
  const LogbookEntry second = *fixture->logbook->getLogbook().find("2024-03-0711:00:00");
  // The new key is already taken by the second flight. That key must go on finding the second
  // flight, unchanged from the copy taken above, while the edited one lands in row 1 with its 1234
  // landings.
  EXPECT_TRUE(screen->applyFieldEdit(first, FIELD_DEPARTURE_TIME, L"11:00:00"));
  ASSERT_EQ(screen->getRowCount(), 3);
  EXPECT_EQ(*fixture->logbook->getLogbook().find("2024-03-0711:00:00"), second);
  EXPECT_EQ(screen->getCellText(1, FIELD_LANDINGS), L" 1234 ");
  EXPECT_EQ(screen->getCellText(1, FIELD_TOTAL_TIME), L" 23:25:00 ");  // arrival 10:25 is on the next day now

  // A second manager reads the file from disk; the test itself never calls save, so the edits must
  // have stored it.
  LogbookManager reread(LogbookServices{nullptr, nullptr, fixture->tmp.file("data/logbook.csv"), ""});
  EXPECT_EQ(reread.getLogbook().entries().size(), 3u);  // saved at once
}

TEST_F(LogbookScreenTest, MergeAndDeleteAskFirst) {
  LogbookElement* screen = fixture->open();
  fixture->click("bdelete");
  EXPECT_EQ(fixture->boxText(), L"No entry selected.");
  screen->selectRow(0);
  // Row 0 has nothing above it, so a message comes up in place of the question.
  fixture->click("bmergeup");
  EXPECT_EQ(fixture->boxText(), L"No entry above the selected.");

  fixture->click("bmergedown");
  // The question counts entries from 1, while selectRow counts rows from 0.
  EXPECT_EQ(fixture->boxText(), L"Do you really want to merge entry #1 with entry #2?\nThis can not be undone.");
  fixture->screen->getOpenBox()->OnPositive();
  ASSERT_EQ(screen->getRowCount(), 2);
  EXPECT_EQ(screen->getCellText(0, FIELD_LANDINGS), L" 3 ");
  // The merged time runs from the first departure to the last arrival, 09:10 to 12:30, and so
  // includes the stop between the flights; the two flight times alone would add up to 02:45.
  // Landings are added: 1 + 2 = 3.
  EXPECT_EQ(screen->getCellText(0, FIELD_TOTAL_TIME), L" 03:20:00 ");

  screen->selectRow(0);
  fixture->click("bmergedown");  // another aircraft
  // The question is asked even for flights that do not match; the refusal comes only after the
  // yes, and both rows stay.
  fixture->screen->getOpenBox()->OnPositive();
  EXPECT_NE(fixture->boxText().find(L"Date, Aircraft Model and Registration"), std::wstring::npos);

  screen->selectRow(1);
  fixture->click("bdelete");
  // A no must leave the flight in place; the same question answered with yes then removes it.
  fixture->screen->getOpenBox()->OnNegative();
  EXPECT_EQ(screen->getRowCount(), 2);
  screen->selectRow(1);
  fixture->click("bdelete");
  fixture->screen->getOpenBox()->OnPositive();
  EXPECT_EQ(screen->getRowCount(), 1);
}

TEST_F(LogbookScreenTest, ExportAddsTheExtensionAndImportAddsNewFlights) {
  LogbookElement* screen = fixture->open();
  screen->exportTo(fixture->tmp.file("Logs/trip"));
  EXPECT_EQ(TempDir::read(fixture->tmp.file("Logs/trip.csv")), fixture->logbook->exportCSV());
  EXPECT_EQ(fixture->boxText(), L"Successfully saved to:\n\n" + convertUtf8ToWString(fixture->tmp.file("Logs/trip.csv")));
  // The extension is compared with its case, so "loud.CSV" does not count as having one and gets
  // ".csv" added.
  screen->exportTo(fixture->tmp.file("Logs/loud.CSV"));
  EXPECT_NE(TempDir::read(fixture->tmp.file("Logs/loud.CSV.csv")), "");
  // A missing folder is not created; the export reports the error in a box. Only the start of the
  // message is compared, as rfind at position 0 finds nothing but a prefix.
  screen->exportTo(fixture->tmp.file("no such folder/x.csv"));
  EXPECT_EQ(fixture->boxText().rfind(L"Error while writing to:", 0), 0u);

  fixture->logbook->getLogbook().clear();
  // The logbook was emptied behind the screen's back, so the screen has to be told to rebuild its
  // rows before the import.
  screen->recalculateGUI();
  screen->importFrom(fixture->tmp.file("Logs/trip.csv"));
  EXPECT_EQ(screen->getRowCount(), 3);
  screen->importFrom(fixture->tmp.file("Logs/none.csv"));
  EXPECT_EQ(fixture->boxText().rfind(L"Error opening:", 0), 0u);
}

TEST_F(LogbookScreenTest, ManualModeShowsTheStartButtonAndAddLogsAFlight) {
  LogbookElement* screen = fixture->open();
  fixture->logbook->setLogMode(LogbookManager::MANUAL);
  // The mode was set on the manager directly, so the button's visibility has to be brought up to
  // date by hand.
  screen->updateStartStopButton();
  EXPECT_TRUE(screen->getElement("bstart")->isVisible());
  fixture->click("bstart");
  EXPECT_TRUE(fixture->logbook->isLogging());
  EXPECT_EQ(std::wstring(screen->getElement("bstart")->getText()), L"Stop");
  fixture->click("badd");  // ends the flight and adds one of no length
  EXPECT_FALSE(fixture->logbook->isLogging());
  // Three stored flights, the one just ended and the added one make five.
  EXPECT_EQ(screen->getRowCount(), 5);
}

TEST_F(LogbookScreenTest, TheMenuOpensOneScreenAtATime) {
  LogbookScreens screens(fixture->context.get(), fixture->logbook.get(), [](const std::string&) {});
  screens.showLogbook();
  LogbookElement* open = screens.getLogbookScreen();
  ASSERT_NE(open, nullptr);
  screens.showLogbook();
  EXPECT_EQ(screens.getLogbookScreen(), open);
  // The fixture's click sends to its own screen pointer, which is still null here because the
  // menu, not the fixture, opened the screen.
  fixture->screen = open;
  fixture->click("bclose");
  EXPECT_EQ(screens.getLogbookScreen(), nullptr);
  screens.showLogbook();
  // Only checked for being there: a new screen may get the address of the closed one, so comparing
  // pointers would prove nothing.
  EXPECT_NE(screens.getLogbookScreen(), nullptr);
}

// The menu's user-data entry shows the dialog in front, hides it, and shows the same one again.
TEST_F(LogbookScreenTest, TheMenuShowsAndHidesTheUserDataDialog) {
  LogbookScreens screens(fixture->context.get(), fixture->logbook.get(), [](const std::string&) {});
  // The dialog is made by the first toggle, not together with the menu's object.
  EXPECT_EQ(screens.getUserDataDialog(), nullptr);
  screens.toggleUserData();
  SyncManager* dialog = screens.getUserDataDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  // A reference to the live list of children, so the later check sees the order of that moment.
  // The last child is drawn last and therefore lies in front.
  const auto& onTop = device->getGUIEnvironment()->getRootGUIElement()->getChildren();
  EXPECT_EQ(*onTop.getLast(), dialog);
  screens.toggleUserData();
  EXPECT_FALSE(dialog->isVisible());
  // Opened while the dialog is hidden, the logbook screen joins the root after it; the next toggle
  // must bring the dialog back to the front as well as show it.
  screens.showLogbook();
  screens.toggleUserData();
  EXPECT_EQ(screens.getUserDataDialog(), dialog);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(*onTop.getLast(), dialog);

  // Escape closes it as it closes every other window: on its release, and only it.
  irr::SEvent escape{};
  escape.EventType = irr::EET_KEY_INPUT_EVENT;
  escape.KeyInput.Key = irr::KEY_ESCAPE;
  escape.KeyInput.PressedDown = true;
  // The press alone must change nothing; the dialog closes on the release sent below.
  screens.processEvent(escape);
  EXPECT_TRUE(dialog->isVisible());
  escape.KeyInput.PressedDown = false;
  screens.processEvent(escape);
  EXPECT_FALSE(dialog->isVisible());
  // The logbook screen was open as well, and one Escape must not close both.
  EXPECT_NE(screens.getLogbookScreen(), nullptr);
}
