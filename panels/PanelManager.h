#ifndef VANTREL_PANELMANAGER_H
#define VANTREL_PANELMANAGER_H

#include "ChartPosition.h"
#include "IMainMenuPanel.h"
#include "IModalForms.h"
#include "IPageControl.h"
#include "IPanel.h"
#include "IPanelConfiguration.h"
#include "IPanelMeshNotices.h"
#include "IPanelMessages.h"
#include "ISharedPanelSettings.h"
#include "ISharedRenderTargets.h"
#include "MessageArea.h"
#include "PageLayout.h"
#include "PanelManagerServices.h"
#include "RenderTargetPool.h"

#include <IEventReceiver.h>
#include <SColor.h>
#include <irrString.h>
#include <rect.h>
#include <vector2d.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class Context;
class FlexibleFont;
class IChart;
class IDetailsPanel;
class IDownloadIndicator;
class IManualView;
class IPanelFactory;
class IAircraftManager;
class IProcedureManager;
class IProgressCallback;
class IniEditor;
class IniFile;
class StdProgressCallback;
namespace irr {
class IrrlichtDevice;
namespace gui {
class IGUIButton;
class IGUIElement;
class IGUIEnvironment;
class IGUIWindow;
}  // namespace gui
namespace scene {
class IMesh;
}
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// The pages of panels of the screen: the panel factories in their stored order, the panels of the
// current orientation loaded from data/config.ini onto numbered pages, the drawing of the current
// page every frame with the main menu and the instrument overlays, the routing of input and of
// change notifications to the panels, the timed message area, shared render targets, the modal
// details page and offline manual, and the exchange of the stored layout. Whatever changes what it
// shows asks for a redraw (redrawRequest.h), so a loop draws the page only when it changed; so must
// a panel whose content changes with time alone. Main thread only.
class PanelManager : public IPageControl,
                     public ISharedPanelSettings,
                     public IPanelMessages,
                     public ISharedRenderTargets,
                     public IModalForms,
                     public IPanelConfiguration,
                     public IPanelMeshNotices {
 public:
  explicit PanelManager(Context* context, PanelManagerServices services = PanelManagerServices());
  ~PanelManager() override;
  PanelManager(const PanelManager&) = delete;
  PanelManager& operator=(const PanelManager&) = delete;

  // The factory list, whose positions are the stored FactoryIndex values; the manager owns the
  // factories. Factories are appended before the first load, in their stored order.
  void addPanelFactory(IPanelFactory* factory) { panelFactories.push_back(factory); }
  std::vector<IPanelFactory*>* getPanelFactories() { return &panelFactories; }

  // Loading.
  // The screen-dependent members and the manual window, for the current screen size.
  void initScreenRelated();
  // The general keys and the panels of the current orientation; on a manager without panels.
  // callback null: the standard one. initial: the load at program start; withFonts: also the font.
  void loadPanelSettingsFromIni(IniFile* ini, IProgressCallback* callback, bool initial, bool withFonts) override;
  // The two halves of that load, for a start-up that opens the navigation database between them:
  // the general keys (and font), one step; then the details page, the menu, the panels and the
  // overlays, two steps.
  void loadGeneralSettingsFromIni(IniFile* ini, IProgressCallback* callback, bool withFonts);
  void loadPanelsFromIni(IniFile* ini, IProgressCallback* callback, bool initial);
  void loadFontSettingsFromIni(IniFile* ini);
  bool isValidPanel(IPanel* panel) const override { return layout.find(panel) != nullptr; }
  IProgressCallback* getStandardLoadingCallback();

  // Reloads and pages.
  // Deletes the panels and what each load makes.
  void unload() override;
  // Rebuilds everything for a new window size or orientation, keeping the page where it exists.
  void OnScreenChanged(IniFile* ini);
  int getCurrentPage() const override { return currentPage; }
  int getPageCount() const { return layout.getPageCount(); }
  void nextPage() override;
  void previousPage() override;
  // The panel shown alone over the page area; null for none.
  void setFullScreenPanel(IPanel* panel) override;
  IPanel* getFullScreenPanel() const override { return fullScreenPanel; }
  // The y range of a loaded panel at column x that no later panel of its page covers.
  void getYOverlapFreeBoundaries(int& top, int& bottom, IPanel* panel, int x) const override;

  // Drawing.
  // Before the engine's GUI: the menu's background, the current page and its on-top passes, and
  // the terrain and weather steps.
  void Render() override;
  // After the engine's GUI: the menu's top layer, the instrument overlays and the message area.
  void RenderAfterGUI() override;
  void renderInMenuPreview();
  void setAttitudeIndicatorOverlay(bool on, irr::core::rect<int>* rect);
  void setCompassOverlay(bool on, irr::core::rect<int>* rect);
  // The lines along the edges of a panel that lie inside the page area.
  void drawPanelSeperator(const irr::core::rect<int>& rect, irr::video::SColor colour) override;
  // The page offset pages away from the current one, scaled into target.
  void renderPagePreview(irr::core::rect<int> target, int offset) override;

  // Timed messages.
  void setMessage(void* owner, std::wstring text, MESSAGECOLOR colour, int durationMs) override;
  void setMessage(void* owner, std::string text, MESSAGECOLOR colour, int durationMs) override;
  void removeMessage(void* owner) override { messages.removeMessage(owner); }
  void removeAllMessages() { messages.removeAllMessages(); }
  void setMessage(std::wstring text, irr::video::SColor boxColour, irr::video::SColor textColour, int durationMs,
                  bool withCloseButton);
  void renderMessage() { messages.renderMessage(); }
  void setAcceptMessagesEnabled(bool enabled) override { messages.setAcceptMessagesEnabled(enabled); }
  bool isAcceptMessagesEnabled() const override { return messages.isAcceptMessagesEnabled(); }
  // Set by modal dialogs of other subsystems while they are open: nothing is shown meanwhile.
  void setMessagesBlocked(bool blocked) override { messages.setMessagesBlocked(blocked); }
  bool areMessagesBlocked() const { return messages.areMessagesBlocked(); }
  void updateNonMessageYArea(int top, int bottom) override { messages.updateNonMessageYArea(top, bottom); }
  void clearNonMessageYArea() override { messages.clearNonMessageYArea(); }
  const MessageArea& getMessageArea() const { return messages; }
  // Where the update manager's download indicator is; none until it exists.
  void setDownloadIndicator(IDownloadIndicator* indicator) { messages.setDownloadIndicator(indicator); }

  // Shared render targets and meshes.
  irr::video::ITexture* requestRTT(void* owner, int id, int size) override { return renderTargets.requestRTT(owner, id, size); }
  void removeRequest(irr::video::ITexture* texture, void* owner, int id) override {
    renderTargets.removeRequest(texture, owner, id);
  }
  // Whether render-target images must be flipped vertically when drawn on screen.
  bool shallMirrorRTTsVertically() const override { return mirrorRenderTargets; }
  // A model's first frame, loaded once into static hardware buffers; null when it cannot be loaded.
  irr::scene::IMesh* getMeshHWMapped(const irr::core::stringc& name);

  // Input.
  // Routes one event to the message box, the overlays, the manual, the main menu and the panels of
  // the current page, last drawn first; true when nobody consumed it.
  bool processEvent(const irr::SEvent& event) override;
  // Whether the visible element, or a visible descendant reached through visible elements, holds the
  // position (edges included).
  static bool isVisibleGUIElementAtMousePosition(irr::gui::IGUIElement* element, const irr::core::vector2d<int>& position);
  void emitPanelEvent(const std::string& name, const std::unordered_map<std::string, std::string>& params,
                      bool currentPageOnly) override;
  // The event "zoom" with "increment" "1" (in) or "0" (out) to the panels of the current page.
  void emitZoomEvent(bool zoomIn);
  // The details page of the element, modally, until the user leaves it or the screen changes.
  void showDetails(int elementIndex) override;
  // The offline manual: a component loads its help page into manualView, then shows the window.
  void setManualVisible() override;
  bool isManualVisible() const override;
  // A modal loop until the manual is closed.
  void blockForManualExit() override;
  // A markup page of media/amlDoc/ in its own box; a name that would leave that folder is refused.
  void gotoAMLManualPage(const std::string& page) const override;
  void OnMustFreeMemory();
  // The procedure manager, whose step modal pages keep running; none until it exists.
  void setProcedureManager(IProcedureManager* manager) { panelServices.procedures = manager; }
  // The sensor hub's sensors, battery and pushed values, which the panels show; none until it exists.
  void setSensorHub(const ISensorList* sensors, IBatteryStatus* battery, IPushedSensorValues* pushed);

  // Notifications, to every loaded panel in list order whatever its page.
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
  void applyOptimizedSettings(IPanel::OptimizedSettings settings) override;
  void requestNorthTrackUpChange(bool northUp) override;
  void hideAllPanelGUI() override;
  // Only the main menu hears it.
  void OnSensorChanged();

  // Settings the panels share.
  FlexibleFont* getFlexibleFont() const override { return font; }
  int getTerrainDetailLevel() const override { return terrainDetailLevel; }
  bool isIrrelevantAirspace(const std::string& name) const override { return irrelevantAirspaces.count(name) != 0; }
  // While set, pointer events do not reach the panels.
  void setLock(bool locked) { inputLock = locked; }
  bool isLocked() const { return inputLock; }
  void setAccidentalChangeLock(bool locked) override { accidentalChangeLock = locked; }
  bool isAccidentalChangeLocked() const override { return accidentalChangeLock; }
  // Null marks the point absent.
  void setInterestingPoint(ChartPosition* point) override;
  ChartPosition* getInterestingPoint() override { return hasInterestingPoint ? &interestingPoint : nullptr; }
  void setMapViewRange(double start, double end) override {
    mapViewRangeStart = start;
    mapViewRangeEnd = end;
  }
  double getMapViewRangeStart() const { return mapViewRangeStart; }
  double getMapViewRangeEnd() const { return mapViewRangeEnd; }
  void setMapNoseLength(double length) override { mapNoseLength = length; }
  double getMapNoseLength() const override { return mapNoseLength; }
  void setMap2DHasIFRElements(bool has) override { map2DHasIFRElements = has; }
  bool hasMap2DIFRElements() const { return map2DHasIFRElements; }
  void setMap3DHasIFRElements(bool has) override { map3DHasIFRElements = has; }
  bool hasMap3DIFRElements() const { return map3DHasIFRElements; }

  // The stored layout.
  // The layout text (PanelCount and the panel sections) of data/config.ini on disk.
  std::string extractPanelConfig() const;
  // Replaces the layout of data/config.ini by a layout text and reloads the panels. A text that is
  // not a whole layout is refused with a message, and then data/config.ini and the panels stay.
  bool setPanelConfig(const std::string& text);
  // Writes every loaded panel's current options into data/config.ini, calls apply for each section
  // meeting all conditions, saves the file and with reload rebuilds the panels. A file that cannot
  // be saved is told to the user, nothing is reloaded, and the result is false.
  bool applyToConfiguration(const std::vector<std::pair<std::string, std::string>>& conditions,
                            const std::function<void(IniFile*, const std::string&)>& apply, bool reload) override;
  bool applyToConfiguration() override;
  // Stores the flying profile that the next loads apply, without asking.
  void setProfilePreference(IPanel::OptimizedSettings profile) override;
  // A modal options form for the section, built from a setup descriptor; true when confirmed.
  // SensorCount of the section becomes "0" whatever the result.
  bool runIniSetup(IniFile* ini, const std::string& section, const std::wstring& descriptor) override;
  // Runs a settings form opened with edit() modally until it closes. A screen change, pending or
  // applied, closes it unconfirmed. True when confirmed.
  bool runIniEditor(IniEditor& editor) override;
  // The panel layout editor; true when the user confirmed a new layout.
  bool selectPanelSettings() override;
  // The pages of a stored layout in the current orientation, for the layout editor (panelLayoutPages.h).
  int calcPageCountFromIni(IniFile* ini);
  std::vector<int> settings_readCurrentPagePanels(IniFile* ini, int page);
  std::vector<irr::core::rect<double>> settings_readCurrentRectangles(IniFile* ini, std::vector<int>& sections);
  bool cleanPage(IniFile* ini, int page);

  // The navigation database the details pages show and whose terrain steps with the frames; null
  // for none. Its opener owns it and keeps it until the panels are unloaded.
  void setChart(IChart* opened) { chart = opened; }
  IMainMenuPanel* getMainMenu() override { return menu; }
  IManualView* getManualView() const override { return manualView; }
  // The aircraft profiles with their checklists; none until they exist.
  void setAircraftManager(IAircraftManager* manager) { panelServices.aircraft = manager; }
  // What the factories and their panels use; it lives as long as the manager.
  const PanelServices* getPanelServices() const { return &panelServices; }
  bool isDrawFPS() const override { return drawFPS; }
  // The page area's top (the main menu's top bar, 0 where there is none) and the top of the menu's
  // bottom bar; before the first load, where the menu will put them.
  int pageAreaTop() override;
  int pageAreaBottom() override;
  const PageLayout& getLayout() const { return layout; }

  // The view of the offline manual's help pages; the GUI owns it.
  IManualView* manualView = nullptr;

 private:
  // One of the two instruments shown over the page: the instrument (made by every load), its
  // switch and its rectangles chosen by the user, while the manual shows and when small.
  struct Overlay {
    std::unique_ptr<IPanel> instrument;
    bool on = false;
    irr::core::rect<int> custom;
    irr::core::rect<int> manual;
    irr::core::rect<int> small;
  };

  void readScreenSize();
  void buildManualWindow();
  void removeManualWindow();
  void readGeneralKeys(IniFile* ini);
  void loadPanels(IniFile* ini);
  void updateMessageScreen();
  // Calls the operation on every loaded panel in list order.
  void forEachPanel(const std::function<void(IPanel*)>& call);
  const irr::core::rect<int>& currentRectangle(const Overlay& overlay) const;
  bool overlayHit(const Overlay& overlay, int x, int y) const;
  // Steps 2 to 4 of the routing; false when the event is consumed.
  bool routeToOverlays(const irr::SEvent& event);
  void routeToManual(const irr::SEvent& event);
  // The pointer filter; false when the event must not reach the panels.
  bool passesPointerFilter(const irr::SEvent& event);
  bool routeToPanels(const irr::SEvent& event);
  void hideManual();
  void changePage(int page);
  std::string configPath() const;

  Context* context;
  PanelManagerServices services;
  PanelServices panelServices;
  irr::IrrlichtDevice* device;
  irr::gui::IGUIEnvironment* gui;
  irr::video::IVideoDriver* driver;

  std::vector<IPanelFactory*> panelFactories;
  PageLayout layout;
  int currentPage = 0;
  IChart* chart = nullptr;
  // The main menu and the details page of the current load, owned by whoever makes them.
  IMainMenuPanel* menu = nullptr;
  IDetailsPanel* detailsPanel = nullptr;
  std::unique_ptr<StdProgressCallback> standardCallback;
  bool inputLock = false;
  bool panelsLoaded = false;

  int W = 0;
  int H = 0;
  irr::core::rect<int> fullScreenRect;
  IPanel* fullScreenPanel = nullptr;
  double lastNonMessageReset = 0;

  MessageArea messages;
  RenderTargetPool renderTargets;
  bool mirrorRenderTargets = false;

  FlexibleFont* font = nullptr;
  irr::core::rect<int> manualWindowRect;
  irr::gui::IGUIWindow* manualWindow = nullptr;
  irr::gui::IGUIButton* manualOkButton = nullptr;
  irr::gui::IGUIButton* savedBackButton = nullptr;
  irr::core::vector2d<int> lastPointerPosition{-1, -1};
  bool pointerOverGUI = false;

  Overlay attitudeOverlay;
  Overlay compassOverlay;
  bool smallOverlays = false;
  bool pressedOnOverlay = false;

  bool accidentalChangeLock = false;
  std::unordered_set<std::string> irrelevantAirspaces;
  bool drawFPS = false;
  int terrainDetailLevel = LOW;
  ChartPosition interestingPoint{0, 0};
  bool hasInterestingPoint = false;
  double mapViewRangeStart = 0;
  double mapViewRangeEnd = 0;
  double mapNoseLength = 0;
  bool map2DHasIFRElements = false;
  bool map3DHasIFRElements = false;
};

#endif
