/*
 * Lets the user arrange the panels of each page, working on a copy of data/config.ini held in
 * memory that confirm saves. selectPanelSettings runs a modal loop that sends events to the
 * pointer states and the button handlers and draws previews from the copy. pagePanels and
 * pageRects describe the page shown, and selected indexes both, or is -1. Changes to the selected
 * rectangle go to edited first; rewind then writes them to pageRects and the copy. When the page's
 * panels or their order change, recalc must rebuild both lists, which drops the selection.
 */
#include "PanelSettingsConfigurator.h"

#include "BeautifulListBox.h"
#include "CMBox.h"
#include "Context.h"
#include "Drawer2D.h"
#include "EventReceiver.h"
#include "GUI.h"
#include "IMainMenu.h"
#include "IManualView.h"
#include "IModalForms.h"
#include "IPageFrame.h"
#include "IPanelDisplay.h"
#include "IPanelFactory.h"
#include "IPanelPages.h"
#include "IPanelReload.h"
#include "LambdaModalContent.h"
#include "InputSystem.h"
#include "MessageArea.h"
#include "Skin.h"
#include "assetFiles.h"
#include "convertTo.h"
#include "diagnostics.h"
#include "guiUtilities.h"
#include "iniLastGoodCopy.h"
#include "iniSection.h"
#include "panelLayoutPages.h"
#include "redrawRequest.h"
#include "reportError.h"
#include "runModal.h"
#include "syncMaybe.h"
#include "timing.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

using namespace irr;

namespace {

// Text and skin style of each bar button, in the order of PanelSettingsConfigurator::BarButton.
struct BarButtonLook {
  const wchar_t* text;
  // Null for a button that shows plain text; the two looks with empty text rely on their style
  // alone.
  const char* style;
};

constexpr BarButtonLook barLooks[PanelSettingsConfigurator::barButtonCount] = {
    {L"Cancel", "cancellation"}, {L"+", nullptr},    {L"-", nullptr}, {L"Edit", nullptr},
    {L"", "upNormal"},           {L"New Page", nullptr}, {L"<", nullptr}, {L">", nullptr},
    {L"", "menuNormal"},         {L"OK", "confirmation"},
};

// The move window's elements.
const char* const moveIds[] = {
    "bclose",      "tpage",     "leftll",   "leftl",      "lefttext",  "leftr",      "leftlabel",  "rightlabel",
    "rightl",      "rightr",    "rightrr",  "rightll",    "leftrr",    "righttext",  "toplabel",   "topll",
    "topl",        "topr",      "toprr",    "toptext",    "bottomlabel", "bottomll", "bottoml",    "bottomr",
    "bottomrr",    "bottomtext", "movedd",  "moved",      "moveu",     "moveuu",     "mover",      "moverr",
    "movel",       "movell",    "bhelp",    "bduplicate", "ebmovepage", "bdelpage",
};

// The elements that stay usable without a selected panel.
const char* const alwaysEnabled[] = {"bclose", "tpage", "bhelp", "bdelpage"};

// One arrow style with the three buttons that carry it: one for each of two opposite edges and one
// for moving the panel.
struct ArrowStyle {
  const char* style;
  const char* buttons[3];
};

// For the top and bottom edges, ids ending in l mean up and ids ending in r mean down: topl
// carries "u" and toprr carries "dd".
constexpr ArrowStyle arrowStyles[] = {
    {"l", {"leftl", "rightl", "movel"}},     {"ll", {"leftll", "rightll", "movell"}},
    {"r", {"leftr", "rightr", "mover"}},     {"rr", {"leftrr", "rightrr", "moverr"}},
    {"u", {"topl", "bottoml", "moveu"}},     {"uu", {"topll", "bottomll", "moveuu"}},
    {"d", {"topr", "bottomr", "moved"}},     {"dd", {"toprr", "bottomrr", "movedd"}},
};

// The coordinate a numeric box shows; null for another element.
double* coordinateOfBox(const std::string& id, LayoutRect& r) {
  // The result points into r, so a write through it changes the caller's rectangle, and r must
  // outlive it.
  if (id == "lefttext") return &r.UpperLeftCorner.X;
  if (id == "righttext") return &r.LowerRightCorner.X;
  if (id == "toptext") return &r.UpperLeftCorner.Y;
  if (id == "bottomtext") return &r.LowerRightCorner.Y;
  return nullptr;
}

bool isAlwaysEnabled(const std::string& id) {
  return std::any_of(std::begin(alwaysEnabled), std::end(alwaysEnabled),
                     [&id](const char* kept) { return id == kept; });
}

std::string layoutText(const LayoutRect& r) {
  return convertToString(r.UpperLeftCorner.X) + ", " + convertToString(r.UpperLeftCorner.Y) + ", " +
         convertToString(r.LowerRightCorner.X) + ", " + convertToString(r.LowerRightCorner.Y);
}

}  // namespace

