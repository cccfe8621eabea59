#include "panelFactoryList.h"

#include "AltimeterFactory.h"
#include "AttitudeIndicatorFactory.h"
#include "BarPanelFactory.h"
#include "BatteryPanelFactory.h"
#include "CheckListPanelFactory.h"
#include "CompassFactory.h"
#include "DetailsPanelFactory.h"
#include "Context.h"
#include "FactoryOrders.h"
#include "GMeterFactory.h"
#include "GlideInfoPanelFactory.h"
#include "GliderPanelFactory.h"
#include "OneSegmentPanelFactory.h"
#include "PanelManager.h"
#include "PlaceholderPanelFactory.h"
#include "SlipIndicatorFactory.h"
#include "SpeedIndicatorFactory.h"
#include "TextPanelFactory.h"
#include "TurnRateIndicatorFactory.h"
#include "VerticalSpeedIndicatorFactory.h"
#include "WarningLampFactory.h"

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
      {"TurnRateIndicatorFactory", [context] { return new TurnRateIndicatorFactory(context); }},
      {"VerticalSpeedIndicatorFactory", [context] { return new VerticalSpeedIndicatorFactory(context); }},
      {"SpeedIndicatorFactory", [context] { return new SpeedIndicatorFactory(context); }},
      {"SlipIndicatorFactory", [context] { return new SlipIndicatorFactory(context); }},
      {"GMeterFactory", [context] { return new GMeterFactory(context); }},
      {"TextPanelFactory", [context] { return new TextPanelFactory(context); }},
      {"BarPanelFactory", [context] { return new BarPanelFactory(context); }},
      {"WarningLampFactory", [context] { return new WarningLampFactory(context); }},
      {"OneSegmentPanelFactory", [context] { return new OneSegmentPanelFactory(context); }},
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
