#ifndef VANTREL_PANELSETTINGSCONFIGURATOR_H
#define VANTREL_PANELSETTINGSCONFIGURATOR_H

#include "IniFile.h"
#include "LayoutEditorServices.h"
#include "panelLayoutGeometry.h"

#include <IEventReceiver.h>
#include <rect.h>
#include <vector2d.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

class BeautifulListBox;
class CMBox;
class Context;
class GUI;
class IPanelFactory;
namespace irr {
class IrrlichtDevice;
namespace gui {
class IGUIButton;
class IGUIEditBox;
class IGUIElement;
class IGUIEnvironment;
class IGUIWindow;
}  // namespace gui
namespace video {
class IVideoDriver;
}
}  // namespace irr

// The panel layout editor: a full-screen modal editor of the pages of panels of the current screen
// orientation. The user browses the pages, adds panels from the factory list, selects a panel with
// a tap and moves or resizes it by dragging, by arrow buttons, by jumps to other panels' edges or
// by typed percentages, edits its options, copies, deletes, raises and moves it to the next page,
// adds and deletes pages, and confirms or cancels. It works on a copy of data/config.ini: only OK
// writes the file (atomically, keeping the last good copy) and reloads the panels; Cancel, the
// back key or a change of the screen size leave the file as it was, byte for byte. Main thread only.
class PanelSettingsConfigurator {
 public:
  // The pointer states.
  enum PointerState { IDLE = 0, PRESSED = 1, DRAGGING = 2 };
  // The bar buttons, in their order along the bars.
  enum BarButton { CANCEL, ADD, DELETE, EDIT, RAISE, NEW_PAGE, PREVIOUS_PAGE, NEXT_PAGE, MOVE_WINDOW, OK };
  static constexpr int barButtonCount = 10;

  // Builds the editor's GUI (the bar buttons, and the add and move windows hidden) and reads page 0
  // of the layout of the panels it is given.
  PanelSettingsConfigurator(Context* context, LayoutEditorServices panels);
  // Removes every element the editor made.
  ~PanelSettingsConfigurator();
  PanelSettingsConfigurator(const PanelSettingsConfigurator&) = delete;
  PanelSettingsConfigurator& operator=(const PanelSettingsConfigurator&) = delete;

  // Runs the editor until OK, Cancel or a screen change; true when the user confirmed with OK, after
  // the layout was saved and the panels reloaded from it.
  bool selectPanelSettings();
  // One event of the editor's loop, after the panel manager has seen it.
  void processEvent(const irr::SEvent& event);

  // Enables the move window's controls while a panel is selected, shows its stored rectangle in
  // the numeric boxes when asked and the page number.
  void updateMoveGUI(bool fillEditBoxes);
  // Names the selected panel's kind in the message area.
  void setSelectedToast();
  void setButtonStyle(irr::gui::IGUIButton* button, const std::string& style);
  // "P" and the section number of the panel at that index of the page.
  std::string getSection(int i) const;
  // Reads the current page anew; nothing is selected afterwards.
  void recalc();
  // Writes the edited rectangle back into the page's list and the working copy.
  void rewind(bool refreshEditBoxes);
  irr::core::rect<int> convertToScreenRectS32(const LayoutRect& r) const;
  void sanitizeSelected();
  double findClosest(double value, const CoordinateOf& coordinate, double limit, bool downward) const;
  void convertForEditBox(irr::gui::IGUIEditBox* box, double value);

  // What the editor shows and holds.
  const IniFile& getWorkingCopy() const { return working; }
  int getCurrentPage() const { return currentPage; }
  int getPageCount() const { return pageCount; }
  const std::vector<int>& getPagePanels() const { return pagePanels; }
  const std::vector<LayoutRect>& getPageRectangles() const { return pageRects; }
  int getSelected() const { return selected; }
  const LayoutRect& getEditedRect() const { return edited; }
  bool isMoveWhole() const { return moveWhole; }
  int getPointerState() const { return pointerState; }
  irr::gui::IGUIButton* getBarButton(BarButton which) const { return barButtons[which]; }
  irr::gui::IGUIWindow* getAddWindow() const { return addWindow; }
  // "badd" or "bcancel" of the add window; null for another id.
  irr::gui::IGUIElement* getAddElement(const std::string& id) const;
  BeautifulListBox* getFactoryList() const { return factoryList; }
  irr::gui::IGUIWindow* getMoveWindow() const { return moveWindow; }
  // An element of the move window by its layout id; null for another id.
  irr::gui::IGUIElement* getMoveElement(const std::string& id) const;

