/*
 * Checks the settings one by one against their ranges, puts the default in place of a value that
 * fails and gathers the names of those replaced. A NaN fails both comparisons in holds, so it is
 * replaced as well.
 */
#include "procedureSettingsRanges.h"

namespace {

void keep(double& value, const SettingRange& range, double fallback, const char* name, std::string& replaced) {
  if (range.holds(value)) return;
  value = fallback;
  if (!replaced.empty()) replaced += ", ";
  replaced += name;
}

}  // namespace

std::string keepSettingsInRange(ProcedureSettings& settings) {
  const ProcedureSettings defaults;
  std::string replaced;
  keep(settings.targetTurnRate, TURN_RATE_RANGE, defaults.targetTurnRate, "targetTurnRate", replaced);
  keep(settings.targetGroundSpeed, GROUND_SPEED_RANGE, defaults.targetGroundSpeed, "targetGroundSpeed", replaced);
  keep(settings.positionTolerance, POSITION_TOLERANCE_RANGE, defaults.positionTolerance, "positionTolerance", replaced);
  keep(settings.altitudeTolerance, ALTITUDE_TOLERANCE_RANGE, defaults.altitudeTolerance, "altitudeTolerance", replaced);
  keep(settings.speedTolerance, SPEED_TOLERANCE_RANGE, defaults.speedTolerance, "speedTolerance", replaced);
  // The marker for an unset altitude is passed over, so it is neither checked nor named among the
  // replaced values.
  if (settings.targetAltitude != ProcedureSettings::AUTO_ALTITUDE) {
    keep(settings.targetAltitude, TARGET_ALTITUDE_RANGE, defaults.targetAltitude, "targetAltitude", replaced);
  }
  return replaced;
}
