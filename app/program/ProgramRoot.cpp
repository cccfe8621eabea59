/*
 * Builds the program's managers in a fixed order, joins them through service structs, then drives
 * them while the program runs. A manager that exists already is mostly handed on as a plain
 * pointer; one still to come, or the chart, which can be replaced, is reached through a function
 * that looks it up when called and copes with null. The root keeps ownership and lends raw
 * pointers to the context, the panels and the chart kit. After the start, serveStep() and
 * stepFrame() pass on the updates, and the screen-change and reload methods rebuild what depends
 * on layout or configuration.
 */
#include "ProgramRoot.h"

#include "AirportRenderer.h"
#include "AirspaceRenderer.h"
#include "AirwayRenderer.h"
#include "BMFontLoader.h"
#include "BackgroundSyncJob.h"
#include "BackgroundTextures.h"
#include "BlockingProcedureCaller.h"
#include "CloudServiceClient.h"
#include "ChartRenderServices.h"
#include "ChooseFromListDialog.h"
#include "ApproachProcedureFactory.h"
#include "AutopilotGuidance.h"
#include "DirectProcedureFactory.h"
#include "HoldingProcedureFactory.h"
#include "InterceptProcedureFactory.h"
#include "PanelPilotMessages.h"
#include "ConcurrentImageLoader.h"
#include "ConfigVersion.h"
#include "DetailsPanel.h"
#include "Drawer2D.h"
#include "DriverSensorFactories.h"
#include "EventReceiver.h"
#include "ExtendedChart.h"
#include "FISDataManager.h"
#include "FlexibleFontManager.h"
#include "FlightPlanTargets.h"
#include "FrameTexture.h"
#include "FusionSensorFactories.h"
#include "GroundGeometryRenderer.h"
#include "HWInputManager.h"
#include "HelpView.h"
#include "IChart.h"
#include "IManualView.h"
#include "IRPC.h"
#include "IniFile.h"
#include "InputSystem.h"
#include "LanguageManager.h"
#include "LoadingProgressCallback.h"
#include "LogbookManager.h"
#include "LogbookScreens.h"
#include "Logger.h"
#include "ITerrainManager.h"
#include "ITerrainMeshes.h"
#include "Map2DFactory.h"
#include "Map3DFactory.h"
#include "MaterialManager.h"
#include "MapTileCatalogue.h"
#include "Menu.h"
#include "aircraftPanels.h"
#include "preferences.h"
#include "SideViewPanelFactory.h"
#include "storageFileNames.h"
#include "stringUtils.h"
#include "MarkRenderer.h"
#include "NDBRenderer.h"
#include "ObstructionRenderer.h"
#include "POIRenderer.h"
#include "PanelManager.h"
#include "PanelManagerNotices.h"
#include "WifiSensorUnitFactory.h"
#include "internalSensorAvailability.h"
#include "FlightStateIMUSettings.h"
#include "AircraftCounterInputs.h"
#include "AircraftManager.h"
#include "AircraftSetupScreen.h"
#include "CheckListEditor.h"
#include "EngineIndicatorFactory.h"
#include "NullProcedureFactory.h"
#include "ProcedureManager.h"
#include "ProcedureWindow.h"
#include "IMenuDestinations.h"
#include "SavedFlightPlansDialog.h"
#include "PositionSimulationHost.h"
#include "SearchBoxHandler.h"
#include "focusTargetBox.h"
#include "tunnelRing.h"
#include "RadarData.h"
#include "RadarManager.h"
#include "MissionControlGUIElement.h"
#include "MissionDataSensorFactory.h"
#include "PilotQuestionBox.h"
#include "RTLSDRSensorFactory.h"
#include "PlatformServices.h"
#include "Position_Data.h"
#include "ProgressDialog.h"
#include "RateMeGUIElement.h"
#include "RateMeManager.h"
#include "RotationEstimationRegistry.h"
#include "ProcessCommandRunner.h"
#include "SensorFlightObserver.h"
#include "ServiceAccount.h"
#include "SensorHubSetUp.h"
#include "SensorManager.h"
#include "SettingsFormRunner.h"
#include "ShortcutManager.h"
#include "Skin.h"
#include "StartUpRestoreOffer.h"
#include "SystemManager.h"
#include "TerrainManagerFactory.h"
#include "USBSensorFactory.h"
#include "USBSerialEndpointFactory.h"
#include "UnitScreens.h"
#include "TerrainShading2D.h"
#include "TileContentTable.h"
#include "UpdateScreens.h"
#include "TrackGUIElement.h"
#include "VantrelAppTracker.h"
#include "UnitConverter.h"
#include "VideoPanelFactory.h"
#include "VideoStreamDialogs.h"
#include "VideoStreamManager.h"
#include "VideoStreamRenderer.h"
#include "VORRenderer.h"
#include "WaypointRenderer.h"
#include "WipeInput.h"
#include "MessageBoxNotice.h"
#include "makeVideoStream.h"
#include "mipmapsMadeHere.h"
#include "chartElementFactories.h"
#include "clientStatistics.h"
#include "guiUtilities.h"
#include "iniSection.h"
#include "keyboardLayouts.h"
#include "panelFactoryList.h"
#include "reportError.h"
#include "standardFiles.h"
#include "storedConfig.h"
#include "timing.h"
#include "utf8.h"

#include <IGUIEnvironment.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Background-chart images kept as textures per kind (map tiles: four times as many).
constexpr int BACKGROUND_TEXTURE_CACHE = 80;

// A terrain profile has as many samples as the largest power of two not above the screen's width.
unsigned profileSamplesFor(unsigned screenWidth) {
  // Doubling starts at 2, so a width of 1920 gives 1024 (2048 would be too wide), a width of
  // exactly 1024 gives 1024, and a width below 4 still gives 2.
  unsigned samples = 2;
  while (samples * 2 <= screenWidth) samples *= 2;
  return samples;
}

// Completed stages that fill the loading bar, and how long it stays up at least.
constexpr float loadingStages = 13.0f;
// On a full start the four seconds run from the moment the sensors are loaded, as loadSettings()
// returns that time: sensors ready at second 10 keep the page up until second 14 at least, however
// fast the panels load.
constexpr double minimumLoadingSecs = 4.0;
// The tile server's address below which zoom/x/y.png lie, unless the configuration names another.
// The program's page in the application store, unless desktopConfig.ini names another.
const char kStorePage[] = "https://www.vantrel.example/store";
const char kTileServer[] = "https://tiles.vantrel.example/Data/tiles/k7Qm2Vx9LpA/tiles/";
// The maker's web site (account pages); configuration until the real one is known.
const char kServiceSite[] = "https://www.vantrel.example";

// The loading page with its two textures, which go with it.
class LoadingPage {
 public:
  // The drawer must exist before this runs, so createDrawing() comes first in the root's
  // constructor. One step moves the bar by a thirteenth, about 0.077 of its length.
  explicit LoadingPage(Context& context)
      : driver(context.getIrrlichtDevice()->getVideoDriver()),
        // Their mipmaps made here: the software renderer's own would hold the first frame back.
        logo(loadTextureWithMipmapsMadeHere(driver, context.getPath("media/loading2.png").c_str())),
        background(loadTextureWithMipmapsMadeHere(driver, context.getPath("media/photos/8.jpg").c_str())),
        callback(context.getDrawer(), logo, background, 1.0f / loadingStages) {}
  ~LoadingPage() {
    // The driver keeps loaded textures in its own list until they are removed, so without these
    // calls the two large pictures would stay in memory after the start.
    driver->removeTexture(logo);
    driver->removeTexture(background);
  }
  // A copy would remove the same two textures from the driver a second time in its destructor.
  LoadingPage(const LoadingPage&) = delete;
  LoadingPage& operator=(const LoadingPage&) = delete;

  LoadingProgressCallback& page() { return callback; }

 private:
  // The driver is declared before the textures because members are initialised in the order of
  // declaration, and both textures are loaded through it; the callback comes last as it takes them
  // both.
  irr::video::IVideoDriver* driver;
  irr::video::ITexture* logo;
  irr::video::ITexture* background;
  LoadingProgressCallback callback;
};

// Gathers what sendClientStats() reports about the device. Only the constructor calls it, and only
// when the online service is configured.
DeviceFacts deviceFacts(const SystemManager& system) {
  DeviceFacts facts;
  facts.deviceId = system.getDeviceId();
  facts.memoryBytes = static_cast<long>(SystemManager::getSystemMemory());
  facts.cpuCount = SystemManager::getCPUCoreCount();
  return facts;
}

// The main menu's destinations: the logbook screen, the user-data dialog, the downloads, the
// feedback box and the saved flight plans.
class MenuDestinationsWithLogbook : public IMenuDestinations {
 public:
  // The three screens are borrowed and must outlive this object, and they are used without a null
  // test. createUpdates() therefore builds it after the logbook screens, the update screens and
  // the saved plans dialog exist.
  MenuDestinationsWithLogbook(LogbookScreens* logbook, UpdateScreens* updates, SavedFlightPlansDialog* savedPlans,
                              std::function<void()> feedback)
      : logbook(logbook), updates(updates), savedPlans(savedPlans), feedback(std::move(feedback)) {}
  void showLogbook() override { logbook->showLogbook(); }
  void toggleUserData() override { logbook->toggleUserData(); }
  void startDownloads() override { updates->startDownloads(); }
  void provideFeedback() override { feedback(); }
  void showSavedFlightPlans() override { savedPlans->show(); }

 private:
  LogbookScreens* logbook;
  UpdateScreens* updates;
  SavedFlightPlansDialog* savedPlans;
  std::function<void()> feedback;
};

