#ifndef VANTREL_PANELFACTORYLIST_H
#define VANTREL_PANELFACTORYLIST_H

#include <functional>
#include <map>
#include <string>
#include <vector>

class Context;
class FlightData;
class IChart;
class IPanelFactory;
class PanelManager;

// Makers of the panel factories of later subsystems, by the factory class of their slot.
using PanelFactoryMakers = std::map<std::string, std::function<IPanelFactory*()>>;

// Registers the 22 panel factories with the manager in their stored order: the panels' own kinds,
// those the makers give, and a placeholder for every other kind, whose panels are frames with the kind's name.
// The instruments read flight (null: no values), the panels that show chart elements chart (null
// while none is open). Returns the factory classes the placeholders stand for.
std::vector<std::string> registerPanelFactories(PanelManager* manager, Context* context, const FlightData* flight,
                                                const std::function<IChart*()>& chart,
                                                const PanelFactoryMakers& makers = {});

#endif
