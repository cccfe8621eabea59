/*
 * Drives a LoadSaveSettingsDialog with synthetic clicks, row activations and key events, then
 * checks the rows it lists, the IniFile sections it edits and the results it reports. The fixture
 * owns both the entries and the recorder and open() hands the dialog pointers to them, so a test
 * sees the dialog's edits directly in entries. Renaming, deleting, creating folders and
 * overwriting continue in a follow-up question, which the test must answer before checking the
 * outcome. Entering a folder through its row refills the list only with the next frame, so tests
 * call ui->draw() before they read the rows again.
 */
#include "AggregateGUIElement.h"
#include "BeautifulGUIButton.h"
#include "CMBox.h"
#include "EditBoxDialog.h"
#include "IniFile.h"
#include "ItemSelectElement.h"
#include "LoadSaveSettingsDialog.h"
#include "ManualClock.h"
#include "TempDir.h"
#include "widgets/WidgetHarness.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIStaticText.h>

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

using namespace irr;

namespace {

// One OnResult call, with the name copied into a string so that it can be checked after the dialog
// has closed.
struct Result {
  ILoadSaveSettingsCallback::Action action;
  std::string name;
  bool changed;
};

class SettingsCallRecorder : public ILoadSaveSettingsCallback {
 public:
  void OnResult(LoadSaveSettingsDialog*, IniFile*, Action action, const char* name, bool changed) override {
    // A std::string must not be built from a null pointer. The marker also keeps a null name, as
    // cancelling reports it, apart from an empty one.
    results.push_back({action, name ? name : "<null>", changed});
  }
  std::vector<Result> results;
};

class LoadSaveTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The sections cover the awkward cases: a key before any section, /A as both an entry and a
    // folder, a nested folder, C without a leading slash, and /AB, which shares the prefix /A
    // without lying below it.
    entries.setFromString("top = 1\n[/A/x]\nk = 1\n[/A/y/z]\nk = 2\n[/B]\nk = 3\n[C]\nk = 4\n[/A]\nk = 5\n[/AB]\nk = 6\n");
  }
  LoadSaveSettingsDialog* open(LoadSaveSettingsDialog::Capabilities capabilities = LoadSaveSettingsDialog::CAN_OPEN_AND_SAVE,
                               const char* transfer = "fpl", const wchar_t* name = L"FlightPlan") {
    return new LoadSaveSettingsDialog(&recorder, device, ui->skins->drawer.get(), &entries, L"Saved Flight Plans",
                                      capabilities, -1, 3, 4, 3, ui->skin->getIconSource(), transfer, true, -1, -1,
                                      name, nullptr);
  }
  // Appends a slash to folder rows, because an entry and a folder can carry the same name: the
  // entry /A reads "/A", the folder "/A/".
  static std::vector<std::string> rowNames(LoadSaveSettingsDialog* dialog) {
    std::vector<std::string> names;
    for (const auto& row : dialog->getRows()) names.push_back(row.name + (row.isFolder ? "/" : ""));
    return names;
  }
  // Returns the first row with that name, so for "/A" in the root it finds the entry and not the
  // folder after it. A missing name records a failure but still returns 0, and the caller carries
  // on with the first row.
  static u32 rowOf(LoadSaveSettingsDialog* dialog, const std::string& name) {
    const auto& rows = dialog->getRows();
    for (u32 i = 0; i < rows.size(); ++i)
      if (rows[i].name == name) return i;
    ADD_FAILURE() << "no row " << name;
    return 0;
  }
  // Hands the click straight to the target's OnEvent, with the button only named as the caller. No
  // mouse position or focus is involved, and the handler has run when this returns.
  void click(gui::IGUIElement* target, gui::IGUIElement* caller) {
    SEvent event;
    event.EventType = EET_GUI_EVENT;
    event.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
    event.GUIEvent.Caller = caller;
    event.GUIEvent.Element = nullptr;
    target->OnEvent(event);
  }
  void setName(LoadSaveSettingsDialog* dialog, const wchar_t* name) { dialog->getNameBox()->setText(name); }
  // The texts of the visible message boxes, anywhere in the GUI.
  std::vector<std::wstring> messages() {
    std::vector<std::wstring> texts;
    // A lambda cannot refer to itself by name, so it receives itself as a parameter. The explicit
    // void return type is needed because the recursive call is compiled before a return type could
    // be deduced.
    const auto collect = [&](gui::IGUIElement* parent, const auto& self) -> void {
      for (gui::IGUIElement* child : parent->getChildren()) {
        if (auto* box = dynamic_cast<CMBox*>(child))
          if (box->isVisible()) texts.push_back(box->getTextElement()->getText());
        self(child, self);
      }
    };
    collect(ui->env->getRootGUIElement(), collect);
    return texts;
  }
  // Matches part of a text, so a test can give just the fixed start of a message that goes on with
  // details.
  bool shows(const std::wstring& part) {
    for (const std::wstring& text : messages())
      if (text.find(part) != std::wstring::npos) return true;
    return false;
  }
  // The click goes to the question, not to the dialog that is its parent. A failed ASSERT_NE
  // leaves only this helper; the calling test continues.
  void answerName(LoadSaveSettingsDialog* dialog, const wchar_t* text, bool ok = true) {
    EditBoxDialog* question = dialog->getOpenNameQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getParent(), dialog);
    question->getEditBox()->setText(text);
    click(question, ok ? question->getOkButton() : question->getCancelButton());
  }
  // Compares addresses and never dereferences the element, so it can be asked about a dialog that
  // may already be destroyed.
  bool isOpen(gui::IGUIElement* element) {
    for (gui::IGUIElement* child : ui->env->getRootGUIElement()->getChildren())
      if (child == element) return true;
    return false;
  }
  void clearMessages() {
    // The boxes are collected first because remove() changes the child list that the loop walks.
    // Only direct children of the root are taken, whereas messages() searches the whole tree.
    std::vector<gui::IGUIElement*> boxes;
    for (gui::IGUIElement* child : ui->env->getRootGUIElement()->getChildren())
      if (dynamic_cast<CMBox*>(child)) boxes.push_back(child);
    for (gui::IGUIElement* box : boxes) box->remove();
  }

  IniFile entries;
  SettingsCallRecorder recorder;
};

