#ifndef VANTREL_PANELBROADCAST_H
#define VANTREL_PANELBROADCAST_H

#include "IPanelEvents.h"
#include "IPanelMeshNotices.h"

#include <functional>
#include <string>
#include <unordered_map>

class IMainMenuPanel;
class PageLayout;
struct PanelServices;

// The change notices and events the panel manager hands to its loaded panels: every notice to
// every panel in list order whatever its page (and asks for a redraw, as it may change what they
// show), a panel event to every panel or to those of the current page. It reads the manager's
// layout, current page, main menu and services as they are at each call.
class PanelBroadcast final : public IPanelMeshNotices, public IPanelEvents {
 public:
  PanelBroadcast(const PageLayout& layout, const int& currentPage, IMainMenuPanel* const& menu,
                 const PanelServices& services);

  bool isValidPanel(IPanel* panel) const override;

  void OnChartChanged();
  void OnChartStyleChanged();
  void OnProcedureChanged();
  void OnTerrainNodesDelete() override;
  void OnTerrainMeshExchanged() override;
  void OnWideTerrainNodesDelete() override;
  void OnWideTerrainMeshExchanged() override;
  void OnRadarMeshExchanged();
  void OnProcedureNodesDelete();
  void OnProcedureMeshExchanged();
  void OnFISDataChanged(bool changed);
  void OnPageChange();
  void hideAllPanelGUI();
  // Only the main menu hears it.
  void OnSensorChanged();

  void emitPanelEvent(const std::string& name, const std::unordered_map<std::string, std::string>& params,
                      bool currentPageOnly) override;
  // The event "zoom" with "increment" "1" (in) or "0" (out) to the panels of the current page.
  void emitZoomEvent(bool zoomIn);
  void applyOptimizedSettings(IPanel::OptimizedSettings settings) override;
  void requestNorthTrackUpChange(bool northUp) override;

 private:
  // Calls the operation on every loaded panel in list order.
  void forEachPanel(const std::function<void(IPanel*)>& call);

  const PageLayout& layout;
  const int& currentPage;
  IMainMenuPanel* const& menu;
  const PanelServices& services;
};

#endif
