#include "GroundGeometryFactory.h"

#include "convertTo.h"
#include "iniSection.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

const std::vector<FormRow> groundGeometryMainRows = {
    {"type", "Type: ", "0", SetupValueType::INT},
    {"geotype", "Geo Type: ", "0", SetupValueType::INT},
    {"altitude", "Altitude (ft MSL): ", "32767", SetupValueType::INT},
    {"width", "Width (0.5m): ", "0", SetupValueType::INT},
    {"name", "Name: ", "T", SetupValueType::STRING},
    {"posCount", "#Vertices: ", "2", SetupValueType::INT},
};

const std::vector<FormRow> groundGeometryVertexRows = {
    {"Long", "Longitude: ", "8.5", SetupValueType::DOUBLE},
    {"Lat", "Latitude: ", "49.5", SetupValueType::DOUBLE},
};

// The element keeps its width in the low 16 bits of "additionalData".
constexpr uint64_t WIDTH_MASK = std::numeric_limits<uint16_t>::max();

}  // namespace

GroundGeometryFactory::GroundGeometryFactory(Context* context, const ChartRenderServices& services)
    : AOutlineFactory(context, services, IChartElement::GROUNDGEOMETRY, {groundGeometryMainRows, groundGeometryVertexRows, "posCount", "p"}) {}

// The values no form row shows start empty for a new element and stay as they are for a changed one.
void GroundGeometryFactory::beforeMainForm(IniFile& ini) {
  const std::pair<const char*, const char*> hidden[] = {
      {"description", ""}, {"maxWeight", "0"}, {"maxWeightPerTire", "0"}};
  for (const auto& key : hidden) {
    if (!ini.isAvailable("", key.first)) ini.set("", key.first, key.second);
  }
  if (ini.isAvailable("", "additionalData")) {
    ini.set("", "width", convertToString(getFromIniSection<uint64_t>(ini, "", "additionalData", 0) & WIDTH_MASK));
  }
}

// A width beyond what the element can keep is kept as its largest, a negative one as none.
void GroundGeometryFactory::afterMainForm(IniFile& ini) {
  const long long entered = getFromIniSection(ini, "", "width", 0LL);
  const long long width = std::clamp<long long>(entered, 0, static_cast<long long>(WIDTH_MASK));
  ini.set("", "additionalData", convertToString(width));
}
