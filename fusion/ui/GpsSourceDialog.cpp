/*
 * Lets the user pick the internal GPS or a Bluetooth receiver and stores the pick in
 * data/extSensorConfig.ini. run() reads the stored settings, builds the windows from the built-in
 * layout text and loops, with handleEvent turning events into a State, until that is no longer
 * RUNNING. Only DONE, which comes from onOk, leads on to store(). The mode member links these
 * steps: 0 for intCheck, 1 for btCheck, 2 for neither. The windows, gui and pairing exist just
 * between their set-up in run() and removeWindows(), so the handlers must not be called outside
 * that span.
 */
#include "GpsSourceDialog.h"

#include "BluetoothPairing.h"
#include "Context.h"
#include "GUI.h"
#include "IConfigSaveCallback.h"
#include "IModalScreenHost.h"
#include "IPanelNotices.h"
#include "LambdaModalContent.h"
#include "IniFile.h"
#include "ProfileEnvironment.h"
#include "diagnostics.h"
#include "guiUtilities.h"
#include "hostedModalLoop.h"
#include "iniLastGoodCopy.h"
#include "iniSection.h"
#include "reportError.h"
#include "syncMaybe.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUICheckBox.h>
#include <IGUIEnvironment.h>
#include <IGUIListBox.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

// EleCount fits the sections E0 to E6, and the Ids are the names the code looks up, so a renamed
// one must change in both places. The Rect values are left, top, right and bottom in steps of
// 1/32: okBut runs from 29/32 (0.90625) down to 31/32 (0.96875).
const char* const GpsSourceDialog::layout =
    "EleCount = 7\n"
    "Ratio = 0.95\n"
    "[E0]\nHAlign = Center\nId = selText\nRect = 0.03125,0.03125,0.96875,0.09375\n"
    "Text = Select\\ source\\ of\\ gps\\ data:\nType = Text\nVAlign = Center\nVisibilityDomain = 0\n"
    "[E1]\nDefault = 1\nExclusiveCounterParts = btCheck\nHAlign = \nHides = -1\nId = intCheck\n"
    "Rect = 0.03125,0.125,0.96875,0.1875\nSwitches = -1\nText = Internal\\ gps\\ only\nType = CheckBox\n"
    "VAlign = \nVisibilityDomain = 0\n"
    "[E2]\nDefault = 0\nExclusiveCounterParts = intCheck\nHAlign = \nHides = 1\nId = btCheck\n"
    "Rect = 0.03125,0.21875,0.96875,0.28125\nSwitches = -1\nText = External\\ gps\\ (via\\ bluetooth)\n"
    "Type = CheckBox\nVAlign = \nVisibilityDomain = 0\n"
    "[E3]\nHAlign = \nId = btList\nRect = 0.03125,0.3125,0.96875,0.625\nText = \nType = ListBox\nVAlign = \n"
    "VisibilityDomain = 1\n"
    "[E4]\nHAlign = \nId = discoveryBut\nRect = 0.03125,0.65625,0.96875,0.71875\nText = Start\\ Discovery\n"
    "Type = Button\nVAlign = \nVisibilityDomain = 1\n"
    "[E5]\nHAlign = Center\nId = infoText\nRect = 0.03125,0.75,0.96875,0.875\n"
    "Text = Note:\\ Internal\\ gps\\ will\\ be\\ used\\ automatically\\ as\\ soon\\ as\\ external\\ gps\\ becomes\\ "
    "unavailable.\nType = Text\nVAlign = Center\nVisibilityDomain = 1\n"
    "[E6]\nHAlign = \nId = okBut\nRect = 0.03125,0.90625,0.96875,0.96875\nText = Ok\nType = Button\nVAlign = \n"
    "VisibilityDomain = 0\n";

namespace {

constexpr s32 BORDER = 5;
const video::SColor GPS_SOURCE_GREY(255, 128, 128, 128);

// A missing element counts as not ticked. The cast is unchecked, so the element handed in must be
// a CheckBox entry of the layout.
bool isChecked(gui::IGUIElement* box) { return box && static_cast<gui::IGUICheckBox*>(box)->isChecked(); }

}  // namespace

GpsSourceDialog::GpsSourceDialog(Context* context, IModalScreenHost* host, IPanelNotices* panels,
                                 IBluetoothAdapter* bluetooth)
    : context(context), host(host), panels(panels), bluetooth(bluetooth) {}

// After a finished run() this finds null pointers and does nothing.
GpsSourceDialog::~GpsSourceDialog() { removeWindows(); }

// Null before build() and after removeWindows(), when there is no gui to ask.
gui::IGUIElement* GpsSourceDialog::getElement(const std::string& id) const {
  return gui ? gui->getElement(id) : nullptr;
}

void GpsSourceDialog::build() {
  IrrlichtDevice* device = context->getIrrlichtDevice();
  gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  const core::dimension2du screen = device->getVideoDriver()->getScreenSize();
  const core::rect<s32> all(0, 0, static_cast<s32>(screen.Width), static_cast<s32>(screen.Height));
  backdrop = addFramelessWindow(environment, all, WindowDragging::FIXED);
  IniFile description;
  description.setFromString(layout);
  // On a screen of 800 by 480 the area offered to the window is (5,5) to (795,475).
  window = addWindowForRatio(environment, &description,
                             core::rect<s32>(BORDER, BORDER, all.LowerRightCorner.X - BORDER,
                                             all.LowerRightCorner.Y - BORDER),
                             false, backdrop, -1);
  window->setDraggable(false);
  // Starts at 0,0 because Irrlicht places children relative to their parent, which is window here.
  const core::rect<s32> inside(0, 0, window->getRelativePosition().getWidth(), window->getRelativePosition().getHeight());
  gui.reset(new GUI(environment, &description, inside, window, true));
}

