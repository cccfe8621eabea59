#include "ASerialSensorFactory.h"

#include "Context.h"
#include "IniEditor.h"
#include "IniFile.h"
#include "iniSection.h"
#include "runSettingsForm.h"
#include "utf8.h"

#include <algorithm>

namespace {

}  // namespace

ASerialSensorFactory::ASerialSensorFactory(Context* context, IModalScreenHost* screenHost,
                                           std::vector<ISensorData::Type> types, std::string shownDevice)
    : context(context), screenHost(screenHost), types(std::move(types)), shownDevice(std::move(shownDevice)) {}

bool ASerialSensorFactory::isDataTypeSupported(ISensorData::Type type) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

void ASerialSensorFactory::loadSetupFromIni(IniFile* ini, const std::string& section) {
  devicePath = ini->get(section, "device");
  bufferSize = getFromIniSection(*ini, section, "bufferSize", 0);
  timeoutMs = getFromIniSection(*ini, section, "timeoutMs", 0);
  baudRate = getFromIniSection(*ini, section, "baudRate", 0);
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
