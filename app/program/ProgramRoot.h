#ifndef VANTREL_PROGRAMROOT_H
#define VANTREL_PROGRAMROOT_H

#include "Context.h"
#include "IContextManagers.h"
#include "diagnostics.h"

#include <memory>

class CloudServiceClient;
class ConcurrentImageLoader;
class Drawer2D;
class EventReceiver;
class ExtendedChart;
class FlexibleFontManager;
class HWInputManager;
class IniFile;
class InputSystem;
class LanguageManager;
class LoadingProgressCallback;
class Logger;
class PlatformServices;
class ProcessCommandRunner;
class SensorHubSetUp;
class ShortcutManager;
class SystemManager;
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
// fixed teardown order. The managers of subsystems not built yet have their places marked where
// they join, in both orders.
class ProgramRoot : public IContextManagers {
 public:
  // Without fullStartUp every manager is made, but no factory is registered and no setting loaded.
  ProgramRoot(irr::IrrlichtDevice* device, const char* argv0, bool fullStartUp);
  ~ProgramRoot() override;
  ProgramRoot(const ProgramRoot&) = delete;
  ProgramRoot& operator=(const ProgramRoot&) = delete;

  Context& getContext() { return context; }

  void serveStep() override;
  void beginScreenChange() override;
  void finishScreenChange() override;
  // The panel manager frees its caches here once it exists.
  void freeMemory() override {}

 private:
  struct DropEngineObject {
    void operator()(irr::IReferenceCounted* object) const;
  };

  void createDrawing();
  void createSystem(const char* argv0);
  void createCloudService();
  void createLog();
  // The configuration's version check and the restore offer; true when data/config.ini was
  // replaced by the standard configuration (then read again into config).
  bool runVersionCheck(IniFile& config);
  void createInput(bool configReplaced);
  // The registrations and the settings; returns when the sensors were loaded, from which the
  // loading page's shortest time counts.
  double loadSettings(IniFile& config, LoadingProgressCallback& loading);
  std::unique_ptr<InputSystem> makeInputSystem();

  // First in, last out: every manager holds the context.
  Context context;
  std::unique_ptr<FlexibleFontManager, DropEngineObject> fontManager;
  std::unique_ptr<Drawer2D> drawer;
  std::unique_ptr<ConcurrentImageLoader> imageLoader;
  std::unique_ptr<SystemManager> systemManager;
  std::unique_ptr<ProcessCommandRunner> commandRunner;
  std::unique_ptr<PlatformServices> platformServices;
  std::unique_ptr<CloudServiceClient> cloudService;
  std::unique_ptr<Logger> logger;
  // Where diag wrote before the log existed; it writes there again once the log is gone.
  DiagnosticsSink consoleSink;
  std::unique_ptr<units::UnitConverter> unitConverter;
  std::unique_ptr<LanguageManager> languageManager;
  // PANEL MANAGER: until the panel manager exists, this placeholder stands where it goes, in
  // creation (the panels' loading in loadSettings) and in teardown. The panel manager creates the
  // navigation database while it loads its panels and owns it, so it takes this member's place.
  std::unique_ptr<ExtendedChart> navigationDatabase;
  std::unique_ptr<SensorHubSetUp> sensorHub;
  std::unique_ptr<EventReceiver> eventReceiver;
  std::unique_ptr<InputSystem> inputSystem;
  std::unique_ptr<HWInputManager> hwInputManager;
  std::unique_ptr<ShortcutManager> shortcutManager;
};

#endif
