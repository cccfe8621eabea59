/*
 * Describes the form in which an obstacle is edited and passes it to the base class with the
 * OBSTRUCTION element type.
 */
#include "ObstructionFactory.h"

namespace {

const std::vector<FormRow> obstructionRows = {
    {"Type", "Type: ", "OBSTRUCTION", SetupValueType::NOT_EDITABLE},
    {"Long", "Longitude: ", "8", SetupValueType::DOUBLE},
    {"Lat", "Latitude: ", "49", SetupValueType::DOUBLE},
    {"Group", "Group of Obstacles?", "0", SetupValueType::BOOLEAN},
    {"AGL", "Altitude AGL: ", "0", SetupValueType::INT},
    {"MSL", "Altitude MSL: ", "0", SetupValueType::INT},
    {"Rem", "Remarks: ", "-", SetupValueType::STRING},
    {"knownLighting", "Lighting available", "0", SetupValueType::BOOLEAN},
    {"accuratePosition", "Accurate position", "0", SetupValueType::BOOLEAN},
};

}  // namespace

// The row table is built during static initialisation, so a factory must not be constructed from
// another source file's static objects, where the table could still be empty.
ObstructionFactory::ObstructionFactory(Context* context, const ChartRenderServices& services)
    : ASingleFormFactory(context, services, IChartElement::OBSTRUCTION, obstructionRows, true) {}
