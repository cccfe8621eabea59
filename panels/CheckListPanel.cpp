/*
 * Shows the checklists of a chosen aircraft next to a drawing area, using GUI widgets that live as
 * long as the panel. The constructor makes most widgets hidden and without a position; the first
 * render adds the two list boxes, places everything and fills the lists. From then on the selected
 * row of the checklist box steers what is visible, which buttons act and whether pointer input
 * draws. Edits go through the aircraft profile, are saved, and then both lists are rebuilt from
 * it.
 */
#include "CheckListPanel.h"

#include "BeautifulListBox.h"
#include "CMBox.h"
#include "Context.h"
#include "Drawer2D.h"
#include "IAircraft.h"
#include "IAircraftManager.h"
#include "IManualView.h"
#include "IModalForms.h"
#include "PanelServices.h"
#include "Skin.h"
#include "reportError.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIComboBox.h>
#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IGUIStaticText.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <cmath>

using namespace irr;

namespace {

// Widgets are created with this size because their real place is known only when layOut receives
// the panel's rectangle.
const core::rect<int> placeholder(0, 0, 1, 1);

core::rect<int> truncated(double x0, double y0, double x1, double y1) {
  return core::rect<int>(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1));
}

}  // namespace

CheckListPanel::CheckListPanel(Context* context, const PanelServices* services)
    : context(context),
      services(services),
      driver(context->getIrrlichtDevice()->getVideoDriver()),
      gui(context->getIrrlichtDevice()->getGUIEnvironment()) {
  const core::dimension2du screen = driver->getScreenSize();
  screenWidth = static_cast<int>(screen.Width);
  screenHeight = static_cast<int>(screen.Height);
  const double step = 0.004 * std::sqrt(static_cast<double>(screenWidth) * screenHeight);
  // Kept squared so that addLine can compare distances without a square root. On a 1920 by 1080
  // screen step is 0.004 * 1440 = 5.76 pixels, and the stored value is 33.
  minimumStep = static_cast<int>(step * step);

  checkListText = gui->addStaticText(L"Checklist: ", placeholder, false, false, nullptr, -1);
  aircraftText = gui->addStaticText(L"for aircraft: ", placeholder, false, false, nullptr, -1);
  for (gui::IGUIStaticText* text : {checkListText, aircraftText}) text->setTextAlignment(gui::EGUIA_CENTER, gui::EGUIA_CENTER);
  // The engine's combo box has no row height of its own; its open list shows a few rows.
  aircraftBox = gui->addComboBox(placeholder, nullptr, -1);
  aircraftBox->setTextAlignment(gui::EGUIA_CENTER, gui::EGUIA_CENTER);
  aircraftBox->setMaxSelectionRows(8);
  helpButton = gui->addButton(placeholder, nullptr, -1, L"Help");
  newButton = gui->addButton(placeholder, nullptr, -1, L"New");
  editButton = gui->addButton(placeholder, nullptr, -1, L"Edit");
  removeButton = gui->addButton(placeholder, nullptr, -1, L"Remove");
  // Held by this panel as well, so that a GUI cleared before it leaves nothing dangling.
  for (gui::IGUIElement* element : std::initializer_list<gui::IGUIElement*>{
           checkListText, aircraftText, aircraftBox, helpButton, newButton, editButton, removeButton})
    element->grab();
  // Needed besides the call below, because setVisible returns before it reaches the edit and
  // remove buttons while the list boxes do not exist.
  for (gui::IGUIButton* button : {newButton, editButton, removeButton}) button->setVisible(false);
  setVisible(false);

  if (IAircraftManager* aircraft = services->aircraft) {
    const int current = aircraft->getCurrentAircraftIndex();
    for (int i = 0; i < aircraft->getAircraftCount(); ++i) {
      IAircraft* profile = aircraft->getAircraft(i);
      if (!profile) continue;
      // The item's data is its profile's index, which a skipped profile would otherwise shift.
      const u32 item = aircraftBox->addItem(convertUtf8ToWString(profile->getName()).c_str(), static_cast<u32>(i));
      // Selects by the item's position in the box, which can be lower than i once a profile has
      // been skipped.
      if (i == current) aircraftBox->setSelected(static_cast<s32>(item));
    }
  }
}

// remove() detaches a widget from the GUI, and drop() then gives up the reference this panel took.
// The order matters, since that reference keeps the widget alive during remove(). The two list
// boxes are still null if the panel was never rendered.
CheckListPanel::~CheckListPanel() {
  for (gui::IGUIElement* element : std::initializer_list<gui::IGUIElement*>{
           checkListText, aircraftText, aircraftBox, helpButton, checkLists, newButton, editButton, removeButton, items}) {
    if (!element) continue;
    element->remove();
    element->drop();
  }
}

