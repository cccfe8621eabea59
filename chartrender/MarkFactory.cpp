/*
 * Supplies the form for editing a mark: a table whose rows pair a key and a label with a preset
 * text and a value type, handed to the base class.
 */
#include "MarkFactory.h"

namespace {

const std::vector<FormRow> markRows = {
    {"Type", "Type: ", "MARK", SetupValueType::NOT_EDITABLE}, {"Long", "Longitude: ", "8", SetupValueType::DOUBLE},
    {"Lat", "Latitude: ", "49", SetupValueType::DOUBLE},      {"Name", "Name: ", "Mark", SetupValueType::STRING},
    {"Rem", "Remarks: ", "-", SetupValueType::STRING},
};

}  // namespace

MarkFactory::MarkFactory(Context* context, const ChartRenderServices& services) : ASingleFormFactory(context, services, IChartElement::MARK, markRows, true) {}
