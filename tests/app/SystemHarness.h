#ifndef VANTREL_TEST_SYSTEMHARNESS_H
#define VANTREL_TEST_SYSTEMHARNESS_H

#include "BMFontLoader.h"
#include "Context.h"
#include "Drawer2D.h"
#include "FlexibleFontManager.h"
#include "SystemManager.h"
#include "TempDir.h"
#include "shaderSource.h"

#include <IrrlichtDevice.h>
#include <irrlicht.h>

#include <filesystem>
#include <memory>
#include <string>

// A program home in a temporary directory (with the source tree's media) and the context pieces
// the system manager starts from: engine device, font manager and drawer.
class SystemHarness {
 public:
  explicit SystemHarness(const TempDir& tmp, irr::video::E_DRIVER_TYPE driver = irr::video::EDT_NULL,
                         irr::IrrlichtDevice* engine = nullptr)
      : home(tmp.path() + "/home/") {
    std::filesystem::create_directories(home);
    std::filesystem::create_directory_symlink(sourceDir() + "/media", home + "media");
    device = engine ? engine : irr::createDevice(driver, irr::core::dimension2du(800, 480));
    ownsDevice = !engine;
    context = std::make_unique<Context>(device);
    setShaderDirectory(sourceDir() + "/media/Shaders/");
    Drawer2D::initStaticVars();
    context->fontManager = new FlexibleFontManager(device);
    BMFontLoader* loader = new BMFontLoader(context->fontManager);
    context->fontManager->addFontLoader(loader);
    loader->drop();
    drawer = std::make_unique<Drawer2D>(device);
    context->drawer = drawer.get();
  }
  ~SystemHarness() {
    system.reset();
    drawer.reset();
    context->fontManager->drop();
    context.reset();
    if (ownsDevice) device->drop();
  }
  SystemHarness(const SystemHarness&) = delete;
  SystemHarness& operator=(const SystemHarness&) = delete;

  // Makes the storage locations chosen before, as after a first start: data/data.ini names the
  // store folder it returns (and a logs folder) under tmp.
  std::string chooseStorage(const TempDir& tmp) const {
    const std::string store = tmp.file("store/");
    std::filesystem::create_directories(store);
    std::filesystem::create_directories(tmp.file("logs"));
    tmp.write("home/data/data.ini", "Backgrounds = " + store + "\nData = " + store + "\nLogs = " + tmp.file("logs/") +
                                        "\nTerrain = " + store + "\nVendor = Vantrel\n");
    return store;
  }

  // The system manager with its skin, as the program has it once its loading page shows.
  SystemManager& start() {
    startWithoutSkin().createSkin();
    return *system;
  }
  SystemManager& startWithoutSkin() {
    system = std::make_unique<SystemManager>(context.get(), drawer.get(), (home + "vantrel").c_str());
    return *system;
  }

  std::string home;
  irr::IrrlichtDevice* device = nullptr;
  bool ownsDevice = true;
  std::unique_ptr<Context> context;
  std::unique_ptr<Drawer2D> drawer;
  std::unique_ptr<SystemManager> system;
};

#endif