PanelSettingsConfigurator::PanelSettingsConfigurator(Context* context, LayoutEditorServices panels)
    : context(context),
      device(context->getIrrlichtDevice()),
      gui(device->getGUIEnvironment()),
      driver(device->getVideoDriver()),
      panels(std::move(panels)),
      working(context->getPath("data/config.ini")) {
  pageCount = countLayoutPages(working, context->portrait);
  currentPage = 0;
  const core::dimension2du screen = driver->getScreenSize();
  w = static_cast<int>(screen.Width);
  h = static_cast<int>(screen.Height);
  // The parameter of the same name has been moved from, so the member has to be named through
  // this.
  T = this->panels.pages->pageAreaTop();
  B = this->panels.pages->pageAreaBottom();
  const double s = std::sqrt(static_cast<double>(w) * h);
  // Both sizes grow with the geometric mean of the screen's sides. At 1920 by 1080 that mean is
  // 1440, which gives a threshold of 7.2 pixels and an outline 2.88 wide. The threshold stays at 1
  // pixel or more on small screens.
  dragThreshold = std::max(1.0, 0.005 * s);
  outlineWidth = static_cast<float>(0.002 * s);
  buildBar();
  buildAddWindow();
  buildMoveWindow();
  moveWhole = true;
  // Has to follow buildMoveWindow, because it enables or disables the elements gathered there and
  // writes the page number into one of them.
  recalc();
}

PanelSettingsConfigurator::~PanelSettingsConfigurator() {
  // The layouts go first, while the windows they were built in still exist.
  addLayout.reset();
  moveLayout.reset();
  for (gui::IGUIButton* button : barButtons) button->remove();
  addWindow->remove();
  moveWindow->remove();
  gui::IGUIElement* root = gui->getRootGUIElement();
  for (CMBox* box : {deletePanelBox, deletePageBox}) {
    // A question box may have left the element tree by itself, so the pointer is used only after
    // it has been found there.
    if (box && isInElementTree(root, box)) box->remove();
  }
  // The editor's notices say nothing about the screen it leaves.
  panels.messages->removeMessage(this);
}

// Building -------------------------------------------------------------------------------------------

void PanelSettingsConfigurator::buildBar() {
  for (int k = 0; k < barButtonCount; ++k) {
    core::rect<int> r;
    // Portrait splits the ten buttons into a row of five above the page area and one below it;
    // landscape puts all ten below. With a width of 480, button 7 takes column 2 of the lower
    // portrait row, x 192 to 288. With a width of 800 in landscape it runs from 560 to 640.
    if (context->portrait) {
      const int column = k % 5;
      const bool top = k < 5;
      r = core::rect<int>(column * w / 5, top ? 0 : B, (column + 1) * w / 5, top ? T : h);
    } else {
      r = core::rect<int>(k * w / 10, B, (k + 1) * w / 10, h);
    }
    const BarButtonLook& look = barLooks[k];
    // The button's id carries its skin style, with -1 for none, so it cannot tell the buttons
    // apart. Clicks are matched by pointer instead.
    const s32 id = look.style && context->skin ? context->skin->getButtonStyle(look.style) : -1;
    barButtons[static_cast<size_t>(k)] = gui->addButton(r, nullptr, id, look.text);
  }
}

// Makes a hidden window from a layout file and hands the layout to the caller, who has to keep it.
// An unreadable file is only logged, and the window is built from the empty definition.
gui::IGUIWindow* PanelSettingsConfigurator::buildWindow(const char* layoutFile, const core::rect<int>& area,
                                                      std::unique_ptr<GUI>& layout) {
  const std::string path = context->getPath(std::string("media/GUI/") + layoutFile);
  IniFile definition;
  readIniWithAssetSupport(device->getFileSystem(), path, definition);
  if (definition.getSections().empty()) diag("The layout %s could not be read\n", path.c_str());
  gui::IGUIWindow* window = addWindowForRatio(gui, &definition, area, false, nullptr, -1);
  // Without a close button and title bar, the window is closed through the layout's own buttons or
  // the bar.
  window->getCloseButton()->setVisible(false);
  window->setDrawTitlebar(false);
  // The layout is sized by the window as it came out, which need not have the size of the area
  // asked for.
  const core::dimension2d<s32> size = window->getRelativePosition().getSize();
  layout = std::make_unique<GUI>(gui, &definition, core::rect<int>(0, 0, size.Width, size.Height), window, true);
  window->setVisible(false);
  return window;
}

