/*
 * Describes the form in which a beacon is edited and passes it to the base class together with the
 * NDB element type.
 */
#include "NDBFactory.h"

namespace {

// Presets are texts even for numbers and switches, so each must be readable as the type in its
// row's last column, such as "0" for a BOOLEAN.
const std::vector<FormRow> ndbRows = {
    {"Type", "Type: ", "NDB", SetupValueType::NOT_EDITABLE},
    {"Long", "Longitude: ", "8", SetupValueType::DOUBLE},
    {"Lat", "Latitude: ", "49", SetupValueType::DOUBLE},
    {"Ident", "Identifier: ", "XXX", SetupValueType::STRING},
    {"Name", "Name: ", "NDB", SetupValueType::STRING},
    {"Freq", "Frequency (kHz): ", "0", SetupValueType::INT},
    {"Rem", "Remarks: ", "-", SetupValueType::STRING},
    {"highAltUsage", "Used for high ifr", "0", SetupValueType::BOOLEAN},
    {"lowAltUsage", "Used for low ifr", "0", SetupValueType::BOOLEAN},
    {"usedByAirways", "Used by airways", "0", SetupValueType::BOOLEAN},
    {"magneticVariation", "Magnetic Variation [°]:", "-2000", SetupValueType::DOUBLE},
};

}  // namespace

NDBFactory::NDBFactory(Context* context, const ChartRenderServices& services) : ASingleFormFactory(context, services, IChartElement::NDB, ndbRows, true) {}
