/*
 * Maps an element type number to a newly allocated record of the matching class, so that a caller
 * can create records without including the element classes.
 */
#include "emptyRecord.h"

#include "AirportElement.h"
#include "AirspaceElement.h"
#include "AirwayElement.h"
#include "GroundGeometryElement.h"
#include "MarkElement.h"
#include "NDBElement.h"
#include "ObstructionElement.h"
#include "POIElement.h"
#include "VORElement.h"
#include "WaypointElement.h"

IChartElement* makeEmptyRecord(int type) {
  switch (type) {
    case IChartElement::AIRSPACE: return new AirspaceElement;
    case IChartElement::AIRWAY_SEGMENT: return new AirwayElement;
    case IChartElement::OBSTRUCTION: return new ObstructionElement;
    case IChartElement::WAYPOINT: return new WaypointElement;
    case IChartElement::MARK: return new MarkElement;
    case IChartElement::NDB: return new NDBElement;
    case IChartElement::VOR: return new VORElement;
    case IChartElement::AIRPORT: return new AirportElement;
    case IChartElement::GROUNDGEOMETRY: return new GroundGeometryElement;
    case IChartElement::POI: return new POIElement;
    // The type is a plain int, so a number that matches no case can arrive here; the caller has to
    // test for null before filling the record.
    default: return nullptr;
  }
}
