/*
 * Runs a modal dialog that edits the caller's calibration in place. The constructor builds a
 * hidden window from a layout description and caches its elements by id, null where the layout
 * lacks one. The calibrate method fills the fields, shows the window and enters the modal loop,
 * which calls back into the dialog for events, drawing and the question whether it is done. GUI
 * events become changes of the edited values or an outcome, and any outcome but OPEN ends the
 * loop. The window is then hidden, not destroyed, so the dialog can run again.
 */
#include "GDL90CalibrationDialog.h"

#include "CMBox.h"
#include "Context.h"
#include "GUI.h"
#include "IModalScreenHost.h"
#include "IPanelNotices.h"
#include "IniFile.h"
#include "SensorDriverServices.h"
#include "Skin.h"
#include "assetFiles.h"
#include "convertTo.h"
#include "drawModalLayers.h"
#include "guiUtilities.h"
#include "hostedModalLoop.h"

#include <IGUIButton.h>
#include <IGUIComboBox.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace {

// The ids looked up once in build. An id used elsewhere in this class must be listed here, or its
// element stays null and its events match nothing.
const char* const IDS[] = {"ttitle",     "troll",     "tpitch",      "eroll", "epitch", "brollplus",
                           "brollminus", "bpitchplus", "bpitchminus", "talt",  "calt",   "thint",
                           "tad",        "bgetonline", "bcancel",     "bok"};

// The styled buttons and their skin styles; they show no caption.
const std::pair<const char*, const char*> STYLES[] = {{"brollplus", "roll_leftNormal"},
                                                      {"brollminus", "roll_rightNormal"},
                                                      {"bpitchplus", "pitch_downNormal"},
                                                      {"bpitchminus", "pitch_upNormal"},
                                                      {"bcancel", "cancellation"},
                                                      {"bok", "confirmation"}};

// The order is part of the data: the index of an entry is the number kept in
// altitudeInterpretation, so choosing MSL stores 1. Reordering the entries would change the
// meaning of values already set.
const wchar_t* const ALTITUDE_CHOICES[] = {L"Auto", L"MSL", L"WGS84 Ellipsoid"};

}  // namespace

GDL90CalibrationDialog::GDL90CalibrationDialog(Context* context, const SensorDriverServices& hub,
                                               IModalScreenHost* screenHost, GDL90Sensor::Flavor flavor,
                                               std::string shopPage)
    : context(context),
      screenHost(screenHost),
      panels(hub.panels),
      shopPage(std::move(shopPage)) {
  build(flavor);
}

// The layout was built on the window, so it goes while the window still exists. Removing the
// window takes its child elements with it, and the cached pointers are not used after that.
GDL90CalibrationDialog::~GDL90CalibrationDialog() {
  layout.reset();
  if (window) window->remove();
}

void GDL90CalibrationDialog::build(GDL90Sensor::Flavor flavor) {
  IrrlichtDevice* device = context->getIrrlichtDevice();
  gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  const core::dimension2du size = device->getVideoDriver()->getScreenSize();
  const core::rect<s32> area(0, 0, static_cast<s32>(size.Width), static_cast<s32>(size.Height));
  window = addFramelessWindow(environment, area, WindowDragging::FIXED);
  window->setDrawBackground(false);
  IniFile description;
  readIniWithAssetSupport(device->getFileSystem(), context->getPath("media/GUI/gdl90Calib.gui"), description);
  // The elements become children of the window, so showing or hiding the window does the same for
  // all of them.
  layout = std::make_unique<GUI>(environment, &description, area, window, true);
  for (const char* id : IDS) elements[id] = layout->getElement(id);
  for (const auto& styled : STYLES) {
    gui::IGUIElement* button = elements[styled.first];
    // A layout may leave a button out; the rest of the dialog works without it.
    if (button == nullptr) continue;
    // The button's id carries the skin style. Without a skin the id stays as the layout set it,
    // but the caption is cleared all the same.
    if (context->skin) button->setID(context->skin->getButtonStyle(styled.second));
    button->setText(L"");
  }
  if (auto* choice = static_cast<gui::IGUIComboBox*>(elements["calt"]))
    for (const wchar_t* entry : ALTITUDE_CHOICES) choice->addItem(entry);
  attitudeArea = layout->getSpecialRectangle("sattitude");
  if (flavor == GDL90Sensor::TALOS && elements["thint"])
    elements["thint"]->setText(L"Please use the free Talos A-EFIS app for calibration.");
  const bool offerUnit = flavor != GDL90Sensor::TALOS && flavor != GDL90Sensor::LEVIL;
  for (const char* id : {"tad", "bgetonline"})
    if (elements[id]) elements[id]->setVisible(offerUnit);
  window->setVisible(false);
}

// Uses find because operator[] would insert an entry for an unknown id and cannot be called in a
// const method.
gui::IGUIElement* GDL90CalibrationDialog::getElement(const std::string& id) const {
  const auto found = elements.find(id);
  return found != elements.end() ? found->second : nullptr;
}

