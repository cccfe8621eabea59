#ifndef VANTREL_PANELMANAGER_H
#define VANTREL_PANELMANAGER_H

#include "IMainMenuPanel.h"
#include "IPageControl.h"
#include "IPanel.h"
#include "InstrumentOverlays.h"
#include "MessageArea.h"
#include "PageLayout.h"
#include "PanelBroadcast.h"
#include "PanelForms.h"
#include "PanelLayoutStore.h"
#include "PanelManagerServices.h"
#include "RenderTargetPool.h"
#include "SharedPanelSettings.h"

#include <IEventReceiver.h>
#include <SColor.h>
#include <irrString.h>
#include <rect.h>
#include <vector2d.h>

#include <memory>
#include <string>
#include <vector>

class Context;
class IChart;
class IDetailsPanel;
class IPanelFactory;
class IAircraftManager;
class IProcedureManager;
class IProgressCallback;
class IniFile;
class StdProgressCallback;
namespace irr {
class IrrlichtDevice;
namespace gui {
class IGUIElement;
class IGUIEnvironment;
}  // namespace gui
namespace scene {
class IMesh;
}
namespace video {
class IVideoDriver;
}  // namespace video
}  // namespace irr

// The pages of panels of the screen: the panel factories in their stored order, the panels of the
// current orientation loaded from data/config.ini onto numbered pages, the drawing of the current
// page every frame with the main menu, and the routing of input to the panels. Its other roles are
// parts it holds and hands out: the timed message area, the shared render targets, the settings
// the panels share, the notices to every panel, the stored layout, the modal forms and manual, and
// the instrument overlays. Whatever changes what it shows asks for a redraw (redrawRequest.h), so a
// loop draws the page only when it changed; so must a panel whose content changes with time alone.
// Main thread only.
class PanelManager : public IPageControl {
 public:
  explicit PanelManager(Context* context, PanelManagerServices services = PanelManagerServices());
  ~PanelManager() override;
  PanelManager(const PanelManager&) = delete;
  PanelManager& operator=(const PanelManager&) = delete;

  // The factory list, whose positions are the stored FactoryIndex values; the manager owns the
  // factories. Factories are appended before the first load, in their stored order.
  void addPanelFactory(IPanelFactory* factory) { panelFactories.push_back(factory); }
  std::vector<IPanelFactory*>* getPanelFactories() { return &panelFactories; }

  // The parts that hold its roles; they live as long as the manager.
  MessageArea& getMessageArea() { return messages; }
  RenderTargetPool& getRenderTargets() { return renderTargets; }
  SharedPanelSettings& getSharedSettings() { return sharedSettings; }
  PanelBroadcast& getBroadcast() { return broadcast; }
  PanelLayoutStore& getLayoutStore() { return layoutStore; }
  PanelForms& getForms() { return forms; }
  InstrumentOverlays& getOverlays() { return overlays; }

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
  IProgressCallback* getStandardLoadingCallback();

  // Reloads and pages.
  // Deletes the panels and what each load makes.
  void unload() override;
  // Rebuilds everything for a new window size or orientation, keeping the page where it exists.
  void OnScreenChanged(IniFile* ini) override;
  int getCurrentPage() const override { return currentPage; }
  const PageLayout& getLayout() const override { return layout; }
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
  // As Render, for a frame that shows only the region (a clock's second): the panels that lie
  // wholly outside it are left out, their pixels being the last whole frame's. Null: the whole page.
  void renderRegion(const irr::core::rect<int>* region);
  // After the engine's GUI: the menu's top layer, the instrument overlays and the message area.
  void RenderAfterGUI() override;
  void renderInMenuPreview();
  // The lines along the edges of a panel that lie inside the page area.
  void drawPanelSeperator(const irr::core::rect<int>& rect, irr::video::SColor colour) override;
  // The page offset pages away from the current one, scaled into target.
  void renderPagePreview(irr::core::rect<int> target, int offset) override;
  // A model's first frame, loaded once into static hardware buffers; null when it cannot be loaded.
  irr::scene::IMesh* getMeshHWMapped(const irr::core::stringc& name);

  // Input.
  // Routes one event to the message box, the overlays, the manual, the main menu and the panels of
  // the current page, last drawn first; true when nobody consumed it.
  bool processEvent(const irr::SEvent& event) override;
  // Whether the visible element, or a visible descendant reached through visible elements only,
  // holds the position (edges included): the pointer is over a dialog, not over the panels.
  static bool isVisibleGUIElementAtMousePosition(irr::gui::IGUIElement* element,
                                                 const irr::core::vector2d<int>& position);
  // While set, pointer events do not reach the panels.
  void setLock(bool locked) { inputLock = locked; }
  bool isLocked() const { return inputLock; }
  // The details page of the element, modally, until the user leaves it or the screen changes.
  void showDetails(int elementIndex) override;
  void OnMustFreeMemory();

  // The subsystems around it.
  // The procedure manager, whose step modal pages keep running; none until it exists.
  void setProcedureManager(IProcedureManager* manager) { panelServices.procedures = manager; }
  // The sensor hub's sensors, battery and pushed values, which the panels show; none until it exists.
  void setSensorHub(const ISensorList* sensors, IBatteryStatus* battery, IPushedSensorValues* pushed);
  // The navigation database the details pages show and whose terrain steps with the frames; null
  // for none. Its opener owns it and keeps it until the panels are unloaded.
  void setChart(IChart* opened) { chart = opened; }
  IMainMenuPanel* getMainMenu() override { return menu; }
  // The aircraft profiles with their checklists; none until they exist.
  void setAircraftManager(IAircraftManager* manager) { panelServices.aircraft = manager; }
  // What the factories and their panels use; it lives as long as the manager.
  const PanelServices* getPanelServices() const { return &panelServices; }
  // What the layout editor works with: these pages, their frame and reload, and the manager's parts.
  LayoutEditorServices layoutEditorServices();
  int pageAreaTop() override;
  int pageAreaBottom() override;

 private:
  void readGeneralKeys(IniFile* ini);
  void loadPanels(IniFile* ini);
  void updateMessageScreen();
  // The pointer filter; false when the event must not reach the panels.
  bool passesPointerFilter(const irr::SEvent& event);
  bool routeToPanels(const irr::SEvent& event);
  void changePage(int page);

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
  irr::core::vector2d<int> lastPointerPosition{-1, -1};
  bool pointerOverGUI = false;

  MessageArea messages;
  RenderTargetPool renderTargets;
  SharedPanelSettings sharedSettings;
  PanelBroadcast broadcast;
  PanelForms forms;
  InstrumentOverlays overlays;
  PanelLayoutStore layoutStore;
};

#endif
