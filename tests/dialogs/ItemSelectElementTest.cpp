/*
 * Drives the item chooser over a folder tree in memory and checks what it displays and what it
 * reports. The fake organizer supplies places and listings and logs each folder change, the
 * chooser under test turns clicks and activated rows into calls on it, and the recorder stores
 * every report together with the organizer's folder at that moment. Button events are handed
 * straight to the chooser rather than aimed with the mouse. One test replaces the fake by the
 * factory's file system back end and a temporary folder.
 */
#include "AggregateGUIElement.h"
#include "BeautifulGUIButton.h"
#include "BeautifulGUIImage.h"
#include "BeautifulGUIText.h"
#include "CMBox.h"
#include "ConstantLanguagePhrases.h"
#include "EasyWindowItemSelectCallback.h"
#include "EditBoxDialog.h"
#include "IItemSelectIconSource.h"
#include "ItemSelectElement.h"
#include "TempDir.h"
#include "widgets/WidgetHarness.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIStaticText.h>
#include <IVideoDriver.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace irr;

namespace {

// Folders and items in memory: a folder is a path, its items are listed in the order given.
class FakeOrganizer : public IItemOrganizer {
 public:
  // The order matters, since tests pick places by row: 0 is Home, 1 is Broken, 2 is the root.
  // /broken has no entry in the tree, so changing to it fails.
  FakeOrganizer() {
    places = {{L"Home", "/home/user"}, {L"Broken", "/broken"}, {L"/", "/"}};
  }
  // Lists an item in a folder, creating the folder's entry if needed. A subfolder added this way
  // can be seen but not entered until the tree also has an entry under its own path. The label
  // widens the name byte by byte, which suits ASCII names.
  void add(const std::string& folder, const std::string& name, bool isFolder) {
    Item item;
    item.isFolder = isFolder;
    item.name = name;
    item.fields = {std::wstring(name.begin(), name.end()), isFolder ? L"" : L"1KB"};
    tree[folder].push_back(item);
  }
  std::string getAbsolutePath(const std::string& name) const override { return current + "/" + name; }
  bool doesExist(const std::string& name) const override {
    // at() throws for an unknown folder; cd() keeps that from happening by accepting existing
    // entries only.
    for (const Item& item : tree.at(current))
      if (item.name == name) return true;
    return false;
  }
  const std::vector<Place>& getPlaces() const override { return places; }
  void setLanguage(const ILanguagePhrases*) override {}
  const std::vector<std::wstring>& getItemFieldLabels() const override { return labels; }
  bool cd(const std::string& path) override {
    // Logged before the path is checked or rewritten, so failed attempts and the exact spelling
    // are kept as well.
    calls.push_back("cd " + path);
    // Brings a path into the form of the tree's keys. "//home/user" from the navigation bar loses
    // one slash, and "exports/" seen from /home/user becomes /home/user/exports. The size check
    // further down keeps the root's own slash.
    std::string target = path.rfind("//", 0) == 0 ? path.substr(1) : path;
    if (!target.empty() && target[0] != '/') target = (current == "/" ? "" : current) + "/" + target;
    if (target.size() > 1 && target.back() == '/') target.pop_back();
    // A refusal leaves the current folder untouched, which the chooser's error handling is tested
    // against.
    if (!tree.count(target)) return false;
    current = target;
    return true;
  }
  bool mkdir(const std::string& name) override {
    if (doesExist(name)) return false;
    add(current, name, true);
    // The subscript alone creates an empty listing under the new path; without it cd() would
    // refuse the folder just made.
    tree[(current == "/" ? "" : current) + "/" + name];
    return true;
  }
  const std::string& pwd() const override { return current; }
  // Ignores the field and keeps the order of insertion; descending reverses the whole list,
  // folders included. The pointers lead into the tree and can become stale when an item is added
  // to the same folder.
  std::vector<Item*> ls(unsigned int field, bool ascending) override {
    std::vector<Item*> out;
    for (Item& item : tree[current]) out.push_back(&item);
    if (!ascending) std::reverse(out.begin(), out.end());
    return out;
  }
  const std::vector<char>& getPathDelimeter() const override { return delimiters; }

