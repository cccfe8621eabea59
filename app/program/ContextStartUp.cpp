// The program's start-up: the one place that knows every manager and creates, wires and deletes them.
// The managers of later subsystems join here as they are built.

#include "BMFontLoader.h"
#include "Context.h"
#include "Drawer2D.h"
#include "FlexibleFontManager.h"
#include "LanguageManager.h"
#include "Skin.h"
#include "SystemManager.h"
#include "appHomePath.h"
#include "diagnostics.h"
#include "shaderSource.h"

#include <IGUIEnvironment.h>
#include <IrrlichtDevice.h>

Context::Context(irr::IrrlichtDevice* engineDevice, const char* argv0, bool fullStartUp) : Context(engineDevice) {
  setShaderDirectory(getAppHomePathFromArgV0(argv0) + "media/Shaders/");
  Drawer2D::initStaticVars();
  fontManager = new FlexibleFontManager(device);
  fontManager->addFontLoader(new BMFontLoader(fontManager));
  drawer = new Drawer2D(device);

  systemManager = new SystemManager(this, drawer, argv0);
  pathResolver = systemManager;
  skin = systemManager->getSkin();
  diag("cpp: Create Managers");
  lmgr = new LanguageManager(this, getPath("media/GUI/lang"), getPath("data/language.ini"), 0);

  // Teardown in the reverse order of creation.
  addTeardownStep([this] {
    delete lmgr;
    lmgr = nullptr;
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
