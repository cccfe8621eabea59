#ifndef VANTREL_RPCSENSORCALLRECEIVER_H
#define VANTREL_RPCSENSORCALLRECEIVER_H

#include "CommonRPCInterface.h"
#include "IRemoteProcedureCallReceiver.h"
#include "ISensor.h"
#include "RPCSensorAPI.h"
#include "RefusedInputReport.h"

#include <string>
#include <vector>

class ArrayValue;
class IRPC;
class IPushedSensorValues;
class SensorRecordSet;

// Answers what the network sensor's peer calls: "updateSensorData" (flight data into the sensor's
// records), "updateTrafficData" (its traffic targets), "setOverrideValues" (battery levels, warning
// lamps and range ring of the hub) and "setGenericValues" (the hub's named values). A call counts
// only with exactly one parameter of the right kind and of well-formed members, and only when the
// sensor's own connection to its configured peer delivered it. Every answer is null. Main thread
// only (inside the client's update).
class RPCSensorCallReceiver : public IRemoteProcedureCallReceiver {
 public:
  static const std::vector<std::string> methods;

  RPCSensorCallReceiver(IPushedSensorValues* hub, SensorRecordSet* records);

  // The connection whose calls are taken.
  void setPeer(const IRPC* peer) { this->peer = peer; }
  void OnSetRPC(IRPC* rpc) override { deliveringPeer = rpc; }
  IRPCValue* callProcedure(const std::string& method, const std::vector<IRPCValue*>& params) override;

  const CommonRPCInterface::FlightData& getFlightData() const { return flightData; }
  // The peer's overall level, from its last flight data (WRONG before any).
  ISensor::WarningLevel getOverallWarningLevel() const { return overallWarningLevel; }

 private:
  void updateSensorData(const IRPCValue* object);
  void updateTrafficData(const ArrayValue* targets);
  void setOverrideValues(const IRPCValue* object);
  void setGenericValues(const IRPCValue* object);
  void reportMalformed(const std::string& method);

  IPushedSensorValues* hub;
  SensorRecordSet* records;
  const IRPC* peer = nullptr;
  const IRPC* deliveringPeer = nullptr;
  CommonRPCInterface::FlightData flightData;
  ISensor::WarningLevel overallWarningLevel = ISensor::WRONG;
  RefusedInputReport refused{"RPCSensor"};
};

// The values of a "setOverrideValues" or "setGenericValues" object; false when it is malformed.
bool readOverrideValues(const IRPCValue* object, RPCSensorAPI::OverrideValues& values);
bool readGenericValues(const IRPCValue* object, RPCSensorAPI::GenericValues& values);

#endif
