/*
 * Turns a JSON array of airports into a list of checked entries. parse() copies the plain texts of
 * each object, then readPlace() and readRunways() check and fill in the rest, going down through
 * runways, their ends and the frequencies. The helpers report a problem as a text, empty when all
 * is well, and each level puts its own words in front. One bad entry rejects the whole list, so a
 * caller gets either every airport or none.
 */
#include "OurAirportsList.h"

#include "IRPCValue.h"
#include "JSONParser.h"
#include "convertTo.h"

#include <cmath>
#include <memory>

namespace {

// Medium and large airports: what the sample set holds.
const char* const AIRPORT_TYPES[] = {"medium_airport", "large_airport"};
// Feet between the lowest and the highest airfields on earth, with a margin.
constexpr double LOWEST_FEET = -2000, HIGHEST_FEET = 30000;
// The longest runway there is, with a margin.
constexpr double LONGEST_RUNWAY_FEET = 50000;

// A missing field and one that is not a string both read as empty, so callers that need the text
// test for empty.
std::string textOf(ObjectValue* object, const char* field) {
  const auto* value = static_cast<StringValue*>(getObjectField(object, field, IRPCValue::TYPE_STRING));
  return value ? value->value : std::string();
}

bool has(ObjectValue* object, const char* field) { return getObjectField(object, field, IRPCValue::TYPE_ANY); }

// A JSON number, integer or not; false for anything else.
bool numberOf(ObjectValue* object, const char* field, double& value) {
  // Asks for any type because JSON may give the same quantity as 1200 or 1200.5, which arrive as
  // different node classes.
  const IRPCValue* node = getObjectField(object, field, IRPCValue::TYPE_ANY);
  if (!node) return false;
  if (node->getType() == IRPCValue::TYPE_INTEGER) {
    value = static_cast<double>(static_cast<const IntegerValue*>(node)->value);
  } else if (node->getType() == IRPCValue::TYPE_DOUBLE) {
    value = static_cast<const DoubleValue*>(node)->value;
  } else {
    return false;
  }
  // The value may have been assigned even when this returns false, so callers must look at the
  // result first.
  return std::isfinite(value);
}

// A whole number within the bounds.
bool wholeOf(ObjectValue* object, const char* field, double lowest, double highest, int& value) {
  double number = 0;
  // The bounds are tested before the cast, since converting a double outside the range of int is
  // undefined. 1200.0 passes, 1200.5 does not.
  if (!numberOf(object, field, number) || number != std::floor(number) || number < lowest || number > highest)
    return false;
  value = static_cast<int>(number);
  return true;
}

// Both coordinates are required, and the limits themselves, the poles and the 180 degree meridian,
// are accepted.
bool positionOf(ObjectValue* object, double& latitude, double& longitude) {
  return numberOf(object, "latitude_deg", latitude) && numberOf(object, "longitude_deg", longitude) &&
         std::fabs(latitude) <= 90 && std::fabs(longitude) <= 180;
}

// Where the field is there, it must be a whole number within the bounds.
bool optionalWholeOf(ObjectValue* object, const char* field, double lowest, double highest, bool& known, int& value) {
  // An absent field succeeds with known false and leaves value untouched. A present but bad one
  // fails with known already true, so known means something only after success.
  known = has(object, field);
  return !known || wholeOf(object, field, lowest, highest, value);
}

bool isKnownType(const std::string& type) {
  for (const char* known : AIRPORT_TYPES) {
    if (type == known) return true;
  }
  return false;
}

// A missing flag counts as false, the same as one that is not a boolean.
bool boolOf(ObjectValue* object, const char* field) {
  const auto* value = static_cast<BoolValue*>(getObjectField(object, field, IRPCValue::TYPE_BOOL));
  return value && value->value;
}

ArrayValue* arrayOf(ObjectValue* object, const char* field) {
  return static_cast<ArrayValue*>(getObjectField(object, field, IRPCValue::TYPE_ARRAY));
}

// Empty when the end is sound, else what is wrong with it.
std::string readEnd(IRPCValue* item, int runwayLength, OurAirportsList::RunwayEnd& end) {
  if (!item || item->getType() != IRPCValue::TYPE_OBJECT) return "a runway end that is not an object";
  auto* object = static_cast<ObjectValue*>(item);
  // The name is read first because the later messages use it to say which end is meant.
  end.ident = textOf(object, "ident");
  if (end.ident.empty()) return "a runway end without a name";
  const std::string what = "runway end " + end.ident;
  if (!positionOf(object, end.latitude, end.longitude)) return what + " without a position on the earth";
  // Both 0 and 360 are accepted for north, and the value is stored as given.
  if (!numberOf(object, "heading_degT", end.headingTrue) || end.headingTrue < 0 || end.headingTrue > 360)
    return what + " without a heading of the compass";
  bool displaced = false;
  // The runway's length is the upper bound: on 3000 feet a displacement of 3000 passes and 3001
  // fails. Whether the field was there is not kept.
  if (!optionalWholeOf(object, "displaced_threshold_ft", 0, runwayLength, displaced, end.displacedThresholdFeet))
    return what + " with its threshold beyond the runway";
  if (!optionalWholeOf(object, "elevation_ft", LOWEST_FEET, HIGHEST_FEET, end.elevationKnown, end.elevationFeet))
    return what + " with an elevation that is not whole feet";
  return std::string();
}

std::string readRunway(IRPCValue* item, OurAirportsList::Runway& runway) {
  if (!item || item->getType() != IRPCValue::TYPE_OBJECT) return "a runway that is not an object";
  auto* object = static_cast<ObjectValue*>(item);
  // The length has to be known before the ends are read, as it limits their displaced thresholds.
  // The lower bound of 1 rules out zero.
  if (!wholeOf(object, "length_ft", 1, LONGEST_RUNWAY_FEET, runway.lengthFeet) ||
      !wholeOf(object, "width_ft", 1, LONGEST_RUNWAY_FEET, runway.widthFeet))
    return "a runway without its length or width";
  runway.surface = textOf(object, "surface");
  runway.lighted = boolOf(object, "lighted");
  ArrayValue* ends = arrayOf(object, "ends");
  // The list itself is required but may be empty, so a runway can have no, one or two ends.
  if (!ends || ends->values.size() > 2) return "a runway without a list of at most two ends";
  for (IRPCValue* endItem : ends->values) {
    OurAirportsList::RunwayEnd end;
    const std::string problem = readEnd(endItem, runway.lengthFeet, end);
    if (!problem.empty()) return problem;
    runway.ends.push_back(end);
  }
  return std::string();
}

std::string readFrequencies(ObjectValue* object, std::map<std::string, std::string>& frequencies) {
  auto* services = static_cast<ObjectValue*>(getObjectField(object, "frequencies", IRPCValue::TYPE_OBJECT));
  // The object must be there, though it may be empty. Values stay texts and are not checked as
  // numbers.
  if (!services) return "no frequencies object";
  for (const auto& [service, value] : services->values) {
    if (!value || value->getType() != IRPCValue::TYPE_STRING) return "the frequency " + std::string(service) + " not as a text";
    frequencies[std::string(service)] = static_cast<StringValue*>(value)->value;
  }
  return std::string();
}

// Relies on parse() having filled in ident, name and type already. The texts start with a verb
// because parse() puts the entry's number and identifier in front of them.
std::string readPlace(ObjectValue* object, OurAirportsList::Entry& entry) {
  if (entry.ident.empty() || entry.name.empty()) return "has no identifier or no name";
  if (!isKnownType(entry.type)) return "is of type \"" + entry.type + "\"";
  if (!positionOf(object, entry.latitude, entry.longitude)) return "has no position on the earth";
  if (!optionalWholeOf(object, "elevation_ft", LOWEST_FEET, HIGHEST_FEET, entry.elevationKnown, entry.elevationFeet))
    return "has an elevation that is not whole feet";
  return std::string();
}

std::string readRunways(ObjectValue* object, OurAirportsList::Entry& entry) {
  ArrayValue* runways = arrayOf(object, "runways");
  if (!runways) return "has no list of runways";
  for (IRPCValue* item : runways->values) {
    OurAirportsList::Runway runway;
    const std::string problem = readRunway(item, runway);
    // Adds the verb to a runway problem, giving for example "has runway end 09 without a position
    // on the earth".
    if (!problem.empty()) return "has " + problem;
    entry.runways.push_back(runway);
  }
  const std::string problem = readFrequencies(object, entry.frequencies);
  return problem.empty() ? problem : "has " + problem;
}

}  // namespace

