#ifndef VANTREL_TEST_SKINHARNESS_H
#define VANTREL_TEST_SKINHARNESS_H

#include "Drawer2D.h"
#include "Skin.h"
#include "HomePaths.h"
#include "TempDir.h"
#include "shaderSource.h"

#include <IGUIEnvironment.h>
#include <IrrlichtDevice.h>

#include <memory>
#include <string>

// A skin over the engine's own skin, installed in the device's GUI environment, with the program's
// media read from home (by default the source tree).
class SkinHarness {
 public:
  explicit SkinHarness(irr::IrrlichtDevice* engine, Skin::Mode mode = Skin::MODERN_DARK,
                       const std::string& home = sourceDir())
      : device(engine), system(home) {
    setShaderDirectory(sourceDir() + "/media/Shaders/");
    Drawer2D::initStaticVars();
    drawer = std::make_unique<Drawer2D>(device);
    parent = device->getGUIEnvironment()->createSkin(irr::gui::EGST_WINDOWS_METALLIC);
    skin = new Skin(parent, device, drawer.get(), &system, mode);
    device->getGUIEnvironment()->setSkin(skin);
  }
  ~SkinHarness() {
    // As at shut-down: the environment gets its own skin back, the program skin goes.
    device->getGUIEnvironment()->setSkin(parent);
    skin->drop();
  }
  SkinHarness(const SkinHarness&) = delete;
  SkinHarness& operator=(const SkinHarness&) = delete;

  irr::IrrlichtDevice* device;
  HomePaths system;
  std::unique_ptr<Drawer2D> drawer;
  irr::gui::IGUISkin* parent = nullptr;
  Skin* skin = nullptr;
};

#endif
