// What a network sensor's peer calls: the first byte chooses the method (one of the four, or
// another), the rest is the JSON text of the parameter list, parsed and handed to the sensor's call
// receiver as its own connection delivers it. Traffic targets are numbered from 0, every level
// handed to the hub is a level, and the peer's overall level is one. The records are stamped on a
// clock held still, so that a run takes the same paths whenever it runs.
#include "FuzzClock.h"
#include "FuzzSupport.h"
#include "JSONParser.h"
#include "JSONRPC2Client.h"
#include "RPCSensorCallReceiver.h"
#include "SensorManager.h"
#include "SensorRecordSet.h"
#include "TrafficElement.h"
#include "Traffic_Data.h"

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<ISensorData::Type> everyType() {
  std::vector<ISensorData::Type> types;
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) types.push_back(static_cast<ISensorData::Type>(t));
  return types;
}

SensorManager& hub() {
  static SensorManager shared{SensorHubServices()};
  return shared;
}

FuzzSetUp standardRecords([] { hub().addStandardDataFactories(); });

bool areLevels(const std::vector<ISensor::WarningLevel>& levels) {
  for (ISensor::WarningLevel level : levels)
    if (level < ISensor::GOOD || level > ISensor::WRONG) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const FuzzClock clock;
  static const std::string methods[] = {"updateSensorData", "updateTrafficData", "setOverrideValues",
                                        "setGenericValues", "somethingElse"};
  const std::string& method = methods[data[0] % 5];
  JSONParser parser;
  if (parser.parse(reinterpret_cast<const char*>(data + 1), size - 1) != IJSONParser::COMPLETE) return 0;
  std::unique_ptr<IRPCValue> params(parser.stealResult());
  if (!params || params->getType() != IRPCValue::TYPE_ARRAY) return 0;

  SensorRecordSet records(hub().getDataFactories(), everyType());
  RPCSensorCallReceiver receiver(&hub().getPushedValues(), &records);
  JSONRPC2Client peer(true, true);
  receiver.setPeer(&peer);
  receiver.OnSetRPC(&peer);
  const ArrayValue::Elements& elements = static_cast<ArrayValue*>(params.get())->values;
  if (receiver.callProcedure(method, std::vector<IRPCValue*>(elements.begin(), elements.end())) != nullptr)
    fuzzFailure("a call was answered with a value");

  const auto* traffic = static_cast<Traffic_Data*>(records.get(ISensorData::TRAFFIC));
  uint32_t expected = 0;
  for (const auto& target : traffic->traffic)
    if (target.first != expected++ || !target.second) fuzzFailure("traffic targets are not numbered 0, 1, ...");
  const PushedSensorValues& pushed = hub().getPushedValues();
  if (!areLevels(pushed.getOverrideWarningLevels()) || !areLevels(pushed.getOverrideBatteryWarningLevels()))
    fuzzFailure("a warning level that is no level reached the hub");
  const ISensor::WarningLevel overall = receiver.getOverallWarningLevel();
  if (overall < ISensor::GOOD || overall > ISensor::WRONG) fuzzFailure("the overall level is no level");
  return 0;
}