// The area download fetches from the tile server, or the mirrors the configuration names (separated
// by blanks), into the map's tile cache. A failed tile is tried again after the configured seconds.
AreaTileDownloadSettings areaTileSettings(const IniFile& config, const OSMTileUpdater::Settings& tiles) {
  // Values the configuration leaves out fall back to the defaults the settings struct was made
  // with, which is why its own fields are passed as the default of the same field below.
  AreaTileDownloadSettings area;
  area.tileDirectory = tiles.tileDirectory;
  area.indexPath = tiles.imageDirectory + storageFileNames::AREA_TILE_INDEX;
  // Without an entry the list is made from the tile server's address alone, so there is one mirror
  // and chooseMirror below yields 0 for it.
  parseSeparatedString(area.mirrors, config.get("Downloads", "areaTileMirrors", tiles.serverAddress), " ", true);
  area.maxZoom = getFromIniSection(config, "Downloads", "areaTileZoom", area.maxZoom);
  area.downloader.security = tiles.security;
  // The accepted range is 0 to 3600 seconds, thus up to an hour between two attempts.
  area.downloader.retryDelaySeconds = getRangedFromIni(config, "Downloads", "areaTileRetrySeconds",
                                                       area.downloader.retryDelaySeconds, 0, 3600,
                                                       "data/config.ini [Downloads]");
  // The generator sits behind a shared pointer so that copies of this function advance one common
  // sequence and the lambda's constant call operator can still change it. The result lies between
  // 0 and count - 1: a draw of 10 with three mirrors picks number 1. The count must not be 0, as
  // it is the divisor.
  area.downloader.chooseMirror = [random = std::make_shared<std::mt19937>(std::random_device()())](unsigned count) {
    return static_cast<unsigned>((*random)() % count);
  };
  return area;
}

// Every slot has its factory in the program; one without would end its list there.
void logUnfilledSlots(const std::vector<std::string>& slots) {
  for (const std::string& slot : slots) diag("Error: no factory for %s; its list ends before it\n", slot.c_str());
}

// Destroys what owner holds and clears the context's reference to it, in that order.
template <typename Owner, typename Reference>
void destroy(Owner& owner, Reference*& reference) {
  // While the owned object's destructor runs, the context still names it; the reference is cleared
  // right after, so later readers find null instead of a dangling pointer.
  owner.reset();
  reference = nullptr;
}

// The panel manager's roles a panel kind of a later library takes: the pages, the message area,
// the settings the panels share and the options forms.
template <typename Services>
void handPanelRoles(Services& services, PanelManager* panels) {
  // Works for a services struct with these four fields, here those of the 2D map, the 3D map and
  // the side view. The panel manager must exist, since its parts are taken by address, and it must
  // outlive the factories that keep them.
  services.pages = panels;
  services.messages = &panels->getMessageArea();
  services.shared = &panels->getSharedSettings();
  services.forms = &panels->getForms();
}

// Every profile becomes a helicopter's with the mission's pad and rotor sizes, saved at once.
void applyHeliDimensions(AircraftManager* aircraft, irr::IrrlichtDevice* device, double pad, double rotor) {
  if (!aircraft) return;
  // The sizes are captured by value because the manager receives the function as an object of its
  // own and may run it after this call has returned. It is set before saveAircrafts(), so that the
  // saved profiles can carry the new sizes.
  aircraft->setAircraftProcessor([pad, rotor](Aircraft* profile) {
    if (!profile) return;
    profile->isHeli = true;
    profile->landingPadDiameter = pad;
    profile->rotorDiameter = rotor;
  });
  if (!aircraft->saveAircrafts(true)) reportError(device, L"The aircraft profiles could not be saved.");
}

// Names a screen in the usage statistics' trail while it is drawn, once the tracker is there.
std::function<void(irr::gui::IGUIElement*, const std::string&)> screenTracking(
    const std::unique_ptr<VantrelAppTracker>& tracker, Context& context) {
  // Captures the root's smart pointer itself by reference, not the tracker in it, so a function
  // made before the tracker works as soon as there is one. The pointer and the context must
  // outlive the returned function.
  return [&tracker, &context](irr::gui::IGUIElement* screen, const std::string& name) {
    if (tracker) TrackGUIElement::attach(*tracker, context.getIrrlichtDevice()->getGUIEnvironment(), screen, name);
  };
}

// A configuration without the key gives an empty text. Read at the start and again in
// reloadAllSettings(); the procedure manager gets the current text through a function and so sees
// the change.
std::wstring preLandingReminderOf(const IniFile& config) {
  return getFromIniSection(config.getSection(""), "preLandingReminder", std::wstring());
}

// Storage that filled up (or broke) under the log is told once; the log goes on on the console.
void tellLogFailure(Logger* logger, irr::IrrlichtDevice* device) {
  if (!logger) return;
  const std::wstring failure = logger->takeWriteFailure();
  if (!failure.empty()) reportError(device, failure);
}

// Used at the start and again in finishScreenChange(), so both times the pilot gets the same
// inputs. The caller has to store the result and set the context's pointer to it.
std::unique_ptr<InputSystem> makeInputSystem(Context& context) {
  std::vector<std::unique_ptr<IInput>> further;
  further.push_back(std::make_unique<WipeInput>(&context, irr::video::SColor(255, 255, 255, 255), 10));
  return std::make_unique<InputSystem>(&context, keyBoardDefs, "media/change.png", std::move(further), false);
}

}  // namespace

// Gives up one reference instead of deleting: Irrlicht's objects count their references, and the
// engine or another holder may still have one. The object destroys itself when the last is
// dropped.
void ProgramRoot::DropEngineObject::operator()(irr::IReferenceCounted* object) const { object->drop(); }

// Each step relies on those before it, so moving one means checking which pointers it reads. With
// fullStartUp false the managers are made, but loadSettings() and the updates' start are left out:
// no sensor, panel or procedure factories are registered, no settings are loaded into the panels
// and no chart is opened.
ProgramRoot::ProgramRoot(irr::IrrlichtDevice* device, const char* argv0, bool fullStartUp) : context(device) {
  // Set before the first manager exists, so the context can call in while members are still null.
  // This is why serveStep(), stepFrame() and the screen-change methods test their managers.
  context.managers = this;
  setKeypadOrientation(keyBoardDefs, context.portrait);
  createDrawing();
  createSystem(argv0);
  // Lives until the constructor returns; its textures go with it.
  LoadingPage loading(context);
  loading.page().nextStep();
  // The skin's images load while the loading page shows: it is the first thing the pilot sees.
  systemManager->createSkin();
  // This start time counts as it stands when the full start is left out; otherwise loadSettings()
  // replaces it with a later one.
  double loadingStart = getSecs();
  // The log first: everything made after it may log until it is gone.
  createLog();
  // Before the usage tracker, the panels and the update screens, because all of these are given
  // cloudClient, directly or through a function, and null there means that the service is off.
  createCloudService();
  createUsageTracker();
  context.skin = systemManager->getSkin();
  // Settings that were reset give the first start's pages again: the standard configuration with its
  // fonts and panels, without a word of an update.
  StoredConfig stored = readStoredConfig(device, context.getPath("data/config.ini"),
                                         static_cast<std::time_t>(getEpochSecs()),
                                         [this] { return systemManager->writeStandardConfig(); });
  // A reference, not a copy: runVersionCheck() may assign a freshly read configuration to it, and
  // the loading steps further down must then work with the replaced one.
  IniFile& config = stored.config;
  languageManager = std::make_unique<LanguageManager>(&context, context.getPath("media/GUI/lang"),
                                                      context.getPath("data/language.ini"), 0);
  // The shared pointer through which other code finds the phrases. It owns nothing, so
  // forgetLanguageManager() has to clear it when the language manager goes.
  lmgr = languageManager.get();
  diag("cpp: Create Managers");
  // PANEL MANAGER: created here, then it loads its font settings.
  createPanels(config);
  // Comes before the input, aircraft and logbook steps because its answers decide whether these
  // restore their standard settings.
  const VersionCheck version = runVersionCheck(config);
  // The fonts were read from the configuration that was replaced.
  if (version.configReplaced) panelManager->loadFontSettingsFromIni(&config);
  createInput(version.configReplaced);
  // The rating prompt; the radar manager comes after the aircraft profiles.
  createRatingPrompt();
  if (cloudClient) sendClientStats(cloudClient, deviceFacts(*systemManager));
  // The aircraft manager, then the material and update managers and the Wi-Fi control are created
  // here, in this order.
  createAircraft(version.restoreAircraft);
  // Takes plain pointers to the aircraft manager and the materials, so both have to exist by now.
  createRadar();
  // After the aircraft profiles, whose current one a logged flight names.
  createLogbook(version.configReplaced);
  // Must follow the logbook: the main menu's destinations made at its end take the logbook screens
  // and the saved plans dialog as plain pointers.
  createUpdates();
  diag("cpp: Set Up Factories");
  // Before loadSettings(), since openChart() hands the factories collected here to the chart,
  // which needs them to make its elements.
  createChartElements();
  loading.page().nextStep();
  if (fullStartUp) loadingStart = loadSettings(config, loading.page(), version.updateMessage);
  loading.page().showUntil(loadingStart + minimumLoadingSecs);
  // The last direct step. On a full start seven are counted in this constructor and
  // loadSettings(); the same callback also goes to the panel manager and the chart, which advance
  // the bar in between.
  loading.page().nextStep();
  // Its questions (the map tile update) come once the loading page is gone.
  if (fullStartUp) updates->start();
  // While this flag is set, stepFrame() returns at once. Clearing it as the very last step lets
  // the frame updates begin when every manager is in place.
  frameStepHeld = false;
}

// Fonts, drawer and image loader, which the later steps build on. It comes before the system
// manager, which takes the drawer, and before the loading page, which draws with it.
void ProgramRoot::createDrawing() {
  Drawer2D::initStaticVars();
  irr::IrrlichtDevice* device = context.getIrrlichtDevice();
  fontManager.reset(new FlexibleFontManager(device));
  BMFontLoader* fontLoader = new BMFontLoader(fontManager.get());
  fontManager->addFontLoader(fontLoader);
  fontLoader->drop();  // the font manager holds it
  context.fontManager = fontManager.get();
  drawer = std::make_unique<Drawer2D>(device);
  context.drawer = drawer.get();
  imageLoader = std::make_unique<ConcurrentImageLoader>(device);
  userNotice = std::make_unique<MessageBoxNotice>(device, L"OK");
  context.notice = userNotice.get();
}

