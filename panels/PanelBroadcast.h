#ifndef VANTREL_PANELBROADCAST_H
#define VANTREL_PANELBROADCAST_H

#include "IPanelDisplay.h"
#include "IPanelEvents.h"
#include "IPanelMeshNotices.h"

#include <functional>
#include <string>
#include <unordered_map>

class IFISDataManager;
class IPanelPages;

// The change notices and events the panel manager hands to its loaded panels: every notice to
// every panel in list order whatever its page (and asks for a redraw, as it may change what they
// show), a panel event to every panel or to those of the current page, and the hiding of every
// panel's GUI. It asks the pages for their panels, current page and main menu at each call.
class PanelBroadcast final : public IPanelMeshNotices, public IPanelEvents, public IPanelDisplay {
 public:
  // weather: also hears of a new chart; null for none.
  PanelBroadcast(IPanelPages& pages, IFISDataManager* weather);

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
  void hideAllPanelGUI() override;
  IMainMenu* getMainMenu() override;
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

  IPanelPages& pages;
  IFISDataManager* weather;
};

#endif
