#ifndef VANTREL_PROGRAMROOT_H
#define VANTREL_PROGRAMROOT_H

#include "ChartElementKit.h"
#include "ChartRenderServices.h"
#include "Context.h"
#include "IContextManagers.h"
#include "MenuServices.h"
#include "TeardownStep.h"
#include "diagnostics.h"

#include <IEventReceiver.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AircraftManager;
class AircraftSetupScreen;
class AutopilotGuidance;
class BackgroundTextures;
class BlockingProcedureCaller;
class CheckListEditor;
class CloudServiceClient;
class ConcurrentImageLoader;
class Drawer2D;
class EventReceiver;
class FISDataManager;
class FlexibleFontManager;
class FlightData;
class FlightPlanTargets;
class HWInputManager;
class IDetailsPanel;
class IMainMenuPanel;
class IChart;
class IChartElementFactory;
class IChartElementRenderer;
class IProgressCallback;
class IRPC;
class ITerrainManager;
class IniFile;
class InputSystem;
class LanguageManager;
class LoadingProgressCallback;
class LogbookManager;
class LogbookScreens;
class UpdateScreens;
struct UpdateScreenServices;
class IMenuDestinations;
class MaterialManager;
class MapTileCatalogue;
class Logger;
class PanelManager;
class PanelManagerNotices;
class PanelPilotMessages;
class ProcedureManager;
class ProcedureWindow;
class SavedFlightPlansDialog;
class PilotQuestionBox;
class RadarManager;
class PlatformServices;
class PositionSimulationHost;
class ProcessCommandRunner;
class ProgressDialog;
class RateMeManager;
class SearchBoxHandler;
class SensorFlightObserver;
class SensorHubSetUp;
class ServiceAccount;
struct SyncServices;
class SensorManager;
class ShortcutManager;
class SystemManager;
class TerrainManagerFactory;
class TileContentTable;
class TerrainShading2D;
class IUserNotice;
class VideoStreamDialogs;
class VantrelAppTracker;
class VideoStreamManager;
class VideoStreamRenderer;
class WifiSensorUnitFactory;
namespace irr {
class IReferenceCounted;
class IrrlichtDevice;
}  // namespace irr
namespace units {
class UnitConverter;
}

// The program's composition root: the one place that knows every manager. It creates them in the
// start-up's fixed order behind the loading page (stored settings and the managers' threads depend
// on it), owns each of them, gives the context plain references to them, serves them at the
// context's shared moments (the system step, screen changes, low memory) and destroys them in the
// fixed teardown order.
class ProgramRoot : public IContextManagers {
 public:
  // Without fullStartUp every manager is made, but no factory is registered and no setting loaded.
  ProgramRoot(irr::IrrlichtDevice* device, const char* argv0, bool fullStartUp);
  ~ProgramRoot() override;
  ProgramRoot(const ProgramRoot&) = delete;
  ProgramRoot& operator=(const ProgramRoot&) = delete;

  Context& getContext() { return context; }
  // The aircraft set-up screen and the weather dialog, as the main menu opens them.
  void showAircraftSetup();
  void showWeatherDialog();
  // Every event of the main loop after the panels: the aircraft set-up screen's.
  void processEvent(const irr::SEvent& event);
  // The download manager, which the main loop hands events and lets draw its progress.
  UpdateScreens* getUpdateScreens() { return updates.get(); }
  // The sensor hub, stepped first with the frame; null before it exists.
  SensorManager* getSensorHub() const;
  // The panels, which the main loop hands the events and lets draw.
  PanelManager* getPanelManager() const { return panelManager.get(); }

  void serveStep() override;
  // The sensors first, then what reads them (the flight plan, terrain, weather), the downloads and the
  // video frames received since the last pass. Nothing is stepped until the root is built, nor
  // anew by a screen that a step opens: the step it came from is still running. The main loop's
  // pass then opens the procedure window if it was asked for.
  void stepFrame(bool mainLoop) override;
  void beginScreenChange() override;
  void finishScreenChange() override;
  void freeMemory() override;
  void reloadAllSettings(IniFile* config, bool offerSensorProfiles) override;
  void modalFormOpened() override;
  void modalFormClosed() override;
  void showManualPage(const std::string& page) override;