 private:
  // The move window's elements, looked up by id once.
  struct MoveElement {
    std::string id;
    irr::gui::IGUIElement* element;
  };

  void buildBar();
  // A window for the layout over the area, built from it and hidden; null when it has no layout.
  irr::gui::IGUIWindow* buildWindow(const char* layoutFile, const irr::core::rect<int>& area,
                                    std::unique_ptr<GUI>& layout);
  void buildAddWindow();
  void buildMoveWindow();
  const std::vector<IPanelFactory*>& factories() const;
  // The factory of the panel at that index of the page; null for a FactoryIndex outside the list.
  IPanelFactory* factoryOf(int i) const;
  bool isOwnTopLevelElement(const irr::gui::IGUIElement* element) const;

  void handlePointer(const irr::SEvent::SMouseInput& mouse);
  bool isOverGUI(const irr::core::vector2d<int>& point) const;
  void tap();
  void select(int i);
  void deselect();
  void drag(const irr::core::vector2d<int>& point);

  void handleGUIEvent(const irr::SEvent::SGUIEvent& event);
  void handleButton(irr::gui::IGUIElement* button);
  // True when the button was one of the bar's.
  bool handleBarButton(irr::gui::IGUIElement* button);
  // True when the button was one of the windows'.
  bool handleWindowButton(irr::gui::IGUIElement* button);
  void handleArrowButton(irr::gui::IGUIElement* button);
  void handleNumericEntry(irr::gui::IGUIElement* box);
  void handleAnswer(const irr::SEvent::SGUIEvent& event);
  // OK: the working copy is written; when it cannot be, the user is told and the editor stays.
  void confirm();
  void toggle(irr::gui::IGUIWindow* window);

  void addPanel();
  void askDeletePanel();
  void deletePanel();
  void editPanel();
  void raisePanel();
  void copyPanel();
  void movePanelToNextPage();
  void addPage();
  void askDeletePage();
  void deletePage();
  void showHelp();
  void selectSection(int section);
  void showPage(int page);

  void drawFrame();
  void drawPanels();
  void holdWindowsOnScreen();

  Context* context;
  irr::IrrlichtDevice* device;
  irr::gui::IGUIEnvironment* gui;
  irr::video::IVideoDriver* driver;
  LayoutEditorServices panels;

  IniFile working;
  int w = 0;
  int h = 0;
  // The page area's top and the top of the menu's bottom bar.
  int T = 0;
  int B = 0;

  std::vector<int> pagePanels;
  std::vector<LayoutRect> pageRects;
  int selected = -1;
  LayoutRect edited;
  int pointerState = IDLE;
  int currentPage = 0;
  int pageCount = 1;

  std::array<irr::gui::IGUIButton*, barButtonCount> barButtons{};
  std::unique_ptr<GUI> addLayout;
  irr::gui::IGUIWindow* addWindow = nullptr;
  irr::core::rect<int> listRect;
  irr::gui::IGUIElement* addButton = nullptr;
  irr::gui::IGUIElement* addCancelButton = nullptr;
  BeautifulListBox* factoryList = nullptr;
  irr::gui::IGUIWindow* moveWindow = nullptr;
  std::unique_ptr<GUI> moveLayout;
  std::vector<MoveElement> moveElements;

  CMBox* deletePanelBox = nullptr;
  CMBox* deletePageBox = nullptr;
  // The section of the panel the delete question names; -1 for none.
  int deleteSection = -1;
  bool moveWhole = true;

  // The loop.
  bool running = false;
  bool result = false;
  irr::core::vector2d<int> pressPoint;
  irr::core::vector2d<int> dragReference;
  int dragCornerIndex = 0;
  double dragThreshold = 1;
  float outlineWidth = 1;
};

#endif
