/*
 * Joins one attitude fusion to the sensor framework. The constructor, or later the chooser through
 * takeSource, builds either the internal fusion or the Wi-Fi unit's client; Update then drives it,
 * passes on its messages and asks for gyro calibration, while getData hands out its records and
 * falls back to the unit's radios. The fusion member owns the object and the base's sensorFusion
 * is a plain alias, so the two must change together. While fusion is null, each Update runs the
 * chooser. Autopilot settings and text reach the fusion only in BRIMOLITH mode.
 */
#include "FlightStateIMU.h"

#include "FusionConstants.h"
#include "IActiveRadio.h"
#include "IAircraft.h"
#include "IAircraftManager.h"
#include "IPanelNotices.h"
#include "IRadioManager.h"
#include "ISensorFactory.h"
#include "IWifiSensorUnitFactory.h"
#include "IRotationEstimation.h"
#include "IniFile.h"
#include "InternalSensorFusion.h"
#include "RotationEstimationRegistry.h"
#include "ThreadInfo.h"
#include "diagnostics.h"
#include "iniSection.h"
#include "utf8.h"

#include <cstdint>

namespace {

// The autopilot baud rate and direct flag the unit is sent.
struct AutopilotLink {
  // The struct is passed to doGenericOp by address alone, so field order and widths must match
  // what the receiver reads.
  uint32_t baudRate;
  bool direct;
};

}  // namespace

FlightStateIMU::FlightStateIMU(ConfigMode mode, ISensorFactory* factory, const Services& services,
                               const FlightStateIMUSettings& settings,
                               std::unique_ptr<IInstallationCalibration> calibration)
    : ACalibratedSensor(services.autopilot, factory, "\r\n", -1.0, std::move(calibration)),
      factory(factory),
      services(services),
      tuning(settings),
      configMode(mode) {
  setShowAutopilotSettings(mode == FlightStateIMUSettings::BRIMOLITH);
  diag("configMode: %d\n", static_cast<int>(mode));
  const double fallbackSpeed = tunedFallbackSpeed();
  switch (mode) {
    case FlightStateIMUSettings::BRIMOLITH:
      // When the unit does not answer, fusion stays null and the first Update opens the chooser,
      // as it does for ASK_USER, which takes the default branch.
      diag("sensorFusion: %d\n", connectWifiUnit(fallbackSpeed) ? 1 : 0);
      if (fusion) readAutopilotConfig();
      break;
    case FlightStateIMUSettings::INTERNAL_AHRS:
    case FlightStateIMUSettings::INTERNAL_GNSS_ONLY:
    case FlightStateIMUSettings::EXT_GNSS_AND_AHRS:
    case FlightStateIMUSettings::EXT_GNSS_ONLY: {
      const bool ahrs = mode == FlightStateIMUSettings::INTERNAL_AHRS || mode == FlightStateIMUSettings::EXT_GNSS_AND_AHRS;
      const bool external = mode == FlightStateIMUSettings::EXT_GNSS_AND_AHRS || mode == FlightStateIMUSettings::EXT_GNSS_ONLY;
      buildInternalFusion(ahrs, false, external, fallbackSpeed);
      // The gyro prompt makes sense only where the gyro is used, so the GNSS-only modes leave it
      // off.
      gyroPromptEnabled = ahrs;
      break;
    }
    default: break;
  }
  sensorFusion = fusion.get();
}

FlightStateIMU::~FlightStateIMU() {
  // The alias is cleared before its object goes, so the base never holds a dangling pointer.
  sensorFusion = nullptr;
  fusion.reset();
  IActiveRadio* active = services.activeRadio;
  // Another manager may have become active meanwhile, so only our own is withdrawn. This must
  // happen here, because the radios member is destroyed after this body.
  if (radios && active && active->getActiveRadioManager() == radios.get()) active->setActiveRadioManager(nullptr);
}

bool FlightStateIMU::connectWifiUnit(double fallbackSpeed) {
  std::unique_ptr<IWifiFusionClient> client =
      services.screens ? services.screens->connectWifiUnit(tuning.unitAddress) : nullptr;
  if (!client) return false;
  // The client is set up and asked for its address before the move below, which leaves the local
  // pointer null.
  client->setFallbackSpeed(fallbackSpeed);
  radios = services.wifiUnits->createRadioClient(client->getIPAddress());
  if (services.activeRadio) services.activeRadio->setActiveRadioManager(radios.get());
  fusion = std::move(client);
  sensorFusion = fusion.get();
  return true;
}

