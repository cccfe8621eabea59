/*
 * Supplies a mark's defaults, its field list and its label.
 */
#include "MarkElement.h"

MarkElement::MarkElement() : AFieldListElement(MARK) { MarkElement::setDefaults(); }

void MarkElement::setDefaults() {
  position = {0.0, 0.0};
  name = "unnamed";
  remarks.clear();
}

RecordFields MarkElement::fields() {
  return {{"Lat", &position.latitude}, {"Long", &position.longitude}, {"Name", &name}, {"Rem", &remarks}};
}

// The units go unused, since a mark's label carries no measured value.
std::string MarkElement::getIndicatedLabel(bool withDetails, units::UnitConverter* units) {
  return withDetails ? name + " - Mark" : name;
}
