/*
 * Looks up the ini word of an element type and dumps a record through its own ini form.
 */
#include "IChartElement.h"

#include "IniFile.h"

const std::string& IChartElement::getDescriptorWord(int type) {
  // Ordered as IChartElement::Type, because the type value is the index.
  static const std::string words[TYPE_COUNT] = {"AIRSPACE", "AIRWAY_SEGMENT", "OBSTRUCTION", "WAYPOINT", "MARK",
                                                "NDB",      "VOR",            "AIRPORT",     "GROUNDGEOMETRY", "POI"};
  static const std::string none;
  return isType(type) ? words[type] : none;
}

void IChartElement::print() {
  IniFile ini;
  writeToIni(&ini);
  ini.print();
}
