/*
 * Builds the hub's sensor objects for the USB unit and holds the parts they borrow: endpoints,
 * screens, forms, counter inputs, the fusion maker and the autopilot host. The one setting travels
 * from the ini section through loadSetupFromIni into forceGroundtrack, and Create hands it on to
 * the sensor. Sensors get a pointer back to the factory, so it must outlive them.
 */
#include "USBSensorFactory.h"

#include "Context.h"
#include "IniFile.h"
#include "InternalSensorFusion.h"
#include "SensorManager.h"
#include "USBSensor.h"
#include "USBSensorPrivate.h"
#include "iniSection.h"
#include "unitFusion.h"

// The key before the first comma must stay the one loadSetupFromIni reads.
const wchar_t* const USBSensorFactory::setupDescriptor =
    L"forceGroundtrack,Always prefer groundtrack instead of magnetometer,0,BOOLEAN;";

USBSensorFactory::USBSensorFactory(Context* context_, SensorManager* hub_, Parts parts)
    : context(context_),
      hub(hub_),
      screens(std::move(parts.screens)),
      forms(std::move(parts.forms)),
      endpoints(std::move(parts.endpoints)),
      counterInputs(std::move(parts.counterInputs)),
      fusionMaker(std::move(parts.makeFusion)),
      autopilot(hub_ ? &hub_->getAutopilotSource() : nullptr) {
  // A maker passed in the parts wins. The default one resolves the calibration path at each call,
  // and falls back to a relative path without a context.
  if (fusionMaker) return;
  Context* app = context;
  fusionMaker = [app](IRawSource* link, bool forceGroundtrack) -> std::unique_ptr<ISensorFusion> {
    return createUnitFusion(link, forceGroundtrack,
                            app ? app->getPath("data/usbSensorCalib.ini") : "data/usbSensorCalib.ini");
  };
}

void USBSensorFactory::loadSetupFromIni(IniFile* ini, const std::string& section) {
  forceGroundtrack = getFromIniSection(*ini, section, "forceGroundtrack", false);
}

bool USBSensorFactory::setup(IniFile* ini, const std::string& section) {
  return forms && forms->run(ini, section, setupDescriptor, nullptr, ISettingsFormRunner::WITH_PANELS);
}

ISensor* USBSensorFactory::Create() { return new USBSensor(this, forceGroundtrack); }

std::string USBSensorFactory::getName() { return USBSensorPrivate::NAME; }

// Counts up from 0, so a new enumerator placed before RADAR_DATA becomes supported here and in
// isDataTypeSupported.
std::vector<ISensorData::Type> USBSensorFactory::getSupportedDataTypes() {
  std::vector<ISensorData::Type> types;
  for (int t = 0; t < ISensorData::RADAR_DATA; ++t) types.push_back(static_cast<ISensorData::Type>(t));
  return types;
}

bool USBSensorFactory::isDataTypeSupported(ISensorData::Type type) { return type >= 0 && type < ISensorData::RADAR_DATA; }

IPanelNotices* USBSensorFactory::getPanels() const { return hub ? hub->getServices().panels : nullptr; }

std::unique_ptr<IInstallationCalibration> USBSensorFactory::makeCalibration() const {
  return screens ? screens->makeCalibration() : nullptr;
}
