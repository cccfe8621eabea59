/*
 * Runs one attitude fusion, either over the device's own sensors or over a Wi-Fi unit, and serves
 * its records to the sensor framework. The constructor builds the fusion its mode asks for; when
 * none results, Update opens a modal chooser, and the fusion built there is read from the next
 * Update on. Records come from the fusion first and from the unit's radios second. fusion owns the
 * object while the inherited sensorFusion is a plain pointer to it, so both have to change
 * together. Autopilot text and link settings reach the unit through the fusion's numbered
 * operations.
 */
#include "FlightStateIMU.h"

#include "CMBox.h"
#include "Context.h"
#include "FlightStateIMUFactory.h"
#include "FusionScreens.h"
#include "GDL90SensorFactory.h"
#include "GUI.h"
#include "IModalScreenHost.h"
#include "IPanelNotices.h"
#include "IRadioManager.h"
#include "IWifiSensorUnitFactory.h"
#include "LambdaModalContent.h"
#include "IRotationEstimation.h"
#include "IniFile.h"
#include "InternalSensorFusion.h"
#include "SensorManager.h"
#include "Skin.h"
#include "ThreadInfo.h"
#include "WifiControl.h"
#include "assetFiles.h"
#include "convertTo.h"
#include "diagnostics.h"
#include "guiUtilities.h"
#include "hostedModalLoop.h"
#include "iniSection.h"
#include "internalSensorAvailability.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <cstdint>

using namespace irr;

namespace {

const video::SColor GREY(255, 128, 128, 128);
// This platform hands out the gyroscope's raw, uncalibrated rates.
constexpr bool RAW_GYRO = true;

const wchar_t* const GYRO_PROMPT =
    L"Calibration:\nDO NOT TOUCH/MOVE YOUR DEVICE DURING CALIBRATION.\n\nFor enhanced precision it is recommended to "
    L"perform a gyro rate calibration before each flight. This will take ~15 seconds. During that time the tablet "
    L"must not be touched, moved or rotated. The gyro rate calibration must not be performed in flight or while "
    L"moving.\n";

// The autopilot baud rate and direct flag the unit is sent.
struct AutopilotLink {
  // The struct travels through doGenericOp as an untyped pointer, so the types and order of its
  // fields must match what the receiving operation reads.
  uint32_t baudRate;
  bool direct;
};

// The screen size is read once, at the call. Both modal screens remove this window when they end,
// and the elements parented to it go with it.
gui::IGUIWindow* addFullScreenWindow(IrrlichtDevice* device) {
  const core::dimension2du size = device->getVideoDriver()->getScreenSize();
  return addFramelessWindow(device->getGUIEnvironment(),
                            core::rect<s32>(0, 0, static_cast<s32>(size.Width), static_cast<s32>(size.Height)),
                            WindowDragging::FIXED);
}

}  // namespace

// Builds the fusion at once when the mode names one. A unit that does not answer, or a mode the
// switch does not list, leaves fusion null, and the first Update then runs the chooser. configMode
// must be set before the body runs, since readAutopilotConfig tests it.
FlightStateIMU::FlightStateIMU(ConfigMode mode, FlightStateIMUFactory* factory, const FlightStateIMUSettings& settings)
    : ASensorWithFullCalibration(factory->getContext(), factory->getAutopilotHost(), factory, "\r\n", -1.0,
                                 factory->getHub(), factory->getScreenHost()),
      factory(factory),
      tuning(settings),
      configMode(mode) {
  // The aircraft profiles would set the fallback speed to the current aircraft's Vne here; the
  // program has no aircraft profiles yet.
  setShowAutopilotSettings(mode == FlightStateIMUSettings::BRIMOLITH);
  diag("configMode: %d\n", static_cast<int>(mode));
  const double fallbackSpeed = settings.fusionSettings(IRotationEstimationFactory::ACC_AND_MAG_AT_0_VELOCITY).fallbackSpeed;
  switch (mode) {
    case FlightStateIMUSettings::BRIMOLITH:
      diag("sensorFusion: %d\n", connectWifiUnit(fallbackSpeed) ? 1 : 0);
      // Inside a constructor this call reaches this class's own override. It needs the fusion,
      // because it ends by sending the link settings to the unit.
      if (fusion) readAutopilotConfig();
      break;
    case FlightStateIMUSettings::INTERNAL_AHRS:
    case FlightStateIMUSettings::INTERNAL_GNSS_ONLY:
    case FlightStateIMUSettings::EXT_GNSS_AND_AHRS:
    case FlightStateIMUSettings::EXT_GNSS_ONLY: {
      // Two independent choices are packed into four modes: EXT_GNSS_AND_AHRS makes both flags
      // true, INTERNAL_GNSS_ONLY makes both false.
      const bool ahrs = mode == FlightStateIMUSettings::INTERNAL_AHRS || mode == FlightStateIMUSettings::EXT_GNSS_AND_AHRS;
      const bool external = mode == FlightStateIMUSettings::EXT_GNSS_AND_AHRS || mode == FlightStateIMUSettings::EXT_GNSS_ONLY;
      buildInternalFusion(ahrs, false, external, fallbackSpeed);
      gyroPromptEnabled = ahrs;
      break;
    }
    default: break;
  }
  // Without a fusion this sets the inherited pointer to null.
  sensorFusion = fusion.get();
}