void ProgramRoot::createSystem(const char* argv0) {
  // The system manager also becomes the context's path resolver, so it is made before the steps
  // that look up the program's data files.
  systemManager = std::make_unique<SystemManager>(&context, drawer.get(), argv0);
  context.pathResolver = systemManager.get();
  // Lent to the platform services as a raw pointer, hence made before them.
  commandRunner = std::make_unique<ProcessCommandRunner>();
  platformServices = std::make_unique<PlatformServices>(&context, commandRunner.get());
}

void ProgramRoot::createCloudService() {
  const IniFile desktopConfig(context.getPath("desktopConfig.ini"));
  cloudService = CloudServiceClient::create(CloudServiceClient::configuredEndpoint(desktopConfig));
  // Null when no service is configured. The rest of the program takes this one pointer as the sign
  // whether the service can be used, for instance for feedback and client statistics.
  cloudClient = cloudService ? cloudService->getRPC() : nullptr;
  serviceClientSecret = CloudServiceClient::configuredClientSecret(desktopConfig);
  serviceAccount = std::make_unique<ServiceAccount>(context.getPath("data/data.ini"));
  // The account and the client secret are set either way because later steps copy them without
  // asking; only the waiting dialog needs a client, so serviceWait stays null without one.
  if (!cloudClient) return;
  irr::IrrlichtDevice* device = context.getIrrlichtDevice();
  serviceWait = std::make_unique<BlockingProcedureCaller>(
      cloudClient, device, drawer.get(), device->getVideoDriver()->getTexture(context.getPath("media/waiting.png").c_str()));
}

// Usage statistics go to the online service only when its address is configured, and not at all
// when the pilot turned them off in the general set-up.
void ProgramRoot::createUsageTracker() {
  // Reads the file directly because the tracker is made before the constructor has read the stored
  // configuration. A later change of the setting reaches the tracker through reloadAllSettings().
  const IniFile config(context.getPath("data/config.ini"));
  irr::IrrlichtDevice* device = context.getIrrlichtDevice();
  AppTracker::Services services;
  // May be null, when no online service is configured.
  services.rpc = cloudClient;
  services.windowActive = [device] { return device->isWindowActive(); };
  services.epochNow = [] { return static_cast<int64_t>(getEpochSecs()); };
  usageTracker = std::make_unique<VantrelAppTracker>(services, context.getPath("data/statistics.ini"),
                                                     systemManager->getDeviceId(), configMajorVersion,
                                                     configMinorVersion,
                                                     getFromIniSection(config, "", "sendUsageStatistics", true));
}

// The rating prompt counts the starts; it opens its dialog only on the pilot's request (the help
// list's "Send feedback to developers").
void ProgramRoot::createRatingPrompt() {
  irr::IrrlichtDevice* device = context.getIrrlichtDevice();
  const IniFile desktopConfig(context.getPath("desktopConfig.ini"));
  const std::string storePage = desktopConfig.get("", "storePage", kStorePage);
  // The page address is captured by value, as this function lives on in the rating prompt after
  // createRatingPrompt() has returned.
  auto rate = [this, storePage] { context.gotoURL(storePage); };
  // Returns false without an online service, so the dialog learns that nothing was sent. A missing
  // account does not stop the sending; the text then goes with an empty account id.
  auto send = [this, device](const std::string& text) {
    if (!cloudClient) return false;
    const std::string account = serviceAccount ? serviceAccount->accountId() : std::string();
    return sendFeedback(cloudClient, account, text, [device] {
      showState(device, L"Sending feedback...");
      delay(30);
    });
  };
  rateMe = std::make_unique<RateMeManager>(
      context.getPath("data/rateMe.ini"), RateMeManager::Thresholds{}, [] { return static_cast<int64_t>(getEpochSecs()); },
      [device, rate, send](RateMeManager& manager, const ILanguagePhrases* phrases, RateMeManager::Prompt start) {
        RateMeGUIElement::open(device, rate, send, manager, phrases, start);
      });
}

void ProgramRoot::createLog() {
  logger = std::make_unique<Logger>(context.getPath("Logs/"));
  Logger* log = logger.get();
  // The new sink holds a raw pointer to the logger, so the logger must not go before closeLog()
  // has put back the former sink, which is kept here for that purpose.
  consoleSink = setDiagnosticsSink([log](const std::string& text) { log->log(text, Logger::TO_BOTH); });
  // After the sink is exchanged, so that what it reports through the diagnostics reaches the log
  // as well as the console.
  systemManager->reportStorageProblems();
  // Made this early because the panels, weather, search and sensor hub all take it as a plain
  // pointer in the steps that follow.
  unitConverter = std::make_unique<units::UnitConverter>(true);
}

// Null until createInput() has made the sensor hub. Managers made earlier are therefore given a
// function that calls this, while later ones may take the pointer once, as it points into the hub
// and stays good as long as the hub does.
const FlightData* ProgramRoot::flightData() const {
  SensorManager* hub = sensorHub ? sensorHub->getHub() : nullptr;
  return hub ? &hub->getFlightData() : nullptr;
}

// Prepares what the panel manager is built with, then the manager itself. Since the panels come
// before the hub, the procedures and the hardware input, the services reach those through
// functions; the weather and the search box are made on the way because they are passed as
// pointers.
void ProgramRoot::createPanels(IniFile& config) {
  terrainProgress = std::make_unique<ProgressDialog>(&context);
  terrainShading = std::make_unique<TerrainShading2D>(context.getIrrlichtDevice());
  materials = std::make_unique<MaterialManager>(context.getIrrlichtDevice(), terrainShading.get());
  PanelManagerServices services;
  irr::IrrlichtDevice* device = context.getIrrlichtDevice();
  // The view is made with new and handed out as a raw pointer; this root keeps no record of it.
  services.makeManualView = [device](irr::gui::IGUIEnvironment*, irr::gui::IGUIElement* window,
                                     const irr::core::rect<int>& rect, const std::string& file, int maxButtonWidth,
                                     int barHeight, const std::string& folder) -> IManualView* {
    return new HelpView(device, window, rect, file, maxButtonWidth, barHeight, folder);
  };
  TerrainHostServices terrain;
  terrain.device = context.getIrrlichtDevice();
  // Asked anew at each call, since the sensor hub does not exist yet when the terrain factory is
  // built.
  terrain.flight = [this] { return flightData(); };
  terrain.units = unitConverter.get();
  terrain.progress = terrainProgress.get();
  terrainFactory = std::make_unique<TerrainManagerFactory>(terrain, SystemManager::getSystemMemory(),
                                                           SystemManager::getCPUCoreCount());
  services.flight = [this] { return flightData(); };
  services.panels.units = unitConverter.get();
  services.panels.renderers = chartKit.getRenderers();
  services.panels.showInMapApplication = [this](const ChartPosition& position) {
    platformServices->gotoLocationApp(position);
  };
  // Until the hardware input manager exists the answer is false, so the battery indication stays.
  services.panels.hidesFullBattery = [this] {
    return hwInputManager && hwInputManager->shallRemoveBatteryIndicationIfFullOrUnknown();
  };
  // The root owns the menu and the panel manager just uses the pointer it gets back; it has to
  // call dropMainMenu when it is done. menuServices() runs at each creation, so a menu made later
  // picks up managers that were still null for an earlier one.
  services.makeMainMenu = [this](Context* menuContext, bool colouredButtons) {
    mainMenu = std::make_unique<Menu>(menuContext, colouredButtons, menuServices());
    return mainMenu.get();
  };
  services.dropMainMenu = [this] { mainMenu.reset(); };
  // The same arrangement as for the main menu: owned here, used by the panel manager through a
  // plain pointer, and ended through dropDetailsPanel.
  services.makeDetailsPanel = [this](Context* pageContext, const PanelServices* used, std::function<IChart*()> shown) {
    detailsPage = std::make_unique<DetailsPanel>(pageContext, used, std::move(shown), true);
    return detailsPage.get();
  };
  services.dropDetailsPanel = [this] { detailsPage.reset(); };
  services.startPreferenceDialog = preferenceDialog();
  services.setProfilePreference = preferences::setProfilePreference;
  tileContents = std::make_unique<TileContentTable>();
  // Filled before the catalogue is built on it in the next step; the update screens get the same
  // table.
  tileContents->load(context.getPath("media/tileContent.bin"));
  tileCatalogue = std::make_unique<MapTileCatalogue>(*tileContents);
  // Both this and the search box must be made before the panel manager, because their pointers are
  // copied into its services right below.
  createWeather(config);
  createSearchBox();
  services.panels.weather = weather.get();
  services.panels.search = searchBox.get();
  panelManager = std::make_unique<PanelManager>(&context, services);
  // The terrain factory was built before the panels because it needs nothing of them at that
  // point. It learns them here, ahead of openChart(), which passes the factory to the chart.
  terrainFactory->setPanels(&panelManager->getBroadcast(), &panelManager->getBroadcast(),
                            &panelManager->getSharedSettings());
  panelNotices = std::make_unique<PanelManagerNotices>(panelManager.get());
  diag("cpp: Load Font");
  panelManager->loadFontSettingsFromIni(&config);
}

// Runs before the panel manager, the sensor hub, the procedures and the chart exist. Each link to
// one of them is a function that tests the pointer when called, so a weather call during the start
// finds an empty list or null rather than a bad pointer.
void ProgramRoot::createWeather(const IniFile& config) {
  WeatherScreenServices weatherServices;
  // Without procedures there is no route, and the answer is an empty list.
  weatherServices.routeAirports = [this](double metres) {
    return procedures ? procedures->findAirportsInCorridor(metres, AirportKinds()) : std::list<int>();
  };
  weatherServices.chart = chartSource();
  weatherServices.weatherChanged = [this](bool newKind) {
    if (panelManager) panelManager->getBroadcast().OnFISDataChanged(newKind);
  };
  weatherServices.font = [this] {
    return panelManager ? panelManager->getSharedSettings().getFlexibleFont() : nullptr;
  };
  weatherServices.sensors = [this] { return sensorHub ? sensorHub->getHub() : nullptr; };
  weatherServices.display = [this]() -> IPanelDisplay* {
    return panelManager ? &panelManager->getBroadcast() : nullptr;
  };
  weatherServices.messages = [this]() -> IPanelMessages* {
    return panelManager ? &panelManager->getMessageArea() : nullptr;
  };
  weatherServices.units = unitConverter.get();
  weather = std::make_unique<FISDataManager>(&context, FISDataManager::sourceSettings(config), weatherServices);
}