bool OurAirportsList::parse(const std::string& jsonText) {
  list.clear();
  JSONParser parser;
  if (parser.parse(jsonText) != IJSONParser::COMPLETE) return fail("the text is not one JSON value");
  // Takes over the parsed tree and frees it on every return. The node pointers used below are
  // borrowed from it, while the entries hold their own copies.
  std::unique_ptr<IRPCValue> root(parser.stealResult());
  if (!root || root->getType() != IRPCValue::TYPE_ARRAY) return fail("the text is not a JSON array");
  for (IRPCValue* item : static_cast<ArrayValue*>(root.get())->values) {
    if (!item || item->getType() != IRPCValue::TYPE_OBJECT) return fail("an entry is not an object");
    auto* object = static_cast<ObjectValue*>(item);
    Entry entry;
    entry.ident = textOf(object, "ident");
    entry.gpsCode = textOf(object, "gps_code");
    entry.iataCode = textOf(object, "iata_code");
    entry.type = textOf(object, "type");
    entry.name = textOf(object, "name");
    entry.municipality = textOf(object, "municipality");
    entry.country = textOf(object, "iso_country");
    entry.hasTower = boolOf(object, "has_tower");
    std::string problem = readPlace(object, entry);
    // Runways are looked at only when the place is sound, so the first problem found is the one
    // reported.
    if (problem.empty()) problem = readRunways(object, entry);
    // Since every earlier entry was accepted, the list's size is this entry's index counted from
    // 0: a fault in the third one is reported as entry 2.
    if (!problem.empty()) return fail("entry " + convertToString(list.size()) + " (" + entry.ident + ") " + problem);
    list.push_back(entry);
  }
  if (list.empty()) return fail("the list holds no airport");
  return true;
}

bool OurAirportsList::fail(const std::string& reason) {
  // Drops the entries accepted so far, so a failed parse leaves no partial list. Returning false
  // lets callers write "return fail(...)".
  list.clear();
  problem = reason;
  return false;
}
