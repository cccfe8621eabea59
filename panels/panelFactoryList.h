#ifndef VANTREL_PANELFACTORYLIST_H
#define VANTREL_PANELFACTORYLIST_H

#include <string>
#include <vector>

class Context;
class PanelManager;

// Registers the 21 panel factories with the manager in their stored order: the kinds this build
// has, and a placeholder for every other kind, whose panels are frames with the kind's name.
// Returns the factory classes the placeholders stand for.
std::vector<std::string> registerPanelFactories(PanelManager* manager, Context* context);

#endif
