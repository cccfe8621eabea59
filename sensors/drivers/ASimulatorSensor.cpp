#include "ASimulatorSensor.h"

#include "IUserNotice.h"
#include "SensorDriverServices.h"
#include "diagnostics.h"
#include "mathUtils.h"
#include "timing.h"
#include "utf8.h"

ASimulatorSensor::ASimulatorSensor(const SensorDriverServices& hub, IUserNotice* notice, const wchar_t* inUseMessage,
                                   const std::vector<ISensorData::Type>& types, WarningLevel level)
    : warningLevel(level), records(*hub.records, types), notice(notice), inUseMessage(inUseMessage), types(types) {}

void ASimulatorSensor::beginUpdate() {
  if (!messageShown) {
    messageShown = true;
    const std::wstring message = portNotice.empty() ? std::wstring(inUseMessage) : inUseMessage + (L"\n\n" + portNotice);
    if (notice)
      notice->showMessageBox(message);
    else
      diag("%s\n", convertWStringToUtf8String(message).c_str());
  }
  records.beginUpdate();
}

void ASimulatorSensor::portNotBound(int port) {
  portNotice = L"UDP port " + std::to_wstring(port) +
               L" is taken by another program (another copy of Vantrel, say): this sensor receives nothing. "
               L"Close that program, or give one of the two another port.";
}

void ASimulatorSensor::dataArrived(uint32_t now) {
  received = true;
  lastDataTime = now;
}

ISensor::WarningLevel ASimulatorSensor::getWarning(ISensorData::Type) {
  const auto now = static_cast<uint32_t>(getMilliSecs());
  return received && TimeDiff(now, lastDataTime) < TIMEOUT_MS ? warningLevel : WRONG;
}
