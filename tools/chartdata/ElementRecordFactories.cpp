/*
 * Fills a table with one heap-allocated factory per record class and deletes them again with the
 * table. Users of table() borrow the pointers.
 */
#include "ElementRecordFactories.h"

#include "AirportElement.h"
#include "AirspaceElement.h"
#include "AirwayElement.h"
#include "GroundGeometryElement.h"
#include "MarkElement.h"
#include "NDBElement.h"
#include "ObstructionElement.h"
#include "POIElement.h"
#include "RecordFactory.h"
#include "VORElement.h"
#include "WaypointElement.h"

// The order is the index by element type, so moving an entry would hand one type the factory of
// another.
ElementRecordFactories::ElementRecordFactories()
    : factories{new RecordFactory<AirspaceElement>,
                new RecordFactory<AirwayElement>,
                new RecordFactory<ObstructionElement>,
                new RecordFactory<WaypointElement>,
                new RecordFactory<MarkElement>,
                new RecordFactory<NDBElement>,
                new RecordFactory<VORElement>,
                new RecordFactory<AirportElement>,
                new RecordFactory<GroundGeometryElement>,
                new RecordFactory<POIElement>} {}

ElementRecordFactories::~ElementRecordFactories() {
  // The vector holds raw pointers, so they are freed here.
  for (IChartElementFactory* factory : factories) delete factory;
}
