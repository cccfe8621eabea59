#include "OurAirportsList.h"

#include "IRPCValue.h"
#include "JSONParser.h"
#include "convertTo.h"

#include <cmath>
#include <locale>
#include <memory>
#include <sstream>

namespace {

// Medium and large airports: what the package holds by default.
const char* const AIRPORT_TYPES[] = {"medium_airport", "large_airport"};

std::string textOf(ObjectValue* object, const char* field) {
  const auto* value = static_cast<StringValue*>(getObjectField(object, field, IRPCValue::TYPE_STRING));
  return value ? value->value : std::string();
}

// The whole text is one number, read in the classic notation whatever the locale.
template <typename T>
bool wholeTextIs(const std::string& text, T& value) {
  std::istringstream stream(text);
  stream.imbue(std::locale::classic());
  stream >> value;
  return !text.empty() && !stream.fail() && stream.eof();
}

bool realOf(const std::string& text, double& value) { return wholeTextIs(text, value) && std::isfinite(value); }

// Feet between the lowest and the highest airfields on earth, with a margin.
bool wholeFeetOf(const std::string& text, int& feet) {
  return wholeTextIs(text, feet) && feet >= -2000 && feet <= 30000;
}

bool isKnownType(const std::string& type) {
  for (const char* known : AIRPORT_TYPES) {
    if (type == known) return true;
  }
  return false;
}

}  // namespace

bool OurAirportsList::parse(const std::string& jsonText) {
  list.clear();
  JSONParser parser;
  if (parser.parse(jsonText) != IJSONParser::COMPLETE) return fail("the text is not one JSON value");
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
    const std::string what = "entry " + convertToString(list.size()) + " (" + entry.ident + ")";
    if (entry.ident.empty() || entry.name.empty()) return fail(what + " has no identifier or no name");
    if (!isKnownType(entry.type)) return fail(what + " is of type \"" + entry.type + "\"");
    if (!realOf(textOf(object, "latitude_deg"), entry.latitude) ||
        !realOf(textOf(object, "longitude_deg"), entry.longitude) || std::fabs(entry.latitude) > 90 ||
        std::fabs(entry.longitude) > 180) {
      return fail(what + " has no position on the earth");
    }
    const std::string elevation = textOf(object, "elevation_ft");
    entry.elevationKnown = !elevation.empty();
    if (entry.elevationKnown && !wholeFeetOf(elevation, entry.elevationFeet)) {
      return fail(what + " has the elevation \"" + elevation + "\"");
    }
    list.push_back(entry);
  }
  if (list.empty()) return fail("the list holds no airport");
  return true;
}

bool OurAirportsList::fail(const std::string& reason) {
  list.clear();
  problem = reason;
  return false;
}
