/*
 * Turns the peer's remote calls into sensor records and display values. callProcedure checks who
 * is calling, matches the method name and the kind of its single parameter, and passes the JSON
 * value to a handler. Each handler reads the whole value into a local first and stores it only
 * when it is well formed, so a malformed call leaves the earlier data in place. Flight data and
 * traffic go to the record set shared with the sensor, while overrides and generic values go to
 * the hub and ask for a redraw.
 */
#include "RPCSensorCallReceiver.h"

#include "Acceleration_Data.h"
#include "AirSpeed_Data.h"
#include "Altitude_Data.h"
#include "AngleOfAttack_Data.h"
#include "Attitude_Data.h"
#include "ExtendedHeading_Data.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "IPushedSensorValues.h"
#include "IRPCValue.h"
#include "JSONObjectReader.h"
#include "LocGs_Data.h"
#include "Position_Data.h"
#include "Pressure_Data.h"
#include "SensorRecordSet.h"
#include "Temperature_Data.h"
#include "TrafficElement.h"
#include "Traffic_Data.h"
#include "TurnRate_Data.h"
#include "VerticalSpeed_Data.h"
#include "diagnostics.h"
#include "mathUtils.h"
#include "redrawRequest.h"
#include "timing.h"

using CommonRPCInterface::isNotProvided;

namespace {

// Order and length are kept, so each level stays at the index the peer gave it.
std::vector<ISensor::WarningLevel> levelsOf(const std::vector<int32_t>& values) {
  std::vector<ISensor::WarningLevel> levels;
  for (int32_t value : values) levels.push_back(SensorRecordSet::levelOf(value));
  return levels;
}

std::vector<float> floatsOf(const std::vector<double>& values) {
  std::vector<float> floats;
  for (double value : values) floats.push_back(JSONObjectReader::toFloat(value));
  return floats;
}

// The single parameter of the kind, else null.
const IRPCValue* onlyParameter(const std::vector<IRPCValue*>& params, IRPCValue::Type type) {
  return params.size() == 1 && params[0] != nullptr && params[0]->getType() == type ? params[0] : nullptr;
}

::TrafficElement* newTarget(const CommonRPCInterface::TrafficElement& sent) {
  // The caller takes ownership; updateTrafficData passes the pointer straight to a smart pointer's
  // reset.
  auto* target = new ::TrafficElement();
  target->icaoAddress = static_cast<uint32_t>(sent.icaoAddress);
  // The test has to come before wrap360, which would treat the marker for a missing value as an
  // angle. A missing longitude, latitude or ground track is stored as -360.
  target->longitude = isNotProvided(sent.longitude) ? -360 : wrap360(sent.longitude);
  target->latitude = isNotProvided(sent.latitude) ? -360 : sent.latitude;
  target->altitude = sent.pressureAltitude;
  target->velocity = sent.velocity;
  target->climbRate = sent.climbRate;
  target->squawk = sent.squawk == ::TrafficElement::invalidInt ? 0 : sent.squawk;
  target->capabilityIndex = 100000;
  target->groundTrack = isNotProvided(sent.groundtrack) ? -360.0f : JSONObjectReader::toFloat(sent.groundtrack);
  target->name = sent.name;
  return target;
}

// The range's type is an integer or a boolean; its low 8 bits count.
bool readRangeType(JSONObjectReader& range, uint8_t& type) {
  const IRPCValue* value = range.member("type");
  // A range without a type is accepted and leaves the caller's default in place.
  if (value == nullptr) return true;
  if (value->getType() == IRPCValue::TYPE_BOOL) {
    type = static_cast<const BoolValue*>(value)->value ? 1 : 0;
    return true;
  }
  if (value->getType() != IRPCValue::TYPE_INTEGER) return false;
  // The cast keeps the value modulo 256, so 257 is stored as 1 and readOverrideValues then reads a
  // radius for it.
  type = static_cast<uint8_t>(static_cast<const IntegerValue*>(value)->value);
  return true;
}

bool readValueWithFill(const IRPCValue* object, RPCSensorAPI::ValueWithFill& value) {
  JSONObjectReader in(object);
  value.fill = JSONObjectReader::toFloat(in.real("fill", 0));
  value.value = in.text("value", "");
  // A value sent without a level counts as WRONG, so a forgotten member does not pass for a good
  // reading.
  value.warningLevel = in.integer("warningLevel", ISensor::WRONG);
  // The reader remembers a fault from any of the reads above, so one test at the end is enough.
  return in.isWellFormed();
}

bool readMultiValue(const IRPCValue* array, std::vector<RPCSensorAPI::ValueWithFill>& values) {
  if (array == nullptr || array->getType() != IRPCValue::TYPE_ARRAY) return false;
  for (const IRPCValue* element : static_cast<const ArrayValue*>(array)->values) {
    values.emplace_back();
    // On failure the elements read so far, with the faulty one, stay in the list; setGenericValues
    // then drops the whole result.
    if (!readValueWithFill(element, values.back())) return false;
  }
  return true;
}

}  // namespace