  // Keys are absolute paths without a trailing slash, apart from the root itself.
  std::map<std::string, std::vector<Item>> tree;
  std::string current = "/home/user";
  std::vector<Place> places;
  std::vector<std::wstring> labels = {L"Name", L"Size"};
  std::vector<char> delimiters = {'/'};
  std::vector<std::string> calls;
};

// A snapshot taken during the callback. The item is kept by name, not by pointer, and
// organizerPlace shows where the organizer stood when the report arrived.
struct Report {
  IItemSelectCallback::Action action;
  std::string item;
  std::string path;
  std::string organizerPlace;
};

class ChoiceRecorder : public IItemSelectCallback {
 public:
  // Reports can come without an item, for instance when a new name is saved; the name is then
  // empty.
  void OnItemSelect(Action action, IItemOrganizer::Item* item, const std::string& path, ItemSelectElement*,
                    IItemOrganizer* organizer) override {
    reports.push_back({action, item ? item->name : "", path, organizer->pwd()});
  }
  std::vector<Report> reports;
};

// Names every item's icon after the item.
class NamedIcons : public IItemSelectIconSource {
 public:
  // The base class gets no textures, as the two getters overridden here supply the icons that the
  // test looks at.
  explicit NamedIcons(video::IVideoDriver* driver)
      : IItemSelectIconSource(nullptr, nullptr, nullptr, nullptr, nullptr), driver(driver) {}
  video::ITexture* getItemIcon(const IItemOrganizer::Item& item) override {
    // The texture's content is irrelevant: its name carries the item's name, so a test can tell
    // from a picture which item it was requested for.
    return driver->addTexture(core::dimension2du(4, 4), item.name.c_str());
  }
  video::ITexture* getFolderIcon() override { return driver->addTexture(core::dimension2du(4, 4), "folder-icon"); }
  video::IVideoDriver* driver;
};

class ItemSelectTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    organizer.tree["/"] = {};
    organizer.add("/", "home", true);
    organizer.tree["/home"] = {};
    organizer.add("/home", "user", true);
    // The entries probe the filter ".*.ini". Its second dot is a wildcard too, so "xini" matches
    // with x in that position. "a.ini.bak" fails because the whole name has to match, "a.INI"
    // because case counts.
    organizer.add("/home/user", "exports", true);
    organizer.add("/home/user", "a.ini", false);
    organizer.add("/home/user", "xini", false);
    organizer.add("/home/user", "a.ini.bak", false);
    organizer.add("/home/user", "a.INI", false);
    organizer.add("/home/user/exports", "track.csv", false);
    icons = ui->skin->getIconSource();
  }
  // The organizer and the recorder are passed by address and stay members of the fixture. An empty
  // start file leaves the organizer where it is, and a null icon source stands for the skin's.
  ItemSelectElement* open(bool save, const std::string& startFile = "", const ILanguagePhrases* phrases = nullptr,
                          IItemSelectIconSource* iconSource = nullptr, const char* filter = ".*.ini") {
    return new ItemSelectElement(device, ui->skins->drawer.get(), startFile, &organizer, &recorder, 4, 2, 3, -1, save,
                                 iconSource ? iconSource : icons, {}, 0.98f, 0.98f, phrases, true,
                                 ItemSelectElement::makeFilter(filter));
  }
  // Delivers the event directly, so the button's position and visibility play no part; the chooser
  // recognises the button by the caller pointer.
  void click(ItemSelectElement* chooser, gui::IGUIElement* caller) {
    SEvent event;
    event.EventType = EET_GUI_EVENT;
    event.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
    event.GUIEvent.Caller = caller;
    event.GUIEvent.Element = nullptr;
    chooser->OnEvent(event);
  }
  // Activates a row as a user's choice would, so the chooser reacts: a file becomes selected, a
  // folder or place is entered. Rows count what is shown after filtering and sorting; in
  // /home/user, row 0 is exports, 1 a.ini and 2 xini.
  void selectRow(AggregateGUIElement* list, u32 row) { list->getSubElement(row)->setActive(true, true); }
  std::vector<std::wstring> shownNames(ItemSelectElement* chooser) {
    std::vector<std::wstring> names;
    AggregateGUIElement* column = chooser->getFilesAggregation();
    for (u32 i = 0; i < column->getSubElementCount(); ++i) {
      auto* row = dynamic_cast<AggregateGUIElement*>(column->getSubElement(i));
      // Within a row, child 1 is the icon and child 3 the name.
      names.push_back(row->getSubElement(3)->getText());
    }
    return names;
  }
  std::vector<std::wstring> messages() {
    std::vector<std::wstring> texts;
    // A lambda cannot name itself, so it receives itself as an argument. The return type is
    // spelled out because it could not be deduced while the body already calls it. The whole tree
    // is searched, as a box may be a child of the chooser instead of the root.
    const auto collect = [&](gui::IGUIElement* parent, const auto& self) -> void {
      for (gui::IGUIElement* child : parent->getChildren()) {
        if (auto* box = dynamic_cast<CMBox*>(child)) {
          if (box->isVisible()) texts.push_back(box->getTextElement()->getText());
        }
        self(child, self);
      }
    };
    collect(ui->env->getRootGUIElement(), collect);
    return texts;
  }
  static bool contains(const std::vector<std::wstring>& texts, const std::wstring& part) {
    for (const std::wstring& t : texts)
      if (t.find(part) != std::wstring::npos) return true;
    return false;
  }
  // Compares addresses only, so it also works for an element that is already gone.
  bool isOpen(gui::IGUIElement* element) {
    for (gui::IGUIElement* child : ui->env->getRootGUIElement()->getChildren())
      if (child == element) return true;
    return false;
  }

  FakeOrganizer organizer;
  ChoiceRecorder recorder;
  IItemSelectIconSource* icons = nullptr;
};

