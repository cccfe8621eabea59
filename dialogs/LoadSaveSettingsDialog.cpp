/*
 * Lets the user browse the sections of an IniFile as a tree of folders and entries, and open,
 * save, rename, delete, import or export them. The tree exists only in the section names: "/a/x"
 * is entry x in folder /a, and fillList() derives the rows of currentFolder from them. OnEvent()
 * sends button clicks, answers and list changes to their handlers. Questions and text entries are
 * answered later, so what they concern waits in members such as pendingMove, renameRow and
 * deleteRowIndex. Edits change the entries at once and set changed; report() passes that flag to
 * the callback and ends the dialog.
 */
#include "LoadSaveSettingsDialog.h"

#include "AggregatableGUIElementAdapter.h"
#include "AggregateGUIElement.h"
#include "BeautifulGUIImage.h"
#include "BeautifulGUIText.h"
#include "CMBox.h"
#include "ConstantLanguagePhrases.h"
#include "EasyWindowItemSelectCallback.h"
#include "EditBoxDialog.h"
#include "EmptyGUIElement.h"
#include "GUI.h"
#include "IItemSelectIconSource.h"
#include "IniFile.h"
#include "IrrCompat.h"
#include "NameEditCallback.h"
#include "stringUtils.h"
#include "timing.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <fstream>
#include <set>

using namespace irr;

