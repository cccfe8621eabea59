#ifndef VANTREL_FLIGHTGEARSENSOR_H
#define VANTREL_FLIGHTGEARSENSOR_H

#include "FlightGearData.h"
#include "FlightGearSocket.h"
#include "ISensor.h"
#include "SampleList.h"
#include "SensorRecordSet.h"

#include <cstdint>
#include <string>
#include <vector>

class IUserNotice;
class SensorManager;

// Flies with the FlightGear flight simulator: every datagram it sends (one per simulation step)
// becomes GPS, attitude, heading, position, altitude, speed, acceleration, pressure and temperature
// records; the turn rate is derived from the heading. The first update tells the pilot that what
// is shown is simulated. Main thread only; the socket is read without waiting.
class FlightGearSensor : public ISensor {
 public:
  static const std::vector<ISensorData::Type> supportedTypes;
  static constexpr uint32_t TIMEOUT_MS = 1000;

  // `notice` may be null (no screen): the notice then goes to the diagnostics. Only datagrams from
  // senderAddress are read ("0.0.0.0" any).
  FlightGearSensor(SensorManager* hub, IUserNotice* notice, int port, const std::string& senderAddress);

  std::string getName() override { return "FlightGearSensor"; }
  // Reads every waiting datagram; true when one arrived.
  bool Update() override;
  // When this update took a datagram (milliseconds, never 0), else 0; the same for every type.
  uint32_t lastTimeUpdated(ISensorData::Type type) override { return records.refreshedTime(type); }
  // Null for the types without a record (inside pressure and temperature, types above 13).
  ISensorData* getData(ISensorData::Type type) override { return records.get(type); }
  bool isDataTypeSupported(ISensorData::Type type) override { return records.get(type) != nullptr; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return supportedTypes; }
  // GOOD while datagrams keep arriving at least once a second, WRONG before the first one and after.
  WarningLevel getWarning(ISensorData::Type type) override;
  std::wstring getSensorDetails() override { return L"Useful in combination with the FlightGear flight simulator."; }
  bool isUsableForAutomaticLogging() override { return false; }

  // Writes the records of one datagram, taken at t (milliseconds) and s (seconds).
  void apply(const FlightGearData& data, uint32_t t, double s);
  bool isUsable() const { return socket.isUsable(); }

 private:
  IUserNotice* notice;
  FlightGearSocket socket;
  SensorRecordSet records;
  bool noticeShown = false;
  bool received = false;
  uint32_t lastDatagramTime = 0;
  // Headings (degrees, folded differences) and, chained to them, their rates (degrees per second).
  SampleList<double> headings;
};

#endif
