#ifndef VANTREL_ITEMSELECTELEMENT_H
#define VANTREL_ITEMSELECTELEMENT_H

#include "IItemSelectCallback.h"

#include <IGUIElement.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

class AggregateGUIElement;
class BeautifulGUIButton;
class CMBox;
class Drawer2D;
class EditBoxDialog;
class IAggregatableGUIElement;
class IItemSelectIconSource;
class ILanguagePhrases;
class ItemSelectEditBoxCallback;

namespace irr {
class IrrlichtDevice;
namespace gui {
class IGUIEditBox;
class IGUIFont;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The file and item chooser: places to jump to, a bar with one button per folder of the current
// path, and a table of the current folder's items sortable by each column; in save mode also a
// name box and a new-folder button. It sees the items only through an IItemOrganizer and reports
// every selection and the final outcome to its callback. A windowed chooser removes itself after
// its final report; the GUI root owns it.
class ItemSelectElement : public irr::gui::IGUIElement {
 public:
  using Filter = std::regex;
  // An ECMAScript pattern that a name must match as a whole.
  static Filter makeFilter(const std::string& pattern);

  // Windowed. startFile: its folder part (up to the last "/" or "\") is where browsing starts; in
  // save mode the rest is the preset name. ids: places list, navigation bar and file area; place,
  // item and extras rows; header row, item column and button bar. phrases: null for the built-in
  // texts. Items that are not folders show only when their whole name matches the filter.
  ItemSelectElement(irr::IrrlichtDevice* device, Drawer2D* drawer, const std::string& startFile,
                    IItemOrganizer* organizer, IItemSelectCallback* callback, irr::s32 listId, irr::s32 rowId,
                    irr::s32 headerId, irr::s32 newFolderButtonId, bool saveMode, IItemSelectIconSource* icons,
                    std::initializer_list<IAggregatableGUIElement*> extras, irr::f32 widthFraction,
                    irr::f32 heightFraction, const ILanguagePhrases* phrases, bool modal, const Filter& filter);
  // Embedded in the rectangle of parent (null: the GUI root), open mode, without window or buttons.
  ItemSelectElement(irr::IrrlichtDevice* device, Drawer2D* drawer, IItemOrganizer* organizer,
                    IItemSelectCallback* callback, irr::s32 listId, irr::s32 rowId, irr::s32 headerId,
                    IItemSelectIconSource* icons, const irr::core::rect<irr::s32>& rectangle,
                    irr::f32 placesFraction, irr::f32 navigationFraction, const ILanguagePhrases* phrases,
                    irr::gui::IGUIElement* parent, const Filter& filter);
  ~ItemSelectElement() override;

  // deselectPlace: the highlighted place loses its highlight.
  virtual void cd(const std::string& path, bool deselectPlace);
  virtual void clearSelection();
  virtual AggregateGUIElement* getFilesAggregation() { return itemColumn; }

  bool OnEvent(const irr::SEvent& event) override;
  void OnPostRender(irr::u32 timeMs) override;

  // The answer of the new-folder dialog.
  void OnNewFolderName(const wchar_t* text, bool ok);
  // Deleted with the chooser (the convenience factory hands its callback over).
  void adoptCallback(IItemSelectCallback* owned);

  AggregateGUIElement* getPlacesList() const { return placesList; }
  AggregateGUIElement* getNavigationBar() const { return navigationBar; }
  const std::map<irr::gui::IGUIElement*, std::string>& getPathMap() const { return pathMap; }
  const std::vector<BeautifulGUIButton*>& getHeaderButtons() const { return headerButtons; }
  BeautifulGUIButton* getConfirmButton() const { return confirmButton; }
  BeautifulGUIButton* getCancelButton() const { return cancelButton; }
  BeautifulGUIButton* getNewFolderButton() const { return newFolderButton; }
  irr::gui::IGUIEditBox* getNameBox() const { return nameBox; }
  irr::gui::IGUIWindow* getWindow() const { return window; }
  const std::vector<IItemOrganizer::Item*>& getListedItems() const { return listedItems; }
  const std::vector<int>& getShownRows() const { return shownRows; }
  int getSelectedItem() const { return selectedItem; }
  CMBox* getOverwriteQuestion() const { return overwriteQuestion; }

 private:
  void setUp(const ILanguagePhrases* givenPhrases);
  const std::wstring& phrase(const wchar_t* key) const;
  irr::s32 textWidth(const std::wstring& text) const;
  void createPlacesGUI(const irr::core::rect<irr::s32>& area, irr::s32 margin, irr::gui::IGUIElement* parent);
  void createNavigationBar(bool withNewFolderButton);
  void createFileList();
  void createButtonBar(irr::s32 w, irr::s32 h, irr::s32 m, std::initializer_list<IAggregatableGUIElement*> extras);
  BeautifulGUIButton* textButton(const std::wstring& text, irr::f32 space);
  // Hidden now, removed after the frame has been drawn.
  void retire(irr::gui::IGUIElement* element);
  void report(IItemSelectCallback::Action action, IItemOrganizer::Item* item, const std::string& path);
  // Back to the start place, the report, and the chooser removes itself.
  void finish(IItemSelectCallback::Action action, IItemOrganizer::Item* item, const std::string& path);
  void showError(const wchar_t* key);
  void confirm();
  void save(const std::string& name);
  void sortBy(irr::u32 column);
  void onItemColumnChanged();
  void deactivateSelectedRow(AggregateGUIElement* list);
  bool onButtonClicked(irr::gui::IGUIElement* caller);
  bool onGUIEvent(const irr::SEvent::SGUIEvent& event);

  irr::IrrlichtDevice* device;
  Drawer2D* drawer;
  IItemOrganizer* organizer;
  IItemSelectCallback* callback;
  IItemSelectIconSource* icons;
  bool saveMode = false;
  const ILanguagePhrases* phrases = nullptr;
  irr::gui::IGUIEditBox* nameBox = nullptr;
  AggregateGUIElement* placesList = nullptr;
  AggregateGUIElement* navigationBar = nullptr;
  AggregateGUIElement* fileArea = nullptr;
  AggregateGUIElement* itemColumn = nullptr;
  std::map<irr::gui::IGUIElement*, std::string> pathMap;
  BeautifulGUIButton* newFolderButton = nullptr;
  irr::s32 newFolderButtonId = -1;
  std::vector<BeautifulGUIButton*> headerButtons;
  irr::u32 sortField = 0;
  bool ascending = true;
  std::vector<IItemOrganizer::Item*> listedItems;
  int selectedItem = -1;
  std::vector<int> shownRows;
  BeautifulGUIButton* confirmButton = nullptr;
  BeautifulGUIButton* cancelButton = nullptr;
  irr::gui::IGUIWindow* window = nullptr;
  irr::gui::IGUIElement* container = nullptr;
  irr::core::rect<irr::s32> navigationRect;
  irr::core::rect<irr::s32> fileRect;
  irr::s32 listId;
  irr::s32 rowId;
  irr::s32 headerId;
  irr::s32 rowSize = 0;
  std::unique_ptr<ItemSelectEditBoxCallback> editCallback;
  EditBoxDialog* newFolderDialog = nullptr;
  CMBox* overwriteQuestion = nullptr;
  std::string startPath;
  Filter filter;
  std::vector<irr::gui::IGUIElement*> removalList;
  std::unique_ptr<IItemSelectCallback> ownedCallback;
  // The item a final report carries: the organizer's own items go when it returns to the start.
  IItemOrganizer::Item reportedItem;
};

#endif
