/*
 * Puts each pushed value back to its default-constructed state, which leaves the lists empty.
 */
#include "PushedSensorValues.h"

void PushedSensorValues::clear() {
  overrideBatteryLevels.clear();
  overrideBatteryWarningLevels.clear();
  overrideWarningLevels.clear();
  rangeOverride = RangeSpecification();
  extraData = RPCSensorAPI::GenericValues();
}
