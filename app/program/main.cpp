// Program entry: the window, the one context and the main loop.

#include "Context.h"
#include "Skin.h"
#include "diagnostics.h"

#include <IGUIEnvironment.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>
#include <irrlicht.h>

#include <csignal>
#include <cstdlib>

namespace {

struct WindowSettings {
  irr::u32 width = 1280;
  irr::u32 height = 720;
  bool fullscreen = false;
};

bool readArguments(int argc, char** argv, WindowSettings& window) {
  if (argc == 1) return true;
  if (argc != 3 && argc != 4) return false;
  window.width = static_cast<irr::u32>(std::strtol(argv[1], nullptr, 10));
  window.height = static_cast<irr::u32>(std::strtol(argv[2], nullptr, 10));
  window.fullscreen = argc == 4 && std::strtol(argv[3], nullptr, 10) != 0;
  return true;
}

irr::IrrlichtDevice* createWindow(const WindowSettings& window) {
  irr::SIrrlichtCreationParameters parameters;
  parameters.DriverType = irr::video::EDT_OPENGL;
  parameters.WindowSize = irr::core::dimension2du(window.width, window.height);
  parameters.Bits = 32;
  parameters.ZBufferBits = 24;
  parameters.Fullscreen = window.fullscreen;
  parameters.Stencilbuffer = false;
  parameters.Vsync = false;
  parameters.AntiAlias = 16;
  irr::IrrlichtDevice* device = irr::createDeviceEx(parameters);
  if (device) return device;
  parameters.AntiAlias = 0;  // not every X server offers multisampling
  return irr::createDeviceEx(parameters);
}

}  // namespace

int main(int argc, char** argv) {
  WindowSettings window;
  if (!readArguments(argc, argv, window)) {
    diag("Usage: %s without parameters or %s <resolution width> <resolution height> "
                "[<fullscreen 0|1 (optional)>]\n",
                argv[0], argv[0]);
    return 0;
  }
  irr::IrrlichtDevice* device = createWindow(window);
  if (!device) return 0;
  std::signal(SIGPIPE, SIG_IGN);
  device->setResizable(!window.fullscreen);
  device->setWindowCaption(L"Vantrel");

  auto* context = new Context(device, argv[0], true);
  irr::video::IVideoDriver* driver = device->getVideoDriver();
  while (device->run() && !context->shallExit()) {
    driver->beginScene(true, true, context->skin->getBackgroundColor());
    device->getGUIEnvironment()->drawAll();
    driver->endScene();
  }
  delete context;
  device->closeDevice();
  device->run();
  device->drop();
  return 0;
}