// Only the text is rounded: an offset of 2.34 shows as 2.3 and stays 2.34. Irrlicht sends no
// change event for text set by code, so the rounded text is not read back into the offset.
void GDL90CalibrationDialog::putInEditBox(gui::IGUIEditBox* editBox, double value) {
  if (editBox) editBox->setText(roundToString<wchar_t>(value, 1).c_str());
}

void GDL90CalibrationDialog::showMessage(const std::wstring& text) {
  new CMBox(context->getIrrlichtDevice(), text.c_str(), 0.75f, 0.75f, L"OK", nullptr, -1, -1, true, gui::EGUIA_UPPERLEFT,
            gui::EGUIA_UPPERLEFT);
}

void GDL90CalibrationDialog::calibrate(GDL90Calibration& calibration) {
  // The edits go straight into the caller's object, so the starting values must be copied before
  // the loop begins.
  const GDL90Calibration remembered = calibration;
  putInEditBox(static_cast<gui::IGUIEditBox*>(elements["eroll"]), calibration.rollOffset);
  putInEditBox(static_cast<gui::IGUIEditBox*>(elements["epitch"]), calibration.pitchOffset);
  if (auto* choice = static_cast<gui::IGUIComboBox*>(elements["calt"])) choice->setSelected(calibration.altitudeInterpretation);
  if (panels) panels->setAttitudeIndicatorOverlay(true, attitudeArea);
  window->setVisible(true);
  if (screenHost) screenHost->setBackButton(static_cast<gui::IGUIButton*>(elements["bcancel"]));
  IrrlichtDevice* device = context->getIrrlichtDevice();
  device->getGUIEnvironment()->setFocus(window);

  // Both must be set before the loop: isDone would end it at once on an outcome left from an
  // earlier run, and processEvent dereferences the pointer to the edited values.
  outcome = OPEN;
  edited = &calibration;
  runModal(hostedModalLoop(context, screenHost, video::SColor(kModalDialogGrey)), *this);
  edited = nullptr;
  // The outcome is still OPEN when the loop ended without an answer; that counts as a cancel.
  if (outcome != ACCEPTED) calibration = remembered;
  close();
}

void GDL90CalibrationDialog::processEvent(const SEvent& event) {
  // An event the panels used up goes no further, so a click on a panel cannot also press a dialog
  // button.
  if (panels && panels->processEvent(event)) return;
  if (event.EventType == EET_GUI_EVENT) outcome = handle(event.GUIEvent, *edited);
}

GDL90CalibrationDialog::Outcome GDL90CalibrationDialog::handle(const SEvent::SGUIEvent& event,
                                                              GDL90Calibration& calibration) {
  // The null test matters because a missing element is cached as null: without it, an event with
  // no caller would match the id of an absent element.
  const auto is = [this, &event](const char* id) { return event.Caller != nullptr && event.Caller == elements[id]; };
  switch (event.EventType) {
    case gui::EGET_BUTTON_CLICKED:
      if (is("bcancel")) return CANCELLED;
      if (is("bok")) return ACCEPTED;
      if (is("bgetonline")) {
        if (panels) panels->setMessage(this, L"Browser starting...", IPanelNotices::NOTICE, 5000);
        context->gotoURL(shopPage);
      }
      // The offset buttons change the value and fall through to OPEN, so the dialog stays up for
      // more clicks. Two clicks on brollplus turn a roll offset of 1.5 into 3.5.
      if (is("brollplus")) changeOffset(calibration.rollOffset, 1.0, "eroll");
      if (is("brollminus")) changeOffset(calibration.rollOffset, -1.0, "eroll");
      if (is("bpitchplus")) changeOffset(calibration.pitchOffset, 1.0, "epitch");
      if (is("bpitchminus")) changeOffset(calibration.pitchOffset, -1.0, "epitch");
      return OPEN;
    case gui::EGET_COMBO_BOX_CHANGED:
      if (is("calt")) {
        const s32 selected = static_cast<gui::IGUIComboBox*>(event.Caller)->getSelected();
        // Irrlicht gives -1 when no entry is selected; the earlier choice is then kept.
        if (selected >= 0) calibration.altitudeInterpretation = selected;
      }
      return OPEN;
    // Each keystroke applies at once: typing -12 over an empty box gives 0, then -1, then -12. The
    // value is not written back into the box, which would reformat the text under the user's
    // cursor.
    case gui::EGET_EDITBOX_CHANGED:
      // Text that is not a number gives 0.
      if (is("eroll")) calibration.rollOffset = convertWStringTo<double>(event.Caller->getText());
      if (is("epitch")) calibration.pitchOffset = convertWStringTo<double>(event.Caller->getText());
      return OPEN;
    default:
      return OPEN;
  }
}

// Adds to the full value, not to the rounded text: 2.34 plus 1 becomes 3.34 and shows as 3.3.
void GDL90CalibrationDialog::changeOffset(double& offset, double change, const char* editBox) {
  offset += change;
  putInEditBox(static_cast<gui::IGUIEditBox*>(elements[editBox]), offset);
}

void GDL90CalibrationDialog::draw() { drawModalLayers(context->getIrrlichtDevice(), panels, screenHost); }

void GDL90CalibrationDialog::close() {
  window->setVisible(false);
  if (panels) panels->setAttitudeIndicatorOverlay(false, attitudeArea);
}
