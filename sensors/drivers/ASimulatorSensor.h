#ifndef VANTREL_ASIMULATORSENSOR_H
#define VANTREL_ASIMULATORSENSOR_H

#include "ISensor.h"
#include "SensorRecordSet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IUserNotice;
struct SensorDriverServices;

// What the flight simulators' sensors share: a record per type they write, the notice on the first
// update that what is shown is simulated, and a level that holds only while data keeps arriving.
class ASimulatorSensor : public ISensor {
 public:
  static constexpr uint32_t TIMEOUT_MS = 1000;

  // The taken port the pilot was last told of, shared by the sensors of one factory. Every reload
  // of the sensors makes a new sensor: the same taken port is told once, and again only after it
  // was free in between or when another one is taken.
  struct TakenPortNotice {
    // 0 when none was told, or the port was bound since.
    int toldPort = 0;
  };

  // When this update wrote the type's record (milliseconds, never 0), else 0.
  uint32_t lastTimeUpdated(ISensorData::Type type) override { return records.refreshedTime(type); }
  // Null for the types without a record.
  ISensorData* getData(ISensorData::Type type) override { return records.get(type); }
  bool isDataTypeSupported(ISensorData::Type type) override { return records.get(type) != nullptr; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return types; }
  // The sensor's level while data keeps arriving at least once a second, else WRONG (also before
  // the first data).
  WarningLevel getWarning(ISensorData::Type type) override;
  bool isUsableForAutomaticLogging() override { return false; }

 protected:
  // `notice` may be null (no screen): the in-use message then goes to the diagnostics. Without
  // `taken` every sensor tells of a taken port.
  ASimulatorSensor(const SensorDriverServices& hub, IUserNotice* notice, const wchar_t* inUseMessage,
                   const std::vector<ISensorData::Type>& types, WarningLevel level,
                   std::shared_ptr<TakenPortNotice> taken);

  // The start of every update: the in-use message (with the port notice) the first time, then no
  // record refreshed yet.
  void beginUpdate();
  // The UDP port the simulator sends to could not be bound (another program holds it): the first
  // update tells the pilot, naming the port, unless an earlier sensor told of it already.
  void portNotBound(int port);
  // The port was bound: a later sensor that finds it taken tells of it again.
  void portBound();
  // Data arrived at `now` (milliseconds).
  void dataArrived(uint32_t now);

  const WarningLevel warningLevel;
  SensorRecordSet records;

 private:
  // The port notice's paragraph, or nothing when the pilot was told of this port before.
  std::wstring takenPortParagraph();

  IUserNotice* notice;
  const wchar_t* inUseMessage;
  std::shared_ptr<TakenPortNotice> taken;
  // The port that could not be bound, 0 when it was.
  int takenPort = 0;
  std::vector<ISensorData::Type> types;
  bool messageShown = false;
  bool received = false;
  uint32_t lastDataTime = 0;
};

#endif
