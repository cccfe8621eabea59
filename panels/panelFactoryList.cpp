#include "panelFactoryList.h"

#include "Context.h"
#include "FactoryOrders.h"
#include "PanelManager.h"
#include "PlaceholderPanelFactory.h"

#include <functional>
#include <map>

std::vector<std::string> registerPanelFactories(PanelManager* manager, Context* context) {
  // No panel kind of its own is part of this build yet.
  const std::map<std::string, std::function<IPanelFactory*()>> makers;
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  return registerInStoredOrder<IPanelFactory>(
      FactoryList::PANEL, makers,
      [device](const FactorySlot& slot) { return new PlaceholderPanelFactory(device, slot.storedName); },
      [manager](const FactorySlot&, IPanelFactory* factory) { manager->addPanelFactory(factory); });
}