// Goes from the selected item to its stored profile index: if profile 1 of three was skipped, item
// 1 leads to profile 2.
IAircraft* CheckListPanel::selectedAircraft() const {
  IAircraftManager* aircraft = services->aircraft;
  const s32 item = aircraftBox->getSelected();
  if (!aircraft || item < 0) return nullptr;
  return aircraft->getAircraft(static_cast<int>(aircraftBox->getItemData(static_cast<u32>(item))));
}

// Row 0 is the scratchpad and row k stands for checklist k - 1 of the aircraft. Before the first
// render there is no box and the result is -1.
int CheckListPanel::selectedCheckList() const { return checkLists ? checkLists->getSelected() : -1; }

// Showing depends on the selected row. The scratchpad has no item list and nothing to edit, but it
// keeps the remove button, which clears the drawing there.
void CheckListPanel::setVisible(bool visible) {
  for (gui::IGUIElement* element :
       std::initializer_list<gui::IGUIElement*>{checkListText, aircraftText, aircraftBox, helpButton, newButton})
    element->setVisible(visible);
  if (!checkLists) return;
  const int selection = selectedCheckList();
  checkLists->setVisible(visible);
  items->setVisible(visible && selection > 0);
  editButton->setVisible(visible && selection > 0);
  removeButton->setVisible(visible && selection >= 0);
}

// Only hides: selection and strokes are kept, and the next render makes the widgets visible again
// through setVisible.
void CheckListPanel::OnHideGUI() {
  for (gui::IGUIElement* element : std::initializer_list<gui::IGUIElement*>{
           checkListText, aircraftText, aircraftBox, helpButton, newButton, editButton, removeButton, checkLists, items})
    if (element) element->setVisible(false);
}

// Changes only the checklist box. Because the selection returns to row 0, callers follow it with
// fillCheckListViewBox to bring the item list into line.
void CheckListPanel::fillCheckListBox() {
  if (!checkLists) return;
  checkLists->clear();
  // Must be added first, as every other method relies on the checklists starting at row 1.
  checkLists->addItem(L"Scratchpad");
  IAircraft* aircraft = selectedAircraft();
  for (gui::IGUIButton* button : {newButton, editButton, removeButton}) button->setVisible(aircraft != nullptr);
  if (aircraft) {
    for (int i = 0; i < aircraft->getCheckListCount(); ++i)
      checkLists->addItem(convertUtf8ToWString(aircraft->getCheckList(i).name).c_str());
  }
  checkLists->setSelected(0);
}

void CheckListPanel::fillCheckListViewBox() {
  if (!items) return;
  items->clear();
  IAircraft* aircraft = selectedAircraft();
  const int selection = selectedCheckList();
  // Leaves the list empty for the scratchpad, for no selection and for a row beyond the profile's
  // checklists. With two checklists, row 2 reads index 1 and row 3 is refused.
  if (!aircraft || selection <= 0 || selection > aircraft->getCheckListCount()) return;
  for (const std::string& item : aircraft->getCheckList(selection - 1).items)
    items->addItem(convertUtf8ToWString(item).c_str());
  if (items->getItemCount() > 0) items->setSelected(0);
}

// Creates the list boxes and positions all widgets; render calls it only while checkLists is null.
// The left quarter holds the checklist box with three buttons under it, 5 pixels apart. With y2 =
// 1000, bh = 50 and m = 28.8 the box ends at 806, and the buttons cover 811 to 861, 866 to 916 and
// 921 to 971.
void CheckListPanel::layOut(const core::rect<int>& rect) {
  const double x1 = rect.UpperLeftCorner.X;
  const double y1 = rect.UpperLeftCorner.Y;
  const double x2 = rect.LowerRightCorner.X;
  const double y2 = rect.LowerRightCorner.Y;
  const double w = rect.getWidth();
  const double bh = context->getRecommendedButtonHeight();
  const double m = 0.02 * std::sqrt(static_cast<double>(screenWidth) * screenHeight);
  checkLists = new BeautifulListBox(gui, 2, 4, 10, 5, 0, nullptr,
                                    truncated(x1 + m, y1 + 2 * m + bh, x1 + 0.25 * w, y2 - 15 - 3 * bh - m), -1, false);
  items = new BeautifulListBox(gui, 4, 4, 10, 5, 0, nullptr, truncated(x1 + 0.25 * w + m, y1 + 2 * m + bh, x2 - m, y2 - m),
                               -1, false);
  // The panel's own references, matching those taken in the constructor and given back in the
  // destructor.
  checkLists->grab();
  items->grab();
  checkListText->setRelativePosition(truncated(x1 + m, y1 + m, x1 + 0.25 * w, y1 + m + bh + 1));
  aircraftText->setRelativePosition(truncated(x1 + 0.25 * w, y1 + m, x1 + 0.5 * w, y1 + m + bh + 1));
  aircraftBox->setRelativePosition(truncated(x1 + 0.5 * w, y1 + m, x1 + 0.75 * w - m, y1 + m + bh));
  helpButton->setRelativePosition(truncated(x1 + 0.75 * w, y1 + m, x2 - m, y1 + bh + m));
  newButton->setRelativePosition(truncated(x1 + m, y2 - 3 * bh - 10 - m, x1 + 0.25 * w, y2 - 2 * bh - 10 - m));
  editButton->setRelativePosition(truncated(x1 + m, y2 - 2 * bh - 5 - m, x1 + 0.25 * w, y2 - bh - 5 - m));
  removeButton->setRelativePosition(truncated(x1 + m, y2 - bh - m, x1 + 0.25 * w, y2 - m));
}

