/*
 * Runs two modal screens over a grey full-screen backdrop, one to pick where the flight data comes
 * from and one to ask for a gyro calibration, and passes the search for a Wi-Fi unit on to
 * tryConnectToBrimolith. Both screens follow one course: create the backdrop, put up the content,
 * run a LambdaModalContent through runModal until the local flag open turns false, then remove the
 * backdrop. The lambdas refer to the method's locals, so they are valid only during that call. A
 * pick leaves the chooser through the caller's take callback, the answer to the prompt as a return
 * value.
 */
#include "FlightStateScreens.h"

#include "CMBox.h"
#include "Context.h"
#include "FlightStateIMU.h"
#include "GDL90SensorFactory.h"
#include "GUI.h"
#include "IModalScreenHost.h"
#include "IPanelNotices.h"
#include "IniFile.h"
#include "LambdaModalContent.h"
#include "Skin.h"
#include "WifiControl.h"
#include "assetFiles.h"
#include "guiUtilities.h"
#include "hostedModalLoop.h"
#include "internalSensorAvailability.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace {

const video::SColor FLIGHT_STATE_GREY(255, 128, 128, 128);
// This platform hands out the gyroscope's raw, uncalibrated rates.
constexpr bool RAW_GYRO = true;

const wchar_t* const GYRO_PROMPT =
    L"Calibration:\nDO NOT TOUCH/MOVE YOUR DEVICE DURING CALIBRATION.\n\nFor enhanced precision it is recommended to "
    L"perform a gyro rate calibration before each flight. This will take ~15 seconds. During that time the tablet "
    L"must not be touched, moved or rotated. The gyro rate calibration must not be performed in flight or while "
    L"moving.\n";

// The size is read once, so the window does not follow a later change of the screen. The caller
// has to call remove() on it, which takes its child windows along.
gui::IGUIWindow* addFullScreenWindow(IrrlichtDevice* device) {
  const core::dimension2du size = device->getVideoDriver()->getScreenSize();
  return addFramelessWindow(device->getGUIEnvironment(),
                            core::rect<s32>(0, 0, static_cast<s32>(size.Width), static_cast<s32>(size.Height)),
                            WindowDragging::FIXED);
}

}  // namespace

FlightStateScreens::FlightStateScreens(Context* context, IModalScreenHost* screenHost, IPanelNotices* panels,
                                       const RotationEstimationRegistry& registry, IWifiSensorUnitFactory* wifiUnits,
                                       IFusionScreens* fusionScreens)
    : context(context),
      screenHost(screenHost),
      panels(panels),
      registry(registry),
      wifiUnits(wifiUnits),
      fusionScreens(fusionScreens) {}

std::unique_ptr<IWifiFusionClient> FlightStateScreens::connectWifiUnit(const std::string& knownAddress) {
  return tryConnectToBrimolith(context, wifiUnits, fusionScreens, knownAddress);
}

