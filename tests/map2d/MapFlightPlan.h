#ifndef VANTREL_TEST_MAPFLIGHTPLAN_H
#define VANTREL_TEST_MAPFLIGHTPLAN_H

#include "DirectProcedureFactory.h"
#include "IChart.h"
#include "MapHarness.h"
#include "NullProcedureFactory.h"
#include "ProcedureManager.h"
#include "destinationSearch.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The program's flight plan with the null and direct-to factories over the harness's flight data,
// chart and renderers; its stored plans in a file of the test's; the procedure window takes the first
// offer. Refusals the pilot would read are kept.
struct MapFlightPlan {
  explicit MapFlightPlan(MapHarness& harness, std::function<void()> changed = nullptr) {
    const auto chart = [&harness]() -> IChartElementSource* { return harness.chart.get(); };
    ProcedureManagerServices services;
    services.flight = &harness.flight;
    services.chart = chart;
    services.planChanged = std::move(changed);
    services.tellPilot = [this](const std::wstring& text) { told.push_back(text); };
    // The procedure window as a pilot who takes the first offer and its set-up.
    services.procedureWindow = [this](IChartElement* element, int index, bool) {
      std::vector<IProcedureFactory*> factories;
      for (int i = 0; i < plan->getProcedureFactoryCount(); ++i) factories.push_back(plan->getProcedureFactory(i));
      std::vector<IndicatedProcedure> offers = offeredProcedures(factories, element, index);
      if (offers.empty()) return;
      const int setup = offers.front().factory->setup(offers.front(), element);
      if (setup != IProcedureFactory::NO_PROCEDURE) plan->insertNewProcedure(offers.front().factory->Create(), setup);
    };
    services.savedPlansPath = harness.context.getPath("data/fpl.ini");
    plan = std::make_unique<ProcedureManager>(services);
    plan->addProcedureFactory(std::make_unique<NullProcedureFactory>());
    ProcedureFactoryServices factory;
    factory.chart = chart;
    factory.flight = &harness.flight;
    factory.renderers = harness.kit.getRenderers();
    plan->addProcedureFactory(std::make_unique<DirectProcedureFactory>(factory));
    harness.setPlan(plan.get());
  }

  ProcedureManager* operator->() const { return plan.get(); }
  ProcedureManager* get() const { return plan.get(); }

  std::unique_ptr<ProcedureManager> plan;
  std::vector<std::wstring> told;
};

#endif