void ProgramRoot::createSearchBox() {
  SearchBoxServices search;
  search.chart = chartSource();
  search.flight = [this] { return flightData(); };
  // Null before createInput() has made the procedure manager, so the search box has to test what
  // it gets.
  search.procedures = [this] { return procedures.get(); };
  search.units = unitConverter.get();
  search.recentPath = context.getPath("data/recent");
  search.focusTargetBox = [this](irr::gui::IGUIElement* box) { focusTargetBox(context.getIrrlichtDevice(), box); };
  // The root itself is passed as the owner of the message. The last argument is in milliseconds,
  // so the text stays for 8 seconds.
  search.tellPilot = [this](const std::wstring& text) {
    if (panelManager) panelManager->getMessageArea().setMessage(this, text, IPanelMessages::YELLOW, 8000);
  };
  searchBox = std::make_unique<SearchBoxHandler>(search);
}

// Before the panels load: the navigation database they open makes its elements with them.
ProgramRoot::VersionCheck ProgramRoot::runVersionCheck(IniFile& config) {
  // Three outcomes: a replaced configuration with a message for the pilot, the pilot's answer to
  // an offered restore, or an unchanged start. The message is filled in the first case alone, so
  // loadSettings() shows nothing in the others.
  VersionCheck check;
  const ConfigVersionAction versionAction = checkConfigVersion(config);
  if (versionAction == ConfigVersionAction::Replace) {
    systemManager->writeStandardConfig();
    check.configReplaced = true;
    // Major 3 and minor 4 give the text "Vantrel has been updated to version 3.4."
    check.updateMessage = L"Vantrel has been updated to version " + std::to_wstring(configMajorVersion) + L"." +
                          std::to_wstring(configMinorVersion) + L".";
  } else if (versionAction == ConfigVersionAction::OfferRestore) {
    // Runs its question to the end before the start goes on. The pilot's answer may restore the
    // configuration and the aircraft profiles independently of each other, hence two flags.
    const StartUpRestoreOffer::Outcome answer = StartUpRestoreOffer(&context, systemManager.get()).run();
    check.configReplaced = answer.configReplaced;
    check.restoreAircraft = answer.restoreAircraft;
  }
  // Writes into the caller's configuration object, so that the start-up steps that follow use the
  // new values and not those read before the file was replaced.
  if (check.configReplaced) config = IniFile(context.getPath("data/config.ini"));
  return check;
}

// Makes the sensor hub, then the flight plan side, then the event and input side. The hub comes
// first since the procedure manager takes a pointer to its flight data; the panel manager, made
// earlier, is told about the hub and the procedures as soon as each exists.
void ProgramRoot::createInput(bool configReplaced) {
  SensorHubServices hubServices;
  hubServices.units = unitConverter.get();
  hubServices.panels = panelNotices.get();
  // The hub's set-up takes the simulation host as a plain pointer, so the host is made first.
  createSimulationHost();
  sensorHub = std::make_unique<SensorHubSetUp>(&context, hubServices, simulationHost.get());
  sensorHub->setScreenTracking(screenTracking(usageTracker, context));
  SensorManager* hub = sensorHub->getHub();
  panelManager->setSensorHub(hub, hub, &hub->getPushedValues());
  // PANEL MANAGER: the replay's controls are the main menu's playback window.
  sensorHub->setPlaybackGUI([this] {
    // The menu belongs to the panel manager's current set-up and can be dropped and made anew, so
    // it is looked up at the moment the replay starts.
    if (IMainMenuPanel* menu = panelManager ? panelManager->getMainMenu() : nullptr) menu->showPlaybackGUI();
  });
  // PANEL MANAGER: it took the hub above (it registers no sensor-data receiver with it); the
  // procedure manager is created next, with the procedure window it runs.
  pilotMessages = std::make_unique<PanelPilotMessages>(
      [this]() -> IPanelMessages* { return panelManager ? &panelManager->getMessageArea() : nullptr; });
  ProcedureManagerServices planServices;
  // Not null here, as the hub was made above. The chart in the next line is a function instead,
  // because it opens much later and may be replaced.
  planServices.flight = flightData();
  planServices.chart = chartSource();
  planServices.planChanged = [this] {
    if (panelManager) panelManager->getBroadcast().OnProcedureChanged();
  };
  planServices.tellPilot = [this](const std::wstring& text) {
    // The procedure manager is the message's owner; by the time this can be called the member is
    // set.
    if (panelManager) panelManager->getMessageArea().setMessage(procedures.get(), text, IPanelMessages::YELLOW, 8000);
  };
  planServices.messages = pilotMessages.get();
  planServices.notices = userNotice.get();
  planServices.preLandingReminder = [this] { return preLandingReminder; };
  // The procedure manager and its window need each other. The window takes the manager as a
  // pointer and is made after it, so the manager reaches the window through this function. It only
  // records the wish; stepFrame() opens the window later.
  planServices.procedureWindow = [this](IChartElement* element, int index, bool keepSelection) {
    if (procedureWindow) procedureWindow->ask(element, index, keepSelection);
  };
  planServices.savedPlansPath = context.getPath("data/fpl.ini");
  planServices.activePlanPath = context.getPath("data/activefpl.ini");
  planServices.tunnelRing = makeTunnelRing();
  planServices.tunnelNodesDelete = [this] {
    if (panelManager) panelManager->getBroadcast().OnProcedureNodesDelete();
  };
  planServices.tunnelMeshExchanged = [this] {
    if (panelManager) panelManager->getBroadcast().OnProcedureMeshExchanged();
  };
  planServices.terrain = [this] { return terrainManager(); };
  planServices.mapView = [this] {
    // Without panels there is no map view, and a default span is returned.
    if (!panelManager) return MapViewSpan{};
    const SharedPanelSettings& shared = panelManager->getSharedSettings();
    // IFR elements count as shown when either map shows them, the 2D or the 3D one.
    const bool ifr = shared.hasMap2DIFRElements() || shared.hasMap3DIFRElements();
    return MapViewSpan{shared.getMapViewRangeStart(), shared.getMapViewRangeEnd(), ifr};
  };
  // Taken from the screen's width at the start; a screen 1280 wide gives 1024 samples.
  planServices.profileSamples = profileSamplesFor(context.getIrrlichtDevice()->getVideoDriver()->getScreenSize().Width);
  procedures = std::make_unique<ProcedureManager>(planServices);
  ProcedureWindowServices windowServices;
  windowServices.context = &context;
  windowServices.pages = panelManager.get();
  windowServices.messages = &panelManager->getMessageArea();
  windowServices.forms = &panelManager->getForms();
  windowServices.procedures = procedures.get();
  windowServices.search = searchBox.get();
  windowServices.chart = chartSource();
  procedureWindow = std::make_unique<ProcedureWindow>(windowServices);
  savedPlans = std::make_unique<SavedFlightPlansDialog>(&context, procedures.get());
  // Works on the plan inside the procedure manager, so it has to follow it. The terrain comes
  // through a function, as the chart that holds it is not open yet.
  autopilotGuidance = std::make_unique<AutopilotGuidance>(procedures->plan(), unitConverter.get(),
                                                          [this] { return terrainManager(); });
  // The hub keeps a raw pointer to the guidance. takeBackAutopilotGuidance() clears it again,
  // which has to happen before the guidance is destroyed.
  sensorHub->getHub()->getAutopilotSource().setAutopilotGuidance(autopilotGuidance.get());
  panelManager->setProcedureManager(procedures.get());
  eventReceiver = std::make_unique<EventReceiver>(&context, 200);
  context.eventReceiver = eventReceiver.get();
  context.eventHub = eventReceiver.get();
  // From here on the device delivers its events to this receiver; the destructor takes it away
  // before the members go.
  context.getIrrlichtDevice()->setEventReceiver(eventReceiver.get());
  inputSystem = makeInputSystem(context);
  context.inputSystem = inputSystem.get();
  hwInputManager = std::make_unique<HWInputManager>(&context);
  // A replaced main configuration also resets the hardware input, which keeps its settings apart
  // from it.
  if (configReplaced) hwInputManager->restoreDefaultConfig();
  // PANEL MANAGER: the knob's zoom goes to the panels of the current page while they exist.
  hwInputManager->setZoomHandler([this](bool forward) {
    if (panelManager) panelManager->getBroadcast().emitZoomEvent(forward);
  });
  shortcutManager = std::make_unique<ShortcutManager>(context.getIrrlichtDevice());
  createVideoStreams();
  // Added after the video streams' dialogs are made; the receiver holds the manager by raw
  // pointer, so both have to live equally long from the receiver's view.
  eventReceiver->addSubEventReceiver(shortcutManager.get());
}

void ProgramRoot::createSimulationHost() {
  // The position simulation's location dialog runs over the navigation database with the program's
  // destination search; the aircraft profiles come after the hub.
  LocationDialogServices locations;
  // The panels and the search box are taken as pointers, as both exist since createPanels(). The
  // aircraft profiles do not yet, so the host asks for them through a function.
  locations.context = &context;
  locations.pages = panelManager.get();
  locations.search = searchBox.get();
  locations.chart = chartSource();
  locations.units = unitConverter.get();
  locations.tellPilot = [this](const std::wstring& text) {
    if (panelManager) panelManager->getMessageArea().setMessage(simulationHost.get(), text, IPanelMessages::YELLOW, 8000);
  };
  simulationHost =
      std::make_unique<PositionSimulationHost>(locations, [this]() -> IAircraftManager* { return aircraft.get(); });
}

