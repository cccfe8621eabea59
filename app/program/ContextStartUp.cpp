// The program's start-up: the one place that knows every manager and creates, wires and deletes
// them, in an order that stored settings and the managers' threads depend on. The managers of
// subsystems not built yet have their places marked where they join.

#include "BMFontLoader.h"
#include "CloudServiceClient.h"
#include "ConcurrentImageLoader.h"
#include "ConfigVersion.h"
#include "Context.h"
#include "Drawer2D.h"
#include "DriverSensorFactories.h"
#include "EventReceiver.h"
#include "FlexibleFontManager.h"
#include "HWInputManager.h"
#include "IniFile.h"
#include "InputSystem.h"
#include "LanguageManager.h"
#include "LoadingProgressCallback.h"
#include "Logger.h"
#include "PanelManager.h"
#include "PanelManagerNotices.h"
#include "PlatformServices.h"
#include "ProcessCommandRunner.h"
#include "ProgramManagers.h"
#include "SensorHubSetUp.h"
#include "ShortcutManager.h"
#include "StartUpRestoreOffer.h"
#include "SystemManager.h"
#include "UnitConverter.h"
#include "appHomePath.h"
#include "clientStatistics.h"
#include "diagnostics.h"
#include "keyboardLayouts.h"
#include "panelFactoryList.h"
#include "storedConfig.h"
#include "timing.h"

#include <IGUIEnvironment.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <string>
#include <vector>

namespace {

// Completed stages that fill the loading bar, and how long it stays up at least.
constexpr float loadingStages = 13.0f;
constexpr double minimumLoadingSecs = 4.0;

DeviceFacts deviceFacts(const SystemManager& system) {
  DeviceFacts facts;
  facts.deviceId = system.getDeviceId();
  facts.memoryBytes = static_cast<long>(SystemManager::getSystemMemory());
  facts.cpuCount = SystemManager::getCPUCoreCount();
  return facts;
}

void logPlaceholders(const std::vector<std::string>& slots) {
  for (const std::string& slot : slots) diag("cpp: %s is not part of this build; its position is held\n", slot.c_str());
}

}  // namespace

