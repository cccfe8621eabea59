#ifndef VANTREL_TEST_MAPFLIGHTPLAN_H
#define VANTREL_TEST_MAPFLIGHTPLAN_H

#include "DirectProcedureFactory.h"
#include "IChart.h"
#include "MapHarness.h"
#include "PlaceholderProcedureManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The program's flight plan as it stands in for the plan until it exists: one direct-to, made by
// the direct-to factory over the harness's sensors, chart and renderers. Refusals the pilot would
// read are kept.
struct MapFlightPlan {
  explicit MapFlightPlan(MapHarness& harness, std::function<void()> changed = nullptr) {
    const auto chart = [&harness]() -> IChartElementSource* { return harness.panels->getChart(); };
    ProcedureManagerServices services;
    services.sensors = harness.hub.get();
    services.chart = chart;
    services.planChanged = std::move(changed);
    services.tellPilot = [this](const std::wstring& text) { told.push_back(text); };
    plan = std::make_unique<PlaceholderProcedureManager>(services);
    ProcedureFactoryServices factory;
    factory.chart = chart;
    factory.sensors = harness.hub.get();
    factory.renderers = harness.context.getChartElementRenderer();
    plan->addProcedureFactory(std::make_unique<DirectProcedureFactory>(factory));
    harness.panels->setProcedureManager(plan.get());
  }

  PlaceholderProcedureManager* operator->() const { return plan.get(); }
  PlaceholderProcedureManager* get() const { return plan.get(); }

  std::unique_ptr<PlaceholderProcedureManager> plan;
  std::vector<std::wstring> told;
};

#endif