FlightStateIMU::~FlightStateIMU() {
  // The inherited pointer is cleared before its object goes, so the base destructor, which runs
  // later, finds null and not a dangling address.
  sensorFusion = nullptr;
  fusion.reset();
  SensorManager* hub = factory->getHub();
  // The hub holds a plain pointer to the radios, and the radios member is destroyed after this
  // body, so the pointer is withdrawn first. The comparison leaves alone a radio manager that was
  // announced in its place.
  if (radios && hub && hub->getActiveRadioManager() == radios.get()) hub->setActiveRadioManager(nullptr);
}

// No member changes until the unit has answered, so a failed try leaves the sensor as it was and
// can be repeated from the chooser.
bool FlightStateIMU::connectWifiUnit(double fallbackSpeed) {
  std::unique_ptr<IWifiFusionClient> client = tryConnectToBrimolith(
      context, factory->getWifiUnitFactory(), factory->getFusionScreens(), tuning.unitAddress);
  if (!client) return false;
  client->setFallbackSpeed(fallbackSpeed);
  // The address has to be read before client is moved into fusion, which leaves client null.
  radios = factory->getWifiUnitFactory()->createRadioClient(client->getIPAddress());
  if (factory->getHub()) factory->getHub()->setActiveRadioManager(radios.get());
  fusion = std::move(client);
  sensorFusion = fusion.get();
  return true;
}

// Asks the radios in turn for their record at index 0 and returns the first whose type matches, so
// of two radios holding the same type the lower number wins. Without radios the count is 0 and the
// result is null.
ISensorData* FlightStateIMU::radioData(ISensorData::Type type) const {
  const unsigned count = radios ? radios->getRadioCount() : 0;
  for (unsigned radio = 0; radio < count; ++radio) {
    ISensorData* record = radios->getReceiverData(radio, 0);
    if (record && record->getType() == type) return record;
  }
  return nullptr;
}

// May be null, so code that calls a method on the result tests it first.
IPanelNotices* FlightStateIMU::panels() const { return factory->getPanels(); }

// The configured estimator is looked up by position and its type selects the tuning. Calibration
// path, fallback speed and AHRS use are written over that tuning afterwards, so they have to
// follow the fusionSettings call.
void FlightStateIMU::buildInternalFusion(bool ahrs, bool askForGpsSource, bool externalDevice, double fallbackSpeed) {
  IRotationEstimation* estimators[IRotationEstimationFactory::TYPE_COUNT];
  // The array starts uninitialised and relies on createAll to fill its TYPE_COUNT places before
  // the fusion takes it.
  factory->getRegistry().createAll(estimators);
  const int position = tuning.estimatorPosition(factory->getRotationEstimationCount());
  FusionSettings settings = tuning.fusionSettings(factory->getRotationEstimationFactory(position)->getType());
  settings.calibrationFile = context ? context->getPath("data/calibration.ini") : "data/calibration.ini";
  settings.fallbackSpeed = fallbackSpeed;
  settings.useAHRS = ahrs;
  auto* internal = new InternalSensorFusion(context ? context->pathResolver : nullptr, ThreadInfo::forMainThread(),
                                            estimators, settings, askForGpsSource, externalDevice, nullptr);
  internal->setScreens(factory->getFusionScreens());
  fusion.reset(internal);
  sensorFusion = internal;
}

