/*
 * Describes the input form of a custom airway segment as a table of rows and passes it, with the
 * element type, to the single-form base class.
 */
#include "AirwayFactory.h"

namespace {

// Each row holds a key, a label, a default and a value type. The altitudes pair a number with an
// availability flag, so a 0 can be told from a missing value. Both usage flags start at 0, and
// AirwayRenderer shows only airways with at least one set.
const std::vector<FormRow> rows = {
    {"Type", "Type:", "AIRWAY_SEGMENT", SetupValueType::NOT_EDITABLE},
    {"startLong", "Start Longitude:", "0", SetupValueType::DOUBLE},
    {"startLat", "Start Latitude:", "0", SetupValueType::DOUBLE},
    {"endLong", "End Longitude:", "0", SetupValueType::DOUBLE},
    {"endLat", "End Latitude:", "0", SetupValueType::DOUBLE},
    {"Name", "Name:", "Airway", SetupValueType::STRING},
    {"Rem", "Remarks:", "-", SetupValueType::STRING},
    {"SD", "Only one direction", "0", SetupValueType::BOOLEAN},
    {"mea", "MEA:", "0", SetupValueType::INT},
    {"meaAvail", "MEA available", "0", SetupValueType::BOOLEAN},
    {"moca", "MOCA:", "0", SetupValueType::INT},
    {"mocaAvail", "MOCA available", "0", SetupValueType::BOOLEAN},
    {"maa", "MAA:", "0", SetupValueType::INT},
    {"maaAvail", "MAA available", "0", SetupValueType::BOOLEAN},
    {"highAltUsage", "High altitude usage", "0", SetupValueType::BOOLEAN},
    {"lowAltUsage", "Low altitude usage", "0", SetupValueType::BOOLEAN},
};

}  // namespace

AirwayFactory::AirwayFactory(Context* context, const ChartRenderServices& services)
    : ASingleFormFactory(context, services, IChartElement::AIRWAY_SEGMENT, rows, false) {}