TEST_F(ItemSelectTest, NavigationBarHoldsOneButtonPerFolder) {
  // Each button's target is the path so far plus a separator and the folder name. Starting from
  // "/", this gives "//home" and then "//home/user", which the organizer has to accept.
  const struct {
    const char* place;
    std::vector<std::pair<std::wstring, std::string>> buttons;
  } cases[] = {
      {"/", {{L"/", "/"}}},
      {"/home/user", {{L"/", "/"}, {L"home", "//home"}, {L"user", "//home/user"}}},
  };
  for (const auto& c : cases) {
    // Set directly, as the chooser starts from the organizer's current folder when no start file
    // is given.
    organizer.current = c.place;
    ItemSelectElement* chooser = open(false);
    std::vector<std::pair<std::wstring, std::string>> buttons;
    AggregateGUIElement* bar = chooser->getNavigationBar();
    for (u32 i = 0; i < bar->getSubElementCount(); ++i) {
      auto* button = bar->getSubElement(i);
      // The label is the button's first child, while its target is found in the chooser's map
      // under the button's address.
      buttons.push_back({dynamic_cast<AggregateGUIElement*>(button)->getSubElement(0)->getText(),
                         chooser->getPathMap().at(button)});
    }
    EXPECT_EQ(buttons, c.buttons) << c.place;
    chooser->remove();
  }
}

TEST_F(ItemSelectTest, FilterShowsWholeMatchesAndEveryFolder) {
  ItemSelectElement* chooser = open(false);
  // exports does not match the filter but is listed, since folders have to stay reachable.
  EXPECT_EQ(shownNames(chooser), (std::vector<std::wstring>{L"exports", L"a.ini", L"xini"}));
  EXPECT_EQ(std::wstring(chooser->getConfirmButton()->getSubElement(0)->getText()), L"Open");
  // The icon column of the rows: folders the folder icon, items the item icon.
  auto* folderRow = dynamic_cast<AggregateGUIElement*>(chooser->getFilesAggregation()->getSubElement(0));
  EXPECT_EQ(dynamic_cast<BeautifulGUIImage*>(folderRow->getSubElement(1))->getTexture(), icons->getFolderIcon());
}

TEST_F(ItemSelectTest, DerivedIconSourcesChooseIconsPerItem) {
  NamedIcons named(device->getVideoDriver());
  ItemSelectElement* chooser = open(false, "", nullptr, &named);
  AggregateGUIElement* column = chooser->getFilesAggregation();
  const auto iconName = [&](u32 row) {
    auto* image = dynamic_cast<BeautifulGUIImage*>(dynamic_cast<AggregateGUIElement*>(column->getSubElement(row))->getSubElement(1));
    return std::string(image->getTexture()->getName().getPath().c_str());
  };
  EXPECT_EQ(iconName(0), "folder-icon");
  EXPECT_EQ(iconName(1), "a.ini");
  EXPECT_EQ(iconName(2), "xini");
}