// RPCSensor registers the receiver under these names. Each needs its branch in callProcedure,
// since a name without one would be taken and ignored.
const std::vector<std::string> RPCSensorCallReceiver::methods = {"updateSensorData", "updateTrafficData",
                                                                 "setOverrideValues", "setGenericValues"};

RPCSensorCallReceiver::RPCSensorCallReceiver(IPushedSensorValues* hub, SensorRecordSet* records)
    : hub(hub), records(records) {}

IRPCValue* RPCSensorCallReceiver::callProcedure(const std::string& method, const std::vector<IRPCValue*>& params) {
  // The null test is needed besides the comparison: with no peer set and no delivery under way,
  // two null pointers would be equal and the call would pass.
  if (deliveringPeer == nullptr || deliveringPeer != peer) {
    refused.refuse("a call that did not come from the configured peer");
    return nullptr;
  }
  if (method == "updateSensorData") {
    // A call with no parameter, with two, or with one of another kind does nothing and is not
    // reported; the same holds for the other methods.
    if (const IRPCValue* object = onlyParameter(params, IRPCValue::TYPE_OBJECT)) updateSensorData(object);
  } else if (method == "updateTrafficData") {
    if (const IRPCValue* array = onlyParameter(params, IRPCValue::TYPE_ARRAY))
      updateTrafficData(static_cast<const ArrayValue*>(array));
  } else if (method == "setOverrideValues") {
    if (const IRPCValue* object = onlyParameter(params, IRPCValue::TYPE_OBJECT)) setOverrideValues(object);
  } else if (method == "setGenericValues") {
    if (const IRPCValue* object = onlyParameter(params, IRPCValue::TYPE_OBJECT)) setGenericValues(object);
  }
  // Accepted, ignored and refused calls alike return null, so the peer learns nothing from the
  // result.
  return nullptr;
}

void RPCSensorCallReceiver::updateSensorData(const IRPCValue* object) {
  CommonRPCInterface::FlightData data;
  if (!data.read(object)) return reportMalformed("updateSensorData");
  // Kept as a whole besides the records, because RPCSensor computes the height above the terrain
  // from its altitude.
  flightData = data;
  overallWarningLevel = SensorRecordSet::levelOf(data.warningLevel);
  applyFlightData(*records, data, static_cast<uint32_t>(getMilliSecs()));
}

void RPCSensorCallReceiver::updateTrafficData(const ArrayValue* targets) {
  // All targets are read before the old ones are deleted. If the third of five is malformed, the
  // previous traffic stays complete.
  std::vector<CommonRPCInterface::TrafficElement> sent(targets->values.size());
  for (size_t i = 0; i < sent.size(); ++i)
    if (!sent[i].read(targets->values[i])) return reportMalformed("updateTrafficData");
  auto* traffic = records->get<Traffic_Data>(ISensorData::TRAFFIC);
  if (traffic == nullptr) return;
  // The call replaces the traffic and does not merge it: a target that is not sent again is gone,
  // and an empty array clears the list.
  traffic->deleteTraffic();
  traffic->version = 0;
  // The key is the position in the array, not the ICAO address, so two targets with the same
  // address are both kept.
  for (size_t i = 0; i < sent.size(); ++i) traffic->traffic[static_cast<uint32_t>(i)].reset(newTarget(sent[i]));
  // Stamped for an empty list too, so that clearing the traffic counts as new data.
  records->stamp(ISensorData::TRAFFIC, ISensor::GOOD, static_cast<uint32_t>(getMilliSecs()));
}

