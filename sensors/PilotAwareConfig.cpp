/*
 * Supplies the title, description and icon of a GDL90 profile and adds one setting to what the
 * base class stores when the profile is chosen.
 */
#include "PilotAwareConfig.h"

#include "IniFile.h"

PilotAwareConfig::PilotAwareConfig(SensorManager* sensorHub, IProfileEnvironment* environment)
    : GDL90Config(sensorHub, environment, L"PilotAware",
                  L"Rosetta is an inexpensive portable, electronic traffic awareness system developed by PilotAware that is used to help you \"See\" other aircraft and for you to \"Be Seen\" by PilotAware users and OGN-R stations for the purpose of tracking and Search and Rescue. This can be GA aircraft, Permit aircraft, Microlights, Hangliders and Paragliders. PilotAware is also available as a permanent installation.",
                  "media/pilotAwareIcon.png") {}

bool PilotAwareConfig::OnConfigChosen(IniFile* ini) {
  // The base goes first, and its failure ends the choice before the flavor is written.
  if (!GDL90Config::OnConfigChosen(ini)) return false;
  ini->set("S1", "flavor", "PilotAware");
  return true;
}
