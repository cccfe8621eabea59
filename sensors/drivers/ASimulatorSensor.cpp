#include "ASimulatorSensor.h"

#include "IUserNotice.h"
#include "diagnostics.h"
#include "mathUtils.h"
#include "timing.h"
#include "utf8.h"

ASimulatorSensor::ASimulatorSensor(SensorManager* hub, IUserNotice* notice, const wchar_t* inUseMessage,
                                   const std::vector<ISensorData::Type>& types, WarningLevel level)
    : warningLevel(level), records(*hub, types), notice(notice), inUseMessage(inUseMessage), types(types) {}

void ASimulatorSensor::beginUpdate() {
  if (!messageShown) {
    messageShown = true;
    if (notice)
      notice->showMessageBox(inUseMessage);
    else
      diag("%s\n", convertWStringToUtf8String(inUseMessage).c_str());
  }
  records.beginUpdate();
}

void ASimulatorSensor::dataArrived(uint32_t now) {
  received = true;
  lastDataTime = now;
}

ISensor::WarningLevel ASimulatorSensor::getWarning(ISensorData::Type) {
  const auto now = static_cast<uint32_t>(getMilliSecs());
  return received && TimeDiff(now, lastDataTime) < TIMEOUT_MS ? warningLevel : WRONG;
}