TEST_F(LoadSaveTest, FoldersComeFromSectionNames) {
  LoadSaveSettingsDialog* dialog = open();
  // /A/x and /A/y/z collapse into the single folder row /A/. The key before the first section and
  // the section C, which has no leading slash, get no row.
  EXPECT_EQ(rowNames(dialog), (std::vector<std::string>{"/A", "/A/", "/AB", "/B"}));
  EXPECT_EQ(std::wstring(dialog->getNameBox()->getText()), L"FlightPlan");
  // The transfer name was given as "fpl", so the extension was added; the next test passes
  // "fpl.ini" and gets it back unchanged.
  EXPECT_EQ(dialog->getTransferFile(), "fpl.ini");
  EXPECT_TRUE(dialog->getButton("bload")->isVisible());
  EXPECT_EQ(std::wstring(dialog->getButton("bsaveload")->getText()), L"Save");
  // Entering the folder lists it after the frame.
  dialog->getList()->getSubElement(1)->setActive(true, true);
  EXPECT_EQ(dialog->getCurrentFolder(), "/A");
  ui->draw();
  EXPECT_EQ(rowNames(dialog), (std::vector<std::string>{"/", "/A/x", "/A/y/"}));
  EXPECT_EQ(std::wstring(dialog->getNameBox()->getText()), L"");
  // Editing entries behind the dialog's back does not update its rows; fillList() has to read them
  // again. A section name ending in a slash is listed as an entry of the folder.
  entries.set("/A/", "k", "7");
  dialog->fillList(nullptr);
  EXPECT_EQ(rowNames(dialog), (std::vector<std::string>{"/", "/A/", "/A/x", "/A/y/"}));
}

TEST_F(LoadSaveTest, TransferFileAndCapabilities) {
  // A null transfer file hides import and export, and a null name leaves the name box empty. With
  // CAN_OPEN alone the main button does the opening, so the separate load button is hidden.
  LoadSaveSettingsDialog* none = open(LoadSaveSettingsDialog::CAN_OPEN, nullptr, nullptr);
  EXPECT_FALSE(none->getButton("bimport")->isVisible());
  EXPECT_FALSE(none->getButton("bexport")->isVisible());
  EXPECT_FALSE(none->getButton("bload")->isVisible());
  EXPECT_EQ(std::wstring(none->getButton("bsaveload")->getText()), L"Open");
  EXPECT_EQ(std::wstring(none->getButton("bcancel")->getText()), L"Close");
  EXPECT_EQ(std::wstring(none->getNameBox()->getText()), L"");
  none->remove();
  EXPECT_EQ(open(LoadSaveSettingsDialog::CAN_SAVE, "fpl.ini")->getTransferFile(), "fpl.ini");
}