// Searches the radios in index order and returns the first record of the type; without radios the
// count is 0 and the result is null.
ISensorData* FlightStateIMU::radioData(ISensorData::Type type) const {
  const unsigned count = radios ? radios->getRadioCount() : 0;
  for (unsigned radio = 0; radio < count; ++radio) {
    ISensorData* record = radios->getReceiverData(radio, 0);
    if (record && record->getType() == type) return record;
  }
  return nullptr;
}

IPanelNotices* FlightStateIMU::panels() const { return services.panels; }

void FlightStateIMU::buildInternalFusion(bool ahrs, bool askForGpsSource, bool externalDevice, double fallbackSpeed) {
  IRotationEstimation* estimators[IRotationEstimationFactory::TYPE_COUNT];
  services.registry->createAll(estimators);
  // The mode list's entry picks a registered estimator by position, and that estimator's type goes
  // into the settings. Entry 0 gives position 0.
  const int position = tuning.estimatorPosition(services.registry->getCount());
  FusionSettings settings = tuning.fusionSettings(services.registry->get(position)->getType());
  settings.calibrationFile = services.calibrationFile;
  // Replaces the tuning's speed that fusionSettings filled in, since the chooser may pass the
  // current aircraft's Vne instead.
  settings.fallbackSpeed = fallbackSpeed;
  settings.useAHRS = ahrs;
  auto* internal = new InternalSensorFusion(services.paths, ThreadInfo::forMainThread(), estimators, settings,
                                            askForGpsSource, externalDevice, nullptr);
  internal->setScreens(services.fusionScreens);
  fusion.reset(internal);
  sensorFusion = internal;
}

std::string FlightStateIMU::getName() { return factory->getName(); }

bool FlightStateIMU::Update() {
  if (!fusion) {
    runChooser();
    // False even if the chooser has just built a fusion: its first data come with the next Update.
    return false;
  }
  std::string message;
  int duration = 0;
  bool warning = false;
  const bool newData = fusion->Update(message, duration, warning);
  if (radios) radios->Update();
  // A message that arrives while the settings are open is dropped, not kept for later, because the
  // text is local to this call.
  if (!settingsOpen && !message.empty() && panels())
    panels()->setMessage(this, convertUtf8ToWString(message), warning ? IPanelNotices::ALERT : IPanelNotices::NORMAL,
                         duration);
  updateAutopilotPackages();
  if (newData && gyroPromptEnabled && !fusion->manualGyroCalibrationDone() && !gyroPromptShown) {
    // Set before asking, so the question comes once per sensor whatever the answer, even when
    // there are no screens to show it.
    gyroPromptShown = true;
    showGyroPrompt();
  }
  return newData;
}

ISensorData* FlightStateIMU::getData(ISensorData::Type type) {
  ISensorData* fused = fusion ? fusion->getData(type) : nullptr;
  // The fusion's record wins; a radio's is used only when the fusion has none of this type.
  return fused ? fused : radioData(type);
}

bool FlightStateIMU::isDataTypeSupported(ISensorData::Type type) {
  // A radio type counts as supported only while a radio holds a record of it, so the answer can
  // change between calls.
  return (fusion && fusion->isDataTypeSupported(type)) || radioData(type);
}

std::vector<ISensorData::Type> FlightStateIMU::getSupportedDataTypes() {
  return fusion ? fusion->getSupportedDataTypes() : std::vector<ISensorData::Type>();
}

ISensor::WarningLevel FlightStateIMU::getWarning(ISensorData::Type type) {
  // Relies on the enum order: every type numbered from LOCALIZER to UAT_UPLINK is GOOD without
  // asking the fusion, even when there is none. Moving enum values changes which types this
  // covers.
  if (type >= ISensorData::LOCALIZER && type <= ISensorData::UAT_UPLINK) return GOOD;
  return fusion ? fusion->getWarning(type) : WRONG;
}

std::wstring FlightStateIMU::getSensorDetails() {
  return fusion ? convertUtf8ToWString(fusion->getSensorDetails()) : L"n/A";
}

void FlightStateIMU::OnShutdown() {
  if (configMode == FlightStateIMUSettings::BRIMOLITH && fusion) fusion->doGenericOp(2, nullptr);
}

void FlightStateIMU::handleAutopilotPackages() {
  // Only the primary display forwards autopilot text; otherwise accumulateData is not called from
  // here at all.
  if (!primary || configMode != FlightStateIMUSettings::BRIMOLITH || !fusion) return;
  std::string text = accumulateData();
  if (!text.empty()) fusion->doGenericOp(1, &text);
}

