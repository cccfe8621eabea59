/*
 * Combines the label rule with the label text and queues the result on the map.
 */
#include "airportLabel.h"

#include "AirportElement.h"
#include "airportRules.h"
#include "airportTexts.h"
#include "utf8.h"

void queueAirportLabel(IMap2D* map, const AirportElement& airport, irr::core::dimension2d<int> symbolSize,
                       irr::video::SColor colour, const irr::video::SColor* border, float textScale, bool drawBorder) {
  // One zoom value serves both the rule and the text, so a label's visibility and its wording are
  // decided for the same zoom.
  const double area = map->getCurrentDegAreaOverScreenArea();
  if (!shallLabelAirport(area, map->getOptions(), airport)) return;
  map->addRGDText(convertUtf8ToWString(createAirportLabel(airport, area)), airport.position, 80.0, colour,
                  symbolSize.Width, symbolSize.Height, border, false, textScale, drawBorder, false, 1.0f);
}