Context::Context(irr::IrrlichtDevice* engineDevice, const char* argv0, bool fullStartUp) : Context(engineDevice) {
  auto* programManagers = new ProgramManagers(this);
  managers = programManagers;
  setKeypadOrientation(keyBoardDefs, portrait);
  irr::video::IVideoDriver* driver = device->getVideoDriver();

  Drawer2D::initStaticVars();
  fontManager = new FlexibleFontManager(device);
  BMFontLoader* fontLoader = new BMFontLoader(fontManager);
  fontManager->addFontLoader(fontLoader);
  fontLoader->drop();  // the font manager holds it
  drawer = new Drawer2D(device);
  imageLoader = new ConcurrentImageLoader(device);

  const std::string programHome = getAppHomePathFromArgV0(argv0);
  systemManager = new SystemManager(this, drawer, argv0);
  pathResolver = systemManager;
  auto* commandRunner = new ProcessCommandRunner();
  platformServices = new PlatformServices(this, commandRunner);

  irr::video::ITexture* logo = driver->getTexture(getPath("media/loading2.png").c_str());
  irr::video::ITexture* background = driver->getTexture(getPath("media/photos/8.jpg").c_str());
  auto* loading = new LoadingProgressCallback(drawer, logo, background, 1.0f / loadingStages);
  loading->nextStep();
  double loadingStart = getSecs();

  CloudServiceClient* cloudService = CloudServiceClient::create(
      CloudServiceClient::configuredEndpoint(IniFile(programHome + "desktopConfig.ini"))).release();
  cloudClient = cloudService ? cloudService->getRPC() : nullptr;
  // The blocking call page of the online service, the usage tracker and the video stream renderer
  // are created here once their subsystems exist.

  skin = systemManager->getSkin();
  logger = new Logger(getPath("Logs/"));
  Logger* log = logger;
  const DiagnosticsSink consoleSink = setDiagnosticsSink([log](const std::string& text) { log->log(text, Logger::TO_BOTH); });
  systemManager->reportStorageProblems();
  unitConverter = new units::UnitConverter(true);

  IniFile config = readStoredConfig(device, getPath("data/config.ini"), static_cast<std::time_t>(getEpochSecs()));
  lmgr = new LanguageManager(this, getPath("media/GUI/lang"), getPath("data/language.ini"), 0);
  diag("cpp: Create Managers");
  auto* panels = new PanelManager(this);
  panelManager = panels;
  auto* notices = new PanelManagerNotices(panels);
  panelMessages = notices;
  panelNotices = notices;
  diag("cpp: Load Font");
  panels->loadFontSettingsFromIni(&config);

  bool configReplaced = false;
  std::wstring updateMessage;
  const ConfigVersionAction versionAction = checkConfigVersion(config);
  if (versionAction == ConfigVersionAction::Replace) {
    systemManager->writeStandardConfig();
    configReplaced = true;
    updateMessage = L"Vantrel has been updated to version " + std::to_wstring(configMajorVersion) + L"." +
                    std::to_wstring(configMinorVersion) + L".";
  } else if (versionAction == ConfigVersionAction::OfferRestore) {
    const StartUpRestoreOffer::Outcome answer = StartUpRestoreOffer(this).run();
    configReplaced = answer.configReplaced;
    // The aircraft manager restores the default aircraft here (answer.restoreAircraft) once it exists.
  }
  if (configReplaced) config = IniFile(getPath("data/config.ini"));

  auto* sensorHub = new SensorHubSetUp(this);
  // The panels' sensor-data receiver is registered and the procedure manager created here once
  // they exist.
  auto* receiver = new EventReceiver(this, 200);
  eventReceiver = receiver;
  eventHub = receiver;
  device->setEventReceiver(receiver);
  inputSystem = ProgramManagers::createInputSystem(this);
  hwInputManager = new HWInputManager(this);
  if (configReplaced) hwInputManager->restoreDefaultConfig();
  hwInputManager->setZoomHandler([panels](bool forward) { panels->emitZoomEvent(forward); });
  shortcutManager = new ShortcutManager(device);
  // The video stream manager is created here.
  receiver->addSubEventReceiver(shortcutManager);
  // The logbook (restoring its defaults after a replacement), radar and rating managers are created
  // here, in this order.
  if (cloudClient) sendClientStats(cloudClient, deviceFacts(*systemManager));
  // The aircraft, material and update managers and the Wi-Fi control are created here, in this order.
  diag("cpp: Set Up Factories");
  // The ten chart-element factories and renderers are created here.
  loading->nextStep();

  if (fullStartUp) {
    SensorManager* hub = sensorHub->getHub();
    IModalScreenHost* screens = sensorHub->getScreenHost();
    logPlaceholders(sensorHub->registerFactories(
        driverSensorFactoryMakers(this, hub, screens, [panels] { return panels->getTerrainManager(); }),
        driverForwarderFactoryMakers(this, hub, screens)));
    logPlaceholders(registerPanelFactories(panels, this));
    // The procedure factories are registered here in their stored order once their manager exists.
    diag("cpp: Load Settings");
    loading->nextStep();
    loadSettingFromIni(&config);
    unitConverter->readDefaultUnitsFromIni(&config, "");
    inputSystem->loadInputSettingsFromIni(config);
    loading->nextStep();
    if (sensorHub->loadSensors(&config, hwInputManager->shouldAutoSelectPreviousSensors()))
      hwInputManager->keepSensorAnswer();
    // The wait below counts from the sensors on.
    loadingStart = getSecs();
    loading->nextStep();
    // Loading the panels opens the navigation database.
    panels->loadPanelSettingsFromIni(&config, loading, true, false);
    loading->nextStep();
    if (!updateMessage.empty()) panels->setMessage(this, updateMessage, PanelManager::GREY, 30000);
  }
  while (getSecs() - loadingStart < minimumLoadingSecs) {
    loading->drawLoadingScreen();
    delay(100);
  }
  loading->nextStep();
  delete loading;
  driver->removeTexture(logo);
  driver->removeTexture(background);

  addTeardownStep([this, programManagers, cloudService, consoleSink, sensorHub, commandRunner, panels, notices] {
    device->setEventReceiver(nullptr);
    delete panels;
    panelManager = nullptr;
    panelMessages = nullptr;
    panelNotices = nullptr;
    delete notices;
    delete sensorHub;
    delete unitConverter;
    unitConverter = nullptr;
    delete drawer;
    drawer = nullptr;
    delete inputSystem;
    inputSystem = nullptr;
    delete eventReceiver;
    eventReceiver = nullptr;
    eventHub = nullptr;
    fontManager->drop();
    fontManager = nullptr;
    setDiagnosticsSink(consoleSink);
    delete logger;
    logger = nullptr;
    delete imageLoader;
    imageLoader = nullptr;
    delete lmgr;
    lmgr = nullptr;
    delete hwInputManager;
    hwInputManager = nullptr;
    delete shortcutManager;
    shortcutManager = nullptr;
    skin = nullptr;
    delete systemManager;
    systemManager = nullptr;
    pathResolver = nullptr;
    delete platformServices;
    platformServices = nullptr;
    delete commandRunner;
    cloudClient = nullptr;
    delete cloudService;
    managers = nullptr;
    delete programManagers;
  });
}