void FlightStateIMU::readAutopilotConfig() {
  // The base reads its part first. Both callers run this after the fusion exists, since the link
  // settings can only be sent to a connected unit.
  ASensorWithAutopilot::readAutopilotConfig();
  if (!host) return;
  const IniFile& config = host->getAutopilotConfig();
  const std::string section = factory->getName();
  primary = getFromIniSection(config, section, "primary", false);
  if (!primary || configMode != FlightStateIMUSettings::BRIMOLITH || !fusion) return;
  // Missing keys give 9600 baud and no direct link, the same defaults that getSettingsGUICode
  // shows.
  AutopilotLink link{getFromIniSection(config, section, "baudRate", uint32_t{9600}),
                     getFromIniSection(config, section, "apDirect", false)};
  fusion->doGenericOp(0, &link);
}

std::wstring FlightStateIMU::getSettingsGUICode() {
  // Entries are separated by semicolons and their fields by commas: key, label, default, type. The
  // keys must match those read in readAutopilotConfig.
  return L"primary,This is the \"display in command\" (responsible for setting flightplan and autopilot "
         L"communication),0,BOOLEAN;baudRate,Baudrate to Autopilot,9600,INT;apDirect,Autopilot directly connected to "
         L"Brimolith,0,BOOLEAN;" +
         ASensorWithAutopilot::getSettingsGUICode();
}

std::wstring FlightStateIMU::availabilityText(bool gyro, bool acc, bool mag, bool gps, bool rawGyro) {
  const auto line = [](const wchar_t* label, bool available) {
    // Three blanks stand in for "not", so both answers have the same width and the column lines
    // up.
    return std::wstring(label) + (available ? L"   " : L"not") + L" available";
  };
  // Only an available gyro that is not raw loses the prefix; a missing one still reads "Raw
  // Gyroscope".
  const std::wstring prefix = gyro && !rawGyro ? L"" : L"Raw ";
  return prefix + line(L"Gyroscope:     ", gyro) + L"\n" + line(L"Raw Accelerometer: ", acc) + L"\n" +
         line(L"Raw Magnetometer:  ", mag) + L"\n" + line(L"GPS / GNSS:    ", gps);
}

void FlightStateIMU::runChooser() {
  // The callback holds this sensor's address, so it must not be called after the sensor is gone. A
  // false result keeps the chooser open.
  if (services.screens) services.screens->chooseSource([this](IFlightStateScreens::Source source) {
    return takeSource(source);
  });
}

double FlightStateIMU::tunedFallbackSpeed() const {
  // The estimator type passed here is arbitrary: the fallback speed does not depend on it.
  return tuning.fusionSettings(IRotationEstimationFactory::ACC_AND_MAG_AT_0_VELOCITY).fallbackSpeed;
}

double FlightStateIMU::chooserFallbackSpeed() const {
  // Asked when the pilot picks, not when the sensor is made: the profiles come after the sensors at
  // start, and the pilot may have changed the aircraft since.
  IAircraftManager* profiles = services.aircraft ? services.aircraft() : nullptr;
  IAircraft* current = profiles ? profiles->getAircraft(profiles->getCurrentAircraftIndex()) : nullptr;
  // A profile without Vne stores 0, which no fusion can fly at.
  const int vne = current ? current->getVSpeeds().vne : 0;
  // A Vne of 140 knots gives about 72 m/s; a Vne of 0, no current aircraft or no profiles gives
  // the tuning's speed.
  return vne > 0 ? vne * fusion::METRES_PER_SECOND_PER_KNOT : tunedFallbackSpeed();
}

bool FlightStateIMU::takeSource(IFlightStateScreens::Source source) {
  const double fallbackSpeed = chooserFallbackSpeed();
  if (source == IFlightStateScreens::WIFI_UNIT) {
    // A failed connection leaves the mode and the fusion as they were.
    if (!connectWifiUnit(fallbackSpeed)) return false;
    // Must precede readAutopilotConfig, which sends the unit nothing in any other mode.
    configMode = FlightStateIMUSettings::BRIMOLITH;
    readAutopilotConfig();
    setShowAutopilotSettings(true);
    return true;
  }
  const bool ahrs = source == IFlightStateScreens::INTERNAL_AHRS;
  // Unlike the constructor, this asks for the GPS source, as the pilot is already choosing.
  buildInternalFusion(ahrs, true, false, fallbackSpeed);
  configMode = FlightStateIMUSettings::INTERNAL_AHRS;
  setShowAutopilotSettings(false);
  gyroPromptEnabled = ahrs;
  return true;
}

void FlightStateIMU::showGyroPrompt() {
  // Update has checked that fusion is set before it calls this.
  if (services.screens && services.screens->askGyroCalibration())
    fusion->OnCalibrationEvent(ISensorFusion::CALIBRATE_GYRO, nullptr, 0);
}