TEST_F(LoadSaveTest, SavingNamesTheEntryInTheCurrentFolder) {
  const struct {
    const wchar_t* typed;
    const char* error;
  } bad[] = {{L"", "Invalid"}, {L"a..b", "Invalid"}, {L"x/", "Invalid"}, {L"a//b", "Bad character"}};
  LoadSaveSettingsDialog* dialog = open();
  for (const auto& c : bad) {
    setName(dialog, c.typed);
    click(dialog, dialog->getButton("bsaveload"));
    EXPECT_TRUE(shows(std::wstring(c.error, c.error + std::string(c.error).size()))) << c.error;
    // Without this, the box left by one bad name would satisfy the check for the next, since three
    // of them expect the same text.
    clearMessages();
  }
  EXPECT_TRUE(recorder.results.empty());
  entries.set("/Alps/Other", "k", "1");
  dialog->fillList(nullptr);
  dialog->getList()->getSubElement(rowOf(dialog, "/Alps"))->setActive(true, true);
  ui->draw();
  ASSERT_EQ(dialog->getCurrentFolder(), "/Alps");
  // A leading slash does not make the typed name absolute: in the folder /Alps, "/Day1" is saved
  // as /Alps/Day1.
  setName(dialog, L"/Day1");
  click(dialog, dialog->getButton("bsaveload"));
  ASSERT_EQ(recorder.results.size(), 1u);
  EXPECT_EQ(recorder.results[0].action, ILoadSaveSettingsCallback::SAVE);
  EXPECT_EQ(recorder.results[0].name, "/Alps/Day1");
  // The flag covers changes made through the dialog; the test's own entries.set() above does not
  // count.
  EXPECT_FALSE(recorder.results[0].changed);
  EXPECT_FALSE(isOpen(dialog));
}

TEST_F(LoadSaveTest, OverwritingAsksFirst) {
  LoadSaveSettingsDialog* dialog = open();
  // Typed in the root without a slash, "B" still means the existing section /B, so saving has to
  // ask.
  setName(dialog, L"B");
  click(dialog, dialog->getButton("bsaveload"));
  CMBox* question = dialog->getOpenQuestion();
  ASSERT_NE(question, nullptr);
  EXPECT_NE(std::wstring(question->getTextElement()->getText()).find(L"/B already exists."), std::wstring::npos);
  question->OnNegative();
  EXPECT_TRUE(recorder.results.empty());
  EXPECT_TRUE(isOpen(dialog));
  // Declining left the dialog open with its name, so the same click raises a new question, which
  // has to be fetched again.
  click(dialog, dialog->getButton("bsaveload"));
  dialog->getOpenQuestion()->OnPositive();
  ASSERT_EQ(recorder.results.size(), 1u);
  EXPECT_EQ(recorder.results[0].name, "/B");
}

TEST_F(LoadSaveTest, OpeningAndDoubleTaps) {
  // Replaces the time source before any tap, so the half-second limit is tested with exact times
  // instead of real waiting.
  ManualClock clock(100.0);
  LoadSaveSettingsDialog* dialog = open();
  setName(dialog, L"missing");
  click(dialog, dialog->getButton("bload"));
  EXPECT_TRUE(shows(L"Error: Selected name not available."));
  EXPECT_TRUE(recorder.results.empty());

  AggregateGUIElement* list = dialog->getList();
  // Selecting /B and then /AB within half a second only selects.
  list->getSubElement(3)->setActive(true, true);
  EXPECT_EQ(std::wstring(dialog->getNameBox()->getText()), L"B");
  clock.advanceSecs(0.2);
  list->getSubElement(2)->setActive(true, true);
  EXPECT_EQ(std::wstring(dialog->getNameBox()->getText()), L"AB");
  EXPECT_TRUE(recorder.results.empty());
  // A second tap on the selected row within half a second opens it.
  clock.advanceSecs(0.3);
  // The row is already active, so the second tap arrives as a deactivation. It comes at 100.5,
  // which is 0.3 seconds after /AB was selected at 100.2.
  list->getSubElement(2)->setActive(false, true);
  ASSERT_EQ(recorder.results.size(), 1u);
  EXPECT_EQ(recorder.results[0].action, ILoadSaveSettingsCallback::OPEN);
  EXPECT_EQ(recorder.results[0].name, "/AB");
}

