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

std::vector<std::string> registerPanelFactories(PanelManager* manager, Context* context, const FlightData* flight,
                                                const std::function<IChart*()>& chart,
                                                const PanelFactoryMakers& laterMakers) {
  // The panels' own kinds; the makers given add the kinds of later subsystems.
  PanelFactoryMakers makers = {
      {"AttitudeIndicatorFactory", [context, flight] { return new AttitudeIndicatorFactory(context, flight); }},
      {"AltimeterFactory", [context, flight] { return new AltimeterFactory(context, flight); }},
      {"CompassFactory", [context, flight] { return new CompassFactory(context, flight); }},
      {"BatteryPanelFactory", [context] { return new BatteryPanelFactory(context); }},
      {"CheckListPanelFactory", [context] { return new CheckListPanelFactory(context); }},
      {"DetailsPanelFactory", [context, chart] { return new DetailsPanelFactory(context, chart); }},
      {"TurnRateIndicatorFactory", [context, flight] { return new TurnRateIndicatorFactory(context, flight); }},
      {"VerticalSpeedIndicatorFactory", [context, flight] { return new VerticalSpeedIndicatorFactory(context, flight); }},
      {"SpeedIndicatorFactory", [context, flight] { return new SpeedIndicatorFactory(context, flight); }},
      {"SlipIndicatorFactory", [context, flight] { return new SlipIndicatorFactory(context, flight); }},
      {"GMeterFactory", [context, flight] { return new GMeterFactory(context, flight); }},
      {"TextPanelFactory", [context] { return new TextPanelFactory(context); }},
      {"BarPanelFactory", [context] { return new BarPanelFactory(context); }},
      {"WarningLampFactory", [context, flight] { return new WarningLampFactory(context, flight); }},
      {"OneSegmentPanelFactory",
       [context, flight, chart] { return new OneSegmentPanelFactory(context, flight, chart); }},
      {"GliderPanelFactory", [context, flight, chart] { return new GliderPanelFactory(context, flight, chart); }},
      {"GlideInfoPanelFactory", [context, flight] { return new GlideInfoPanelFactory(context, flight); }},
  };
  makers.insert(laterMakers.begin(), laterMakers.end());
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  return registerInStoredOrder<IPanelFactory>(
      FactoryList::PANEL, makers,
      [device](const FactorySlot& slot) { return new PlaceholderPanelFactory(device, slot.storedName); },
      [manager](const FactorySlot&, IPanelFactory* factory) { manager->addPanelFactory(factory); });
}