TEST_F(ItemSelectTest, HeadersSortAndClearTheSelection) {
  ItemSelectElement* chooser = open(false);
  selectRow(chooser->getFilesAggregation(), 1);
  ASSERT_EQ(recorder.reports.back().action, IItemSelectCallback::ITEM_SELECTED);
  EXPECT_EQ(recorder.reports.back().item, "a.ini");
  EXPECT_EQ(recorder.reports.back().path, "/home/user/a.ini");

  // The sort image is child 2 of a header button. A null result means that the list is not sorted
  // by that column.
  const auto sortImage = [&](u32 column) {
    return dynamic_cast<BeautifulGUIImage*>(chooser->getHeaderButtons()[column]->getSubElement(2));
  };
  ASSERT_NE(sortImage(0), nullptr);
  EXPECT_EQ(sortImage(0)->getTexture(), icons->getAscendingIcon());
  // A click on the column already sorted by turns the direction round. The new order drops the
  // selection, and exports moves to the end because the fake reverses folders as well.
  click(chooser, chooser->getHeaderButtons()[0]);
  EXPECT_EQ(recorder.reports.back().action, IItemSelectCallback::SELECTION_CLEARED);
  EXPECT_EQ(sortImage(0)->getTexture(), icons->getDescendingIcon());
  EXPECT_EQ(shownNames(chooser), (std::vector<std::wstring>{L"xini", L"a.ini", L"exports"}));
  click(chooser, chooser->getHeaderButtons()[1]);
  // Another column takes over the sort image and starts ascending, whatever the direction was
  // before.
  EXPECT_EQ(sortImage(0), nullptr);
  EXPECT_EQ(sortImage(1)->getTexture(), icons->getAscendingIcon());
  // Nothing is selected any more.
  click(chooser, chooser->getConfirmButton());
  EXPECT_TRUE(contains(messages(), L"Error: No file selected."));
  ui->draw();
}

TEST_F(ItemSelectTest, OpenReportsTheSelectedItemFromTheStartPlace) {
  ItemSelectElement* chooser = open(false);
  // Row 2 is the root. From there, row 0 is home and then user, so the two selections below lead
  // back to /home/user.
  selectRow(chooser->getPlacesList(), 2);
  EXPECT_EQ(organizer.current, "/");
  // The place stays highlighted.
  EXPECT_TRUE(chooser->getPlacesList()->getSubElement(2)->isActive());
  selectRow(chooser->getFilesAggregation(), 0);
  EXPECT_EQ(organizer.current, "/home");
  selectRow(chooser->getFilesAggregation(), 0);
  EXPECT_EQ(organizer.current, "/home/user");
  // Entering a folder from the list leaves the place, so its highlight ends.
  EXPECT_FALSE(chooser->getPlacesList()->getSubElement(2)->isActive());
  ui->draw();
  selectRow(chooser->getFilesAggregation(), 2);
  // Drops the selection's own report, so that exactly one report can be expected from the confirm
  // button.
  recorder.reports.clear();
  click(chooser, chooser->getConfirmButton());
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].action, IItemSelectCallback::OPEN);
  EXPECT_EQ(recorder.reports[0].item, "xini");
  EXPECT_EQ(recorder.reports[0].path, "/home/user/xini");
  // Before reporting, the chooser returns to the folder it was opened in. That folder is also the
  // current one here, so the log has to show the call.
  EXPECT_EQ(organizer.calls.back(), "cd /home/user");
  EXPECT_FALSE(isOpen(chooser));
}