namespace {

// Built-in texts, handed along with every phrase lookup and used as the whole language until
// setLanguage() gets another. A %s stands for the argument of the two-argument phrase().
const ConstantLanguagePhrases loadSavePhrases({
    {L"LoadSaveSettingsDialog::IMPORT",
     L"Importing from: %s\nImporting may overwrite existing data. Do you wish to continue?"},
    {L"LoadSaveSettingsDialog::EXPORT", L"Exporting to: %s\nDo you wish to continue?"},
    {L"LoadSaveSettingsDialog::DELETE", L"Do you really want to delete the following item?:\n%s"},
    {L"LoadSaveSettingsDialog::DELETE_ALL",
     L"Do you really want to delete all items?\nPerhaps it is a good idea to press \"No\" and to create a backup "
     L"first!"},
    {L"LoadSaveSettingsDialog::OVERWRITE", L"%s already exists.\nDo you want to overwrite this item?"},
    {L"LoadSaveSettingsDialog::INVALID_SELECTION", L"Error: Invalid filename."},
    {L"LoadSaveSettingsDialog::NOT_AVAILABLE", L"Error: Selected name not available."},
    {L"LoadSaveSettingsDialog::YES", L"Yes"},
    {L"LoadSaveSettingsDialog::NO", L"No"},
    {L"LoadSaveSettingsDialog::NEW_DIRECTORY",
     L"Please enter the name of the new directory:\nHint: Empty directories will not persist."},
    {L"LoadSaveSettingsDialog::OK", L"Ok"},
    {L"LoadSaveSettingsDialog::CANCEL", L"Close"},
    {L"LoadSaveSettingsDialog::RENAME", L"Please choose a new name/location:"},
    {L"LoadSaveSettingsDialog::BAD_CHAR_SEQUENCE", L"Error: Bad character sequence in name."},
    {L"LoadSaveSettingsDialog::EMPTY_NAMES", L"Error: Empty names are not possible."},
    {L"LoadSaveSettingsDialog::OPEN_BUTTON", L"Open"},
    {L"LoadSaveSettingsDialog::SAVE_BUTTON", L"Save"},
    {L"LoadSaveSettingsDialog::IMPORT_BUTTON", L"Import"},
    {L"LoadSaveSettingsDialog::EXPORT_BUTTON", L"Export"},
    {L"LoadSaveSettingsDialog::DELETE_ALL_BUTTON", L"Delete All"},
    {L"LoadSaveSettingsDialog::NEW_DIRECTORY_BUTTON", L"Create Folder"},
    {L"LoadSaveSettingsDialog::IMPORT_FAILED", L"Error: The file could not be read:\n%s"},
    {L"LoadSaveSettingsDialog::EXPORT_FAILED", L"Error: The file could not be written:\n%s"},
});

// Rectangles are fractions of the window. The ids must stay in step with the constructor, which
// looks the elements up by them and uses the buttons without a null check. The button texts here
// are replaced by setLanguage().
const char* const loadSaveLayoutText =
    "EleCount = 10\n"
    "Ratio = 1\n"
    "[E0]\nId = ttitle\nType = Text\nRect = 0.015625,0.015625,0.984375,0.078125\nText = Title\n"
    "HAlign = Center\nVAlign = Center\nVisibilityDomain = 0\n"
    "[E1]\nId = bcancel\nType = Button\nRect = 0.015625,0.921875,0.328125,0.984375\nText = Cancel\n"
    "VisibilityDomain = 0\n"
    "[E2]\nId = bsaveload\nType = Button\nRect = 0.671875,0.921875,0.984375,0.984375\nText = Save\n"
    "VisibilityDomain = 0\n"
    "[E3]\nId = bcreatefolder\nType = Button\nRect = 0.765625,0.1875,0.984375,0.25\nText = Create\\ Folder\n"
    "VisibilityDomain = 0\n"
    "[E4]\nId = bimport\nType = Button\nRect = 0.015625,0.1875,0.234375,0.25\nText = Import\n"
    "VisibilityDomain = 0\n"
    "[E5]\nId = bexport\nType = Button\nRect = 0.265625,0.1875,0.484375,0.25\nText = Export\n"
    "VisibilityDomain = 0\n"
    "[E6]\nId = bdeleteall\nType = Button\nRect = 0.515625,0.1875,0.734375,0.25\nText = Delete\\ All\n"
    "VisibilityDomain = 0\n"
    "[E7]\nId = eName\nType = EditBox\nRect = 0.015625,0.09375,0.984375,0.15625\nText = \n"
    "HAlign = Left\nVAlign = Center\nEditType = STRING_EDIT\nDefault = \nVisibilityDomain = 0\n"
    "[E8]\nId = slist\nType = SpecialRectangle\nRect = 0.015625,0.265625,0.984375,0.90625\n"
    "VisibilityDomain = 0\n"
    "[E9]\nId = bload\nType = Button\nRect = 0.34375,0.921875,0.65625,0.984375\nText = Open\n"
    "HAlign = Center\nVAlign = Center\nVisibilityDomain = 0\n";

const core::rect<s32> loadSaveNoRect(0, 0, 0, 0);

// Every row shows the entry icon of an item of this name.
IItemOrganizer::Item settingsItem() {
  IItemOrganizer::Item item;
  item.name = "settings.ini";
  return item;
}

core::rect<s32> loadSaveScreenRect(IrrlichtDevice* device) {
  const core::dimension2du size = device->getVideoDriver()->getScreenSize();
  return core::rect<s32>(0, 0, static_cast<s32>(size.Width), static_cast<s32>(size.Height));
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The name becomes a section name in a text file, where a line break would split the header line.
bool hasBadCharacters(const std::string& text) {
  return text.find('\0') != std::string::npos || text.find('\n') != std::string::npos;
}

// Fills a column that has nothing to show, so that the columns of all rows stay aligned.
EmptyGUIElement* spacer(gui::IGUIEnvironment* environment, f32 space, f32 aspect, bool keepAspect, s32 id) {
  return new EmptyGUIElement(environment, space, aspect, space, aspect, keepAspect, false, id, nullptr, nullptr,
                             loadSaveNoRect);
}

// Asked before importing, because constructing an IniFile from a path gives the caller no result
// to check.
bool readable(const std::string& path) { return std::ifstream(path).good(); }

}  // namespace

// The order matters: fillList() needs the indication, the icons, the window, the name box and
// listRect, and setLanguage() needs the buttons. A null transfer hides import and export, and a
// null indicationFunction shows names unchanged. The caller must not drop the new dialog, since
// the constructor already gives up the creation reference.
LoadSaveSettingsDialog::LoadSaveSettingsDialog(ILoadSaveSettingsCallback* reportCallback, IrrlichtDevice* engineDevice,
                                               Drawer2D* drawer2D, IniFile* entriesFile, const wchar_t* title,
                                               Capabilities offered, s32 aggregatableElementId, s32 rowId, s32 iconId,
                                               s32 listId, IItemSelectIconSource* icons, const char* transfer,
                                               bool modalWindow, s32 deleteStyle, s32 moveStyle, const wchar_t* initialName,
                                               const IndicationFunction* indicationFunction)
    : gui::IGUIElement(gui::EGUIET_ELEMENT, engineDevice->getGUIEnvironment(),
                       engineDevice->getGUIEnvironment()->getRootGUIElement(), -1, loadSaveScreenRect(engineDevice)),
      device(engineDevice),
      entries(entriesFile),
      callback(reportCallback),
      transferFile(transfer ? transfer : "data.ini"),
      aggregatableId(aggregatableElementId),
      iconAggregationId(iconId),
      listAggregationId(listId),
      rowAggregationId(rowId),
      drawer(drawer2D),
      deleteButtonStyle(deleteStyle),
      moveButtonStyle(moveStyle),
      capabilities(offered),
      modal(modalWindow),
      iconSource(icons) {
  // "backup" becomes "backup.ini", so the proposed name has the ending that the chooser in
  // transfer() filters for.
  if (!isStringSuffixEqual(transferFile, ".ini")) transferFile += ".ini";
  indication = indicationFunction ? *indicationFunction
                                  : [](const std::wstring& shown, IniFile*, const std::string&) { return shown; };
  // Fetched once and shared by the rows of every rebuild.
  folderIcon = iconSource->getFolderIcon();
  entryIcon = iconSource->getItemIcon(settingsItem());

  IniFile layoutFile;
  layoutFile.setFromString(loadSaveLayoutText);
  window = addWindowForRatio(Environment, &layoutFile, loadSaveScreenRect(device), modalWindow, this, -1);
  // Without the window's own close button, the user leaves through the dialog's buttons or the
  // back key, and these ways all end in report().
  window->getCloseButton()->setVisible(false);
  window->setDrawTitlebar(false);
  window->setDraggable(false);
  // The layout is placed relative to the window, so its rectangle starts at 0,0 and takes just the
  // window's size.
  const core::dimension2di size = window->getRelativePosition().getSize();
  layout = std::make_unique<GUI>(Environment, &layoutFile, core::rect<s32>(0, 0, size.Width, size.Height), window,
                                 true);
  titleText = layout->getElement("ttitle");
  if (titleText) titleText->setText(title ? title : L"");
  cancelButton = getButton("bcancel");
  mainButton = getButton("bsaveload");
  createFolderButton = getButton("bcreatefolder");
  importButton = getButton("bimport");
  exportButton = getButton("bexport");
  deleteAllButton = getButton("bdeleteall");
  nameBox = static_cast<gui::IGUIEditBox*>(layout->getElement("eName"));
  openButton = getButton("bload");
  importButton->setVisible(transfer != nullptr);
  exportButton->setVisible(transfer != nullptr);
  // The extra button is needed only when both actions are offered, because the main button then
  // saves. With CAN_OPEN the main button itself opens.
  openButton->setVisible(capabilities == CAN_OPEN_AND_SAVE);
  // Kept because every fillList() creates a new list in this place.
  listRect = layout->getSpecialRectangle("slist");

  fillList(initialName);
  setLanguage(&loadSavePhrases);
  nameEditCallback = std::make_unique<NameEditCallback>(this);
  // The GUI root holds the only reference.
  drop();
}

// Defaulted here, where GUI and NameEditCallback are complete types, as the unique_ptr members
// need for deleting them.
LoadSaveSettingsDialog::~LoadSaveSettingsDialog() = default;

// The cast is unchecked, so the id must belong to an element of type Button in the layout.
gui::IGUIButton* LoadSaveSettingsDialog::getButton(const std::string& id) const {
  return static_cast<gui::IGUIButton*>(layout->getElement(id));
}

// Finds the yes/no question still waiting for an answer, or null. Text entry dialogs and error
// boxes are not among them.
CMBox* LoadSaveSettingsDialog::getOpenQuestion() const {
  for (CMBox* box : {deleteAllBox, deleteBox, overwriteBox, renameOverwriteBox})
    if (box) return box;
  return nullptr;
}

std::wstring LoadSaveSettingsDialog::phrase(const wchar_t* key) const {
  return phrases->getPhrase(key, &loadSavePhrases);
}

// The argument takes the place of %s, such as the path in "Exporting to: %s".
std::wstring LoadSaveSettingsDialog::phrase(const wchar_t* key, const std::wstring& argument) const {
  return phrases->getPhrase(key, {argument}, &loadSavePhrases);
}

// Null goes back to the built-in texts. Only the pointer is kept, so the phrases must outlive
// their use here. Boxes that are already open keep their old texts.
void LoadSaveSettingsDialog::setLanguage(const ILanguagePhrases* newPhrases) {
  phrases = newPhrases ? newPhrases : &loadSavePhrases;
  // onButtonClicked() makes the same test on capabilities, so that the caption and the action of
  // the main button agree.
  mainButton->setText(phrase(capabilities == CAN_OPEN ? L"LoadSaveSettingsDialog::OPEN_BUTTON"
                                                      : L"LoadSaveSettingsDialog::SAVE_BUTTON")
                          .c_str());
  openButton->setText(phrase(L"LoadSaveSettingsDialog::OPEN_BUTTON").c_str());
  cancelButton->setText(phrase(L"LoadSaveSettingsDialog::CANCEL").c_str());
  importButton->setText(phrase(L"LoadSaveSettingsDialog::IMPORT_BUTTON").c_str());
  exportButton->setText(phrase(L"LoadSaveSettingsDialog::EXPORT_BUTTON").c_str());
  deleteAllButton->setText(phrase(L"LoadSaveSettingsDialog::DELETE_ALL_BUTTON").c_str());
  createFolderButton->setText(phrase(L"LoadSaveSettingsDialog::NEW_DIRECTORY_BUTTON").c_str());
}

// Rebuilds the list of currentFolder from scratch and sets the name box, which null empties. With
// sections "/a", "/b/c" and "/b/d" the root shows entry a and a single folder b; inside "/b" the
// rows are "..", c and d. rows, moveButtons and deleteButtons share one index, which is also the
// row number in the list, so each rows.push_back needs its addRowToList().
void LoadSaveSettingsDialog::fillList(const wchar_t* name) {
  // Row numbers of the old list mean nothing in the new one.
  selectedRow = -1;
  if (list) list->remove();
  list = new AggregateGUIElement(Environment, 1.0f, 1.0f, 1.0f, 1.0f, false, false, true, {}, {}, false,
                                 listAggregationId, nullptr, window, listRect);
  rows.clear();
  moveButtons.clear();
  deleteButtons.clear();
  // A section yields at most one row, and the parent row is the one extra.
  rows.reserve(entries->getSections().size() + 1);
  nameBox->setText(name ? name : L"");
  // The parent row is an ordinary folder row whose name is the parent's path: from "/a/b" it leads
  // to "/a", and from "/a" to the empty string, which is the root. It gets no buttons, so the
  // parent cannot be moved or deleted from inside.
  if (!currentFolder.empty()) {
    const size_t slash = currentFolder.rfind('/');
    rows.push_back({slash == std::string::npos ? currentFolder : currentFolder.substr(0, slash), true});
    addRowToList(folderIcon, "..", false);
  }
  // The closing slash keeps "/ab/x" out of folder "/a". In the root the prefix is "/", so sections
  // without a leading slash are not listed.
  const std::string prefix = currentFolder + "/";
  std::set<std::string> listedFolders;
  for (const auto& section : entries->getSections()) {
    const std::string& sectionName = section.first;
    if (!isStringPrefixEqual(sectionName, prefix)) continue;
    // A further slash after the prefix means that the section lies deeper. In "/a" the prefix has
    // length 3: "/a/x" has no further slash and is entry x, while "/a/b/c" has one at 4, which
    // gives the folder "/a/b", shown as b.
    const size_t slash = sectionName.find('/', prefix.size());
    if (slash == std::string::npos) {
      rows.push_back({sectionName, false});
      addRowToList(entryIcon, sectionName.substr(prefix.size()), true);
      continue;
    }
    const std::string folder = sectionName.substr(0, slash);
    // Several sections may lie in the same subfolder; the first one makes the row and the others
    // are skipped.
    if (!listedFolders.insert(folder).second) continue;
    rows.push_back({folder, true});
    addRowToList(folderIcon, sectionName.substr(prefix.size(), slash - prefix.size()), true);
  }
}

// A negative style gives a button with text. Any other style is passed as the element id, and the
// text stays empty.
gui::IGUIButton* LoadSaveSettingsDialog::rowButton(s32 style, const wchar_t* text) {
  return Environment->addButton(loadSaveNoRect, nullptr, style, style < 0 ? text : L"");
}

// Appends one row to the list: icon, text, then the move and delete buttons. The entry in rows
// must already have been added by fillList(), as this method fills only the two button vectors.
void LoadSaveSettingsDialog::addRowToList(video::ITexture* icon, const std::string& shownName, bool withButtons) {
  auto* row = new AggregateGUIElement(Environment, 0.15f, 1.0f, 0.15f, 1.0f, false, true, false, {}, {}, true,
                                      rowAggregationId, nullptr, nullptr, loadSaveNoRect);
  row->addSubElement(spacer(Environment, 0.025f, 1.0f, false, aggregatableId));
  if (icon) {
    auto* column = new AggregateGUIElement(Environment, 0.2f, 1.0f, 0.2f, 1.0f, false, false, false, {}, {}, false,
                                           iconAggregationId, nullptr, nullptr, loadSaveNoRect);
    column->addSubElement(spacer(Environment, 0.1f, 1.0f, false, aggregatableId));
    column->addSubElement(new BeautifulGUIImage(drawer, icon, Environment, 0.9f, true, aggregatableId,
                                                video::SColor(255, 255, 255, 255), nullptr, nullptr, loadSaveNoRect));
    column->addSubElement(spacer(Environment, 0.1f, 1.0f, false, aggregatableId));
    row->addSubElement(column);
  } else {
    // As wide as the icon column, so that the text starts at the same place with or without an
    // icon.
    row->addSubElement(spacer(Environment, 0.2f, 1.0f, false, aggregatableId));
  }
  row->addSubElement(spacer(Environment, 0.025f, 1.0f, false, aggregatableId));
  // The indication function gets the full path besides the shown name: x in folder "/a" arrives as
  // "/a/x". For the parent row it gets "/a/..", not the parent's own path.
  const std::string path = currentFolder + (!shownName.empty() && shownName[0] == '/' ? "" : "/") + shownName;
  const std::wstring shown = indication(convertUtf8ToWString(shownName), entries, path);
  row->addSubElement(new BeautifulGUIText(shown.c_str(), Environment->getSkin()->getColor(gui::EGDC_BUTTON_TEXT), 0.0f,
                                          nullptr, false, true, Environment, 1.3f, -1, 1.0f, nullptr, nullptr, loadSaveNoRect));
  gui::IGUIButton* moveButton = nullptr;
  gui::IGUIButton* deleteButton = nullptr;
  if (withButtons) {
    moveButton = rowButton(moveButtonStyle, L"Move");
    deleteButton = rowButton(deleteButtonStyle, L"Delete");
    for (gui::IGUIButton* button : {moveButton, deleteButton})
      row->addSubElement(new AggregatableGUIElementAdapter(Environment, 0.2f, 1.75f, false, button, false,
                                                           aggregatableId, nullptr, nullptr, loadSaveNoRect));
  } else {
    // Two spacers with the width and aspect of the two buttons keep the text column equally wide
    // in the parent row.
    for (int i = 0; i < 2; ++i) row->addSubElement(spacer(Environment, 0.2f, 1.75f, true, aggregatableId));
  }
  // Null is stored for a row without buttons too, or the later buttons would belong to the wrong
  // rows.
  moveButtons.push_back(moveButton);
  deleteButtons.push_back(deleteButton);
  list->addSubElement(row);
}

// A notice with a single button. Unlike the boxes of ask(), it is neither remembered nor made a
// child here, because nothing depends on its answer. literalCaption takes the fixed caption "OK"
// instead of the phrase.
void LoadSaveSettingsDialog::showError(const wchar_t* key, bool literalCaption) {
  const std::wstring caption = literalCaption ? L"OK" : phrase(L"LoadSaveSettingsDialog::OK");
  new CMBox(device, phrase(key), 0.75f, 0.75f, caption.c_str(), nullptr, -1, -1, true, gui::EGUIA_UPPERLEFT,
            gui::EGUIA_UPPERLEFT);
}

// The caller must store the returned box in the member for its kind of question, because
// onQuestionAnswered() recognises the question by that pointer.
CMBox* LoadSaveSettingsDialog::ask(const std::wstring& text, f32 ratio) {
  auto* box = new CMBox(device, text, ratio, ratio, phrase(L"LoadSaveSettingsDialog::YES").c_str(),
                        phrase(L"LoadSaveSettingsDialog::NO").c_str(), -1, -1, true, gui::EGUIA_UPPERLEFT,
                        gui::EGUIA_UPPERLEFT);
  // A child, so that its answer reaches the dialog.
  addChild(box);
  return box;
}

// Ends the dialog. The final drop() may delete it, so callers must return without touching a
// member afterwards. name is null for CANCEL. changed is passed with every action: edits made
// before a cancel stay in the entries, and writing them to their file is left to the callback.
void LoadSaveSettingsDialog::report(ILoadSaveSettingsCallback::Action action, const char* name) {
  // Kept alive through the report, whatever the owner does with the GUI.
  grab();
  callback->OnResult(this, entries, action, name, changed);
  remove();
  drop();
}

// The name counts from the current folder even with a leading slash: in "/a" both "x" and "/x"
// mean "/a/x". It may name subfolders, so "b/x" gives "/a/b/x". An invalid name shows an error and
// leaves the dialog open.
void LoadSaveSettingsDialog::openOrSave(bool open) {
  const std::string text = convertWStringToUtf8String(nameBox->getText());
  // The empty test comes first because back(), and text[0] further down, need at least one
  // character. A trailing slash would name a folder without an entry.
  if (text.empty() || contains(text, "..") || text.back() == '/')
    return showError(L"LoadSaveSettingsDialog::INVALID_SELECTION", false);
  // A double slash would make a folder with an empty name.
  if (contains(text, "//") || hasBadCharacters(text))
    return showError(L"LoadSaveSettingsDialog::BAD_CHAR_SEQUENCE", false);
  const std::string fullName = currentFolder + (text[0] == '/' ? "" : "/") + text;
  if (entries->isSectionAvailable(fullName)) {
    if (open) return report(ILoadSaveSettingsCallback::OPEN, fullName.c_str());
    // The save waits for the answer; onQuestionAnswered() then builds the same name again from the
    // name box.
    overwriteBox = ask(phrase(L"LoadSaveSettingsDialog::OVERWRITE", convertUtf8ToWString(fullName)), 0.9f);
    return;
  }
  if (!open) return report(ILoadSaveSettingsCallback::SAVE, fullName.c_str());
  showError(L"LoadSaveSettingsDialog::NOT_AVAILABLE", false);
}

// Selecting a folder enters it, and selecting an entry puts its name in the name box. The second
// tap of a double tap arrives as a deselection, which is why opening is decided where no row is
// active any more.
void LoadSaveSettingsDialog::onSelectionChanged() {
  const s32 active = list->getSingleSelected(nullptr);
  // A repeated event for the same row must not restart the double tap time.
  if (active >= 0 && active == selectedRow) return;
  if (active >= 0) {
    const ListEntry& row = rows[static_cast<size_t>(active)];
    if (row.isFolder) {
      // The list is still delivering this event, so it must not be removed here. OnPostRender()
      // does the rebuild once the flag is set.
      currentFolder = row.name;
      rebuildPending = true;
      selectedRow = -1;
      return;
    }
    const size_t slash = row.name.rfind('/');
    // Just the last part, since openOrSave() puts the current folder in front again: row "/a/x"
    // gives "x" and later "/a/x".
    nameBox->setText(convertUtf8ToWString(slash == std::string::npos ? row.name : row.name.substr(slash + 1)).c_str());
    selectedRow = active;
    selectionTime = getSecs();
    return;
  }
  if (selectedRow < 0) return;
  selectedRow = -1;
  const double now = getSecs();
  // Selected at 10.0 s and deselected at 10.3 s, the entry opens; deselected at 10.6 s, it is
  // merely deselected. A double tap opens and never saves, whatever the main button does.
  const bool doubleTap = now - selectionTime < 0.5;
  selectionTime = now;
  if (doubleTap) openOrSave(true);
}

// question is the member for this kind of entry. OnNameEntered() compares against it to tell a
// rename from a new folder.
void LoadSaveSettingsDialog::askName(const wchar_t* titleKey, const std::wstring& text, EditBoxDialog*& question) {
  question = new EditBoxDialog(nameEditCallback.get(), device, phrase(titleKey).c_str(),
                               phrase(L"LoadSaveSettingsDialog::OK").c_str(),
                               phrase(L"LoadSaveSettingsDialog::CANCEL").c_str(), text.c_str(), true, false, 0, nullptr);
  addChild(question);
}

// Returns false for a caller that is not one of the dialog's buttons, so that OnEvent() passes the
// event on. After a report the dialog may be gone, hence no member is used past the branches.
bool LoadSaveSettingsDialog::onButtonClicked(gui::IGUIElement* caller) {
  if (caller == cancelButton) {
    report(ILoadSaveSettingsCallback::CANCEL, nullptr);
  } else if (caller == mainButton) {
    openOrSave(capabilities == CAN_OPEN);
  } else if (caller == openButton) {
    openOrSave(true);
  } else if (caller == importButton || caller == exportButton) {
    transfer(caller == importButton);
  } else if (caller == deleteAllButton) {
    deleteAllBox = ask(phrase(L"LoadSaveSettingsDialog::DELETE_ALL"), 0.9f);
  } else if (caller == createFolderButton) {
    askName(L"LoadSaveSettingsDialog::NEW_DIRECTORY", L"", newFolderDialog);
  } else {
    // Only the row's index is kept for the later answer, so it holds just as long as rows is not
    // rebuilt in between.
    for (size_t i = 0; i < rows.size(); ++i) {
      if (caller == moveButtons[i]) {
        renameRow = i;
        askName(L"LoadSaveSettingsDialog::RENAME", convertUtf8ToWString(rows[i].name), renameDialog);
        return true;
      }
      if (caller == deleteButtons[i]) {
        deleteRowIndex = i;
        deleteBox = ask(phrase(L"LoadSaveSettingsDialog::DELETE", convertUtf8ToWString(rows[i].name)), 0.75f);
        return true;
      }
    }
    return false;
  }
  return true;
}

// Carries out what a Yes confirms. Each pointer is cleared before its action, because the action
// may rebuild the list or end the dialog.
bool LoadSaveSettingsDialog::onQuestionAnswered(gui::IGUIElement* caller) {
  // Closed questions are null pointers, so a null caller would otherwise match the first of them.
  if (!caller) return false;
  if (caller == overwriteBox) {
    overwriteBox = nullptr;
    const std::string text = convertWStringToUtf8String(nameBox->getText());
    const std::string fullName = currentFolder + (!text.empty() && text[0] == '/' ? "" : "/") + text;
    report(ILoadSaveSettingsCallback::SAVE, fullName.c_str());
  } else if (caller == renameOverwriteBox) {
    renameOverwriteBox = nullptr;
    moveEntries(pendingMove);
  } else if (caller == deleteBox) {
    deleteBox = nullptr;
    deleteRow(deleteRowIndex);
  } else if (caller == deleteAllBox) {
    deleteAllBox = nullptr;
    deleteAll();
  } else {
    return false;
  }
  return true;
}

// After a No all pointers can go. The remembered rows and the pending move may stay, since they
// are set anew before the next question that uses them.
void LoadSaveSettingsDialog::forgetQuestions() {
  deleteAllBox = nullptr;
  deleteBox = nullptr;
  overwriteBox = nullptr;
  renameOverwriteBox = nullptr;
}

// Receives the answers of both text entry dialogs. The pointers are compared first and then
// cleared, on a cancel as well. A null text counts as empty and leads to the error for empty
// names.
void LoadSaveSettingsDialog::OnNameEntered(EditBoxDialog* question, const wchar_t* text, bool ok) {
  const bool rename = question == renameDialog;
  const bool newFolder = question == newFolderDialog;
  renameDialog = nullptr;
  newFolderDialog = nullptr;
  if (!ok || (!rename && !newFolder)) return;
  const std::string name = convertWStringToUtf8String(text ? text : L"");
  if (rename) return onRename(name);
  onNewFolder(name);
}

// Unlike in openOrSave(), the text is a full path from the root, as the entry box was filled with
// one. "b/x/" becomes "/b/x", while "/" alone ends up empty and is refused.
void LoadSaveSettingsDialog::onRename(const std::string& text) {
  if (text.empty()) return showError(L"LoadSaveSettingsDialog::EMPTY_NAMES", true);
  std::string target = text[0] == '/' ? text : "/" + text;
  while (!target.empty() && target.back() == '/') target.pop_back();
  if (target.empty()) return showError(L"LoadSaveSettingsDialog::EMPTY_NAMES", true);
  if (contains(target, "..") || contains(target, "//") || hasBadCharacters(target))
    return showError(L"LoadSaveSettingsDialog::BAD_CHAR_SEQUENCE", true);
  const ListEntry& row = rows[renameRow];
  if (target == row.name) return;
  // Holds copies of the names, so the move can wait for an answer and no longer depends on rows.
  pendingMove = {row.name, target, row.isFolder};
  bool overwrites = !row.isFolder && entries->isSectionAvailable(target);
  // A folder overwrites something if any of its sections would land on an existing one. Moving
  // "/a" to "/b" sends "/a/x" to "/b" plus "/x". A destination that is itself among the moving
  // sections does not count, such as "/a/a/x" when "/a" becomes "/a/a".
  if (row.isFolder) {
    const std::vector<std::string> moving = sectionsIn(row.name);
    const std::set<std::string> leaving(moving.begin(), moving.end());
    for (const std::string& section : moving) {
      const std::string destination = target + section.substr(row.name.size());
      overwrites = overwrites || (entries->isSectionAvailable(destination) && !leaving.count(destination));
    }
  }
  if (!overwrites) return moveEntries(pendingMove);
  renameOverwriteBox = ask(phrase(L"LoadSaveSettingsDialog::OVERWRITE", convertUtf8ToWString(target)), 0.9f);
}

// Collects the sections at every depth below the folder. The names are copied first because moving
// or removing sections while walking through getSections() would change the container underneath
// the loop. An entry named exactly like the folder is not included.
std::vector<std::string> LoadSaveSettingsDialog::sectionsIn(const std::string& folder) const {
  std::vector<std::string> found;
  const std::string prefix = folder + "/";
  for (const auto& section : entries->getSections())
    if (isStringPrefixEqual(section.first, prefix)) found.push_back(section.first);
  return found;
}

// Runs directly from onRename() or after the overwrite question. The current folder stays as it
// is, so items moved elsewhere disappear from the list.
void LoadSaveSettingsDialog::moveEntries(const PendingMove& pending) {
  if (!pending.isFolder) {
    entries->moveSection(pending.from, pending.to);
    changed = true;
  } else {
    for (const std::string& section : sectionsIn(pending.from)) {
      // The part after the old folder name is kept: from "/a" to "/b/c", "/a/d/x" becomes
      // "/b/c/d/x".
      entries->moveSection(section, pending.to + section.substr(pending.from.size()));
      changed = true;
    }
  }
  fillList(nullptr);
}

// Only enters the new folder. Nothing is written to the entries and changed stays as it is, so the
// folder vanishes on leaving it unless an entry is saved there. A slash is refused, which limits
// this to one level at a time.
void LoadSaveSettingsDialog::onNewFolder(const std::string& text) {
  if (text.empty()) return showError(L"LoadSaveSettingsDialog::EMPTY_NAMES", true);
  if (contains(text, "..") || contains(text, "/") || hasBadCharacters(text))
    return showError(L"LoadSaveSettingsDialog::BAD_CHAR_SEQUENCE", true);
  currentFolder += "/" + text;
  fillList(nullptr);
}

// Deleting a folder removes every section below it, and its row goes with them, as folders have no
// record of their own.
void LoadSaveSettingsDialog::deleteRow(size_t row) {
  if (row >= rows.size()) return;
  const ListEntry entry = rows[row];
  if (!entry.isFolder) {
    entries->removeSection(entry.name);
    changed = true;
  } else {
    for (const std::string& section : sectionsIn(entry.name)) {
      entries->removeSection(section);
      changed = true;
    }
  }
  fillList(nullptr);
}

// Clears the whole file, not just the folder on display, including sections that the list does not
// show. The current folder is kept.
void LoadSaveSettingsDialog::deleteAll() {
  entries->clear();
  changed = true;
  fillList(nullptr);
}

// Returns as soon as the chooser is open; the handler does the work when the chooser reports.
// Import opens the chooser in open mode and export in save mode.
void LoadSaveSettingsDialog::transfer(bool import) {
  // Held while the chooser is open; a dialog that has reported meanwhile is left alone.
  grab();
  // Takes over the reference just grabbed. All copies of the handler share it, so drop() runs
  // once, when the last copy is destroyed.
  std::shared_ptr<LoadSaveSettingsDialog> self(this, [](LoadSaveSettingsDialog* dialog) { dialog->drop(); });
  const auto handler = [self, import](IItemSelectCallback::Action action, IItemOrganizer::Item*,
                                      const std::string& path, ItemSelectElement*, IItemOrganizer*) {
    LoadSaveSettingsDialog* dialog = self.get();
    if (!dialog->getParent()) return;
    // The chooser also reports mere selections; these match neither branch and are ignored.
    if (import && action == IItemSelectCallback::OPEN) {
      if (!readable(path)) return dialog->showError(L"LoadSaveSettingsDialog::IMPORT_FAILED", path);
      const IniFile imported(path);
      // Merges value by value: if the entries hold k=1 and j=2 in a section and the file has k=5
      // there, the result is k=5 and j=2. Sections missing from the file stay untouched, and a
      // file without values leaves changed alone.
      for (const auto& section : imported.getSections()) {
        for (const auto& value : section.second) {
          dialog->entries->set(section.first, value.first, value.second);
          dialog->changed = true;
        }
      }
      dialog->fillList(nullptr);
    } else if (!import && action == IItemSelectCallback::SAVE) {
      // Writes all entries, whatever folder is shown. Exporting does not count as a change.
      if (!dialog->entries->save(path)) dialog->showError(L"LoadSaveSettingsDialog::EXPORT_FAILED", path);
    }
  };
  createItemSelectElement(device, drawer, transferFile, listAggregationId, rowAggregationId, iconAggregationId, -1,
                          !import, handler, iconSource, 0.98f, 0.98f, phrases, modal,
                          ItemSelectElement::makeFilter(".*.ini"));
}

// For messages with a %s, here the path of the file. The argument must be a std::string: a plain
// character pointer would convert to bool and select the other showError().
void LoadSaveSettingsDialog::showError(const wchar_t* key, const std::string& argument) {
  new CMBox(device, phrase(key, convertUtf8ToWString(argument)), 0.75f, 0.75f,
            phrase(L"LoadSaveSettingsDialog::OK").c_str(), nullptr, -1, -1, true, gui::EGUIA_UPPERLEFT,
            gui::EGUIA_UPPERLEFT);
}

// Key events that arrive here all end here, and releasing the back key cancels. Clicks, Yes
// answers and list changes are consumed when they belong to the dialog; everything else goes on to
// the base class.
bool LoadSaveSettingsDialog::OnEvent(const SEvent& event) {
  if (event.EventType == EET_KEY_INPUT_EVENT) {
    if (event.KeyInput.Key == irrcompat::KEY_BROWSER_BACK && !event.KeyInput.PressedDown)
      report(ILoadSaveSettingsCallback::CANCEL, nullptr);
    return true;
  }
  if (event.EventType == EET_GUI_EVENT) {
    gui::IGUIElement* caller = event.GUIEvent.Caller;
    switch (event.GUIEvent.EventType) {
      case gui::EGET_BUTTON_CLICKED:
        if (onButtonClicked(caller)) return true;
        break;
      case gui::EGET_MESSAGEBOX_YES:
        if (onQuestionAnswered(caller)) return true;
        break;
      // Not consumed: the event still goes to the base class after the pointers are cleared.
      case gui::EGET_MESSAGEBOX_NO: forgetQuestions(); break;
      case gui::EGET_LISTBOX_CHANGED:
        if (caller && caller == list) {
          onSelectionChanged();
          return true;
        }
        break;
      default: break;
    }
  }
  return gui::IGUIElement::OnEvent(event);
}

// Enters the folder chosen in onSelectionChanged(). The base call walks through the child
// elements, so the old list may be removed only after it. The rebuild also empties the name box.
void LoadSaveSettingsDialog::OnPostRender(u32 timeMs) {
  gui::IGUIElement::OnPostRender(timeMs);
  if (!rebuildPending) return;
  rebuildPending = false;
  fillList(nullptr);
}