void RPCSensorCallReceiver::setOverrideValues(const IRPCValue* object) {
  RPCSensorAPI::OverrideValues values;
  if (!readOverrideValues(object, values)) return reportMalformed("setOverrideValues");
  // From here on nothing can fail, so the overrides of one call are set together.
  hub->setOverrideBatteryLevels(values.batteryLevels);
  hub->setOverrideWarningLevels(levelsOf(values.warningLevels));
  hub->setOverrideBatteryWarningLevels(levelsOf(values.batteryWarningLevels));
  FlightData::RangeSpecification range;
  range.kind = values.rangeType;
  range.distance = values.radius;
  hub->setRangeSpecificationOverride(range);
  // The instruments show these values, which refresh no record the hub would see.
  requestRedraw();
}

void RPCSensorCallReceiver::setGenericValues(const IRPCValue* object) {
  RPCSensorAPI::GenericValues values;
  if (!readGenericValues(object, values)) return reportMalformed("setGenericValues");
  // Replaces the whole set, so a named value left out of this call disappears.
  hub->getExtraData() = values;
  requestRedraw();
}

void RPCSensorCallReceiver::reportMalformed(const std::string& method) {
  refused.refuse("\"%s\" with members of the wrong type", method.c_str());
}

bool readOverrideValues(const IRPCValue* object, RPCSensorAPI::OverrideValues& values) {
  JSONObjectReader in(object);
  // Starts from defaults, so nothing the caller's object held before survives where a member is
  // missing.
  values = RPCSensorAPI::OverrideValues();
  // The defaults differ: a missing batteryLevels becomes a single 0, batteryWarningLevels stays
  // empty, and warningLevels becomes a single WRONG.
  values.batteryLevels = floatsOf(in.reals("batteryLevels", {0.0}));
  values.batteryWarningLevels = in.integers("batteryWarningLevels", {});
  values.warningLevels = in.integers("warningLevels", {ISensor::WRONG});
  if (const ObjectValue* rangeObject = in.object("range")) {
    // The nested reader keeps its own verdict, which has to be carried over to the outer reader
    // below, as only that one is returned.
    JSONObjectReader range(rangeObject);
    if (!readRangeType(range, values.rangeType)) range.markMalformed();
    // The radius means something for a range ring only.
    if (values.rangeType == 1) values.radius = range.real("radius", 0);
    if (!range.isWellFormed()) in.markMalformed();
  }
  return in.isWellFormed();
}

bool readGenericValues(const IRPCValue* object, RPCSensorAPI::GenericValues& values) {
  JSONObjectReader in(object);
  values = RPCSensorAPI::GenericValues();
  if (const ObjectValue* singles = in.object("singleValues"))
    for (const auto& member : singles->values) {
      JSONObjectReader single(member.second);
      // The entry is made before its members are checked, so after a failure the map may hold
      // faulty entries and must not be used.
      RPCSensorAPI::ValueWithLevel& value = values.singleValues[std::string(member.first)];
      value.value = single.text("value", "");
      value.warningLevel = single.integer("warningLevel", ISensor::WRONG);
      // One faulty entry spoils the whole call, but the loop goes on; setGenericValues discards
      // everything at the end.
      if (!single.isWellFormed()) in.markMalformed();
    }
  if (const ObjectValue* multis = in.object("multiValues"))
    for (const auto& member : multis->values)
      if (!readMultiValue(member.second, values.multiValues[std::string(member.first)])) in.markMalformed();
  return in.isWellFormed();
}