void CheckListPanel::render(core::rect<int> rect) {
  driver->draw2DRectangle(context->skin ? context->skin->getBackgroundColor() : video::SColor(255, 0, 0, 0), rect);
  lastRect = rect;
  if (!checkLists) {
    layOut(rect);
    // The checklist box comes first, because filling the item list reads its selection.
    fillCheckListBox();
    fillCheckListViewBox();
  }
  // Repeated on every render, so the widgets return after a page change and the buttons follow a
  // newly selected row.
  setVisible(true);
  Drawer2D* drawer = context->getDrawer();
  // Strokes appear only while the scratchpad is selected, but they are kept when another row is
  // chosen.
  if (selectedCheckList() != 0 || !drawer) return;
  const video::SColor colour = gui->getSkin()->getColor(gui::EGDC_BUTTON_TEXT);
  const f32 width = static_cast<f32>(0.002 * std::sqrt(static_cast<double>(screenWidth) * screenHeight));
  for (const Stroke& stroke : strokes) drawer->drawPolygon(stroke, colour, width, 0.01f, nullptr, false, 0.5f, true);
}

// Rebuilds both lists from the profile even if saving failed, so they show what is held in memory.
// The selection moves to the scratchpad as a result.
void CheckListPanel::saveAndRefill() {
  IAircraftManager* aircraft = services->aircraft;
  if (aircraft && !aircraft->saveAircrafts(true))
    reportError(context->getIrrlichtDevice(),
                L"Error: the checklists could not be saved (the log says why). They stay as they are until the program ends.");
  fillCheckListBox();
  fillCheckListViewBox();
}

// Takes the profile's zero-based index, not the row of the box. Nothing is saved or rebuilt unless
// editCheckList reports true.
void CheckListPanel::confirmedEdit(int checkList) {
  IAircraft* aircraft = selectedAircraft();
  if (aircraft && aircraft->editCheckList(checkList)) saveAndRefill();
}

// Aircraft and selection are read once at the start, so each branch works with the state at the
// time of the event. The result is true in every case, which lets other receivers see the event
// too.
bool CheckListPanel::processGUIEvent(const SEvent& event) {
  gui::IGUIElement* caller = event.GUIEvent.Caller;
  const gui::EGUI_EVENT_TYPE kind = event.GUIEvent.EventType;
  IAircraft* aircraft = selectedAircraft();
  const int selection = selectedCheckList();
  if (kind == gui::EGET_BUTTON_CLICKED && caller == newButton && aircraft) {
    const int created = aircraft->createCheckList();
    // The new checklist has to exist before it can be edited. If the edit is not confirmed it is
    // taken out again, and neither a save nor a refill happens.
    if (!aircraft->editCheckList(created)) {
      aircraft->removeCheckList(created);
    } else {
      saveAndRefill();
    }
  } else if (kind == gui::EGET_BUTTON_CLICKED && caller == editButton && selection > 0) {
    confirmedEdit(selection - 1);
  } else if (kind == gui::EGET_BUTTON_CLICKED && caller == helpButton) {
    IModalForms* forms = services->forms;
    if (forms && forms->getManualView()) {
      forms->getManualView()->gotoFile("Checklists.hti");
      forms->setManualVisible();
      forms->blockForManualExit();
    }
  } else if (kind == gui::EGET_BUTTON_CLICKED && caller == removeButton && selection == 0) {
    // The scratchpad is emptied at once, without a question.
    strokes.clear();
  } else if (kind == gui::EGET_BUTTON_CLICKED && caller == removeButton) {
    // The answer arrives later as a separate event, so the box is remembered to tell its answer
    // from those of other message boxes.
    pendingQuestion = new CMBox(context->getIrrlichtDevice(), L"Do you really want to delete the selected Checklist?",
                                0.75f, 0.75f, L"Yes", L"No", -1, -1, true, gui::EGUIA_CENTER, gui::EGUIA_CENTER);
  } else if ((kind == gui::EGET_MESSAGEBOX_YES || kind == gui::EGET_MESSAGEBOX_NO) && caller == pendingQuestion) {
    // Forgotten after either answer. The row to delete is the one selected when the answer
    // arrives: row 3 removes checklist 2.
    pendingQuestion = nullptr;
    if (kind == gui::EGET_MESSAGEBOX_YES && aircraft && selection >= 1) {
      aircraft->removeCheckList(selection - 1);
      saveAndRefill();
    }
  } else if (kind == gui::EGET_LISTBOX_CHANGED && checkLists && caller == checkLists) {
    fillCheckListViewBox();
  } else if (kind == gui::EGET_COMBO_BOX_CHANGED && caller == aircraftBox) {
    fillCheckListBox();
    fillCheckListViewBox();
  }
  return true;
}