TEST_F(ItemSelectTest, AFolderThatCannotBeEnteredChangesNothing) {
  ItemSelectElement* chooser = open(false);
  AggregateGUIElement* bar = chooser->getNavigationBar();
  // Row 1 is the place that the organizer refuses.
  selectRow(chooser->getPlacesList(), 1);
  EXPECT_TRUE(contains(messages(), L"Error: Unable to change directory.\nPlease check your permissions."));
  EXPECT_EQ(organizer.current, "/home/user");
  // The same element as before: the bar is not rebuilt after a failed change. The chosen place
  // keeps its highlight nevertheless.
  EXPECT_EQ(chooser->getNavigationBar(), bar);
  EXPECT_TRUE(chooser->getPlacesList()->getSubElement(1)->isActive());
}

TEST_F(ItemSelectTest, SaveAsksBeforeOverwriting) {
  // The start file is split after its last separator: "exports/" goes to cd() and "track.csv" into
  // the name box. The filter admits everything so that the csv file is listed.
  ItemSelectElement* chooser = open(true, "exports/track.csv", nullptr, nullptr, ".*");
  EXPECT_EQ(organizer.calls.front(), "cd exports/");
  EXPECT_EQ(organizer.current, "/home/user/exports");
  EXPECT_EQ(std::wstring(chooser->getNameBox()->getText()), L"track.csv");
  EXPECT_EQ(std::wstring(chooser->getConfirmButton()->getSubElement(0)->getText()), L"Save");

  // Selecting a file copies its name; typing ends the selection.
  selectRow(chooser->getFilesAggregation(), 0);
  EXPECT_EQ(recorder.reports.back().action, IItemSelectCallback::ITEM_SELECTED);
  SEvent changed;
  changed.EventType = EET_GUI_EVENT;
  changed.GUIEvent.EventType = gui::EGET_EDITBOX_CHANGED;
  changed.GUIEvent.Caller = chooser->getNameBox();
  changed.GUIEvent.Element = nullptr;
  // The event merely announces a change. The box still reads "track.csv", so the confirmations
  // below meet an existing file.
  chooser->OnEvent(changed);
  EXPECT_EQ(recorder.reports.back().action, IItemSelectCallback::SELECTION_CLEARED);
  EXPECT_EQ(chooser->getSelectedItem(), -1);

  click(chooser, chooser->getConfirmButton());
  // The name exists in the folder, so a question appears instead of a SAVE report.
  CMBox* question = chooser->getOverwriteQuestion();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->getParent(), chooser);
  // Declining removes the question and keeps the chooser open for another name.
  question->OnNegative();
  EXPECT_TRUE(isOpen(chooser));
  EXPECT_EQ(chooser->getOverwriteQuestion(), nullptr);
  click(chooser, chooser->getConfirmButton());
  // Fetched anew, because the second confirmation has created a new question and the earlier
  // pointer is no longer valid.
  chooser->getOverwriteQuestion()->OnPositive();
  EXPECT_EQ(recorder.reports.back().action, IItemSelectCallback::SAVE);
  EXPECT_EQ(recorder.reports.back().path, "/home/user/exports/track.csv");
  // The organizer is already back in the start folder when the report arrives, whereas the
  // reported path still leads to exports. A receiver must therefore use the path, not the
  // organizer's place.
  EXPECT_EQ(recorder.reports.back().organizerPlace, "/home/user");
  EXPECT_FALSE(isOpen(chooser));
}

TEST_F(ItemSelectTest, SaveWithoutNameAndNewFolders) {
  ItemSelectElement* chooser = open(true);
  EXPECT_EQ(std::wstring(chooser->getNameBox()->getText()), L"");
  click(chooser, chooser->getConfirmButton());
  EXPECT_TRUE(contains(messages(), L"Error: No filename specified."));

  // Plays one round of the new folder dialog: opens it, finds it among the root's children, sets
  // the text and sends the chosen button's event straight to it.
  const auto newFolder = [&](const wchar_t* name, bool ok) {
    click(chooser, chooser->getNewFolderButton());
    EditBoxDialog* dialog = nullptr;
    for (gui::IGUIElement* child : ui->env->getRootGUIElement()->getChildren())
      if (auto* found = dynamic_cast<EditBoxDialog*>(child)) dialog = found;
    ASSERT_NE(dialog, nullptr);
    dialog->getEditBox()->setText(name);
    SEvent event;
    event.EventType = EET_GUI_EVENT;
    event.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
    event.GUIEvent.Caller = ok ? dialog->getOkButton() : dialog->getCancelButton();
    event.GUIEvent.Element = nullptr;
    dialog->OnEvent(event);
  };
  // Neither an empty name that is confirmed nor a name that is cancelled creates a folder or
  // changes the place.
  newFolder(L"", true);
  newFolder(L"new", false);
  EXPECT_EQ(organizer.current, "/home/user");
  EXPECT_FALSE(organizer.doesExist("new"));
  // exports exists already, so mkdir() returns false and a message appears.
  newFolder(L"exports", true);
  EXPECT_TRUE(contains(messages(), L"Error while creating new directory."));
  newFolder(L"new", true);
  // A folder that was created is entered at once, and its listing is empty.
  EXPECT_EQ(organizer.current, "/home/user/new");
  EXPECT_TRUE(shownNames(chooser).empty());
  ui->draw();

  recorder.reports.clear();
  click(chooser, chooser->getCancelButton());
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].action, IItemSelectCallback::CANCEL);
  // Cancelling also returns to the start folder before it reports; the organizer stood in
  // /home/user/new until then.
  EXPECT_EQ(recorder.reports[0].organizerPlace, "/home/user");
}