void ProgramRoot::createVideoStreams() {
  irr::video::IVideoDriver* driver = context.getIrrlichtDevice()->getVideoDriver();
  IUserNotice* notice = userNotice.get();
  // Runs for each stream the manager sets up, giving every one a frame texture of its own. The
  // driver and the notice are captured as raw pointers and must outlive the streams.
  auto maker = [driver, notice](const std::string& id) {
    return makeVideoStream(std::make_unique<FrameTexture>(driver), notice, id);
  };
  // A frame's budget for turning received pictures into textures.
  videoStreams = std::make_unique<VideoStreamManager>(maker, 0.06, context.getPath("data/videoConfig.ini"));
  // An empty report means that the stored stream settings were read without damage; otherwise the
  // pilot is told once, here at the start.
  if (!videoStreams->damageReport().empty()) notice->showMessageBox(convertUtf8ToWString(videoStreams->damageReport()));
  videoDialogs = std::make_unique<VideoStreamDialogs>(&context, videoStreams.get());
  videoRenderer = std::make_unique<VideoStreamRenderer>(context.getIrrlichtDevice(), videoStreams.get());
}

void ProgramRoot::createAircraft(bool restoreDefaults) {
  // Made before the aircraft manager, which takes it as a plain pointer in its services.
  checkListEditor = std::make_unique<CheckListEditor>(&context, panelManager.get(), &panelManager->getForms());
  AircraftManagerServices services;
  services.checkListEditor = checkListEditor.get();
  services.path = context.getPath("data/aircrafts.ini");
  services.standardProfiles = standardAircraftsINI;
  services.notices = userNotice.get();
  // Looks up the hub at each call, so a change of profile without a hub is simply not passed on.
  services.tellSensors = [this](Aircraft* current) {
    if (SensorManager* hub = getSensorHub()) hub->OnAircraftChanged(current);
  };
  aircraft = std::make_unique<AircraftManager>(services);
  // The hub came first (the checklist editor runs its dialogs with it); its traffic warning learns
  // the own aircraft's identity from here on.
  sensorHub->getHub()->setAircraftSource(aircraft.get());
  // The second half runs only when a restore was asked for, so the message appears just for a
  // restore that was tried and failed.
  if (restoreDefaults && !aircraft->restoreDefaultAircraft())
    reportError(context.getIrrlichtDevice(), L"The standard aircraft profiles could not be saved.");
  panelManager->setAircraftManager(aircraft.get());
  // Takes the manager by reference, so it cannot be made before it.
  aircraftSetup =
      std::make_unique<AircraftSetupScreen>(&context, panelManager.get(), &panelManager->getForms(), *aircraft);
}

// After the aircraft profiles, whose current one sizes the landing site, and the materials.
void ProgramRoot::createRadar() {
  RadarManagerServices services;
  // Finds the radar sensor anew at each call because reloadAllSettings() can unload and replace
  // the sensors. The result is null without a hub, without a default radar sensor, or when its
  // data is of another type, and the radar manager has to treat that as no radar.
  services.radarRecord = [this]() -> const RadarData* {
    SensorManager* hub = getSensorHub();
    ISensor* sensor = hub ? hub->getDefaultSensor(ISensorData::RADAR_DATA) : nullptr;
    return sensor ? dynamic_cast<const RadarData*>(sensor->getData(ISensorData::RADAR_DATA)) : nullptr;
  };
  services.aircraft = aircraft.get();
  services.materials = materials.get();
  services.driver = context.getIrrlichtDevice()->getVideoDriver();
  services.landingTexturePath = context.getPath("media/helipad.png");
  // Tells the panels that a mesh they may be drawing was exchanged; without panels nobody needs to
  // know.
  services.meshExchanged = [this] {
    if (panelManager) panelManager->getBroadcast().OnRadarMeshExchanged();
  };
  radar = std::make_unique<RadarManager>(services);
  pilotQuestions = std::make_unique<PilotQuestionBox>(context.getIrrlichtDevice());
}

// The mission computer's helicopter dimensions, once the pilot accepted them: every profile the
// pilot flies becomes that helicopter, and the profiles are stored.
void ProgramRoot::createLogbook(bool restoreDefaults) {
  // The flight data and the aircraft manager are taken as plain pointers, so the hub and the
  // profiles must exist; the chart may still be closed and is asked for when needed.
  flightObserver = std::make_unique<SensorFlightObserver>(
      flightData(), chartSource(), aircraft.get(), [] { return getEpochSecs(); });
  LogbookServices services;
  services.flight = flightObserver.get();
  services.panels = panelNotices.get();
  services.notices = userNotice.get();
  services.logbookPath = context.getPath("data/logbook.csv");
  services.settingsPath = context.getPath("data/logbookConfig.ini");
  logbook = std::make_unique<LogbookManager>(services);
  if (restoreDefaults) logbook->restoreDefaultConfig();
  // The hub keeps a raw pointer, which detachLogbook() clears before the logbook is destroyed.
  sensorHub->getHub()->setLogbook(logbook.get());
  const auto showHelp = [this](const std::string& page) {
    // The manual view can be missing although the panels exist, so both are tested; the call then
    // does nothing.
    if (!panelManager || !panelManager->getForms().getManualView()) return;
    panelManager->getForms().getManualView()->gotoFile(page);
    panelManager->getForms().setManualVisible();
  };
  logbookScreens = std::make_unique<LogbookScreens>(&context, logbook.get(), showHelp, userDataServices(showHelp));
}

void ProgramRoot::createUpdates() {
  // Reads the file again rather than taking the caller's object, which is not passed in. If the
  // version check replaced the configuration, the new file is already in place.
  const IniFile config(context.getPath("data/config.ini"));
  UpdateManager::Settings settings;
  settings.dataFolder = context.getPath("data/");
  settings.worker.storagePath = [this](const std::string& folder) { return systemManager->getAbsolutePath(folder); };
  settings.worker.freeSpace = [](const std::string& folder) { return SystemManager::getFreeSpace(folder.c_str()); };
  settings.worker.chooseMirror = [random = std::make_shared<std::mt19937>(std::random_device()())](unsigned count) {
    return static_cast<unsigned>((*random)() % count);
  };
  // This certificate setting is copied to the map tile updater below and from there to the area
  // download, so the three download paths follow the same entry.
  settings.worker.security.authorityFile = config.get("Downloads", "authorityFile");
  // Off unless the pilot allows it: any host of the network could announce itself.
  settings.allowMirrorAnnouncements = getFromIniSection(config, "Downloads", "allowMirrorAnnouncements", false);
  // Not the shared temporary folder, where another user could place a file under the name first.
  settings.installerPath = context.getPath("data/") + "VantrelUpdate.bin";
  settings.runInstaller = [this](const std::string& path) {
    platformServices->installAppUpdate(path);
    return true;
  };
  // The tiles lie inside the general image folder, and areaTileSettings() puts its index file into
  // that outer folder, beside the tile folder.
  OSMTileUpdater::Settings tiles;
  tiles.tileDirectory = context.getPath("Images/tiles/");
  tiles.imageDirectory = context.getPath("Images/");
  tiles.serverAddress = config.get("Downloads", "tileServer", kTileServer);
  tiles.security = settings.worker.security;
  UpdateScreenServices services = updateScreenServices();
  services.serviceWait = serviceWait.get();
  services.clientSecret = serviceClientSecret;
  services.site = config.get("Downloads", "site", kServiceSite);
  services.tracker = usageTracker.get();
  // The settings are moved here, so nothing may read them afterwards; the tile settings took their
  // copy of the security part above.
  updates = std::make_unique<UpdateScreens>(&context, std::move(settings), tiles, areaTileSettings(config, tiles),
                                            std::move(services));
  // The message area shows the downloads' progress through this pointer, which belongs to the
  // root.
  panelManager->getMessageArea().setDownloadIndicator(updates.get());
  menuWithLogbook =
      std::make_unique<MenuDestinationsWithLogbook>(logbookScreens.get(), updates.get(), savedPlans.get(), [this] {
        // Feedback travels only through the online service.
        if (!cloudClient) return userNotice->showMessageBox(CloudServiceClient::offNotice);
        // Without a language manager the dialog is given null for its phrases.
        if (rateMe) rateMe->showProvideFeedback(languageManager ? languageManager->getPhrases() : nullptr);
      });
}

UpdateScreenServices ProgramRoot::updateScreenServices() {
  UpdateScreenServices services;
  services.pages = panelManager.get();
  services.messages = &panelManager->getMessageArea();
  services.forms = &panelManager->getForms();
  services.battery = sensorHub ? sensorHub->getHub() : nullptr;
  services.service = cloudClient;
  services.system = systemManager.get();
  // Prefers the point the map shows, then the aircraft's position. With neither it returns false
  // and leaves the argument untouched, so the caller must not use the centre in that case.
  services.mapCentre = [this](ChartPosition& centre) {
    if (const ChartPosition* shown = panelManager ? panelManager->getSharedSettings().getInterestingPoint() : nullptr) {
      centre = *shown;
      return true;
    }
    const FlightData* flight = flightData();
    const Position_Data* aircraft = flight ? flight->position() : nullptr;
    if (!aircraft) return false;
    // Longitude comes first, latitude second.
    centre = ChartPosition{aircraft->longitude, aircraft->latitude};
    return true;
  };
  services.tileContents = [this] { return tileContents.get(); };
  services.panelMessage = [this](const void* owner, const std::wstring& text, int durationMs) {
    if (panelManager)
      panelManager->getMessageArea().setMessage(const_cast<void*>(owner), text, IPanelMessages::YELLOW, durationMs);
  };
  // Messages go first, then the panels' own elements, so that a full-size screen has nothing drawn
  // over it.
  services.clearPanels = [this] {
    if (!panelManager) return;
    panelManager->getMessageArea().removeAllMessages();
    panelManager->getBroadcast().hideAllPanelGUI();
  };
  services.terrain = [this] { return terrainManager(); };
  // For changed background charts: the open chart stays and just its backgrounds are made anew for
  // the current vendor, followed by a new synchronisation. Does nothing without a chart. Changed
  // navigation data needs the pair closeChartData and openChartData instead.
  services.reloadChangedData = [this] {
    if (!chart) return;
    chart->deleteBackgrounds();
    chart->loadBackgrounds(chart->getCurrentVendorName());
    synchronizeBackgrounds();
  };
  // The procedures and the panels hold elements of the database that goes.
  services.closeChartData = [this] {
    // The chart itself stays open here; openChartData destroys it after the holders of its
    // elements have let go.
    if (procedures) procedures->deleteAllProcedures();
    panelManager->unload();
  };
  services.openChartData = [this] {
    // The panels lose their pointer before the chart is destroyed. The old chart has to be gone
    // before openChart(), which replaces the texture cache the old one was given.
    panelManager->setChart(nullptr);
    chart.reset();
    openChart(*panelManager->getStandardLoadingCallback());
    IniFile config(context.getPath("data/config.ini"));
    // After the chart is open, since the pages made here show it. The configuration is read afresh
    // from the file because this runs long after the start.
    panelManager->loadPanelSettingsFromIni(&config, nullptr, false, true);
    panelManager->getBroadcast().OnChartChanged();
  };
  return services;
}

