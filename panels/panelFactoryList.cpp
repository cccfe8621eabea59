/*
 * Builds a table from factory class name to a function that makes that factory, then lets
 * registerInStoredOrder work through the panel slots with it. The factories made reach the manager
 * through the callback in the last statement. Those that deal with the chart receive the function
 * that finds it, not a chart fetched at registration, so a chart opened later can still be found.
 */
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
#include "SlipIndicatorFactory.h"
#include "SpeedIndicatorFactory.h"
#include "TextPanelFactory.h"
#include "TurnRateIndicatorFactory.h"
#include "VerticalSpeedIndicatorFactory.h"
#include "WarningLampFactory.h"

std::vector<std::string> registerPanelFactories(PanelManager* manager, Context* context, const FlightData* flight,
                                                const std::function<IChart*()>& chart,
                                                const PanelFactoryMakers& laterMakers,
                                                const std::function<IPanelFactory*(const FactorySlot&)>& standIn) {
  // The panels' own kinds, with what the manager hands them; the makers given add the kinds of later
  // subsystems.
  const PanelServices* services = manager->getPanelServices();
  // Nothing is constructed while this table is filled; a factory comes into being when its entry
  // is called. Although chart is a reference parameter, [=] copies the function object itself, so
  // the entries do not depend on the caller's one.
  PanelFactoryMakers makers = {
      {"AttitudeIndicatorFactory", [=] { return new AttitudeIndicatorFactory(context, services, flight); }},
      {"AltimeterFactory", [=] { return new AltimeterFactory(context, services, flight); }},
      {"CompassFactory", [=] { return new CompassFactory(context, services, flight); }},
      {"BatteryPanelFactory", [=] { return new BatteryPanelFactory(context, services); }},
      {"CheckListPanelFactory", [=] { return new CheckListPanelFactory(context, services); }},
      {"DetailsPanelFactory", [=] { return new DetailsPanelFactory(context, services, chart); }},
      {"TurnRateIndicatorFactory", [=] { return new TurnRateIndicatorFactory(context, services, flight); }},
      {"VerticalSpeedIndicatorFactory", [=] { return new VerticalSpeedIndicatorFactory(context, services, flight); }},
      {"SpeedIndicatorFactory", [=] { return new SpeedIndicatorFactory(context, services, flight); }},
      {"SlipIndicatorFactory", [=] { return new SlipIndicatorFactory(context, services, flight); }},
      {"GMeterFactory", [=] { return new GMeterFactory(context, services, flight); }},
      {"TextPanelFactory", [=] { return new TextPanelFactory(context, services); }},
      {"BarPanelFactory", [=] { return new BarPanelFactory(context, services); }},
      {"WarningLampFactory", [=] { return new WarningLampFactory(context, services, flight); }},
      {"OneSegmentPanelFactory", [=] { return new OneSegmentPanelFactory(context, services, flight, chart); }},
      {"GliderPanelFactory", [=] { return new GliderPanelFactory(context, services, flight, chart); }},
      {"GlideInfoPanelFactory", [=] { return new GlideInfoPanelFactory(context, services, flight); }},
  };
  // map::insert leaves existing keys alone: a later maker under "AltimeterFactory" would be
  // ignored and the one above kept, so later makers can add kinds but not replace them.
  makers.insert(laterMakers.begin(), laterMakers.end());
  // The callback ignores the slot and passes on just the factory; the names that come back go to
  // the caller unchanged.
  return registerInStoredOrder<IPanelFactory>(
      FactoryList::PANEL, makers, standIn,
      [manager](const FactorySlot&, IPanelFactory* factory) { manager->addPanelFactory(factory); });
}
