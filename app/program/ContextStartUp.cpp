// The program's start-up: the one place that knows every manager and creates, wires and deletes
// them, in an order that stored settings and the managers' threads depend on. The managers of
// subsystems not built yet have their places marked where they join.

#include "BMFontLoader.h"
#include "CloudServiceClient.h"
#include "ConcurrentImageLoader.h"
#include "ConfigVersion.h"
#include "Context.h"
#include "Drawer2D.h"
#include "EventReceiver.h"
#include "FlexibleFontManager.h"
#include "IniFile.h"
#include "InputSystem.h"
#include "LanguageManager.h"
#include "LoadingProgressCallback.h"
#include "Logger.h"
#include "ProgramManagers.h"
#include "ShortcutManager.h"
#include "SystemManager.h"
#include "UnitConverter.h"
#include "appHomePath.h"
#include "diagnostics.h"
#include "keyboardLayouts.h"
#include "shaderSource.h"
#include "timing.h"

#include <IGUIEnvironment.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <string>

namespace {

// Completed stages that fill the loading bar, and how long it stays up at least.
constexpr float loadingStages = 13.0f;
constexpr double minimumLoadingSecs = 4.0;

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

  setShaderDirectory(getAppHomePathFromArgV0(argv0) + "media/Shaders/");
  systemManager = new SystemManager(this, drawer, argv0);
  pathResolver = systemManager;

  irr::video::ITexture* logo = driver->getTexture(getPath("media/loading2.png").c_str());
  irr::video::ITexture* background = driver->getTexture(getPath("media/photos/8.jpg").c_str());
  auto* loading = new LoadingProgressCallback(drawer, logo, background, 1.0f / loadingStages);
  loading->nextStep();
  double loadingStart = getSecs();

  CloudServiceClient* cloudService = CloudServiceClient::create(CloudServiceClient::defaultEndpoint).release();
  cloudClient = cloudService ? cloudService->getRPC() : nullptr;
  // The blocking call page of the online service, the usage tracker and the video stream renderer
  // are created here once their subsystems exist.

  skin = systemManager->getSkin();
  logger = new Logger(getPath("Logs/"));
  Logger* log = logger;
  const DiagnosticsSink consoleSink = setDiagnosticsSink([log](const std::string& text) { log->log(text, Logger::TO_BOTH); });
  unitConverter = new units::UnitConverter(true);

  IniFile config(getPath("data/config.ini"));
  lmgr = new LanguageManager(this, getPath("media/GUI/lang"), getPath("data/language.ini"), 0);
  diag("cpp: Create Managers");
  // The panel manager is created here, then it loads its font settings ("cpp: Load Font").

  const ConfigVersionAction versionAction = checkConfigVersion(config);
  if (versionAction == ConfigVersionAction::Replace) {
    systemManager->writeStandardConfig();
    config = IniFile(getPath("data/config.ini"));
    // Once they exist, the hardware inputs and the logbook restore their defaults as well, and the
    // panels show "Vantrel has been updated to version 3.12." for 30 s.
  }
  // A 3.3 to 3.9 configuration (ConfigVersionAction::OfferRestore) gets the offer to restore the
  // standard one here, in a loop of its own until the user answers or the window closes.

  // The sensor hub and the procedure manager are created here once they exist.
  auto* receiver = new EventReceiver(this, 200);
  eventReceiver = receiver;
  eventHub = receiver;
  device->setEventReceiver(receiver);
  inputSystem = ProgramManagers::createInputSystem(this);
  // The hardware input manager is created here.
  shortcutManager = new ShortcutManager(device);
  // The video stream manager is created here.
  receiver->addSubEventReceiver(shortcutManager);
  // The logbook, radar, rating prompt (with the client statistics call), aircraft, material and
  // update managers and the Wi-Fi control are created here, in this order.
  diag("cpp: Set Up Factories");
  // The ten chart-element factories and renderers are created here.
  loading->nextStep();

  if (fullStartUp) {
    // The factory registrations run here, before the settings are loaded.
    diag("cpp: Load Settings");
    loading->nextStep();
    loadSettingFromIni(&config);
    unitConverter->readDefaultUnitsFromIni(&config, "");
    inputSystem->loadInputSettingsFromIni(config);
    loading->nextStep();
    // The sensors are loaded here (after offering the ready-made set-ups); the wait below counts
    // from then on.
    loadingStart = getSecs();
    loading->nextStep();
    // The panels are loaded here, advancing the loading screen as they go.
    loading->nextStep();
  }
  while (getSecs() - loadingStart < minimumLoadingSecs) {
    loading->drawLoadingScreen();
    delay(100);
  }
  loading->nextStep();
  delete loading;
  driver->removeTexture(logo);
  driver->removeTexture(background);

  addTeardownStep([this, programManagers, cloudService, consoleSink] {
    device->setEventReceiver(nullptr);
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
    delete shortcutManager;
    shortcutManager = nullptr;
    skin = nullptr;
    delete systemManager;
    systemManager = nullptr;
    pathResolver = nullptr;
    cloudClient = nullptr;
    delete cloudService;
    managers = nullptr;
    delete programManagers;
  });
}