TEST_F(LoadSaveTest, RenamingMovesEntriesAndFoldersAndAsksBeforeReplacing) {
  LoadSaveSettingsDialog* dialog = open();
  // Folder /A to /C: everything below moves, /A and /AB stay.
  click(dialog, dialog->getMoveButton(1));
  // The trailing slash is accepted in a folder's new name and does not end up doubled: /A/x
  // becomes /C/x.
  answerName(dialog, L"C/");
  EXPECT_TRUE(entries.isSectionAvailable("/C/x"));
  EXPECT_TRUE(entries.isSectionAvailable("/C/y/z"));
  EXPECT_FALSE(entries.isSectionAvailable("/A/x"));
  EXPECT_TRUE(entries.isSectionAvailable("/A"));
  EXPECT_TRUE(entries.isSectionAvailable("/AB"));
  EXPECT_EQ(entries.get("/C/y/z", "k"), "2");

  // The entry /C/x onto the existing /B asks; "No" keeps both.
  dialog->getList()->getSubElement(rowOf(dialog, "/C"))->setActive(true, true);
  ui->draw();
  ASSERT_EQ(dialog->getCurrentFolder(), "/C");
  ASSERT_EQ(dialog->getRows()[1].name, "/C/x");
  click(dialog, dialog->getMoveButton(1));
  answerName(dialog, L"/B");
  CMBox* question = dialog->getOpenQuestion();
  ASSERT_NE(question, nullptr);
  question->OnNegative();
  EXPECT_TRUE(entries.isSectionAvailable("/C/x"));
  EXPECT_EQ(entries.get("/B", "k"), "3");
  click(dialog, dialog->getMoveButton(1));
  answerName(dialog, L"/B");
  dialog->getOpenQuestion()->OnPositive();
  EXPECT_FALSE(entries.isSectionAvailable("/C/x"));
  // The value 1 comes from /C/x, so the moved entry has replaced the old /B, whose value was 3.
  EXPECT_EQ(entries.get("/B", "k"), "1");

  // Bad names.
  click(dialog, dialog->getMoveButton(1));
  answerName(dialog, L"/");
  EXPECT_TRUE(shows(L"Error: Empty names are not possible."));
  clearMessages();
  click(dialog, dialog->getMoveButton(1));
  answerName(dialog, L"a//b");
  EXPECT_TRUE(shows(L"Error: Bad character sequence in name."));
  clearMessages();
  // Renames are written to entries at once and cancelling does not undo them. The result therefore
  // has a null name but still reports a change.
  click(dialog, dialog->getButton("bcancel"));
  ASSERT_EQ(recorder.results.size(), 1u);
  EXPECT_EQ(recorder.results[0].action, ILoadSaveSettingsCallback::CANCEL);
  EXPECT_EQ(recorder.results[0].name, "<null>");
  EXPECT_TRUE(recorder.results[0].changed);
}

TEST_F(LoadSaveTest, DeletingEntriesFoldersAndEverything) {
  LoadSaveSettingsDialog* dialog = open();
  // Row 1 is the folder /A/, so everything below it goes, while the entry /A and the similarly
  // named /AB remain.
  click(dialog, dialog->getDeleteButton(1));
  dialog->getOpenQuestion()->OnPositive();
  EXPECT_FALSE(entries.isSectionAvailable("/A/x"));
  EXPECT_FALSE(entries.isSectionAvailable("/A/y/z"));
  EXPECT_TRUE(entries.isSectionAvailable("/A"));
  EXPECT_TRUE(entries.isSectionAvailable("/AB"));
  EXPECT_EQ(rowNames(dialog), (std::vector<std::string>{"/A", "/AB", "/B"}));
  // Deleting everything takes one confirmation and also removes the section C, which never had a
  // row.
  click(dialog, dialog->getButton("bdeleteall"));
  dialog->getOpenQuestion()->OnPositive();
  EXPECT_TRUE(entries.getSections().empty());
  EXPECT_TRUE(rowNames(dialog).empty());
}

TEST_F(LoadSaveTest, NewFoldersLiveUntilLeftEmpty) {
  LoadSaveSettingsDialog* dialog = open();
  click(dialog, dialog->getButton("bcreatefolder"));
  // A new folder is a single level, so a slash inside its name is refused.
  answerName(dialog, L"a/b");
  EXPECT_TRUE(shows(L"Error: Bad character sequence in name."));
  clearMessages();
  click(dialog, dialog->getButton("bcreatefolder"));
  answerName(dialog, L"New");
  // Creating a folder also enters it, and here the rows are current without a draw. Nothing was
  // saved in /New, so it has no row once the dialog goes back to the root.
  EXPECT_EQ(dialog->getCurrentFolder(), "/New");
  EXPECT_EQ(rowNames(dialog), std::vector<std::string>{"/"});
  dialog->getList()->getSubElement(0)->setActive(true, true);
  ui->draw();
  EXPECT_EQ(dialog->getCurrentFolder(), "");
  EXPECT_EQ(rowNames(dialog), (std::vector<std::string>{"/A", "/A/", "/AB", "/B"}));
}

