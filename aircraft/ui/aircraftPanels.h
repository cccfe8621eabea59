#ifndef VANTREL_AIRCRAFTPANELS_H
#define VANTREL_AIRCRAFTPANELS_H

#include <string>

class AircraftManager;
class Context;
class IPanelReload;

// The panels made anew from data/config.ini, so that those made from the profiles (speed tapes,
// checklists, engine gauges) show the profiles as they are now; nothing without panels.
void reloadProfilePanels(Context* context, IPanelReload* pages);

// Takes the profiles the user-data sync received (AircraftManager::importData) and, once they are
// taken, shows "Please wait..." and makes the panels anew: an imported profile is flown with at
// once, not from the next start. False, and nothing changes, when the text was refused.
bool importAircraftProfiles(Context* context, IPanelReload* pages, AircraftManager& profiles, const std::string& text,
                            bool merge);

#endif
