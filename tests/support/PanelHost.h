#ifndef VANTREL_TEST_PANELHOST_H
#define VANTREL_TEST_PANELHOST_H

#include "Context.h"
#include "EventReceiver.h"
#include "ExtendedChart.h"
#include "IniFile.h"
#include "PanelManager.h"

#include <memory>
#include <vector>

// What the program's start-up puts around the panels on a context: an event receiver that is the
// context's receiver and event hub, and the panel manager, for tests and benchmarks that draw
// panels or a view without the program. It goes before the context; whatever uses its manager
// goes before it.
class PanelHost {
 public:
  explicit PanelHost(Context* context) : context(context), receiver(context, 200) {
    context->eventReceiver = &receiver;
    context->eventHub = &receiver;
    panels = std::make_unique<PanelManager>(context);
  }
  ~PanelHost() {
    // The panels may read the chart until they are unloaded; the chart's terrain still calls the
    // manager while it goes.
    if (chart) panels->unload();
    chart.reset();
    panels.reset();
    context->eventReceiver = nullptr;
    context->eventHub = nullptr;
  }
  PanelHost(const PanelHost&) = delete;
  PanelHost& operator=(const PanelHost&) = delete;

  // The navigation database of the context's home, making elements with the factories (by element
  // type), handed to the panels as the program does.
  void openChart(const std::vector<IChartElementFactory*>& factories = {}) {
    ChartServices services;
    services.paths = context->pathResolver;
    services.factories = factories;
    chart = std::make_unique<ExtendedChart>(false, nullptr, 100000, services);
    panels->setChart(chart.get());
  }

  // A layout without panels: the manager's state of a loaded page around a view drawn by itself.
  void loadNoPanels() {
    IniFile none;
    none.set("", "PanelCount", "0");
    panels->loadPanelSettingsFromIni(&none, nullptr, false, false);
  }

  Context* const context;
  EventReceiver receiver;
  std::unique_ptr<PanelManager> panels;
  std::unique_ptr<IChart> chart;
};

#endif
