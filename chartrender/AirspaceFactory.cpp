#include "AirspaceFactory.h"

#include "AirspaceElement.h"
#include "convertTo.h"

namespace {

const std::vector<FormRow> mainRows = {
    {"Type", "Type: ", "AIRSPACE", SetupValueType::NOT_EDITABLE},
    {"Top", "Top (MSL): ", "0", SetupValueType::INT},
    {"Bot", "Bottom (MSL): ", "0", SetupValueType::INT},
    {"Class", "Class: ", "D", SetupValueType::STRING},
    {"Rem", "Remarks: ", "-", SetupValueType::STRING},
    {"VCount", "#Vertices: ", "4", SetupValueType::INT},
};

const std::vector<FormRow> vertexRows = {
    {"Long", "Longitude: ", "8.5", SetupValueType::DOUBLE},
    {"Lat", "Latitude: ", "49.5", SetupValueType::DOUBLE},
    {"Arc", "Create Arc with next two vertices", "0", SetupValueType::BOOLEAN},
};

}  // namespace

AirspaceFactory::AirspaceFactory(Context* context, const ChartRenderServices& services)
    : AOutlineFactory(context, services, IChartElement::AIRSPACE, {mainRows, vertexRows, "VCount", ""}) {}

// The form asks for both limits above mean sea level, while the record reads a missing reference
// as above ground: a new airspace is stored with the references the form means.
void AirspaceFactory::beforeMainForm(IniFile& ini) {
  for (const char* key : {"mslReferenceTop", "mslReferenceBottom"}) {
    if (!ini.isAvailable("", key)) ini.set("", key, convertToString<int>(AirspaceElement::MSL));
  }
}