 private:
  struct DropEngineObject {
    void operator()(irr::IReferenceCounted* object) const;
  };

  void createDrawing();
  void createSystem(const char* argv0);
  void createCloudService();
  void createUsageTracker();
  void createRatingPrompt();
  void createLog();
  void createPanels(IniFile& config);
  // The weather and the destination search, which the panels show.
  void createWeather(const IniFile& config);
  void createSearchBox();
  struct VersionCheck {
    // data/config.ini was replaced by the standard configuration (and read again into config).
    bool configReplaced = false;
    // What the panels tell the user about it once they are loaded; empty for nothing.
    std::wstring updateMessage;
    // The user chose to have the standard aircraft profiles back.
    bool restoreAircraft = false;
  };
  // The configuration's version check and the restore offer.
  VersionCheck runVersionCheck(IniFile& config);
  void createInput(bool configReplaced);
  void createSimulationHost();
  void createVideoStreams();
  void createAircraft(bool restoreDefaults);
  void createRadar();
  // The logbook, stepped by the sensor hub from then on; restoreDefaults after a replaced
  // configuration.
  void createLogbook(bool restoreDefaults);
  // The download manager with the map tile update; started once the loading page is gone.
  void createUpdates();
  UpdateScreenServices updateScreenServices();
  // What the main menu reaches: the flight plan, the aircraft screens, the preference dialog and
  // the screens of the later subsystems.
  MenuServices menuServices();
  // The hub's flight data; null until the hub exists.
  const FlightData* flightData() const;
  // The preference dialog as the panels and the menu start it.
  std::function<void(Context*, bool, bool)> preferenceDialog();
  SyncServices userDataServices(const std::function<void(const std::string&)>& showHelp);
  // What the chart-element renderers and factories use: the kit's style, the units and the panels'
  // notices.
  ChartRenderServices chartRenderServices();
  // The chart-element factories and renderers, stored in the kit's tables at their types.
  void createChartElements();
  // The steps of the teardown before any member goes: the logbook completes a flight in progress
  // and leaves the hub, the sensors go, the panels go and let go of the chart.
  void detachLogbook();
  void unloadSensors();
  void unloadPanels();
  // The languages' global reference, once the manager is gone.
  static void forgetLanguageManager();
  // The hub's autopilot output steers by nothing once the guidance is gone.
  void takeBackAutopilotGuidance();
  // Its last line, then diag writes where it wrote before the log.
  void closeLog();
  // The registrations, the settings and the panels; returns when the sensors were loaded, from
  // which the loading page's shortest time counts.
  double loadSettings(IniFile& config, LoadingProgressCallback& loading, const std::wstring& updateMessage);
  // The sensor factories, the drivers' and those the root makes, in the hub's slots.
  void registerSensorFactories();
  // The panel factories over the chart, the sensors and the root's subsystems, after the sensors'.
  void registerLaterPanelFactories();
  // Opens the navigation database once, advancing the loading page as it reads, hands it to the
  // panels and computes the background images it lacks.
  void openChart(IProgressCallback& progress);
  // Computes the coarser background images of the vendors marked dirty, the panels and the main
  // menu hidden meanwhile.
  void synchronizeBackgrounds();
  // The terrain of the navigation database; null while there is none.
  ITerrainManager* terrainManager() const;
  // The navigation database as its readers ask for it: null before it opens and once it is gone.
  std::function<IChart*()> chartSource();
  // The procedure factories in their stored order.
  void registerProcedureFactories();