// What the user-data dialog moves, and the account and service it moves it with.
SyncServices ProgramRoot::userDataServices(const std::function<void(const std::string&)>& showHelp) {
  // Each owner is a pair of functions, one to export its data as text and one to take text back.
  // They reach the managers without a null test, so the dialog may be used only while the
  // aircraft, procedures, logbook and panels exist.
  SyncServices sync;
  sync.owners[SyncManager::AIRCRAFTS] = {[this] { return aircraft->exportData(); },
                                         [this](const std::string& text, bool merge) {
                                           return importAircraftProfiles(&context, panelManager.get(), *aircraft,
                                                                         text, merge);
                                         }};
  sync.owners[SyncManager::FLIGHTPLANS] = {[this] { return procedures->exportData(); },
                                           [this](const std::string& text, bool merge) {
                                             return procedures->importData(text, merge);
                                           }};
  sync.owners[SyncManager::LOGBOOK] = {[this] { return logbook->exportCSV(); },
                                       [this](const std::string& text, bool merge) {
                                         // Imported entries are in memory at first; what is
                                         // reported back is whether storing them worked.
                                         logbook->importCSV(text, merge);
                                         return logbook->save();
                                       }};
  sync.owners[SyncManager::PANEL] = {[this] { return panelManager->getLayoutStore().extractPanelConfig(); },
                                     [this](const std::string& text, bool) {
                                       return panelManager->getLayoutStore().setPanelConfig(text);
                                     }};
  sync.account = serviceAccount.get();
  // Null together with the caller below when no online service is configured.
  sync.service = cloudClient;
  sync.caller = serviceWait.get();
  sync.clientSecret = serviceClientSecret;
  sync.showHelp = showHelp;
  return sync;
}

// Collects the managers as they are at the moment of the call, so a copy kept for long would miss
// later ones. It needs the panel manager, whose parts it takes by address; the other managers may
// still be null and are passed on as such.
MenuServices ProgramRoot::menuServices() {
  MenuServices menu;
  menu.pages = panelManager.get();
  menu.pageSet = panelManager.get();
  menu.frame = panelManager.get();
  menu.reload = panelManager.get();
  menu.events = &panelManager->getBroadcast();
  menu.display = &panelManager->getBroadcast();
  menu.messages = &panelManager->getMessageArea();
  menu.forms = &panelManager->getForms();
  // The hub's parts are taken by address, so each has to become null when there is no hub.
  SensorManager* hub = sensorHub ? sensorHub->getHub() : nullptr;
  menu.sensors = hub;
  menu.altimeter = hub ? &hub->getDeriver() : nullptr;
  menu.playback = hub ? &hub->getPlayback() : nullptr;
  menu.forwarding = hub ? &hub->getForwarders() : nullptr;
  menu.units = unitConverter.get();
  menu.shortcuts = shortcutManager.get();
  menu.hardwareInput = hwInputManager.get();
  menu.system = systemManager.get();
  // Looks up the kit at the time of drawing or choosing, because the renderers are entered later
  // than the first panels' services are made.
  menu.renderer = [this](int type) { return chartKit.rendererOf(type); };
  menu.setChartStyle = [this](int style) { chartKit.setStyle2D(style); };
  menu.procedures = procedures.get();
  menu.plan = procedures ? &procedures->plan() : nullptr;
  menu.flight = flightData();
  menu.chart = chartSource();
  menu.procedureWindowVisible = [this] { return procedureWindow && procedureWindow->isProcedureWindowVisible(); };
  menu.showAircraftSetup = [this] { showAircraftSetup(); };
  menu.showWeather = [this] { showWeatherDialog(); };
  menu.restoreDefaultAircraft = [this] {
    if (aircraft && !aircraft->restoreDefaultAircraft())
      reportError(context.getIrrlichtDevice(), L"The standard aircraft profiles could not be saved.");
  };
  menu.destinations = menuWithLogbook.get();
  menu.preferences = preferenceDialog();
  menu.trackScreen = screenTracking(usageTracker, context);
  // The number is turned into the tracker's field without a check, so callers must pass one of
  // that enumeration's values.
  menu.countCommand = [this](unsigned counter) {
    if (usageTracker) usageTracker->incrementField(static_cast<VantrelAppTracker::AdditionalField>(counter), false);
  };
  return menu;
}

// The preference dialog, whose profile choices count in the usage statistics.
std::function<void(Context*, bool, bool)> ProgramRoot::preferenceDialog() {
  // menuServices() is called when the dialog opens and not here. createPanels() asks for this
  // function before the panel manager exists, and calling menuServices() at that point would
  // dereference a null pointer. It also keeps the two methods from calling each other endlessly,
  // since menuServices() asks for this function too.
  return [this](Context* c, bool mayApplyStored, bool applyStoredNow) {
    const auto noteProfile = [this](const std::string& profile) {
      if (usageTracker) usageTracker->setAdditionalField(VantrelAppTracker::FLYING_PROFILE, profile, true);
    };
    preferences::startPreferenceDialog(c, menuServices(), mayApplyStored, applyStoredNow, noteProfile);
  };
}

void ProgramRoot::showAircraftSetup() {
  if (aircraftSetup) aircraftSetup->show();
}

void ProgramRoot::showWeatherDialog() {
  if (weather) weather->OnShowWeatherDialog();
}

// All three get the event one after another; nothing they do here can hold it back from the next.
// Events that arrive before a screen is made skip it.
void ProgramRoot::processEvent(const irr::SEvent& event) {
  if (updates) updates->processEvent(event);
  if (aircraftSetup) aircraftSetup->processEvent(event);
  if (logbookScreens) logbookScreens->processEvent(event);
}

ChartRenderServices ProgramRoot::chartRenderServices() {
  ChartRenderServices services;
  services.kit = &chartKit;
  services.units = unitConverter.get();
  services.notices = panelNotices.get();
  return services;
}

// Fills the chart kit with factories and renderers. The kit gets raw pointers, while
// chartElementFactories and chartElementRenderers own the objects. Needs the procedures, the
// materials and the panels' shared settings from earlier steps.
void ProgramRoot::createChartElements() {
  const ChartRenderServices services = chartRenderServices();
  chartElementFactories = makeChartElementFactories(&context, services);
  for (const auto& factory : chartElementFactories) chartKit.factories.push_back(factory.get());
  // The renderers in their order of creation, the 3D models with the views' materials; the airports
  // and the point elements ask the flight plan which of them it leads to.
  procedureTargets = std::make_unique<FlightPlanTargets>(procedures->plan());
  const IProcedureTargets* targets = procedureTargets.get();
  // Sets the flight plan's targets and returns the same renderer, so that a new one can be written
  // straight into the table below.
  const auto targeting = [targets](APointRenderer* renderer) {
    renderer->setProcedureTargets(targets);
    return renderer;
  };
  auto* airspaces = new AirspaceRenderer(&context, services);
  airspaces->setIrrelevantAirspaces(&panelManager->getSharedSettings());
  auto* airports = new AirportRenderer(&context, services);
  airports->setMaterialTypes(materials.get());
  airports->setStationWeather(weather ? weather->getStationWeather() : nullptr);
  airports->setProcedureTargets(targets);
  auto* obstacles = new ObstructionRenderer(&context, services);
  obstacles->setMaterialTypes(materials.get());
  // The order of this table is the order of creation and of ownership. A new element type needs
  // its line here, or the kit has no renderer under that type.
  const std::pair<IChartElement::Type, IChartElementRenderer*> renderers[] = {
      {IChartElement::AIRSPACE, airspaces},
      {IChartElement::VOR, targeting(new VORRenderer(&context, services))},
      {IChartElement::AIRPORT, airports},
      {IChartElement::OBSTRUCTION, targeting(obstacles)},
      {IChartElement::AIRWAY_SEGMENT, new AirwayRenderer(&context)},
      {IChartElement::WAYPOINT, targeting(new WaypointRenderer(&context, services))},
      {IChartElement::MARK, targeting(new MarkRenderer(&context, services))},
      {IChartElement::NDB, targeting(new NDBRenderer(&context, services))},
      {IChartElement::GROUNDGEOMETRY, new GroundGeometryRenderer(&context, services)},
      {IChartElement::POI, targeting(new POIRenderer(&context, services))},
  };
  for (const auto& [type, renderer] : renderers) {
    // Ownership is taken before the kit gets its pointer, so the renderer has an owner as soon as
    // it can be found.
    chartElementRenderers.emplace_back(renderer);
    chartKit.renderers[type] = renderer;
  }
}