TEST_F(LoadSaveTest, ImportAndExportGoThroughTheChooserAndReportFailures) {
  TempDir dir;
  dir.write("in.ini", "[/Imported]\nk = 9\n[/B]\nk = 30\nextra = 1\n");
  LoadSaveSettingsDialog* dialog = open(LoadSaveSettingsDialog::CAN_OPEN_AND_SAVE, (dir.path() + "/in").c_str());
  // Looks up the chooser that is open now. Each import or export click opens another one, so the
  // pointer must be fetched again after every click.
  const auto chooser = [&]() -> ItemSelectElement* {
    for (gui::IGUIElement* child : ui->env->getRootGUIElement()->getChildren())
      if (auto* found = dynamic_cast<ItemSelectElement*>(child)) return found;
    return nullptr;
  };
  click(dialog, dialog->getButton("bimport"));
  ItemSelectElement* importer = chooser();
  ASSERT_NE(importer, nullptr);
  ASSERT_EQ(importer->getShownRows().size(), 1u);
  importer->getFilesAggregation()->getSubElement(0)->setActive(true, true);
  click(importer, importer->getConfirmButton());
  // Import merges into the existing entries: the new section is added, k in /B is overwritten from
  // 3 to 30, and the extra key joins it.
  EXPECT_EQ(entries.get("/Imported", "k"), "9");
  EXPECT_EQ(entries.get("/B", "k"), "30");
  EXPECT_EQ(entries.get("/B", "extra"), "1");

  click(dialog, dialog->getButton("bexport"));
  ItemSelectElement* exporter = chooser();
  ASSERT_NE(exporter, nullptr);
  exporter->getNameBox()->setText(L"out.ini");
  click(exporter, exporter->getConfirmButton());
  EXPECT_EQ(IniFile(dir.path() + "/out.ini").get("/Imported", "k"), "9");

  // A file that cannot be read, a place that cannot be written.
  click(dialog, dialog->getButton("bexport"));
  exporter = chooser();
  // The directory "missing" was never created, so the file cannot be opened for writing.
  exporter->getNameBox()->setText(L"missing/out.ini");
  click(exporter, exporter->getConfirmButton());
  EXPECT_TRUE(shows(L"Error: The file could not be written:"));
  clearMessages();
  // A file that goes away after it was listed.
  dir.write("gone.ini", "[/U]\nk = 1\n");
  click(dialog, dialog->getButton("bimport"));
  importer = chooser();
  // The directory now holds several files, so the row is found by name. A shown row is only an
  // index into the listed items and has to be translated first.
  for (size_t row = 0; row < importer->getShownRows().size(); ++row) {
    if (importer->getListedItems()[importer->getShownRows()[row]]->name == "gone.ini")
      importer->getFilesAggregation()->getSubElement(static_cast<u32>(row))->setActive(true, true);
  }
  // The file is removed after its row was selected but before confirming, so the failure comes
  // from reading and not from listing.
  std::remove(dir.file("gone.ini").c_str());
  click(importer, importer->getConfirmButton());
  EXPECT_TRUE(shows(L"Error: The file could not be read:"));
  EXPECT_FALSE(entries.isSectionAvailable("/U"));
  click(dialog, dialog->getButton("bcancel"));
  ASSERT_EQ(recorder.results.size(), 1u);
  EXPECT_TRUE(recorder.results[0].changed);
}

TEST_F(LoadSaveTest, TheBackKeyCancels) {
  LoadSaveSettingsDialog* dialog = open();
  SEvent key;
  key.EventType = EET_KEY_INPUT_EVENT;
  key.KeyInput.Key = static_cast<EKEY_CODE>(0xA6);
  key.KeyInput.Char = 0;
  key.KeyInput.Shift = false;
  key.KeyInput.Control = false;
  key.KeyInput.PressedDown = true;
  // The press is consumed without any result; the dialog cancels only on the release.
  EXPECT_TRUE(dialog->OnEvent(key));
  EXPECT_TRUE(recorder.results.empty());
  key.KeyInput.PressedDown = false;
  dialog->OnEvent(key);
  ASSERT_EQ(recorder.results.size(), 1u);
  EXPECT_EQ(recorder.results[0].action, ILoadSaveSettingsCallback::CANCEL);
  EXPECT_FALSE(recorder.results[0].changed);
}

}  // namespace