// The order matters: pairing was given the list box and gui was built on window, so both go before
// the widgets do. Removing the backdrop takes its child window along, so for window only the
// pointer is cleared. Repeated calls are harmless.
void GpsSourceDialog::removeWindows() {
  pairing.reset();
  gui.reset();
  if (backdrop) backdrop->remove();
  backdrop = window = nullptr;
}

bool GpsSourceDialog::run(IFusionScreens::GpsSourceChoice& choice, IConfigSaveCallback* callback) {
  const std::string path = context->getPath("data/extSensorConfig.ini");
  IniFile settings(path);
  mode = getFromIniSection(settings, "", "mode", 0);
  build();
  // A local whose address pairing receives. Both ways out of the loop call removeWindows(), which
  // destroys pairing while environment is still alive; a new early return would have to do the
  // same.
  ProfileEnvironment environment(context);
  pairing.reset(new BluetoothPairing(bluetooth, &environment,
                                     static_cast<gui::IGUIListBox*>(gui->getElement("btList"))));
  pairing->initFromExtConfig(settings);
  // The layout has no cancel button, so okBut is what the host gets as its back button.
  if (host) host->setBackButton(static_cast<gui::IGUIButton*>(gui->getElement("okBut")));
  State state = State::RUNNING;
  LambdaModalContent dialog;
  dialog.onEvent = [this, &state, &choice](const SEvent& event) { state = handleEvent(event, choice); };
  dialog.done = [&state] { return state != State::RUNNING; };
  // The argument is ignored: a change ends the dialog whether or not it was applied.
  dialog.onChange = [&state](bool) { state = State::ABANDONED; };
  dialog.onDraw = [this] { context->getIrrlichtDevice()->getGUIEnvironment()->drawAll(); };
  runModal(hostedModalLoop(context, host, GPS_SOURCE_GREY), dialog);
  // Given up for a screen change, or the window closed under it: nothing was chosen.
  if (state != State::DONE) {
    removeWindows();
    return false;
  }
  store(settings, path, callback);
  removeWindows();
  return true;
}

GpsSourceDialog::State GpsSourceDialog::handleEvent(const SEvent& event, IFusionScreens::GpsSourceChoice& choice) {
  if (panels) panels->processEvent(event);
  if (event.EventType != EET_GUI_EVENT) return State::RUNNING;
  gui->Update(event.GUIEvent);
  State state = State::RUNNING;
  if (event.GUIEvent.EventType == gui::EGET_BUTTON_CLICKED) {
    if (event.GUIEvent.Caller == gui->getElement("discoveryBut")) pairing->runDiscovery();
    // mode still holds the ticks as of the previous GUI event here, or the stored value if there
    // was none; it is refreshed below, after the click is handled.
    if (event.GUIEvent.Caller == gui->getElement("okBut")) state = onOk(choice);
  }
  mode = modeOfCheckBoxes();
  return state;
}

// Mode 2, with neither box ticked, counts as internal GPS here, though store() writes the 2 as it
// is. In mode 1 both flags are set only after the connection check has succeeded. For the internal
// GPS haveExternalDevice is left alone, so a device known before stays known.
GpsSourceDialog::State GpsSourceDialog::onOk(IFusionScreens::GpsSourceChoice& choice) {
  showState(context->getIrrlichtDevice(), L"Please wait...");
  if (mode != 1) {
    choice.useExternalGps = false;
    return State::DONE;
  }
  // A failed check has said why; the user may pick another device or the internal GPS.
  if (!pairing->runConnectionCheck(choice.device)) return State::RUNNING;
  choice.useExternalGps = choice.haveExternalDevice = true;
  return State::DONE;
}

// intCheck wins if both boxes are ticked.
int GpsSourceDialog::modeOfCheckBoxes() const {
  if (isChecked(gui->getElement("intCheck"))) return 0;
  return isChecked(gui->getElement("btCheck")) ? 1 : 2;
}

// settings is the object run() loaded, so keys that are not set here keep their loaded values. The
// Bluetooth part is updated only in mode 1.
void GpsSourceDialog::store(IniFile& settings, const std::string& path, IConfigSaveCallback* callback) {
  showState(context->getIrrlichtDevice(), L"Please wait...");
  mode = modeOfCheckBoxes();
  settings.set("", "mode", std::to_string(mode));
  if (mode == 1) pairing->storeExtConfig(settings);
  // A failed write is reported but does not take back the choice: the callback is still called and
  // run() returns true.
  if (saveKeepingCopy(settings, path)) {
    syncMaybe();
  } else {
    reportError(context->getIrrlichtDevice(),
                L"Error: the GPS source could not be stored in " + convertUtf8ToWString(path) + L".");
  }
  if (callback) callback->OnConfigSaved();
}
