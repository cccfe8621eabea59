/*
 * Lets the user pick a storage folder for each kind of data from one list of candidates. The
 * constructor builds a hidden window from the layout; run shows it, drives it with runModal and
 * hides it again. While it is shown, engine events arrive through OnEvent and processEvent, which
 * refreshes the free space texts and passes a click on OK to onOk. The accepted flag set there
 * ends the run, and the selected indexes are then turned into paths.
 */
#include "LocationChooser.h"

#include "CMBox.h"
#include "FrameGate.h"
#include "GUI.h"
#include "IniFile.h"
#include "humanReadableSpace.h"
#include "redrawRequest.h"
#include "runModal.h"
#include "storageChoice.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIComboBox.h>
#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

namespace {

// Layout Ids per kind, in the order of LocationChooser::Kind.
const char* const boxIds[] = {"imageBox", "terrainBox", "chartBox", "logBox"};
// Both tables are read up to KIND_COUNT, so a new kind needs an entry in each.
const char* const freeTextIds[] = {"imageFreeText", "terrainFreeText", "chartFreeText", "logFreeText"};

std::wstring freeOfTotal(const MountPoint& point) {
  return getHumanReadableSpace<wchar_t>(static_cast<double>(point.free), 1000) + L" free of " +
         getHumanReadableSpace<wchar_t>(static_cast<double>(point.total), 1000);
}

}  // namespace

LocationChooser::LocationChooser(irr::IrrlichtDevice* engine, const IniFile& layoutFile, Candidates list)
    : device(engine), candidates(std::move(list)) {
  irr::gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  const irr::core::dimension2du screen = device->getVideoDriver()->getScreenSize();
  const irr::core::recti whole(0, 0, static_cast<irr::s32>(screen.Width), static_cast<irr::s32>(screen.Height));
  window = addWindowForRatio(environment, &layoutFile, whole, false, nullptr, -1);
  window->getCloseButton()->setVisible(false);
  window->setDrawTitlebar(false);
  const irr::core::recti extent = window->getRelativePosition();
  layout = std::make_unique<GUI>(environment, &layoutFile,
                                 irr::core::recti(10, 10, extent.getWidth() - 20, extent.getHeight() - 20), window,
                                 true);
  for (int kind = 0; kind < KIND_COUNT; ++kind) {
    // The casts are unchecked: the layout must give these ids a combo box and a static text. A box
    // that comes back null is skipped later, except in onOk, which then never accepts.
    boxes[kind] = static_cast<irr::gui::IGUIComboBox*>(layout->getElement(boxIds[kind]));
    freeTexts[kind] = static_cast<irr::gui::IGUIStaticText*>(layout->getElement(freeTextIds[kind]));
    // The engine's combo box has no item height of its own; the open list shows a few rows.
    if (boxes[kind]) boxes[kind]->setMaxSelectionRows(8);
  }
  okButton = layout->getElement("okButton");
  window->setVisible(false);
}

LocationChooser::~LocationChooser() {
  // The layout was built inside the window, so it goes while the window still exists.
  layout.reset();
  window->remove();
}

std::optional<std::array<std::string, LocationChooser::KIND_COUNT>> LocationChooser::run() {
  show();
  ModalLoop loop;
  loop.device = device;
  runModal(loop, *this);
  hide();
  // runModal also returns when the window is closed; only onOk sets accepted, which tells the two
  // apart.
  if (!accepted) return std::nullopt;
  return selections();
}

void LocationChooser::show() {
  // Kept for hide to put back. A second show without a hide between would store this object as its
  // own predecessor.
  previousReceiver = device->getEventReceiver();
  device->setEventReceiver(this);
  fillLists();
  window->setVisible(true);
  requestRedraw();
  device->getGUIEnvironment()->setFocus(window);
  windowRect = window->getRelativePosition();
}

void LocationChooser::update() {
  // The window stays where it was laid out, however it is dragged.
  window->setRelativePosition(windowRect);
}

void LocationChooser::draw() { device->getGUIEnvironment()->drawAll(); }