void PanelSettingsConfigurator::buildAddWindow() {
  addWindow = buildWindow("panelsetup.gui", core::rect<int>(0, T, w / 2, B), addLayout);
  listRect = addLayout->getSpecialRectangle("slist");
  factoryList = new BeautifulListBox(gui, 2, 4, 10, 5, 0, addWindow, listRect, -1, false);
  // The items keep the order of factories(), because addPanel uses the selected row directly as an
  // index into that list.
  for (IPanelFactory* factory : factories()) factoryList->addItem(convertUtf8ToWString(factory->getName()).c_str());
  addButton = addLayout->getElement("badd");
  addCancelButton = addLayout->getElement("bcancel");
}

void PanelSettingsConfigurator::buildMoveWindow() {
  moveWindow = buildWindow("panelsetup2.gui", core::rect<int>(w / 2, T, w, B), moveLayout);
  // An id that the layout lacks may be stored with a null element, so users of moveElements check
  // the pointer first.
  for (const char* id : moveIds) moveElements.push_back({id, moveLayout->getElement(id)});
  for (const ArrowStyle& arrow : arrowStyles) {
    for (const char* id : arrow.buttons) {
      gui::IGUIElement* element = getMoveElement(id);
      if (element && element->getType() == gui::EGUIET_BUTTON)
        setButtonStyle(static_cast<gui::IGUIButton*>(element), arrow.style);
    }
  }
}

void PanelSettingsConfigurator::setButtonStyle(gui::IGUIButton* button, const std::string& style) {
  button->setText(L"");
  button->setID(context->skin ? context->skin->getButtonStyle(style) : -1);
}

// Null both for an id that is not in moveIds and for one stored without an element.
gui::IGUIElement* PanelSettingsConfigurator::getMoveElement(const std::string& id) const {
  for (const MoveElement& entry : moveElements) {
    if (entry.id == id) return entry.element;
  }
  return nullptr;
}

gui::IGUIElement* PanelSettingsConfigurator::getAddElement(const std::string& id) const {
  if (id == "badd") return addButton;
  return id == "bcancel" ? addCancelButton : nullptr;
}

const std::vector<IPanelFactory*>& PanelSettingsConfigurator::factories() const { return *panels.factories; }