TEST_F(ItemSelectTest, TranslationsFallBackToTheBuiltInTexts) {
  // A single phrase is translated. The error below has none and must appear in its built-in
  // English text.
  const ConstantLanguagePhrases german(std::vector<ConstantLanguagePhrases::Phrase>{{L"ItemSelectElement::OPEN", L"\u00d6ffnen"}});
  ItemSelectElement* chooser = open(false, "", &german);
  EXPECT_EQ(std::wstring(chooser->getConfirmButton()->getSubElement(0)->getText()), L"\u00d6ffnen");
  click(chooser, chooser->getConfirmButton());
  EXPECT_TRUE(contains(messages(), L"Error: No file selected."));
}

TEST_F(ItemSelectTest, TheFactoryBrowsesTheFileSystemWithoutChangingTheWorkingDirectory) {
  TempDir dir;
  dir.write("logs/flight.ini", "a = 1\n");
  dir.write("logs/sub/x.ini", "b = 2\n");
  const std::string start = workingDirectory();
  std::vector<Report> reports;
  // Keeps a reference to reports, which is declared before the chooser and has to exist as long as
  // the chooser may call back.
  const auto record = [&](IItemSelectCallback::Action action, IItemOrganizer::Item* item, const std::string& path,
                          ItemSelectElement*, IItemOrganizer* o) {
    reports.push_back({action, item ? item->name : "", path, o->pwd()});
  };
  // The trailing slash makes the whole path the start folder, with no file name left over. No
  // organizer is passed: the factory supplies one for the file system.
  ItemSelectElement* chooser = createItemSelectElement(device, ui->skins->drawer.get(), dir.path() + "/logs/", 4, 2, 3,
                                                       -1, false, record, icons, 0.98f, 0.98f, nullptr, true,
                                                       ItemSelectElement::makeFilter(".*.ini"));
  EXPECT_EQ(shownNames(chooser), (std::vector<std::wstring>{L"sub", L"flight.ini"}));
  selectRow(chooser->getFilesAggregation(), 0);
  // The organizer has moved to another folder, but the process must not have.
  EXPECT_EQ(workingDirectory(), start);
  ui->draw();
  EXPECT_EQ(shownNames(chooser), std::vector<std::wstring>{L"x.ini"});
  selectRow(chooser->getFilesAggregation(), 0);
  click(chooser, chooser->getConfirmButton());
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back().action, IItemSelectCallback::OPEN);
  EXPECT_EQ(reports.back().item, "x.ini");
  // Searches for the end of the path, because the organizer resolves links and the beginning may
  // differ from dir.path().
  EXPECT_NE(reports.back().path.find("/logs/sub/x.ini"), std::string::npos);
  EXPECT_EQ(workingDirectory(), start);

  // A chooser that goes without a final report takes its back end along (checked by the leak check).
  createItemSelectElement(device, ui->skins->drawer.get(), dir.path() + "/", 4, 2, 3, -1, true, record, icons, 0.98f,
                          0.98f, nullptr, true, ItemSelectElement::makeFilter(".*"));
  ui->env->clear();
}

}  // namespace