void LocationChooser::hide() {
  window->setVisible(false);
  device->setEventReceiver(previousReceiver);
}

std::array<std::string, LocationChooser::KIND_COUNT> LocationChooser::selections() const {
  std::array<std::string, KIND_COUNT> chosen;
  for (int kind = 0; kind < KIND_COUNT; ++kind) {
    // -1 stands for a missing box as well as for no selection; both leave the text empty.
    const irr::s32 index = boxes[kind] ? boxes[kind]->getSelected() : -1;
    if (index >= 0 && static_cast<size_t>(index) < paths.size()) chosen[kind] = paths[index];
  }
  return chosen;
}

void LocationChooser::fillLists() {
  const std::vector<MountPoint> points = candidates();
  freeSpaceTexts.clear();
  paths.clear();
  for (irr::gui::IGUIComboBox* box : boxes) {
    if (box) box->clear();
  }
  // Texts, paths and list items are added in the same order, so an index selected in a box also
  // finds its path and its free space.
  for (const MountPoint& point : points) {
    point.print();
    freeSpaceTexts.push_back(freeOfTotal(point));
    paths.push_back(point.path);
    const std::wstring name = convertUtf8ToWString(point.displayName);
    for (irr::gui::IGUIComboBox* box : boxes) {
      if (box) box->addItem(name.c_str());
    }
  }
  // There is nothing to select, and freeSpaceTexts[0] would not exist; the boxes stay without a
  // choice, so onOk refuses.
  if (points.empty()) return;
  // Where chart data are installed already, the other kinds go too: the program's data stay together.
  const size_t preselected = locationWithChartData();
  for (int kind = 0; kind < KIND_COUNT; ++kind) {
    if (boxes[kind]) boxes[kind]->setSelected(static_cast<irr::s32>(preselected));
    if (freeTexts[kind]) freeTexts[kind]->setText(freeSpaceTexts[preselected].c_str());
  }
}

size_t LocationChooser::locationWithChartData() const {
  for (size_t i = 0; i < paths.size(); ++i) {
    if (holdsChartData(paths[i])) return i;
  }
  return 0;
}

bool LocationChooser::OnEvent(const irr::SEvent& event) {
  processEvent(event);
  // Returning true would keep mouse and key input from reaching the engine's widgets.
  return false;
}

void LocationChooser::processEvent(const irr::SEvent& event) {
  // Comes before the filter, so that events other than GUI events can ask for a redraw too.
  FrameGate::requestRedrawFor(event);
  if (event.EventType != irr::EET_GUI_EVENT) return;
  layout->Update(event.GUIEvent);
  const irr::gui::IGUIElement* caller = event.GUIEvent.Caller;
  if (event.GUIEvent.EventType == irr::gui::EGET_COMBO_BOX_CHANGED) showFreeSpaceOf(caller);
  if (event.GUIEvent.EventType == irr::gui::EGET_BUTTON_CLICKED && caller == okButton) onOk();
}

void LocationChooser::showFreeSpaceOf(const irr::gui::IGUIElement* box) {
  for (int kind = 0; kind < KIND_COUNT; ++kind) {
    if (box != boxes[kind] || !freeTexts[kind]) continue;
    const irr::s32 index = boxes[kind]->getSelected();
    if (index >= 0 && static_cast<size_t>(index) < freeSpaceTexts.size()) {
      freeTexts[kind]->setText(freeSpaceTexts[index].c_str());
    }
  }
}

void LocationChooser::onOk() {
  for (irr::gui::IGUIComboBox* box : boxes) {
    // The first list without a choice brings up one message and leaves accepted unset, so the
    // screen stays open for another try.
    if (box && box->getSelected() >= 0) continue;
    new CMBox(device, L"Please select a location.", 0.75f, 0.75f, L"OK", nullptr, -1, -1, true,
              irr::gui::EGUIA_UPPERLEFT, irr::gui::EGUIA_UPPERLEFT);
    return;
  }
  accepted = true;
}
