/*
 * Runs the common part of a simulator sensor's life. The derived class reports whether its port
 * was bound, starts each update with beginUpdate and reports arriving data, from which the warning
 * level follows. The taken-port memory is shared between sensors, so it outlives a single one.
 */
#include "ASimulatorSensor.h"

#include "IUserNotice.h"
#include "SensorDriverServices.h"
#include "diagnostics.h"
#include "mathUtils.h"
#include "timing.h"
#include "utf8.h"

ASimulatorSensor::ASimulatorSensor(const SensorDriverServices& hub, IUserNotice* notice, const wchar_t* inUseMessage,
                                   const std::vector<ISensorData::Type>& types, WarningLevel level,
                                   std::shared_ptr<TakenPortNotice> taken)
    : warningLevel(level),
      records(*hub.records, types),
      notice(notice),
      inUseMessage(inUseMessage),
      taken(std::move(taken)),
      types(types) {}

void ASimulatorSensor::beginUpdate() {
  // A port failure has to be reported before the first update, as the message is composed only
  // once.
  if (!messageShown) {
    messageShown = true;
    const std::wstring message = inUseMessage + takenPortParagraph();
    if (notice)
      notice->showMessageBox(message);
    else
      diag("%s\n", convertWStringToUtf8String(message).c_str());
  }
  records.beginUpdate();
}

void ASimulatorSensor::portNotBound(int port) { takenPort = port; }

void ASimulatorSensor::portBound() {
  if (taken) taken->toldPort = 0;
}

// Asking changes the shared memory: if one sensor tells of port 5000, the next one that finds it
// taken only logs it, until portBound resets the memory.
std::wstring ASimulatorSensor::takenPortParagraph() {
  if (takenPort == 0) return std::wstring();
  if (taken && taken->toldPort == takenPort) {
    diag("UDP port %d is still taken; the pilot was told so before.\n", takenPort);
    return std::wstring();
  }
  if (taken) taken->toldPort = takenPort;
  return L"\n\nUDP port " + std::to_wstring(takenPort) +
         L" is taken by another program (another copy of Vantrel, say): this sensor receives nothing. "
         L"Close that program, or give one of the two another port.";
}

void ASimulatorSensor::dataArrived(uint32_t now) {
  received = true;
  lastDataTime = now;
}

// The received flag is needed because lastDataTime starts at 0, which is also a possible clock
// value. Data 999 ms old keeps the level, 1000 ms gives WRONG.
ISensor::WarningLevel ASimulatorSensor::getWarning(ISensorData::Type) {
  const auto now = static_cast<uint32_t>(getMilliSecs());
  return received && TimeDiff(now, lastDataTime) < TIMEOUT_MS ? warningLevel : WRONG;
}