// The pick goes to take, whose answer decides whether the screen closes: true ends the chooser,
// false leaves it up so that the user can pick again. take is not called at all when there is no
// device, or when an applied screen change ends the loop before a pick.
void FlightStateScreens::chooseSource(const std::function<bool(Source)>& take) {
  IrrlichtDevice* device = context ? context->getIrrlichtDevice() : nullptr;
  if (!device) return;
  gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  gui::IGUIWindow* backdrop = addFullScreenWindow(device);
  IniFile layout;
  readIniWithAssetSupport(device->getFileSystem(), context->getPath("media/GUI/sensorchoose.gui"), layout);
  const core::rect<s32> full = backdrop->getRelativePosition();
  // Leaves 5 pixels free on each side: a backdrop of 800 by 480 gives the corners (5,5) and
  // (795,475).
  const core::rect<s32> area(5, 5, full.getWidth() - 5, full.getHeight() - 5);
  gui::IGUIWindow* window = addWindowForRatio(environment, &layout, area, false, backdrop, -1);
  // Kept for onUpdate below, which puts the window back to this rectangle.
  const core::rect<s32> placed = window->getRelativePosition();
  {
    // The enclosing block ends the life of elements before the backdrop is removed, and with it
    // the window that elements was built on.
    GUI elements(environment, &layout, core::rect<s32>(10, 10, placed.getWidth() - 20, placed.getHeight() - 20), window,
                 true);
    // The element ID carries the skin's button style; without a skin it is -1, Irrlicht's default
    // ID. Buttons that the layout lacks are skipped.
    const s32 confirmation = context->skin ? context->skin->getButtonStyle("confirmation") : -1;
    for (const char* id : {"butBrimolith", "butInternal", "butGPS"})
      if (elements.getElement(id)) elements.getElement(id)->setID(confirmation);
    if (screenHost)
      screenHost->setBackButton(static_cast<gui::IGUIButton*>(elements.getElement("butInternal")));
    bool gyro = false, acc = false, mag = false, gps = false;
    // Tested once, before the loop, so the text, its colour and the check on butInternal agree for
    // as long as the chooser is open. With gyro, acc and mag true but gps false, complete is
    // false: the text is red and butInternal only brings up the error box.
    checkInternalSensorAvailability(context, registry, gyro, acc, mag, gps);
    const bool complete = gyro && acc && mag && gps;
    if (auto* result = static_cast<gui::IGUIStaticText*>(elements.getElement("testResult"))) {
      result->setText(FlightStateIMU::availabilityText(gyro, acc, mag, gps, RAW_GYRO).c_str());
      result->setOverrideColor(complete ? video::SColor(255, 0, 255, 0) : video::SColor(255, 255, 0, 0));
      result->enableOverrideColor(true);
    }
    bool open = true;
    LambdaModalContent chooser;
    chooser.onEvent = [&](const SEvent& event) {
      if (panels) panels->processEvent(event);
      if (event.EventType != EET_GUI_EVENT) return;
      elements.Update(event.GUIEvent);
      if (event.GUIEvent.EventType != gui::EGET_BUTTON_CLICKED) return;
      gui::IGUIElement* caller = event.GUIEvent.Caller;
      if (caller == elements.getElement("butInternal")) {
        // open stays true here, so the chooser goes on and another source can still be picked. The
        // other two sources are passed to take without a look at complete.
        if (!complete) {
          new CMBox(device, L"Error: Your device does not have the required sensors for AHRS.", 0.5f, 0.5f, L"OK",
                    nullptr, -1, -1, true, gui::EGUIA_CENTER, gui::EGUIA_CENTER);
          return;
        }
        open = !take(INTERNAL_AHRS);
      } else if (caller == elements.getElement("butGPS")) {
        open = !take(INTERNAL_GNSS_ONLY);
      } else if (caller == elements.getElement("butBrimolith")) {
        open = !take(WIFI_UNIT);
      } else if (caller == elements.getElement("butHelp")) {
        if (panels) panels->showHelpPage("Accuracy.hti");
      } else if (caller == elements.getElement("wifi")) {
        WifiControl(context, screenHost, panels).gotoWifiSettings();
      } else if (caller == elements.getElement("bbuy")) {
        context->gotoURL(GDL90SensorFactory::defaultShopPage);
      }
    };
    chooser.onUpdate = [window, &placed] {
      window->setRelativePosition(placed);
      window->updateAbsolutePosition();
    };
    chooser.done = [&open] { return !open; };
    // Only an applied change ends the chooser; its window keeps its place meanwhile.
    chooser.onChange = [&open](bool applied) {
      if (applied) open = false;
    };
    chooser.onDraw = [environment] { environment->drawAll(); };
    runModal(hostedModalLoop(context, screenHost, FLIGHT_STATE_GREY), chooser);
  }
  backdrop->remove();
  // Leaves a wait message on the screen in place of the removed chooser until something else is
  // drawn.
  showState(device, L"Please wait...");
}

// Gives true only for "Calibrate now"; Cancel, a missing device and a loop that ends with the box
// still open all give false. The prompt's onEvent does not look for clicks, because the box
// reports them through its two callbacks, which set the flag that done reads.
bool FlightStateScreens::askGyroCalibration() {
  IrrlichtDevice* device = context ? context->getIrrlichtDevice() : nullptr;
  if (!device) return false;
  gui::IGUIWindow* backdrop = addFullScreenWindow(device);
  const s32 confirmation = context->skin ? context->skin->getButtonStyle("confirmation") : -1;
  const s32 cancellation = context->skin ? context->skin->getButtonStyle("cancellation") : -1;
  auto* box = new CMBox(device, GYRO_PROMPT, 0.75f, 0.75f, L"Calibrate now", L"Cancel", confirmation, cancellation,
                        true, gui::EGUIA_CENTER, gui::EGUIA_CENTER);
  bool open = true, calibrate = false;
  // Both callbacks refer to locals, so the box must be closed before this method returns. Once
  // open is false the box has been answered and must not be touched again, since it removes itself
  // when closed.
  box->setPositiveCallback([&] { open = false, calibrate = true; });
  box->setNegativeCallback([&] { open = false; });
  device->getGUIEnvironment()->setFocus(box);
  LambdaModalContent prompt;
  prompt.onEvent = [this](const SEvent& event) {
    if (panels) panels->processEvent(event);
  };
  prompt.done = [&open] { return !open; };
  prompt.onDraw = [device] { device->getGUIEnvironment()->drawAll(); };
  runModal(hostedModalLoop(context, screenHost, FLIGHT_STATE_GREY), prompt);
  // A box left open by a closing program goes with the backdrop's tree, which it is not part of.
  if (open) box->OnNegative();
  backdrop->remove();
  return calibrate;
}