// Collects a maker for each factory by name and hands them to the hub's set-up, which decides the
// order by its slots. A name that no maker carries is logged as an unfilled slot. Must run before
// loadSensors(), which needs the factories to make the configured sensors.
void ProgramRoot::registerSensorFactories() {
  SensorManager* hub = sensorHub->getHub();
  IModalScreenHost* screens = sensorHub->getScreenHost();
  // The network sensors tell their peer the height above the terrain of the panels' chart, while
  // the panels exist.
  auto terrain = [this] { return terrainManager(); };
  const SensorDriverServices drivers = hub->driverServices();
  auto sensorMakers = driverSensorFactoryMakers(&context, drivers, screens, terrain);
  WifiUnitServices unitServices;
  unitServices.panels = hub->getServices().panels;
  // Goes through the hub's own factories, so the unit's records are of the same types as those of
  // the other sensors.
  unitServices.createRecord = [hub](ISensorData::Type type) { return hub->getDataFactories().createSensorData(type); };
  wifiUnits = std::make_unique<WifiSensorUnitFactory>(unitServices);
  sensorHub->setUnitConnectionTest([this] {
    return tryConnectToBrimolith(&context, wifiUnits.get(), nullptr, FlightStateIMUSettings::DEFAULT_UNIT_ADDRESS) !=
           nullptr;
  });
  // The ready-made profiles of the device's own sensors ask the fusion which of them deliver data.
  sensorHub->setDeviceSensorProbe([this](bool& gyroscope, bool& accelerometer, bool& magnetometer, bool& gnss) {
    // A fresh registry for each probe; nothing of it is kept once the four flags are set.
    const RotationEstimationRegistry estimators;
    checkInternalSensorAvailability(&context, estimators, gyroscope, accelerometer, magnetometer, gnss);
  });
  const auto fusionMakers = fusionSensorFactoryMakers(&context, drivers, screens, wifiUnits.get(),
                                                      [this]() -> IAircraftManager* { return aircraft.get(); });
  sensorMakers.insert(fusionMakers.begin(), fusionMakers.end());
  sensorMakers.emplace("RTLSDRSensorFactory", [hub] { return new RTLSDRSensorFactory(hub); });
  // The hub's services are captured by value because the local variables here are gone if the
  // maker runs after this method returns.
  sensorMakers.emplace("MissionDataSensorFactory", [this, hub, drivers, screens] {
    MissionDataServices mission;
    mission.records = &hub->getDataFactories();
    mission.panels = hub->getServices().panels;
    mission.notice = userNotice.get();
    mission.questions = pilotQuestions.get();
    mission.videos = videoStreams.get();
    mission.applyHeliDimensions = [this](double pad, double rotor) {
      applyHeliDimensions(aircraft.get(), context.getIrrlichtDevice(), pad, rotor);
    };
    // Stays null without a device, as a settings form has nothing to be drawn on then.
    std::unique_ptr<ISettingsFormRunner> forms;
    if (context.getIrrlichtDevice())
      forms = std::make_unique<SettingsFormRunner>(&context, screens, drivers.panels);
    // The searchlight's control screen over the sensor's client, owned by the GUI root.
    auto openControl = [this](MissionDataClient& client) -> IMissionControlScreen* {
      MissionControlGUIElement::Link link;
      // The screen calls back into the client through a reference, so the client must live as long
      // as the screen. When the screen closes, the second function makes the client forget its
      // pointer to it.
      link.setLightOutState = [&client](int bit, bool value) { client.setLightOutState(bit, value); };
      link.closed = [&client] { client.setControlScreen(nullptr); };
      link.lightInState = client.getLightInState();
      auto* screen = new MissionControlGUIElement(&context, link);
      // Gives back the reference from new. The GUI's own reference keeps the screen alive, so the
      // returned pointer is borrowed and turns invalid once the element is removed.
      screen->drop();
      return screen;
    };
    return new MissionDataSensorFactory(mission, openControl, std::move(forms));
  });
  sensorMakers.emplace("USBSensorFactory", [this, drivers, screens] {
    USBSensorFactory::Parts parts;
    parts.endpoints = std::make_unique<USBSerialEndpointFactory>();
    parts.screens = std::make_unique<UnitScreens>(&context, drivers, screens);
    if (context.getIrrlichtDevice())
      parts.forms = std::make_unique<SettingsFormRunner>(&context, screens, drivers.panels);
    parts.counterInputs = std::make_unique<AircraftCounterInputs>();
    return new USBSensorFactory(&context, drivers, std::move(parts));
  });
  // Runs the makers against the hub's list of slots; the forwarder factories are registered in the
  // same call.
  logUnfilledSlots(
      sensorHub->registerFactories(sensorMakers, driverForwarderFactoryMakers(&context, drivers, screens)));
}

// Registers the panel kinds before the panels are loaded, since a stored page can only be rebuilt
// with the factory of its kind. The maps, the side view and the engine panel take the aircraft,
// radar and video managers as plain pointers, which the constructor has made by now.
void ProgramRoot::registerLaterPanelFactories() {
  SensorManager* hub = sensorHub->getHub();
  // PANEL MANAGER: its factories in their stored order.
  Map2DConstruction maps;
  maps.terrainShading = terrainShading.get();
  maps.flight = &hub->getFlightData();
  maps.chart = chartSource();
  maps.kit = &chartKit;
  handPanelRoles(maps, panelManager.get());
  maps.events = &panelManager->getBroadcast();
  maps.display = &panelManager->getBroadcast();
  maps.renderTargets = &panelManager->getRenderTargets();
  maps.configuration = &panelManager->getLayoutStore();
  // A function here, whereas the aircraft manager below is passed as it is.
  maps.procedures = [this]() -> IProcedureManager* { return procedures.get(); };
  maps.aircraft = aircraft.get();
  maps.profiles = aircraft.get();
  maps.units = unitConverter.get();
  maps.manual = panelNotices.get();
  maps.tileCatalogue = tileCatalogue.get();
  Map3DServices views;
  views.materials = materials.get();
  views.videos = videoStreams.get();
  views.videoRenderer = videoRenderer.get();
  views.radar = radar.get();
  views.flight = &hub->getFlightData();
  // The terrain manager of the panels' chart, while there is one.
  views.terrain = [this] { return dynamic_cast<ITerrainMeshes*>(terrainManager()); };
  views.chart = chartSource();
  views.kit = &chartKit;
  handPanelRoles(views, panelManager.get());
  views.configuration = &panelManager->getLayoutStore();
  views.procedures = maps.procedures;
  views.aircraft = aircraft.get();
  views.units = unitConverter.get();
  views.manual = panelNotices.get();
  SideViewServices sideViews;
  sideViews.flight = &hub->getFlightData();
  sideViews.plan = procedures.get();
  sideViews.chart = chartSource();
  sideViews.kit = &chartKit;
  handPanelRoles(sideViews, panelManager.get());
  sideViews.events = &panelManager->getBroadcast();
  sideViews.aircraft = aircraft.get();
  sideViews.units = unitConverter.get();
  // The service structs are copied into the makers, so these stay valid after the method ends. The
  // names are the keys by which registerPanelFactories() finds a maker for its slot.
  const PanelFactoryMakers panelFactories = {
      {"Map2DFactory", [this, maps] { return new Map2DFactory(&context, maps); }},
      {"Map3DFactory", [this, views] { return new Map3DFactory(&context, views); }},
      {"SideViewPanelFactory", [this, sideViews] { return new SideViewPanelFactory(&context, sideViews); }},
      {"EngineIndicatorFactory",
       [this, hub] {
         PanelManager* panels = panelManager.get();
         return new EngineIndicatorFactory(
             &context, {aircraft.get(), &hub->getFlightData(), hub, &panels->getForms(), &panels->getMessageArea()});
       }},
      {"VideoPanelFactory",
       [this] {
         return new VideoPanelFactory(&context, &panelManager->getForms(), &panelManager->getSharedSettings(),
                                      videoDialogs.get());
       }}};
  logUnfilledSlots(
      registerPanelFactories(panelManager.get(), &context, &hub->getFlightData(), chartSource(), panelFactories));
}

// The order matters throughout: factories before the sensors and panels they make, units and input
// before the panels, the chart between the panels' general keys and their pages, and the stored
// flight plan last. Returns the time at which the sensors were loaded.
double ProgramRoot::loadSettings(IniFile& config, LoadingProgressCallback& loading, const std::wstring& updateMessage) {
  registerSensorFactories();
  registerLaterPanelFactories();
  registerProcedureFactories();
  diag("cpp: Load Settings");
  loading.nextStep();
  preLandingReminder = preLandingReminderOf(config);
  unitConverter->readDefaultUnitsFromIni(&config, "");
  inputSystem->loadInputSettingsFromIni(config);
  loading.nextStep();
  // The sensor answer is kept only when loadSensors() returns true; the first argument tells it
  // whether the former sensors may be chosen without asking.
  if (sensorHub->loadSensors(&config, hwInputManager->shouldAutoSelectPreviousSensors())) hwInputManager->keepSensorAnswer();
  // Taken after the sensors, so that the time spent on them does not use up the loading page's
  // minimum time.
  const double sensorsLoaded = getSecs();
  loading.nextStep();
  // PANEL MANAGER: the panels are loaded here, advancing the loading page as they go. The navigation
  // database opens between their general keys and their pages: its background job draws with the
  // skin mode and the airspaces left out that the keys set, and the pages show it.
  panelManager->loadGeneralSettingsFromIni(&config, &loading, false);
  openChart(loading);
  panelManager->loadPanelsFromIni(&config, &loading, true);
  // The flight plan of the last run, now that the chart its procedures lead to is open.
  procedures->restoreActivePlan();
  loading.nextStep();
  // Shown in grey for 30 seconds (30000 ms). The text is empty unless runVersionCheck() replaced
  // the configuration.
  if (!updateMessage.empty())
    panelManager->getMessageArea().setMessage(this, updateMessage, IPanelMessages::GREY, 30000);
  return sensorsLoaded;
}

