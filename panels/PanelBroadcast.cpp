/*
 * Passes change notices and named events on to the loaded panels. Most notices go through
 * forEachPanel, which walks the current placements and then asks for a redraw; emitPanelEvent has
 * its own loop because it can be limited to the current page. The weather data and the main menu
 * are told separately, after the panels where both hear a notice. No panel list is kept here, so a
 * reloaded layout takes effect at the next call.
 */
#include "PanelBroadcast.h"

#include "IFISDataManager.h"
#include "IMainMenuPanel.h"
#include "IPanelPages.h"
#include "PageLayout.h"
#include "redrawRequest.h"

PanelBroadcast::PanelBroadcast(IPanelPages& pages, IFISDataManager* weather) : pages(pages), weather(weather) {}

// Compares addresses without touching the panel, so a pointer kept from before a reload can be
// asked about.
bool PanelBroadcast::isValidPanel(IPanel* panel) const { return pages.getLayout().find(panel) != nullptr; }

// Every notification may change what the panels show.
void PanelBroadcast::forEachPanel(const std::function<void(IPanel*)>& call) {
  // Walks the live list: a panel must not add or remove placements from within its notice, as that
  // would invalidate the loop.
  for (const PageLayout::Placement& placement : pages.getLayout().getPlacements()) call(placement.panel);
  requestRedraw();
}

void PanelBroadcast::OnChartChanged() {
  forEachPanel([](IPanel* panel) { panel->OnChartChanged(); });
  // Told after the panels, so they have all handled the new chart by the time the weather data
  // reacts.
  if (weather) weather->OnChartChanged();
}

void PanelBroadcast::OnChartStyleChanged() { forEachPanel([](IPanel* panel) { panel->OnChartStyleChanged(); }); }

void PanelBroadcast::OnProcedureChanged() {
  forEachPanel([](IPanel* panel) { panel->OnProcedureChanged(); });
  // The menu is looked up after the panels were told, and may be null.
  if (IMainMenuPanel* menu = pages.getMainMenu()) menu->OnProcedureChanged();
}

void PanelBroadcast::OnTerrainNodesDelete() { forEachPanel([](IPanel* panel) { panel->OnTerrainNodesDelete(); }); }

void PanelBroadcast::OnTerrainMeshExchanged() { forEachPanel([](IPanel* panel) { panel->OnTerrainMeshExchanged(); }); }

void PanelBroadcast::OnWideTerrainNodesDelete() {
  forEachPanel([](IPanel* panel) { panel->OnWideTerrainNodesDelete(); });
}

void PanelBroadcast::OnWideTerrainMeshExchanged() {
  forEachPanel([](IPanel* panel) { panel->OnWideTerrainMeshExchanged(); });
}

void PanelBroadcast::OnRadarMeshExchanged() { forEachPanel([](IPanel* panel) { panel->OnRadarMeshExchanged(); }); }

void PanelBroadcast::OnProcedureNodesDelete() { forEachPanel([](IPanel* panel) { panel->OnProcedureNodesDelete(); }); }

void PanelBroadcast::OnProcedureMeshExchanged() {
  forEachPanel([](IPanel* panel) { panel->OnProcedureMeshExchanged(); });
}

void PanelBroadcast::OnFISDataChanged(bool changed) {
  forEachPanel([changed](IPanel* panel) { panel->OnFISDataChanged(changed); });
}

void PanelBroadcast::OnPageChange() { forEachPanel([](IPanel* panel) { panel->OnPageChange(); }); }

void PanelBroadcast::applyOptimizedSettings(IPanel::OptimizedSettings settings) {
  forEachPanel([settings](IPanel* panel) { panel->applyOptimizedSettings(settings); });
}

void PanelBroadcast::requestNorthTrackUpChange(bool northUp) {
  forEachPanel([northUp](IPanel* panel) { panel->OnNorthTrackUpChange(northUp); });
}

void PanelBroadcast::hideAllPanelGUI() { forEachPanel([](IPanel* panel) { panel->OnHideGUI(); }); }

IMainMenu* PanelBroadcast::getMainMenu() { return pages.getMainMenu(); }

void PanelBroadcast::OnSensorChanged() {
  if (IMainMenuPanel* menu = pages.getMainMenu()) menu->OnSensorChanged();
  // Asked for even without a main menu.
  requestRedraw();
}

void PanelBroadcast::emitPanelEvent(const std::string& name,
                                    const std::unordered_map<std::string, std::string>& params, bool currentPageOnly) {
  // A panel event (the knob's zoom, say) may come without an input event, and changes what panels show.
  requestRedraw();
  // Read once before the loop, so a panel that switches the page while handling the event does not
  // change who else receives it.
  const int currentPage = pages.getCurrentPage();
  for (const PageLayout::Placement& placement : pages.getLayout().getPlacements()) {
    if (!currentPageOnly || placement.page == currentPage) placement.panel->processPanelEvent(name, params);
  }
}

void PanelBroadcast::emitZoomEvent(bool zoomIn) {
  // One map serves every zoom event, so its contents last only until the next one: a handler that
  // needs the parameters later has to copy them. Calls must not overlap, since each clears the map
  // first.
  static std::unordered_map<std::string, std::string> params;
  params.clear();
  params["increment"] = zoomIn ? "1" : "0";
  emitPanelEvent("zoom", params, true);
}
