/*
 * Supplies the base factory with the rows of the single form in which a VOR station is edited.
 */
#include "VORFactory.h"

namespace {

// The third column presets the field, except for ONE_OF, where it lists the choices. The frequency
// takes two integer rows, megahertz and kilohertz.
const std::vector<FormRow> vorRows = {
    {"Type", "Type: ", "VOR", SetupValueType::NOT_EDITABLE},
    {"Long", "Longitude: ", "8", SetupValueType::DOUBLE},
    {"Lat", "Latitude: ", "49", SetupValueType::DOUBLE},
    {"MHZ", "Frequency (Megahertz): ", "0", SetupValueType::INT},
    {"KHZ", "Frequency (Kilohertz): ", "0", SetupValueType::INT},
    {"Ident", "Identifier: ", "XXX", SetupValueType::STRING},
    {"Name", "Name: ", "VOR", SetupValueType::STRING},
    {"FSS", "Flight Service Stations: ", "-", SetupValueType::STRING},
    {"Rem", "Remarks: ", "-", SetupValueType::STRING},
    {"Tacan", "Tacan channel: ", "", SetupValueType::STRING},
    {"VORType", "VOR-Type: ", "VORTAC;VOR;VORDME;TACAN", SetupValueType::ONE_OF},
    {"highAltUsage", "Used for high ifr", "0", SetupValueType::BOOLEAN},
    {"lowAltUsage", "Used for low ifr", "0", SetupValueType::BOOLEAN},
    {"usedByAirways", "Used by airways", "0", SetupValueType::BOOLEAN},
    {"magneticVariation", "Magnetic Variation [°]:", "0", SetupValueType::DOUBLE},
};

}  // namespace

// The rows are built during static initialisation, so no static object in another source file
// should construct this factory: the order between files is not fixed.
VORFactory::VORFactory(Context* context, const ChartRenderServices& services) : ASingleFormFactory(context, services, IChartElement::VOR, vorRows, true) {}