// Opens the navigation database, gives it to the panels and starts the background synchronisation.
// An earlier chart must be gone by then, because the texture cache is replaced here. Needs the
// factories from createChartElements() and the procedure manager.
void ProgramRoot::openChart(IProgressCallback& progress) {
  ChartServices services;
  services.terrainFactory = terrainFactory.get();
  services.flightPlan = procedures.get();
  irr::IrrlichtDevice* device = context.getIrrlichtDevice();
  // Opening can take long; running the device in between lets the window handle its system events.
  services.keepResponsive = [device] { device->run(); };
  services.notices = userNotice.get();
  backgroundTextures =
      std::make_unique<BackgroundTextures>(BACKGROUND_TEXTURE_CACHE, imageLoader.get(), device->getVideoDriver());
  services.textures = backgroundTextures.get();
  services.paths = systemManager.get();
  services.factories = chartKit.factories;
  // Held in a local pointer while it loads, so chartSource() does not hand out a half-opened
  // chart.
  auto opened = std::make_unique<ExtendedChart>(true, &progress, 100000, services);
  diag("Navigation database: %d data sets, %d elements (vendor %s)\n", opened->getUsableDataSetCount(),
       opened->getStaticElementCount(), opened->getCurrentVendorName().c_str());
  panelManager->setChart(opened.get());
  // Moving the smart pointer leaves the chart at its address, so the pointer the panels got a line
  // earlier stays valid.
  chart = std::move(opened);
  // Only now, as it works on the member that was just set.
  synchronizeBackgrounds();
}

// Requires an open chart, which it dereferences without a test; openChart() has just set it and
// reloadChangedData tests it before. The panels may be missing and are then passed as null.
void ProgramRoot::synchronizeBackgrounds() {
  IPanelDisplay* panels = panelManager ? &panelManager->getBroadcast() : nullptr;
  BackgroundSyncJob job(context.getIrrlichtDevice(), context.pathResolver, nullptr, userNotice.get(), panels);
  job.run(*chart);
}

ITerrainManager* ProgramRoot::terrainManager() const { return chart ? chart->getTerrainManager() : nullptr; }

// Hands out a function and not the pointer, because openChartData can replace the chart while the
// program runs. Users should ask at each use and expect null before the first chart is open.
std::function<IChart*()> ProgramRoot::chartSource() {
  return [this] { return chart.get(); };
}

// The members go in the reverse of the start-up's order, the steps that are no plain destruction
// among them (see the header); nothing may reach the root or receive events meanwhile.
ProgramRoot::~ProgramRoot() {
  context.managers = nullptr;
  context.getIrrlichtDevice()->setEventReceiver(nullptr);
}

void ProgramRoot::detachLogbook() {
  diag("cpp: Detach Logbook\n");
  // The hub lets go of the logbook first, so it cannot reach it any more while the logging is
  // being stopped.
  if (sensorHub) sensorHub->getHub()->setLogbook(nullptr);
  if (logbook) logbook->stopLogging(true, nullptr);
}

void ProgramRoot::unloadSensors() {
  diag("cpp: Unload Sensors\n");
  // Ends the sensors but leaves the hub itself, so pointers to the hub and its flight data stay
  // usable for the managers that go later.
  if (sensorHub) sensorHub->getHub()->unload();
}

void ProgramRoot::takeBackAutopilotGuidance() {
  // Leaves the hub without a guidance source, so it does not call an object that is about to be
  // destroyed.
  if (sensorHub) sensorHub->getHub()->getAutopilotSource().setAutopilotGuidance(nullptr);
}

void ProgramRoot::unloadPanels() {
  diag("cpp: Unload Panels\n");
  if (!panelManager) return;
  // The panels go before their chart is taken away, as they may hold elements of it.
  panelManager->unload();
  panelManager->setChart(nullptr);
}

void ProgramRoot::forgetLanguageManager() { lmgr = nullptr; }

void ProgramRoot::closeLog() {
  // Written before the sink is put back, so this line still reaches the log.
  diag("cpp: Close Log\n");
  setDiagnosticsSink(consoleSink);
}

// The system step, which also runs during the start and while dialogs wait, so each manager is
// tested. The tracker and the online client are served here and not in stepFrame(), and so go on
// while the frame step is held.
void ProgramRoot::serveStep() {
  if (usageTracker) usageTracker->update();
  tellLogFailure(logger.get(), context.getIrrlichtDevice());
  if (cloudClient) cloudClient->update();
  if (hwInputManager) hwInputManager->update();
  if (imageLoader) imageLoader->update();
  if (radar) radar->update();
}

void ProgramRoot::stepFrame(bool mainLoop) {
  // An update below may open a dialog whose own loop asks for frame steps. The flag makes such a
  // nested call return at once, so no manager is updated again in the middle of its own update.
  if (frameStepHeld) return;
  frameStepHeld = true;
  // The sensors come first, so that the procedures, the terrain and the rest work with this
  // frame's data.
  if (SensorManager* hub = getSensorHub()) hub->Update();
  if (procedures) procedures->Update(mainLoop);
  if (ITerrainManager* terrain = terrainManager()) terrain->Update();
  if (weather) weather->update();
  if (updates) updates->update();
  if (videoStreams) videoStreams->update();
  // Cleared before the procedure window opens, since the window's loop calls stepFrame() itself
  // and would otherwise get no updates.
  frameStepHeld = false;
  // The procedure window asked for during the last pass, outside every screen that holds the
  // screen's layout (its loop makes the frame steps of its own).
  if (mainLoop && procedureWindow) procedureWindow->openAsked();
}

// The first half of a screen change: the keypads and the skin take on the new format before
// finishScreenChange() rebuilds the panels and inputs with them.
void ProgramRoot::beginScreenChange() {
  setKeypadOrientation(keyBoardDefs, context.portrait);
  showState(context.getIrrlichtDevice(), L"Please wait...");
  if (context.skin) context.skin->OnScreenChanged();
}

void ProgramRoot::finishScreenChange() {
  IniFile config(context.getPath("data/config.ini"));
  // PANEL MANAGER: it lays out anew here, then the procedures' dialogs.
  if (panelManager) panelManager->OnScreenChanged(&config);
  if (procedures) procedures->OnScreenChanged();
  // The old input system goes completely before the new one is made. In between the context holds
  // null, so code called meanwhile finds no input system instead of a deleted one.
  destroy(inputSystem, context.inputSystem);
  inputSystem = makeInputSystem(context);
  context.inputSystem = inputSystem.get();
  // A new input system starts without the pilot's settings, so they are read again.
  inputSystem->loadInputSettingsFromIni(config);
  if (SensorManager* hub = getSensorHub()) hub->OnScreenChanged();
  if (checkListEditor) checkListEditor->OnScreenChanged();
  if (aircraftSetup) aircraftSetup->OnScreenChanged();
  // The download manager's screen rebuilds itself through its own resize callback.
}

// Applies a changed configuration without a restart. Requires the panels, the sensor hub and the
// input system, which are used untested, so it is meant for the time after a completed start.
void ProgramRoot::reloadAllSettings(IniFile* config, bool offerSensorProfiles) {
  if (usageTracker) usageTracker->setEnabled(getFromIniSection(*config, "", "sendUsageStatistics", true));
  preLandingReminder = preLandingReminderOf(*config);
  unitConverter->readDefaultUnitsFromIni(config, "");
  // PANEL MANAGER: the panels and the main menu are made anew.
  panelManager->unload();
  panelManager->loadPanelSettingsFromIni(config, nullptr, false, true);
  // The old sensors are unloaded before the new ones are read, so that two sets do not run side by
  // side.
  sensorHub->getHub()->unload();
  sensorHub->getHub()->loadSensorSettingsFromIni(config, offerSensorProfiles);
  // The profiles as stored; the sensors are told the current one.
  if (aircraft) aircraft->reloadFromDisk();
  // The panels were loaded before the sensors changed, so they are told about the new ones here.
  panelManager->getBroadcast().OnSensorChanged();
  inputSystem->loadInputSettingsFromIni(*config);
}

void ProgramRoot::freeMemory() {
  // PANEL MANAGER: it frees its caches here.
  if (panelManager) panelManager->OnMustFreeMemory();
}

// Forms and manual pages before the panels exist or after they are gone have no messages to hide
// and no manual.
void ProgramRoot::modalFormOpened() {
  if (panelNotices) panelNotices->modalFormOpened();
}

void ProgramRoot::modalFormClosed() {
  if (panelNotices) panelNotices->modalFormClosed();
}

void ProgramRoot::showManualPage(const std::string& page) {
  if (panelNotices) panelNotices->showManualPage(page);
}

// Null before createInput() has run; callers test it.
SensorManager* ProgramRoot::getSensorHub() const { return sensorHub ? sensorHub->getHub() : nullptr; }

// The direct-to, holding, approach and intercept factories, in the order saved plans know them by.
void ProgramRoot::registerProcedureFactories() {
  ProcedureFactoryServices services;
  services.context = &context;
  services.pages = panelManager.get();
  services.forms = &panelManager->getForms();
  services.driver = context.getIrrlichtDevice()->getVideoDriver();
  services.drawer = drawer.get();
  services.renderers = chartKit.getRenderers();
  services.chart = chartSource();
  // An empty list without a chart, the same answer as for a name that matches nothing.
  services.findByName = [this](const std::string& text, int limit) {
    return chart ? chart->getMatchingChartElements(text, limit) : std::list<int>();
  };
  services.flight = flightData();
  services.aircraft = aircraft.get();
  services.units = unitConverter.get();
  services.planeTexturePath = context.getPath("media/plane.png");
  services.runwayArrowTexturePath = context.getPath("media/runArrow.png");
  services.messages = pilotMessages.get();
  services.tellPilot = [this](const std::wstring& text) {
    // Shown in red for 4 seconds, where the procedure manager's own messages are yellow and stay
    // for 8.
    if (panelManager) panelManager->getMessageArea().setMessage(procedures.get(), text, IPanelMessages::RED, 4000);
  };
  // Adding a factory between these would shift the ones behind it, and saved plans would then name
  // the wrong kind; a new one belongs at the end.
  procedures->addProcedureFactory(std::make_unique<NullProcedureFactory>());
  procedures->addProcedureFactory(std::make_unique<DirectProcedureFactory>(services));
  procedures->addProcedureFactory(std::make_unique<HoldingProcedureFactory>(services));
  procedures->addProcedureFactory(std::make_unique<ApproachProcedureFactory>(services));
  procedures->addProcedureFactory(std::make_unique<InterceptProcedureFactory>(services));
}