IPanelFactory* PanelSettingsConfigurator::factoryOf(int i) const {
  // A section without a FactoryIndex counts as index 0, the first factory. An index outside the
  // list, such as 12 with twelve factories, gives null, which callers have to check for.
  const int index = getFromIniSection(working, getSection(i), "FactoryIndex", 0);
  const std::vector<IPanelFactory*>& list = factories();
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

// The page -------------------------------------------------------------------------------------------

std::string PanelSettingsConfigurator::getSection(int i) const { return panelSection(pagePanels[static_cast<size_t>(i)]); }

// Reads the page shown anew from the working copy. The selection is cleared before the lists are
// replaced, since an old index could lie past their new end. Resetting the pointer state also ends
// a drag in progress. Whoever needs a selection afterwards has to make it again, as copyPanel does
// through selectSection.
void PanelSettingsConfigurator::recalc() {
  moveWhole = true;
  pointerState = IDLE;
  selected = -1;
  updateMoveGUI(true);
  pagePanels = layoutPagePanels(working, currentPage, context->portrait);
  pageRects = layoutRectangles(working, pagePanels);
}

// Makes edited the valid state of the selected panel, in the page's list and in the working copy
// alike. Without this step a change is seen on screen but not saved. Does nothing when no panel is
// selected.
void PanelSettingsConfigurator::rewind(bool refreshEditBoxes) {
  if (selected < 0) return;
  pageRects[static_cast<size_t>(selected)] = edited;
  storeLayoutRect(working, pagePanels[static_cast<size_t>(selected)], edited);
  updateMoveGUI(refreshEditBoxes);
}

// Enables the move window's elements according to the selection and refreshes the page number. The
// four coordinate boxes are filled only on request and only with a panel selected; otherwise they
// keep their text.
void PanelSettingsConfigurator::updateMoveGUI(bool fillEditBoxes) {
  const bool enabled = selected >= 0;
  for (const MoveElement& entry : moveElements) {
    if (entry.element && !isAlwaysEnabled(entry.id)) entry.element->setEnabled(enabled);
  }
  if (enabled && fillEditBoxes) {
    // A copy, because coordinateOfBox hands out a pointer that can be written through.
    LayoutRect stored = pageRects[static_cast<size_t>(selected)];
    for (const char* id : {"lefttext", "righttext", "toptext", "bottomtext"}) {
      gui::IGUIElement* box = getMoveElement(id);
      if (box && box->getType() == gui::EGUIET_EDIT_BOX)
        convertForEditBox(static_cast<gui::IGUIEditBox*>(box), *coordinateOfBox(id, stored));
    }
  }
  if (gui::IGUIElement* page = getMoveElement("tpage")) page->setText((L"Page: " + std::to_wstring(currentPage)).c_str());
}

void PanelSettingsConfigurator::setSelectedToast() {
  // Shows the name of the selected panel's factory for a moment; nothing appears without a
  // selection, without a valid factory or while messages are not accepted.
  if (selected < 0) return;
  IPanelFactory* factory = factoryOf(selected);
  if (!factory) return;
  const std::string name = factory->getName();
  diag("fac->getName(): %s\n", name.c_str());
  if (panels.messages->isAcceptMessagesEnabled()) panels.messages->setMessage(this, name, IPanelMessages::GREY, 1500);
}

// Geometry -------------------------------------------------------------------------------------------

core::rect<int> PanelSettingsConfigurator::convertToScreenRectS32(const LayoutRect& r) const {
  // Layout coordinates are fractions of the page area, which spans the full width and starts at T
  // with height B - T, so the button bar takes no part in them.
  return toPixelRect(r, PageArea{w, T, B - T});
}

void PanelSettingsConfigurator::sanitizeSelected() { sanitizeLayoutRect(edited); }

double PanelSettingsConfigurator::findClosest(double value, const CoordinateOf& coordinate, double limit,
                                              bool downward) const {
  return findClosestEdge(value, pageRects, selected, coordinate, limit, downward);
}

void PanelSettingsConfigurator::convertForEditBox(gui::IGUIEditBox* box, double value) {
  box->setText(percentText(value).c_str());
}

// The loop -------------------------------------------------------------------------------------------

bool PanelSettingsConfigurator::selectPanelSettings() {
  currentPage = 0;
  recalc();
  const video::SColor background = context->skin ? context->skin->getColor("bg") : video::SColor(255, 0, 0, 0);

  // Input stays locked through the whole loop and the reload after it, and is released just before
  // the return.
  panels.lockInput(true);
  panels.messages->removeAllMessages();
  const std::wstring editing = context->portrait ? L"Editing portrait mode" : L"Editing landscape mode";
  panels.messages->setMessage(this, editing, IPanelMessages::GREY, 5000);
  // The running panels are not drawn meanwhile, and neither may their own elements be.
  panels.display->hideAllPanelGUI();
  if (IMainMenu* menu = panels.display->getMainMenu()) menu->setVisible(false);
  // The back key leaves the editor as Cancel does.
  EventReceiver* receiver = context->getEventReceiver();
  // Kept so that it can be put back after the loop.
  gui::IGUIButton* previousBackButton = receiver ? receiver->getBackButton() : nullptr;
  if (receiver) receiver->setBackButton(barButtons[CANCEL]);

  running = true;
  result = false;
  LambdaModalContent screen;
  // Events after OK or Cancel stay for the loop that comes next.
  screen.onEvent = [this](const SEvent& event) {
    // The frame sees each event first, but the editor handles it as well, whatever the frame did
    // with it.
    panels.frame->processEvent(event);
    processEvent(event);
  };
  screen.done = [this] { return !running; };
  // A change of the screen size ends the editor like Cancel: its GUI is laid out for the old one.
  screen.onChange = [this](bool) {
    running = false;
    result = false;
  };
  screen.onDraw = [this] {
    drawFrame();
    holdWindowsOnScreen();
  };
  runModal(modalLoopOf(context, background), screen);

  // The Cancel button goes away with the editor, so the receiver must not keep pointing to it.
  if (receiver) receiver->setBackButton(previousBackButton);
  // The menu is asked for again and shown before the reload, because unload drops it.
  if (IMainMenu* menu = panels.display->getMainMenu()) menu->setVisible(true);
  if (result) {
    syncMaybe();
    // The old panels are unloaded before the new ones are made, and these come from the working
    // copy in memory. After Cancel neither step runs, and the panels stay as they were loaded.
    panels.reload->unload();
    panels.reload->loadPanelSettingsFromIni(&working, nullptr, false, true);
  }
  panels.lockInput(false);
  return result;
}

void PanelSettingsConfigurator::processEvent(const SEvent& event) {
  // Escape leaves the editor as Cancel does, as it leaves every other window.
  if (event.EventType == EET_KEY_INPUT_EVENT && event.KeyInput.Key == KEY_ESCAPE && !event.KeyInput.PressedDown)
    return handleButton(barButtons[CANCEL]);
  if (event.EventType == EET_MOUSE_INPUT_EVENT) handlePointer(event.MouseInput);
  if (event.EventType == EET_GUI_EVENT) handleGUIEvent(event.GUIEvent);
}

// Pointer --------------------------------------------------------------------------------------------

bool PanelSettingsConfigurator::isOverGUI(const core::vector2d<int>& point) const {
  // The root element itself is not tested, only its visible children: the bar, open windows and
  // message boxes.
  for (gui::IGUIElement* child : gui->getRootGUIElement()->getChildren()) {
    if (child->isVisible() && child->getAbsolutePosition().isPointInside(point)) return true;
  }
  return false;
}

void PanelSettingsConfigurator::handlePointer(const SEvent::SMouseInput& mouse) {
  const EMOUSE_INPUT_EVENT kind = mouse.Event;
  // Follows the left button through three states. A press leads from IDLE to PRESSED, and a
  // release from there is a tap. Moving far enough with a panel selected leads to DRAGGING, which
  // a release ends by storing the result.
  if (kind != EMIE_LMOUSE_PRESSED_DOWN && kind != EMIE_LMOUSE_LEFT_UP && kind != EMIE_MOUSE_MOVED) return;
  const core::vector2d<int> point(mouse.X, mouse.Y);
  if (isOverGUI(point)) return;
  switch (pointerState) {
    case IDLE:
      if (kind != EMIE_LMOUSE_PRESSED_DOWN) return;
      pressPoint = point;
      pointerState = PRESSED;
      return;
    case PRESSED:
      if (kind == EMIE_LMOUSE_LEFT_UP) {
        pointerState = IDLE;
        tap();
        return;
      }
      // Without a selection there is nothing to drag, so the press stays a press and its release
      // still counts as a tap.
      if (kind != EMIE_MOUSE_MOVED || selected < 0) return;
      if (point.getDistanceFrom(pressPoint) <= dragThreshold) return;
      pointerState = DRAGGING;
      // The drag is measured from here and not from the press point, so the panel does not jump by
      // the threshold when it starts to move.
      dragReference = point;
      // The corner is chosen once, so it stays the same however far the pointer travels during
      // this drag.
      dragCornerIndex =
          dragCorner(convertToScreenRectS32(pageRects[static_cast<size_t>(selected)]), point.X, point.Y, w, h);
      return;
    case DRAGGING:
      if (kind == EMIE_MOUSE_MOVED) drag(point);
      if (kind != EMIE_LMOUSE_LEFT_UP) return;
      pointerState = IDLE;
      // The rectangle is put in order only at the release, before rewind stores it; while
      // dragging, edited follows the pointer as draggedRect gives it.
      sanitizeSelected();
      rewind(true);
      return;
  }
}

// Acts on the press point, not on the point of release. Repeated taps on one panel select it for
// moving, then switch to resizing, then deselect it. A tap outside the selected panel only
// deselects, so choosing another panel takes a further tap.
void PanelSettingsConfigurator::tap() {
  if (selected >= 0) {
    // The first tap inside the selected panel switches from moving it to resizing it.
    if (moveWhole && convertToScreenRectS32(edited).isPointInside(pressPoint)) {
      moveWhole = false;
      return;
    }
    deselect();
    return;
  }
  moveWhole = true;
  select(pickPanel(pageRects, pressPoint.X, pressPoint.Y, PageArea{w, T, B - T}, h));
  setSelectedToast();
  updateMoveGUI(true);
}

void PanelSettingsConfigurator::select(int i) {
  // A negative index means no selection; edited then keeps its old value, which is not read until
  // a panel is selected again.
  selected = i;
  if (i >= 0) edited = pageRects[static_cast<size_t>(i)];
}

void PanelSettingsConfigurator::deselect() {
  // The rectangle must be stored while selected still names its panel, since rewind returns at
  // once without one.
  sanitizeSelected();
  rewind(true);
  selected = -1;
  updateMoveGUI(true);
}

void PanelSettingsConfigurator::drag(const core::vector2d<int>& point) {
  // The offset is a fraction of the page area: 80 pixels to the right on a width of 800 give dx =
  // 0.1, and 40 pixels up on a height of 400 give dy = -0.1. The limit of 1 prevents a division by
  // zero.
  const double dx = static_cast<double>(point.X - dragReference.X) / w;
  const double dy = static_cast<double>(point.Y - dragReference.Y) / std::max(1, B - T);
  // Always starts from the stored rectangle, which stays unchanged until the release, so rounding
  // does not add up from one move to the next.
  edited = draggedRect(pageRects[static_cast<size_t>(selected)], moveWhole, dragCornerIndex, dx, dy);
}

// GUI events -----------------------------------------------------------------------------------------

void PanelSettingsConfigurator::handleGUIEvent(const SEvent::SGUIEvent& event) {
  switch (event.EventType) {
    case gui::EGET_BUTTON_CLICKED: handleButton(event.Caller); return;
    case gui::EGET_ELEMENT_FOCUS_LOST:
      // Leaving a coordinate box is what enters its number.
      if (selected >= 0) handleNumericEntry(event.Caller);
      return;
    case gui::EGET_MESSAGEBOX_YES:
    case gui::EGET_MESSAGEBOX_NO: handleAnswer(event); return;
    default: return;
  }
}

void PanelSettingsConfigurator::handleButton(gui::IGUIElement* button) {
  if (handleBarButton(button) || handleWindowButton(button)) return;
  handleArrowButton(button);
}

// The position in barButtons is read as a BarButton, so buildBar, barLooks and the enum have to
// keep the same order.
bool PanelSettingsConfigurator::handleBarButton(gui::IGUIElement* button) {
  const auto found = std::find(barButtons.begin(), barButtons.end(), button);
  if (found == barButtons.end()) return false;
  switch (static_cast<BarButton>(found - barButtons.begin())) {
    case CANCEL:
      running = false;
      result = false;
      break;
    case OK: confirm(); break;
    // The pages form a ring: with three of them, going back from 0 shows 2 and going on from 2
    // shows 0. pageCount must not be zero here.
    case PREVIOUS_PAGE: showPage(currentPage == 0 ? pageCount - 1 : currentPage - 1); break;
    case NEXT_PAGE: showPage((currentPage + 1) % pageCount); break;
    case ADD: toggle(addWindow); break;
    case DELETE: askDeletePanel(); break;
    case EDIT: editPanel(); break;
    case RAISE: raisePanel(); break;
    case NEW_PAGE: addPage(); break;
    case MOVE_WINDOW:
      toggle(moveWindow);
      updateMoveGUI(true);
      break;
  }
  return true;
}

// False passes the click on to handleArrowButton, which looks for it among the arrows.
bool PanelSettingsConfigurator::handleWindowButton(gui::IGUIElement* button) {
  if (button == addCancelButton) {
    addWindow->setVisible(false);
  } else if (button == addButton) {
    addPanel();
  } else if (button == getMoveElement("bclose")) {
    moveWindow->setVisible(false);
  } else if (button == getMoveElement("bhelp")) {
    showHelp();
  } else if (button == getMoveElement("bduplicate")) {
    copyPanel();
  } else if (button == getMoveElement("ebmovepage")) {
    movePanelToNextPage();
  } else if (button == getMoveElement("bdelpage")) {
    askDeletePage();
  } else {
    return false;
  }
  return true;
}

void PanelSettingsConfigurator::handleArrowButton(gui::IGUIElement* button) {
  if (selected < 0) return;
  const auto entry = std::find_if(moveElements.begin(), moveElements.end(),
                                  [button](const MoveElement& e) { return e.element && e.element == button; });
  if (entry == moveElements.end()) return;
  const LayoutRect before = edited;
  // False means the element changed nothing, so there is nothing to store. An arrow that leads to
  // an invalid rectangle is undone as a whole.
  if (!applyArrowButton(entry->id, edited, pageRects, selected)) return;
  if (!isValidLayoutRect(edited)) edited = before;
  rewind(true);
}

// The element that lost the focus may be gone already (a closed message box's): it is looked at
// only once it is known to be one of the editor's own.
void PanelSettingsConfigurator::handleNumericEntry(gui::IGUIElement* box) {
  const auto entry = std::find_if(moveElements.begin(), moveElements.end(),
                                  [box](const MoveElement& e) { return e.element && e.element == box; });
  if (entry == moveElements.end() || box->getType() != gui::EGUIET_EDIT_BOX) return;
  double* coordinate = coordinateOfBox(entry->id, edited);
  if (!coordinate) return;
  const LayoutRect before = edited;
  *coordinate = fractionOfPercentText(box->getText());
  diag("selrect: %s\n", layoutText(edited).c_str());
  const bool restored = !isValidLayoutRect(edited);
  if (restored) edited = before;
  diag("isRestored: %d\n", restored ? 1 : 0);
  // After a rejected entry the boxes are filled again, so they show the old numbers; an accepted
  // one leaves the text as the user typed it.
  rewind(restored);
}

// Each pointer is cleared before the answer is carried out, so an answered box is not referred to
// again. The remembered section is reset after No as well.
void PanelSettingsConfigurator::handleAnswer(const SEvent::SGUIEvent& event) {
  const bool yes = event.EventType == gui::EGET_MESSAGEBOX_YES;
  if (deletePanelBox && event.Caller == deletePanelBox) {
    deletePanelBox = nullptr;
    if (yes) deletePanel();
    deleteSection = -1;
  } else if (deletePageBox && event.Caller == deletePageBox) {
    deletePageBox = nullptr;
    if (yes) deletePage();
  }
}

void PanelSettingsConfigurator::confirm() {
  const std::string path = context->getPath("data/config.ini");
  if (!saveKeepingCopy(working, path)) {
    // Nothing is lost: the editor stays open with every change, to try again or cancel.
    reportError(device, L"Error: the panel layout could not be saved to " + convertUtf8ToWString(path) + L".");
    return;
  }
  // Reached only after a successful save; result then makes selectPanelSettings reload the panels
  // once the loop has ended.
  running = false;
  result = true;
}

void PanelSettingsConfigurator::toggle(gui::IGUIWindow* window) { window->setVisible(!window->isVisible()); }

// Changes of the layout ------------------------------------------------------------------------------

void PanelSettingsConfigurator::showPage(int page) {
  currentPage = page;
  recalc();
}

// Finds a panel by its section number, which still names it after recalc, when its index may have
// changed. If the section is not on the page shown, the selection stays as it is.
void PanelSettingsConfigurator::selectSection(int section) {
  const auto found = std::find(pagePanels.begin(), pagePanels.end(), section);
  if (found == pagePanels.end()) return;
  moveWhole = true;
  select(static_cast<int>(found - pagePanels.begin()));
  updateMoveGUI(true);
}

void PanelSettingsConfigurator::addPanel() {
  addWindow->setVisible(false);
  const int k = factoryList->getSelected();
  // Nothing chosen in the list gives a negative row, and no panel is added.
  if (k < 0 || k >= static_cast<int>(factories().size())) return;
  if (addLayoutPanel(working, *factories()[static_cast<size_t>(k)], k, currentPage, context->portrait)) recalc();
}

void PanelSettingsConfigurator::askDeletePanel() {
  if (selected < 0) return;
  IPanelFactory* factory = factoryOf(selected);
  if (!factory) return;
  // The section is remembered instead of the index, because the page may be read anew before the
  // answer comes.
  deleteSection = pagePanels[static_cast<size_t>(selected)];
  const std::wstring text = L"Do you want to delete " + convertUtf8ToWString(factory->getName()) + L" from page " +
                            std::to_wstring(currentPage) + L"?";
  deletePanelBox = new CMBox(device, text, 0.75f, 0.75f, L"Yes", L"No", -1, -1, true, gui::EGUIA_UPPERLEFT,
                             gui::EGUIA_UPPERLEFT);
}

void PanelSettingsConfigurator::deletePanel() {
  // Only the panel the question named goes, and only while it is still on the page shown.
  if (std::find(pagePanels.begin(), pagePanels.end(), deleteSection) == pagePanels.end()) return;
  removeLayoutPanel(working, deleteSection);
  closeLayoutPage(working, currentPage, context->portrait);
  // Removing a panel may leave fewer pages. If page 2 was shown and two pages remain, the
  // remainder brings the editor to page 0; a page number that still exists is kept.
  pageCount = countLayoutPages(working, context->portrait);
  currentPage %= pageCount;
  recalc();
}

void PanelSettingsConfigurator::editPanel() {
  if (selected < 0) return;
  // The factory gets the working copy itself, so whatever it writes there is saved or dropped with
  // the rest of the editing, and the next frame's preview already reads it.
  if (IPanelFactory* factory = factoryOf(selected)) factory->setup(&working, getSection(selected));
}

void PanelSettingsConfigurator::raisePanel() {
  if (selected < 0) return;
  raiseLayoutPanel(working, pagePanels[static_cast<size_t>(selected)]);
  // The order of the page's panels may have changed, so the old index cannot be kept and the panel
  // ends up deselected.
  recalc();
}

void PanelSettingsConfigurator::copyPanel() {
  if (selected < 0) return;
  const int copy = copyLayoutPanel(working, pagePanels[static_cast<size_t>(selected)]);
  // A negative number means that no copy was made, and the selection stays.
  if (copy < 0) return;
  // The copy is on the list only after recalc, so it cannot be selected earlier.
  recalc();
  selectSection(copy);
  setSelectedToast();
}

void PanelSettingsConfigurator::movePanelToNextPage() {
  if (selected < 0) return;
  // Noted before recalc, which clears selected and replaces pagePanels.
  const int section = pagePanels[static_cast<size_t>(selected)];
  // From the last page the panel goes to page 0. The editor follows it there, and only its Page
  // key changes, not its rectangle.
  currentPage = (currentPage + 1) % pageCount;
  working.set(panelSection(section), "Page", std::to_string(currentPage));
  recalc();
  selectSection(section);
}

void PanelSettingsConfigurator::addPage() {
  // Pages count from 0, so the old count is the new page's number: with three pages the new one is
  // 3 and the count becomes 4. Nothing is written to the working copy yet.
  currentPage = pageCount;
  ++pageCount;
  recalc();
}

// Works without a selected panel, which is why bdelpage is among the ids that stay enabled.
void PanelSettingsConfigurator::askDeletePage() {
  const std::wstring text = L"Do you want to delete the entire page" + std::to_wstring(currentPage) + L" ?";
  deletePageBox = new CMBox(device, text, 0.75f, 0.75f, L"Yes", L"No", -1, -1, true, gui::EGUIA_UPPERLEFT,
                            gui::EGUIA_UPPERLEFT);
}

void PanelSettingsConfigurator::deletePage() {
  // Relies on pagePanels still listing the panels of currentPage, as recalc left them.
  removeLayoutPage(working, pagePanels, currentPage, context->portrait);
  pageCount = countLayoutPages(working, context->portrait);
  currentPage %= pageCount;
  recalc();
}

void PanelSettingsConfigurator::showHelp() {
  IModalForms& forms = *panels.forms;
  // Without a manual view the help button does nothing.
  if (!forms.getManualView()) return;
  forms.getManualView()->gotoFile("PanelSetup.hti");
  forms.setManualVisible();
  forms.blockForManualExit();
}

// Drawing --------------------------------------------------------------------------------------------

void PanelSettingsConfigurator::drawFrame() {
  // The order matters: the black bands cover whatever the previews draw over the bar's area, and
  // the GUI then goes on top. Landscape needs no band above, since its bar lies only below.
  drawPanels();
  const video::SColor black(255, 0, 0, 0);
  if (context->portrait) driver->draw2DRectangle(black, core::rect<int>(0, 0, w, T));
  driver->draw2DRectangle(black, core::rect<int>(0, B, w, h));
  gui->drawAll();
  // The message area is drawn here too.
  panels.frame->RenderAfterGUI();
  if (context->inputSystem) context->inputSystem->render();
}

void PanelSettingsConfigurator::drawPanels() {
  const auto pixels = [this](size_t i) {
    // The selected panel is drawn from edited, so a drag shows at once, before rewind has stored
    // it.
    return convertToScreenRectS32(static_cast<int>(i) == selected ? edited : pageRects[i]);
  };
  for (size_t i = 0; i < pagePanels.size(); ++i) {
    IPanelFactory* factory = factoryOf(static_cast<int>(i));
    if (!factory) continue;
    // Panels of the same kind share one factory, so each panel's own setup has to be loaded right
    // before its preview.
    factory->loadSetupFromIni(&working, getSection(static_cast<int>(i)));
    factory->renderPreview(pixels(i));
  }
  Drawer2D* drawer = context->getDrawer();
  const auto outline = [drawer, this](const core::rect<int>& r, video::SColor colour) {
    if (drawer) drawer->drawRectOutline(r, colour, outlineWidth, 1.0f, nullptr, 0.0f, true);
  };
  // The outlines come in a second pass, so that no preview covers the outline of a panel drawn
  // before it.
  for (size_t i = 0; i < pagePanels.size(); ++i) {
    if (static_cast<int>(i) != selected) {
      outline(pixels(i), video::SColor(200, 255, 255, 255));
      continue;
    }
    // The selected panel pulses, white while a drag moves it and black while a drag resizes it.
    const u32 alpha = static_cast<u32>(blink() * 127 + 64);
    const u32 shade = moveWhole ? 255 : 0;
    driver->draw2DRectangle(video::SColor(alpha, shade, shade, shade), pixels(i));
    outline(pixels(i), video::SColor(200, 220, 182, 82));
  }
  // The pulse needs new frames even when no input arrives; without a selection the picture can
  // rest.
  if (selected >= 0) requestRedraw();
}

// Runs after each drawn frame and takes in hidden windows too, so a window moved past the edge is
// brought back.
void PanelSettingsConfigurator::holdWindowsOnScreen() {
  const core::rect<int> screen = gui->getRootGUIElement()->getAbsolutePosition();
  for (gui::IGUIWindow* window : {addWindow, moveWindow}) window->setRelativePosition(limitRect(window->getRelativePosition(), screen));
}
