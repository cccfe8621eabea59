#include "panelFactoryList.h"

#include "Context.h"
#include "FactoryOrders.h"
#include "PanelManager.h"
#include "PlaceholderPanelFactory.h"

std::vector<std::string> registerPanelFactories(PanelManager* manager, Context* context,
                                                const PanelFactoryMakers& makers) {
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  return registerInStoredOrder<IPanelFactory>(
      FactoryList::PANEL, makers,
      [device](const FactorySlot& slot) { return new PlaceholderPanelFactory(device, slot.storedName); },
      [manager](const FactorySlot&, IPanelFactory* factory) { manager->addPanelFactory(factory); });
}
