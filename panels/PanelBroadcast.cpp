#include "PanelBroadcast.h"

#include "IFISDataManager.h"
#include "IMainMenuPanel.h"
#include "PageLayout.h"
#include "PanelServices.h"
#include "redrawRequest.h"

PanelBroadcast::PanelBroadcast(const PageLayout& layout, const int& currentPage, IMainMenuPanel* const& menu,
                               const PanelServices& services)
    : layout(layout), currentPage(currentPage), menu(menu), services(services) {}

bool PanelBroadcast::isValidPanel(IPanel* panel) const { return layout.find(panel) != nullptr; }

// Every notification may change what the panels show.
void PanelBroadcast::forEachPanel(const std::function<void(IPanel*)>& call) {
  for (const PageLayout::Placement& placement : layout.getPlacements()) call(placement.panel);
  requestRedraw();
}

void PanelBroadcast::OnChartChanged() {
  forEachPanel([](IPanel* panel) { panel->OnChartChanged(); });
  if (services.weather) services.weather->OnChartChanged();
}

void PanelBroadcast::OnChartStyleChanged() { forEachPanel([](IPanel* panel) { panel->OnChartStyleChanged(); }); }

void PanelBroadcast::OnProcedureChanged() {
  forEachPanel([](IPanel* panel) { panel->OnProcedureChanged(); });
  if (menu) menu->OnProcedureChanged();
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

void PanelBroadcast::OnSensorChanged() {
  if (menu) menu->OnSensorChanged();
  requestRedraw();
}

void PanelBroadcast::emitPanelEvent(const std::string& name,
                                    const std::unordered_map<std::string, std::string>& params, bool currentPageOnly) {
  // A panel event (the knob's zoom, say) may come without an input event, and changes what panels show.
  requestRedraw();
  for (const PageLayout::Placement& placement : layout.getPlacements()) {
    if (!currentPageOnly || placement.page == currentPage) placement.panel->processPanelEvent(name, params);
  }
}

void PanelBroadcast::emitZoomEvent(bool zoomIn) {
  static std::unordered_map<std::string, std::string> params;
  params.clear();
  params["increment"] = zoomIn ? "1" : "0";
  emitPanelEvent("zoom", params, true);
}
