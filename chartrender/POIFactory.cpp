/*
 * Supplies the base factory with the rows of the one form in which a point of interest is edited.
 */
#include "POIFactory.h"

namespace {

// Each row gives key, label, preset and value type; for ONE_OF the preset is the
// semicolon-separated list of choices.
const std::vector<FormRow> poiRows = {
    {"type", "Type:",
     "country;state;region;province;district;county;municipality;city;borough;suburb;town;village;hamlet;continent;"
     "archipelago;island;islet;sea;ocean;peak;volcano;SMALL_LAKE;LAKE_1;LAKE_10;LAKE_400",
     SetupValueType::ONE_OF},
    {"name", "Name:", "", SetupValueType::STRING},
    {"Long", "Longitude:", "", SetupValueType::DOUBLE},
    {"Lat", "Latitude:", "", SetupValueType::DOUBLE},
    {"Alt", "Altitude [feet MSL]:", "32767", SetupValueType::INT},
};

}  // namespace

POIFactory::POIFactory(Context* context, const ChartRenderServices& services) : ASingleFormFactory(context, services, IChartElement::POI, poiRows, true) {}
