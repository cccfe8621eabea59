/*
 * Supplies the form rows for editing a custom waypoint and passes them, with the element type
 * WAYPOINT, to the base class, which gets all its input through this one constructor.
 */
#include "WaypointFactory.h"

namespace {

// Values are text whatever the row's type, so a flag is "0" or "1". The vector is built during
// static initialisation, so no other file's static initialiser may construct a WaypointFactory.
const std::vector<FormRow> waypointRows = {
    {"Type", "Type: ", "WAYPOINT", SetupValueType::NOT_EDITABLE},
    {"Long", "Longitude: ", "8", SetupValueType::DOUBLE},
    {"Lat", "Latitude: ", "49", SetupValueType::DOUBLE},
    {"Ident", "Identifier: ", "XXX", SetupValueType::STRING},
    {"Rem", "Remarks: ", "-", SetupValueType::STRING},
    {"highAltUsage", "Used for high ifr", "0", SetupValueType::BOOLEAN},
    {"lowAltUsage", "Used for low ifr", "0", SetupValueType::BOOLEAN},
    {"usedByAirways", "Used by airways", "0", SetupValueType::BOOLEAN},
    {"pub", "Public", "1", SetupValueType::BOOLEAN},
    {"rp", "Reporting Point", "0", SetupValueType::BOOLEAN},
};

}  // namespace

WaypointFactory::WaypointFactory(Context* context, const ChartRenderServices& services) : ASingleFormFactory(context, services, IChartElement::WAYPOINT, waypointRows, true) {}