std::string FlightStateIMU::getName() { return FlightStateIMUFactory::name; }

// Does one step of the sensor. Without a fusion the chooser blocks this call until it ends, and
// the result is false even if a fusion was built.
bool FlightStateIMU::Update() {
  if (!fusion) {
    runChooser();
    return false;
  }
  std::string message;
  int duration = 0;
  bool warning = false;
  const bool newData = fusion->Update(message, duration, warning);
  if (radios) radios->Update();
  // Messages that arrive while the settings are open are dropped, not queued, since message is
  // local to this call.
  if (!settingsOpen && !message.empty() && panels())
    panels()->setMessage(this, convertUtf8ToWString(message), warning ? IPanelNotices::ALERT : IPanelNotices::NORMAL,
                         duration);
  updateAutopilotPackages();
  // Waits for the first new data, then asks once. The flag is set before the prompt opens, so
  // Cancel counts as asked too.
  if (newData && gyroPromptEnabled && !fusion->manualGyroCalibrationDone() && !gyroPromptShown) {
    gyroPromptShown = true;
    showGyroPrompt();
  }
  return newData;
}

ISensorData* FlightStateIMU::getData(ISensorData::Type type) {
  ISensorData* fused = fusion ? fusion->getData(type) : nullptr;
  return fused ? fused : radioData(type);
}

// A radio type counts as supported only while a radio holds a record of it, so the answer can
// change from one call to the next.
bool FlightStateIMU::isDataTypeSupported(ISensorData::Type type) {
  return (fusion && fusion->isDataTypeSupported(type)) || radioData(type);
}

// Lists the fusion's types alone; types that come just from the radios are left out, though
// getData can return them.
std::vector<ISensorData::Type> FlightStateIMU::getSupportedDataTypes() {
  return fusion ? fusion->getSupportedDataTypes() : std::vector<ISensorData::Type>();
}

// The first test relies on the order of the enum: a type inserted between LOCALIZER and UAT_UPLINK
// would be reported GOOD too, even without a fusion.
ISensor::WarningLevel FlightStateIMU::getWarning(ISensorData::Type type) {
  if (type >= ISensorData::LOCALIZER && type <= ISensorData::UAT_UPLINK) return GOOD;
  return fusion ? fusion->getWarning(type) : WRONG;
}

std::wstring FlightStateIMU::getSensorDetails() {
  return fusion ? convertUtf8ToWString(fusion->getSensorDetails()) : L"n/A";
}

void FlightStateIMU::OnShutdown() {
  if (configMode == FlightStateIMUSettings::BRIMOLITH && fusion) fusion->doGenericOp(2, nullptr);
}

// Text is taken from accumulateData only when it can be passed on, which needs the primary flag,
// the unit's mode and a fusion. The string is local, so its pointer is good only during the call.
void FlightStateIMU::handleAutopilotPackages() {
  if (!primary || configMode != FlightStateIMUSettings::BRIMOLITH || !fusion) return;
  std::string text = accumulateData();
  if (!text.empty()) fusion->doGenericOp(1, &text);
}

// Runs after configMode and fusion are set, otherwise the link is not sent. Without a host,
// primary keeps its earlier value.
void FlightStateIMU::readAutopilotConfig() {
  ASensorWithAutopilot::readAutopilotConfig();
  if (!host) return;
  const IniFile& config = host->getAutopilotConfig();
  primary = getFromIniSection(config, FlightStateIMUFactory::name, "primary", false);
  if (!primary || configMode != FlightStateIMUSettings::BRIMOLITH || !fusion) return;
  AutopilotLink link{getFromIniSection(config, FlightStateIMUFactory::name, "baudRate", uint32_t{9600}),
                     getFromIniSection(config, FlightStateIMUFactory::name, "apDirect", false)};
  // link lives in this stack frame, so the pointer is good only until the operation returns.
  fusion->doGenericOp(0, &link);
}