bool CheckListPanel::processEvent(SEvent event) {
  if (event.EventType == EET_GUI_EVENT) return processGUIEvent(event);
  if (event.EventType != EET_MOUSE_INPUT_EVENT) return true;
  return processMouseEvent(event.MouseInput);
}

// Consumes events inside the panel whichever row is selected, but draws only on the scratchpad.
// Just the press has to lie inside; a stroke already begun goes on when the pointer leaves the
// rectangle.
bool CheckListPanel::processMouseEvent(const SEvent::SMouseInput& mouse) {
  const core::vector2d<int> point(mouse.X, mouse.Y);
  const bool inside = lastRect.isPointInside(point);
  if (!checkLists || selectedCheckList() != 0) return !inside;
  const bool leftHeld = (mouse.ButtonStates & EMBSM_LEFT) != 0;
  if (mouse.Event == EMIE_LMOUSE_PRESSED_DOWN && inside) {
    drawing = true;
    lastPoint = point;
    // Starts without points. addLine puts in lastPoint as the first one when the pointer has moved
    // far enough.
    strokes.emplace_back();
  } else if (drawing && mouse.Event == EMIE_MOUSE_MOVED && leftHeld) {
    addLine(point);
  } else if (drawing && (mouse.Event == EMIE_LMOUSE_LEFT_UP || !leftHeld)) {
    endStroke(point);
  }
  return !inside;
}

void CheckListPanel::endStroke(core::vector2d<int> point) {
  addLine(point);
  Stroke& stroke = strokes.back();
  // addLine gives a new stroke two points at once, so a stroke this short means the pointer hardly
  // moved. With minimumStep = 33, r is about 2.87 and the square about 5.7 pixels wide. The first
  // corner is repeated at the end to close it.
  if (stroke.size() <= 1) {
    // A tap leaves a small closed square.
    const f32 r = static_cast<f32>(std::sqrt(static_cast<double>(minimumStep)) * 0.5);
    const f32 x = static_cast<f32>(point.X);
    const f32 y = static_cast<f32>(point.Y);
    for (const core::vector2d<f32>& corner : {core::vector2d<f32>(x - r, y - r), core::vector2d<f32>(x + r, y - r),
                                               core::vector2d<f32>(x + r, y + r), core::vector2d<f32>(x - r, y + r),
                                               core::vector2d<f32>(x - r, y - r)})
      stroke.push_back(corner);
  }
  drawing = false;
}

void CheckListPanel::addLine(core::vector2d<int> point) {
  const int dx = point.X - lastPoint.X;
  const int dy = point.Y - lastPoint.Y;
  // With minimumStep = 33 a move by (4, 4) gives 32 and is ignored, while (5, 3) gives 34 and is
  // taken. The second test keeps back() from being called on an empty vector.
  if (dx * dx + dy * dy <= minimumStep || strokes.empty()) return;
  Stroke& stroke = strokes.back();
  if (stroke.empty()) stroke.push_back(core::vector2d<f32>(static_cast<f32>(lastPoint.X), static_cast<f32>(lastPoint.Y)));
  stroke.push_back(core::vector2d<f32>(static_cast<f32>(point.X), static_cast<f32>(point.Y)));
  // Moves on only with an accepted point, so several small moves add up until they pass the
  // threshold.
  lastPoint = point;
}
