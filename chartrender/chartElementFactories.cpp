/*
 * Builds the table through which a chart element's type leads to its factory. The table gets its
 * full size first, then place puts each new factory at the index given by its type, so the order
 * of the calls sets only the order of construction.
 */
#include "chartElementFactories.h"

#include "AirportFactory.h"
#include "AirspaceFactory.h"
#include "AirwayFactory.h"
#include "GroundGeometryFactory.h"
#include "MarkFactory.h"
#include "NDBFactory.h"
#include "ObstructionFactory.h"
#include "POIFactory.h"
#include "VORFactory.h"
#include "WaypointFactory.h"

namespace {

// Takes ownership of the factory. The type must be below the table's size, since the index is not
// checked, and a second call for the same type would delete the factory placed before.
void place(std::vector<std::unique_ptr<IChartElementFactory>>& table, IChartElement::Type type,
           IChartElementFactory* factory) {
  table[static_cast<size_t>(type)].reset(factory);
}

}  // namespace

std::vector<std::unique_ptr<IChartElementFactory>> makeChartElementFactories(Context* context,
                                                                             const ChartRenderServices& services) {
  // Slots start as null and stay so for a type without a place call.
  std::vector<std::unique_ptr<IChartElementFactory>> table(IChartElement::TYPE_COUNT);
  place(table, IChartElement::AIRSPACE, new AirspaceFactory(context, services));
  place(table, IChartElement::AIRWAY_SEGMENT, new AirwayFactory(context, services));
  place(table, IChartElement::WAYPOINT, new WaypointFactory(context, services));
  place(table, IChartElement::MARK, new MarkFactory(context, services));
  place(table, IChartElement::NDB, new NDBFactory(context, services));
  place(table, IChartElement::VOR, new VORFactory(context, services));
  place(table, IChartElement::AIRPORT, new AirportFactory(context, services));
  place(table, IChartElement::OBSTRUCTION, new ObstructionFactory(context, services));
  place(table, IChartElement::GROUNDGEOMETRY, new GroundGeometryFactory(context, services));
  place(table, IChartElement::POI, new POIFactory(context, services));
  return table;
}
