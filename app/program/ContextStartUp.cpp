// The program's start-up: the one place that knows every manager and creates, wires and deletes them.
// The managers of later subsystems join here as they are built.

#include "BMFontLoader.h"
#include "Context.h"
#include "Drawer2D.h"
#include "FlexibleFontManager.h"
#include "LanguageManager.h"
#include "Skin.h"
#include "SystemManager.h"
#include "diagnostics.h"
#include "shaderSource.h"

#include <IGUIEnvironment.h>
#include <IrrlichtDevice.h>

#include <string>
#include <unistd.h>

namespace {

// The program's home: the folder of argv[0], taken relative to the working directory.
std::string homeOf(const char* argv0) {
  char buffer[2048];
  std::string cwd = getcwd(buffer, sizeof(buffer)) ? buffer : ".";
  if (cwd.back() != '/') cwd += '/';
  const std::string path = argv0 ? argv0 : "";
  const size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return cwd;
  if (path[0] == '/') return path.substr(0, slash + 1);
  const size_t skip = path.compare(0, 2, "./") == 0 || path.compare(0, 2, ".\\") == 0 ? 2 : 0;
  return cwd + path.substr(skip, slash + 1 - skip);
}

}  // namespace

Context::Context(irr::IrrlichtDevice* engineDevice, const char* argv0, bool fullStartUp) : Context(engineDevice) {
  auto* system = new SystemManager(homeOf(argv0), {});
  systemManager = system;
  pathResolver = system;
  setShaderDirectory(getPath("media/Shaders/"));

  Drawer2D::initStaticVars();
  fontManager = new FlexibleFontManager(device);
  fontManager->addFontLoader(new BMFontLoader(fontManager));
  drawer = new Drawer2D(device);

  irr::gui::IGUIEnvironment* gui = device->getGUIEnvironment();
  irr::gui::IGUISkin* engineSkin = gui->createSkin(irr::gui::EGST_WINDOWS_METALLIC);
  skin = new Skin(engineSkin, device, drawer, system, Skin::MODERN_DARK);
  gui->setSkin(skin);
  diag("cpp: Create Managers");
  lmgr = new LanguageManager(this, getPath("media/GUI/lang"), getPath("data/language.ini"), 0);

  // Teardown in the reverse order of creation.
  addTeardownStep([this, gui, engineSkin] {
    delete lmgr;
    lmgr = nullptr;
    gui->setSkin(engineSkin);
    skin->drop();
    skin = nullptr;
    delete drawer;
    drawer = nullptr;
    fontManager->drop();
    fontManager = nullptr;
    delete systemManager;
    systemManager = nullptr;
    pathResolver = nullptr;
  });
}
