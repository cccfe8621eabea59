#ifndef VANTREL_LOADSAVESETTINGSDIALOG_H
#define VANTREL_LOADSAVESETTINGSDIALOG_H

#include "ILoadSaveSettingsCallback.h"

#include <IGUIElement.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AggregateGUIElement;
class CMBox;
class Drawer2D;
class EditBoxDialog;
class GUI;
class IItemSelectIconSource;
class ILanguagePhrases;
class IniFile;
class NameEditCallback;

namespace irr {
class IrrlichtDevice;
namespace gui {
class IGUIButton;
class IGUIEditBox;
class IGUIWindow;
}  // namespace gui
namespace video {
class ITexture;
}
}  // namespace irr

// Picks, names and organises the entries of one settings file: each entry is a section whose name
// is a path ("/Alps/Day1" is Day1 in the folder Alps). The user opens an entry, saves under a new
// or existing name, creates folders, renames, moves and deletes entries and folders, and imports or
// exports settings files. The dialog changes the file in memory only (rename, delete, import) and
// reports the chosen action and name once to its callback, which loads, stores and saves. Every
// overwrite asks first; failed imports and exports are shown. The GUI root owns it.
class LoadSaveSettingsDialog : public irr::gui::IGUIElement {
 public:
  enum Capabilities { CAN_OPEN = 0, CAN_SAVE = 1, CAN_OPEN_AND_SAVE = 2 };
  struct ListEntry {
    // An entry's section name, a folder's path, or for ".." the parent's path.
    std::string name;
    bool isFolder;
  };
  // The shown name, the entries and the row's path give the row's text.
  using IndicationFunction = std::function<std::wstring(const std::wstring&, IniFile*, const std::string&)>;

  // entries: kept alive by the caller until the report. transferFile: start file of import and
  // export (".ini" is appended when missing); null hides both. A move or delete style below 0
  // gives that button a text instead of a look. indication: null shows names unchanged.
  LoadSaveSettingsDialog(ILoadSaveSettingsCallback* callback, irr::IrrlichtDevice* device, Drawer2D* drawer,
                         IniFile* entries, const wchar_t* title, Capabilities capabilities, irr::s32 aggregatableId,
                         irr::s32 rowAggregationId, irr::s32 iconAggregationId, irr::s32 listAggregationId,
                         IItemSelectIconSource* iconSource, const char* transferFile, bool modal,
                         irr::s32 deleteButtonStyle, irr::s32 moveButtonStyle, const wchar_t* initialName,
                         const IndicationFunction* indication);
  ~LoadSaveSettingsDialog() override;

  void setLanguage(const ILanguagePhrases* phrases);
  void setIndicationOverideFunction(const IndicationFunction& function) { indication = function; }
  // Lists the current folder; name goes into the name box (null: empty).
  void fillList(const wchar_t* name);
  void openOrSave(bool open);

  bool OnEvent(const irr::SEvent& event) override;
  void OnPostRender(irr::u32 timeMs) override;

  // The answer of a rename or new-folder question.
  void OnNameEntered(EditBoxDialog* question, const wchar_t* text, bool ok);

  const std::string& getCurrentFolder() const { return currentFolder; }
  const std::vector<ListEntry>& getRows() const { return rows; }
  AggregateGUIElement* getList() const { return list; }
  irr::gui::IGUIEditBox* getNameBox() const { return nameBox; }
  irr::gui::IGUIButton* getButton(const std::string& id) const;
  irr::gui::IGUIButton* getMoveButton(size_t row) const { return moveButtons[row]; }
  irr::gui::IGUIButton* getDeleteButton(size_t row) const { return deleteButtons[row]; }
  const std::string& getTransferFile() const { return transferFile; }
  irr::gui::IGUIWindow* getWindow() const { return window; }
  CMBox* getOpenQuestion() const;
  EditBoxDialog* getOpenNameQuestion() const { return renameDialog ? renameDialog : newFolderDialog; }

 private:
  struct PendingMove {
    std::string from;
    std::string to;
    bool isFolder = false;
  };

  void addRowToList(irr::video::ITexture* icon, const std::string& shownName, bool withButtons);
  irr::gui::IGUIButton* rowButton(irr::s32 style, const wchar_t* text);
  std::wstring phrase(const wchar_t* key) const;
  std::wstring phrase(const wchar_t* key, const std::wstring& argument) const;
  void showError(const wchar_t* key, bool literalCaption);
  // A failed transfer: the phrase with the file's path.
  void showError(const wchar_t* key, const std::string& argument);
  CMBox* ask(const std::wstring& text, irr::f32 ratio);
  void report(ILoadSaveSettingsCallback::Action action, const char* name);
  void onSelectionChanged();
  bool onButtonClicked(irr::gui::IGUIElement* caller);
  bool onQuestionAnswered(irr::gui::IGUIElement* caller);
  void askName(const wchar_t* titleKey, const std::wstring& text, EditBoxDialog*& question);
  void onRename(const std::string& text);
  void onNewFolder(const std::string& text);
  // The sections below the folder path.
  std::vector<std::string> sectionsIn(const std::string& folder) const;
  void moveEntries(const PendingMove& pending);
  void deleteRow(size_t row);
  void deleteAll();
  void transfer(bool import);
  void forgetQuestions();

  irr::IrrlichtDevice* device;
  IniFile* entries;
  ILoadSaveSettingsCallback* callback;
  std::string transferFile;
  std::unique_ptr<GUI> layout;
  CMBox* deleteAllBox = nullptr;
  EditBoxDialog* renameDialog = nullptr;
  size_t renameRow = 0;
  CMBox* deleteBox = nullptr;
  size_t deleteRowIndex = 0;
  CMBox* overwriteBox = nullptr;
  CMBox* renameOverwriteBox = nullptr;
  PendingMove pendingMove;
  EditBoxDialog* newFolderDialog = nullptr;
  irr::s32 aggregatableId;
  irr::s32 iconAggregationId;
  irr::s32 listAggregationId;
  irr::s32 rowAggregationId;
  irr::video::ITexture* folderIcon = nullptr;
  irr::video::ITexture* entryIcon = nullptr;
  Drawer2D* drawer;
  irr::s32 deleteButtonStyle;
  irr::s32 moveButtonStyle;
  std::string currentFolder;
  std::vector<ListEntry> rows;
  std::vector<irr::gui::IGUIButton*> moveButtons;
  std::vector<irr::gui::IGUIButton*> deleteButtons;
  int selectedRow = -1;
  std::unique_ptr<NameEditCallback> nameEditCallback;
  Capabilities capabilities;
  bool modal;
  bool changed = false;
  double selectionTime = 0.0;
  bool rebuildPending = false;
  IndicationFunction indication;
  IItemSelectIconSource* iconSource;
  irr::gui::IGUIWindow* window = nullptr;
  irr::gui::IGUIElement* titleText = nullptr;
  irr::gui::IGUIButton* cancelButton = nullptr;
  irr::gui::IGUIButton* mainButton = nullptr;
  irr::gui::IGUIButton* createFolderButton = nullptr;
  irr::gui::IGUIButton* importButton = nullptr;
  irr::gui::IGUIButton* exportButton = nullptr;
  irr::gui::IGUIButton* deleteAllButton = nullptr;
  irr::gui::IGUIEditBox* nameBox = nullptr;
  irr::gui::IGUIButton* openButton = nullptr;
  AggregateGUIElement* list = nullptr;
  irr::core::rect<irr::s32> listRect;
  const ILanguagePhrases* phrases = nullptr;
};

#endif
