#include "ASerialSensorFactory.h"

#include "Context.h"
#include "IniEditor.h"
#include "IniFile.h"
#include "runSettingsForm.h"
#include "utf8.h"

#include <algorithm>
#include <cstdlib>

namespace {

int integerOf(const IniFile& ini, const std::string& section, const char* key) {
  return static_cast<int>(std::strtol(ini.get(section, key).c_str(), nullptr, 10));
}

}  // namespace

ASerialSensorFactory::ASerialSensorFactory(Context* context, IModalScreenHost* screenHost,
                                           std::vector<ISensorData::Type> types, std::string shownDevice)
    : context(context), screenHost(screenHost), types(std::move(types)), shownDevice(std::move(shownDevice)) {}

bool ASerialSensorFactory::isDataTypeSupported(ISensorData::Type type) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

void ASerialSensorFactory::loadSetupFromIni(IniFile* ini, const std::string& section) {
  devicePath = ini->get(section, "device");
  bufferSize = integerOf(*ini, section, "bufferSize");
  timeoutMs = integerOf(*ini, section, "timeoutMs");
  baudRate = integerOf(*ini, section, "baudRate");
}

bool ASerialSensorFactory::setup(IniFile* ini, const std::string& section) {
  if (context->getIrrlichtDevice() == nullptr) return false;
  const std::wstring descriptor = L"device,Device: ," + convertUtf8ToWString(shownDevice) +
                                  L",STRING;bufferSize,BufferSize: ,256,INT;"
                                  L"timeoutMs,Timeout (milliseconds): ,1100,INT;baudRate,BaudRate: ,4800,INT;";
  IniEditor form(context, section, descriptor, nullptr);
  openForm = &form;
  form.edit(ini);
  const bool confirmed = runSettingsForm(context, screenHost, nullptr, form);
  openForm = nullptr;
  return confirmed;
}