  // Declared in the start-up's order, so that they go in the reverse one: each manager's threads
  // stop in its destructor, and later ones may use earlier ones until then. The steps of the
  // teardown that are no plain destruction are TeardownStep members at their place in that order;
  // one declared just ahead of an owner clears a reference to what it owns once that is gone, or
  // logs that it went: the log tells how far a shutdown got.
  // First in, last out: every manager holds the context.
  Context context;
  // True while the root is being built and while a frame step runs.
  bool frameStepHeld = true;
  TeardownStep fontManagerCleared{[this] { context.fontManager = nullptr; }};
  std::unique_ptr<FlexibleFontManager, DropEngineObject> fontManager;
  TeardownStep drawerCleared{[this] { context.drawer = nullptr; }};
  std::unique_ptr<Drawer2D> drawer;
  std::unique_ptr<ConcurrentImageLoader> imageLoader;
  // Message boxes and one-frame notices of the navigation database, the mission computer's client,
  // the camera streams and the context's web links.
  TeardownStep userNoticeCleared{[this] { context.notice = nullptr; }};
  std::unique_ptr<IUserNotice> userNotice;
  // The skin is the system manager's.
  TeardownStep systemManagerCleared{[this] {
    context.skin = nullptr;
    context.pathResolver = nullptr;
  }};
  std::unique_ptr<SystemManager> systemManager;
  std::unique_ptr<ProcessCommandRunner> commandRunner;
  std::unique_ptr<PlatformServices> platformServices;
  // The log, after everything that logs; diag writes where it wrote before once the log is gone.
  std::unique_ptr<Logger> logger;
  DiagnosticsSink consoleSink;
  TeardownStep logClosed{[this] { closeLog(); }};
  // After every manager that was handed the units.
  std::unique_ptr<units::UnitConverter> unitConverter;
  TeardownStep cloudServiceGone{[] { diag("cpp: Service Client Gone\n"); }};
  std::unique_ptr<CloudServiceClient> cloudService;
  // The service client's calls, answered in the system step; null without a service.
  IRPC* cloudClient = nullptr;
  // The secret of the service's one-time values (empty: the calls that need it are off), the
  // signed-in account and the modal wait for the service's answers, which leaves the client's
  // receivers before the client goes.
  std::string serviceClientSecret;
  std::unique_ptr<ServiceAccount> serviceAccount;
  std::unique_ptr<BlockingProcedureCaller> serviceWait;
  TeardownStep usageTrackerGone{[] { diag("cpp: Usage Statistics Gone\n"); }};
  // The usage statistics; gone before the service client, to which it hands its last record.
  std::unique_ptr<VantrelAppTracker> usageTracker;
  TeardownStep languageManagerCleared{forgetLanguageManager};
  std::unique_ptr<LanguageManager> languageManager;
  // The terrain: the progress page of its preparation, the shading of the maps' terrain image and
  // the factory with which the navigation database makes its terrain manager; the named materials of
  // the 3D and 2D views, which the renderers and the 3D views hold; which map tiles are uniform ground
  // and the maps' catalogue of tiles over it. All outlive the panel manager, which owns the maps.
  std::unique_ptr<ProgressDialog> terrainProgress;
  std::unique_ptr<TerrainShading2D> terrainShading;
  std::unique_ptr<MaterialManager> materials;
  std::unique_ptr<TerrainManagerFactory> terrainFactory;
  std::unique_ptr<TileContentTable> tileContents;
  std::unique_ptr<MapTileCatalogue> tileCatalogue;
  // The chart-element factories and renderers by element type and the chart style, for the maps,
  // the renderers and the screens that show elements; its tables are filled once the panel manager
  // exists.
  ChartElementKit chartKit;
  // What the panel manager is given and shows: the weather, the destination search (the procedure
  // window's too), and the main menu and the details page, which its loads make anew and its unloads
  // drop. They outlive it.
  std::unique_ptr<FISDataManager> weather;
  std::unique_ptr<SearchBoxHandler> searchBox;
  std::unique_ptr<IMainMenuPanel> mainMenu;
  std::unique_ptr<IDetailsPanel> detailsPage;
  TeardownStep panelManagerGone{[] { diag("cpp: Panel Manager Gone\n"); }};
  // PANEL MANAGER: the notices are the panels as the libraries below see them (the sensor hub takes
  // them as it is made).
  std::unique_ptr<PanelManager> panelManager;
  std::unique_ptr<PanelManagerNotices> panelNotices;
  // The position simulation's chart data, location dialog and aircraft speed; it outlives the hub.
  std::unique_ptr<PositionSimulationHost> simulationHost;
  std::unique_ptr<SensorHubSetUp> sensorHub;
  // The approaches' lasting warnings; it outlives the procedures, which take theirs back as they go.
  std::unique_ptr<PanelPilotMessages> pilotMessages;
  // The flight plan with its factories and stored plans, the window that adds procedures to it and
  // the dialog of the stored plans.
  std::unique_ptr<ProcedureManager> procedures;
  std::unique_ptr<ProcedureWindow> procedureWindow;
  std::unique_ptr<SavedFlightPlansDialog> savedPlans;
  // What the sensors' autopilot output steers by, given to the hub, which lets go of it as it goes.
  TeardownStep autopilotGuidanceTakenBack{[this] { takeBackAutopilotGuidance(); }};
  std::unique_ptr<AutopilotGuidance> autopilotGuidance;
  // What the chart-element renderers ask of the flight plan; they go before it.
  std::unique_ptr<FlightPlanTargets> procedureTargets;
  // The general settings' text the flight plan reminds the pilot of before landing.
  std::wstring preLandingReminder;
  TeardownStep eventReceiverCleared{[this] {
    context.eventReceiver = nullptr;
    context.eventHub = nullptr;
  }};
  std::unique_ptr<EventReceiver> eventReceiver;
  TeardownStep inputSystemCleared{[this] { context.inputSystem = nullptr; }};
  std::unique_ptr<InputSystem> inputSystem;
  std::unique_ptr<HWInputManager> hwInputManager;
  std::unique_ptr<ShortcutManager> shortcutManager;
  // The camera streams shown by the panels and the 3D views; their threads stop here.
  std::unique_ptr<VideoStreamManager> videoStreams;
  std::unique_ptr<VideoStreamDialogs> videoDialogs;
  std::unique_ptr<VideoStreamRenderer> videoRenderer;
  // When to ask for a rating, and the feedback box.
  std::unique_ptr<RateMeManager> rateMe;
  // The checklist editor outlives the profiles that edit with it; the set-up screen works on them.
  std::unique_ptr<CheckListEditor> checkListEditor;
  std::unique_ptr<AircraftManager> aircraft;
  std::unique_ptr<AircraftSetupScreen> aircraftSetup;
  // The radar and landing-site meshes of the 3D views, from the profiles and the radar sensor.
  std::unique_ptr<RadarManager> radar;
  // The mission computer's questions to the pilot.
  std::unique_ptr<PilotQuestionBox> pilotQuestions;
  // The logbook and what it reads of the flight; the hub steps it while both exist.
  std::unique_ptr<SensorFlightObserver> flightObserver;
  std::unique_ptr<LogbookManager> logbook;
  // The main menu's way to the logbook screen, the user-data dialog, the downloads, the feedback
  // box and the saved flight plans.
  std::unique_ptr<LogbookScreens> logbookScreens;
  std::unique_ptr<UpdateScreens> updates;
  std::unique_ptr<IMenuDestinations> menuWithLogbook;
  // Indexed by element type; the navigation database of the panels makes its elements with them.
  // The kit's tables let go of them before they go.
  std::vector<std::unique_ptr<IChartElementFactory>> chartElementFactories;
  std::vector<std::unique_ptr<IChartElementRenderer>> chartElementRenderers;
  TeardownStep chartKitEmptied{[this] {
    for (IChartElementRenderer*& renderer : chartKit.renderers) renderer = nullptr;
    chartKit.factories.clear();
  }};
  // Makes the first-generation sensor unit's clients for the sensors the hub owns: it outlives them.
  std::unique_ptr<WifiSensorUnitFactory> wifiUnits;
  // The background-chart and map-tile textures the chart draws with, and the navigation database,
  // opened once as the panels first load; the panels, the flight plan, the search and the logbook
  // read it. It goes before the panel manager, which its terrain tells of its meshes as it goes.
  std::unique_ptr<BackgroundTextures> backgroundTextures;
  TeardownStep chartGone{[] { diag("cpp: Chart Gone\n"); }};
  std::unique_ptr<IChart> chart;
  // The first steps of the teardown, declared in the reverse of their turn. The logbook completes a
  // flight in progress with what the sensors and the chart still tell, and leaves the hub; the
  // sensors go while the panel manager and its notices exist (a sensor's end takes its panel message
  // away); the panels go while the chart they may still reach exists, and let go of it.
  TeardownStep panelsUnloaded{[this] { unloadPanels(); }};
  TeardownStep sensorsUnloaded{[this] { unloadSensors(); }};
  TeardownStep logbookDetached{[this] { detachLogbook(); }};
};

#endif
