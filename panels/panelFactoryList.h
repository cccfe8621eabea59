#ifndef VANTREL_PANELFACTORYLIST_H
#define VANTREL_PANELFACTORYLIST_H

#include <functional>
#include <map>
#include <string>
#include <vector>

class Context;
class FlightData;
struct FactorySlot;
class IChart;
class IPanelFactory;
class PanelManager;

// Makers of the panel factories of later subsystems, by the factory class of their slot.
using PanelFactoryMakers = std::map<std::string, std::function<IPanelFactory*()>>;

// Registers the 22 panel factories with the manager in their stored order: the panels' own kinds
// and those the makers give; a kind without a maker gets the stand-in made for its slot, and
// without a stand-in maker the list ends before it. The instruments read flight (null: no values),
// the panels that show chart elements chart (null while none is open). Returns the factory classes
// without a maker of their own.
std::vector<std::string> registerPanelFactories(PanelManager* manager, Context* context, const FlightData* flight,
                                                const std::function<IChart*()>& chart,
                                                const PanelFactoryMakers& makers = {},
                                                const std::function<IPanelFactory*(const FactorySlot&)>& standIn = nullptr);

#endif