// Entries are key, label, default and type, each closed by a semicolon. The keys and defaults
// repeat those read in readAutopilotConfig and have to change with them.
std::wstring FlightStateIMU::getSettingsGUICode() {
  return L"primary,This is the \"display in command\" (responsible for setting flightplan and autopilot "
         L"communication),0,BOOLEAN;baudRate,Baudrate to Autopilot,9600,INT;apDirect,Autopilot directly connected to "
         L"Brimolith,0,BOOLEAN;" +
         ASensorWithAutopilot::getSettingsGUICode();
}

// Missing is written "not" and present is three spaces, so both take the same width: an absent
// accelerometer gives "Raw Accelerometer: not available".
std::wstring FlightStateIMU::availabilityText(bool gyro, bool acc, bool mag, bool gps, bool rawGyro) {
  const auto line = [](const wchar_t* label, bool available) {
    return std::wstring(label) + (available ? L"   " : L"not") + L" available";
  };
  // The prefix belongs to the gyroscope line. It is dropped only for a gyroscope that is present
  // and calibrated; a missing one is still called raw.
  const std::wstring prefix = gyro && !rawGyro ? L"" : L"Raw ";
  return prefix + line(L"Gyroscope:     ", gyro) + L"\n" + line(L"Raw Accelerometer: ", acc) + L"\n" +
         line(L"Raw Magnetometer:  ", mag) + L"\n" + line(L"GPS / GNSS:    ", gps);
}

