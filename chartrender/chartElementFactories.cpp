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

void place(std::vector<std::unique_ptr<IChartElementFactory>>& table, IChartElement::Type type,
           IChartElementFactory* factory) {
  table[static_cast<size_t>(type)].reset(factory);
}

}  // namespace

std::vector<std::unique_ptr<IChartElementFactory>> makeChartElementFactories(Context* context) {
  std::vector<std::unique_ptr<IChartElementFactory>> table(IChartElement::TYPE_COUNT);
  place(table, IChartElement::AIRSPACE, new AirspaceFactory(context));
  place(table, IChartElement::AIRWAY_SEGMENT, new AirwayFactory(context));
  place(table, IChartElement::WAYPOINT, new WaypointFactory(context));
  place(table, IChartElement::MARK, new MarkFactory(context));
  place(table, IChartElement::NDB, new NDBFactory(context));
  place(table, IChartElement::VOR, new VORFactory(context));
  place(table, IChartElement::AIRPORT, new AirportFactory(context));
  place(table, IChartElement::OBSTRUCTION, new ObstructionFactory(context));
  place(table, IChartElement::GROUNDGEOMETRY, new GroundGeometryFactory(context));
  place(table, IChartElement::POI, new POIFactory(context));
  return table;
}
