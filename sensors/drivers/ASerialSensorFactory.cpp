/*
 * Moves the settings of a serial sensor between its ini section, the settings form and the fields
 * from which a derived factory makes the sensor.
 */
#include "ASerialSensorFactory.h"

#include "IniFile.h"
#include "iniSection.h"
#include "utf8.h"

#include <algorithm>

namespace {

}  // namespace

ASerialSensorFactory::ASerialSensorFactory(std::unique_ptr<ISettingsFormRunner> forms,
                                           std::vector<ISensorData::Type> types, std::string shownDevice)
    : forms(std::move(forms)), types(std::move(types)), shownDevice(std::move(shownDevice)) {}

bool ASerialSensorFactory::isDataTypeSupported(ISensorData::Type type) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

void ASerialSensorFactory::loadSetupFromIni(IniFile* ini, const std::string& section) {
  // Absent keys replace the fields' initial values too. A buffer size of 0 then makes
  // ASerialSensor fall back to 256, but a time-out of 0 is passed on as it is.
  devicePath = ini->get(section, "device");
  bufferSize = getFromIniSection(*ini, section, "bufferSize", 0);
  timeoutMs = getFromIniSection(*ini, section, "timeoutMs", 0);
  baudRate = getFromIniSection(*ini, section, "baudRate", 0);
}

std::wstring ASerialSensorFactory::settingsForm() const {
  // The device text goes in unescaped, among commas and semicolons that separate the form's parts.
  return L"device,Device: ," + convertUtf8ToWString(shownDevice) +
         L",STRING;bufferSize,BufferSize: ,256,INT;"
         L"timeoutMs,Timeout (milliseconds): ,1100,INT;baudRate,BaudRate: ,4800,INT;";
}

bool ASerialSensorFactory::setup(IniFile* ini, const std::string& section) {
  if (!forms) return false;
  return forms->run(ini, section, settingsForm(), nullptr, ISettingsFormRunner::FORM_ALONE);
}