// Lets the user pick the source in a modal loop. Without a device it returns at once and fusion
// stays null, so the next Update comes here again.
void FlightStateIMU::runChooser() {
  IrrlichtDevice* device = context ? context->getIrrlichtDevice() : nullptr;
  if (!device) return;
  gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  gui::IGUIWindow* backdrop = addFullScreenWindow(device);
  IniFile layout;
  readIniWithAssetSupport(device->getFileSystem(), context->getPath("media/GUI/sensorchoose.gui"), layout);
  const core::rect<s32> full = backdrop->getRelativePosition();
  const core::rect<s32> area(5, 5, full.getWidth() - 5, full.getHeight() - 5);
  gui::IGUIWindow* window = addWindowForRatio(environment, &layout, area, false, backdrop, -1);
  const core::rect<s32> placed = window->getRelativePosition();
  {
    // The block ends the life of elements and of the lambdas that refer to it before the backdrop,
    // the parent of its window, is removed.
    GUI elements(environment, &layout, core::rect<s32>(10, 10, placed.getWidth() - 20, placed.getHeight() - 20), window,
                 true);
    const s32 confirmation = context->skin ? context->skin->getButtonStyle("confirmation") : -1;
    for (const char* id : {"butBrimolith", "butInternal", "butGPS"})
      if (elements.getElement(id)) elements.getElement(id)->setID(confirmation);
    if (factory->getScreenHost())
      factory->getScreenHost()->setBackButton(static_cast<gui::IGUIButton*>(elements.getElement("butInternal")));
    bool gyro = false, acc = false, mag = false, gps = false;
    // The sensors are tested once, before the loop; the coloured text and the butInternal choice
    // both rest on this one result.
    checkInternalSensorAvailability(context, factory->getRegistry(), gyro, acc, mag, gps);
    const bool complete = gyro && acc && mag && gps;
    if (auto* result = static_cast<gui::IGUIStaticText*>(elements.getElement("testResult"))) {
      result->setText(availabilityText(gyro, acc, mag, gps, RAW_GYRO).c_str());
      result->setOverrideColor(complete ? video::SColor(255, 0, 255, 0) : video::SColor(255, 255, 0, 0));
      result->enableOverrideColor(true);
    }
    bool open = true;
    LambdaModalContent chooser;
    // The handler captures locals by reference, which holds because runModal returns before they
    // go out of scope.
    chooser.onEvent = [&](const SEvent& event) {
      if (panels()) panels()->processEvent(event);
      if (event.EventType != EET_GUI_EVENT) return;
      elements.Update(event.GUIEvent);
      if (event.GUIEvent.EventType != gui::EGET_BUTTON_CLICKED) return;
      gui::IGUIElement* caller = event.GUIEvent.Caller;
      const double fallbackSpeed =
          tuning.fusionSettings(IRotationEstimationFactory::ACC_AND_MAG_AT_0_VELOCITY).fallbackSpeed;
      if (caller == elements.getElement("butInternal")) {
        // A refused choice shows its message and leaves the chooser open, so another source can be
        // picked.
        if (!complete) {
          new CMBox(device, L"Error: Your device does not have the required sensors for AHRS.", 0.5f, 0.5f, L"OK",
                    nullptr, -1, -1, true, gui::EGUIA_CENTER, gui::EGUIA_CENTER);
          return;
        }
        buildInternalFusion(true, true, false, fallbackSpeed);
        configMode = FlightStateIMUSettings::INTERNAL_AHRS;
        setShowAutopilotSettings(false);
        gyroPromptEnabled = true;
        open = false;
      } else if (caller == elements.getElement("butGPS")) {
        // This choice is open even when the sensor test failed, and it switches the gyro prompt
        // off.
        buildInternalFusion(false, true, false, fallbackSpeed);
        configMode = FlightStateIMUSettings::INTERNAL_AHRS;
        setShowAutopilotSettings(false);
        gyroPromptEnabled = false;
        open = false;
      } else if (caller == elements.getElement("butBrimolith")) {
        if (!connectWifiUnit(fallbackSpeed)) return;
        // The mode is set before the configuration is read, since readAutopilotConfig sends the
        // link only in this mode.
        configMode = FlightStateIMUSettings::BRIMOLITH;
        readAutopilotConfig();
        setShowAutopilotSettings(true);
        open = false;
      } else if (caller == elements.getElement("butHelp")) {
        if (panels()) panels()->showHelpPage("Accuracy.hti");
      } else if (caller == elements.getElement("wifi")) {
        WifiControl(context, factory->getScreenHost(), panels()).gotoWifiSettings();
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
      // Ending this way builds no fusion, so the next Update opens a new chooser.
      if (applied) open = false;
    };
    chooser.onDraw = [environment] { environment->drawAll(); };
    runModal(hostedModalLoop(context, factory->getScreenHost(), GREY), chooser);
  }
  backdrop->remove();
  showState(device, L"Please wait...");
}

// Asks in a modal box and starts the calibration after the box and the backdrop are gone. The
// caller must have a fusion, as it is used here without a test; Update makes sure of that.
void FlightStateIMU::showGyroPrompt() {
  IrrlichtDevice* device = context ? context->getIrrlichtDevice() : nullptr;
  if (!device) return;
  gui::IGUIWindow* backdrop = addFullScreenWindow(device);
  const s32 confirmation = context->skin ? context->skin->getButtonStyle("confirmation") : -1;
  const s32 cancellation = context->skin ? context->skin->getButtonStyle("cancellation") : -1;
  auto* box = new CMBox(device, GYRO_PROMPT, 0.75f, 0.75f, L"Calibrate now", L"Cancel", confirmation, cancellation,
                        true, gui::EGUIA_CENTER, gui::EGUIA_CENTER);
  bool open = true, calibrate = false;
  // The callbacks write to locals of this method, so the box must be answered before it returns.
  box->setPositiveCallback([&] { open = false, calibrate = true; });
  box->setNegativeCallback([&] { open = false; });
  device->getGUIEnvironment()->setFocus(box);
  LambdaModalContent prompt;
  // The box reports through its callbacks, so events are passed on to the panels and nothing else
  // is done with them.
  prompt.onEvent = [this](const SEvent& event) {
    if (panels()) panels()->processEvent(event);
  };
  prompt.done = [&open] { return !open; };
  prompt.onDraw = [device] { device->getGUIEnvironment()->drawAll(); };
  runModal(hostedModalLoop(context, factory->getScreenHost(), GREY), prompt);
  // A box left open by a closing program goes with the backdrop's tree, which it is not part of.
  if (open) box->OnNegative();
  backdrop->remove();
  if (calibrate) fusion->OnCalibrationEvent(ISensorFusion::CALIBRATE_GYRO, nullptr, 0);
}
