#include "panelFactoryList.h"

#include "AltimeterFactory.h"
#include "AttitudeIndicatorFactory.h"
#include "BatteryPanelFactory.h"
#include "CheckListPanelFactory.h"
#include "CompassFactory.h"
#include "DetailsPanelFactory.h"
#include "Context.h"
#include "FactoryOrders.h"
#include "GlideInfoPanelFactory.h"
#include "GliderPanelFactory.h"
#include "PanelManager.h"
#include "PlaceholderPanelFactory.h"

std::vector<std::string> registerPanelFactories(PanelManager* manager, Context* context,
                                                const PanelFactoryMakers& laterMakers) {
  // The panels' own kinds; the makers given add the kinds of later subsystems.
  PanelFactoryMakers makers = {
      {"AttitudeIndicatorFactory", [context] { return new AttitudeIndicatorFactory(context); }},
      {"AltimeterFactory", [context] { return new AltimeterFactory(context); }},
      {"CompassFactory", [context] { return new CompassFactory(context); }},
      {"BatteryPanelFactory", [context] { return new BatteryPanelFactory(context); }},
      {"CheckListPanelFactory", [context] { return new CheckListPanelFactory(context); }},
      {"DetailsPanelFactory", [context] { return new DetailsPanelFactory(context); }},
      {"GliderPanelFactory", [context] { return new GliderPanelFactory(context); }},
      {"GlideInfoPanelFactory", [context] { return new GlideInfoPanelFactory(context); }},
  };
  makers.insert(laterMakers.begin(), laterMakers.end());
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  return registerInStoredOrder<IPanelFactory>(
      FactoryList::PANEL, makers,
      [device](const FactorySlot& slot) { return new PlaceholderPanelFactory(device, slot.storedName); },
      [manager](const FactorySlot&, IPanelFactory* factory) { manager->addPanelFactory(factory); });
}
