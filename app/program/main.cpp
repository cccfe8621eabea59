// Program entry: the window, the composition root with the one context, the main loop and the
// ordered shut-down.

#include "Context.h"
#include "EventReceiver.h"
#include "FrameGate.h"
#include "IniFile.h"
#include "InputSystem.h"
#include "IrrCompat.h"
#include "PanelManager.h"
#include "ProgramRoot.h"
#include "SensorManager.h"
#include "Skin.h"
#include "WindowSettings.h"
#include "appHomePath.h"
#include "diagnostics.h"
#include "programVersion.h"
#include "shaderSource.h"
#include "timing.h"
#include "xServer.h"

#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUISkin.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>
#include <irrlicht.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <curl/curl.h>
#include <memory>
#include <string>
#include <utility>

using namespace irr;

namespace {

// Exit codes besides 0: the window could not be made; the command line was refused.
constexpr int exitNoWindow = 1;
constexpr int exitUsage = 2;

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void requestStop(int signal) { stopSignal = signal; }

// Ctrl+C, kill and a closed terminal end the program the way closing its window does, once the
// main loop runs; a second such signal ends it at once. A signal the starting shell ignores (as
// for a background job) stays ignored.
void handleStopSignals() {
  struct sigaction action {};
  action.sa_handler = requestStop;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

core::dimension2du desktopResolution() {
  IrrlichtDevice* probe = createDevice(video::EDT_NULL, core::dimension2du(640, 480), 32, false, true, false, nullptr);
  if (!probe) return core::dimension2du(0, 0);
  const core::dimension2du desktop = probe->getVideoModeList()->getDesktopResolution();
  probe->drop();
  return desktop;
}

void sizeFromDesktop(const std::string& home, WindowSettings& window) {
  readDesktopConfig(IniFile(home + "desktopConfig.ini"), window);
  window.size = windowSizeWithoutArguments(window, {desktopResolution, xServerScreenSize});
  diag("width: %u height: %u\n", window.size.Width, window.size.Height);
}

IrrlichtDevice* createWindow(const WindowSettings& window) {
  SIrrlichtCreationParameters parameters;
  parameters.DriverType = irrcompat::availableDriver(window.driver);
  parameters.WindowSize = window.size;
  parameters.Bits = 32;
  parameters.ZBufferBits = 24;
  parameters.Fullscreen = window.fullscreen;
  parameters.Stencilbuffer = false;
  parameters.Vsync = false;
  parameters.AntiAlias = 16;
  IrrlichtDevice* device = createDeviceEx(parameters);
  if (!device) {
    parameters.AntiAlias = 0;  // not every X server offers multisampling
    device = createDeviceEx(parameters);
  }
  if (device) device->setResizable(!window.fullscreen);
  return device;
}

void setUpDriver(IrrlichtDevice* device, const WindowSettings& window) {
  video::IVideoDriver* driver = device->getVideoDriver();
  driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, window.mipmaps);
  const core::dimension2du screen = driver->getScreenSize();
  driver->setViewPort(core::rect<s32>(0, 0, static_cast<s32>(screen.Width), static_cast<s32>(screen.Height)));
  device->setWindowCaption(L"Vantrel");
  device->getLogger()->setLogLevel(ELL_DEBUG);
  if (driver->getDriverType() != video::EDT_OPENGL) return;
  const video::SExposedVideoData x11 = driver->getExposedVideoData();
  focusWithoutWindowManager(x11.OpenGLLinux.X11Display, x11.OpenGLLinux.X11Window);
}

void drawCentredText(IrrlichtDevice* device, const wchar_t* text) {
  video::IVideoDriver* driver = device->getVideoDriver();
  const core::dimension2du screen = driver->getScreenSize();
  irrcompat::beginScene(driver, video::SColor(255, 0, 0, 0));
  gui::IGUIFont* font = device->getGUIEnvironment()->getSkin()->getFont();
  if (font) {
    font->draw(text, core::rect<s32>(0, 0, static_cast<s32>(screen.Width), static_cast<s32>(screen.Height)),
               video::SColor(255, 255, 255, 255), true, true);
  }
  driver->endScene();
}

// The last frame rate in white on black in the top left corner.
void drawFrameRateBox(IrrlichtDevice* device, s32 fps) {
  gui::IGUIFont* font = device->getGUIEnvironment()->getSkin()->getFont();
  if (!font) return;
  const std::wstring text = std::to_wstring(fps) + L" FPS";
  const core::dimension2du extent = font->getDimension(text.c_str());
  const core::rect<s32> box(0, 0, static_cast<s32>(extent.Width), static_cast<s32>(extent.Height));
  device->getVideoDriver()->draw2DRectangle(video::SColor(255, 0, 0, 0), box);
  font->draw(text.c_str(), box, video::SColor(255, 255, 255, 255), true, true);
}

// One pass of the main loop; lastFps is the frame rate the caption shows. The frame is drawn only
// when the screen changed: the panels ask for a redraw whenever what they show changes.
void runFrame(IrrlichtDevice* device, Context* context, FrameGate& frames, s32& lastFps) {
  if (context->sensorManager) context->sensorManager->Update();
  // The procedure manager and the update manager step here once they exist.
  EventReceiver* receiver = context->getEventReceiver();
  PanelManager* panels = context->panelManager;
  while (receiver->isEventAvailable()) {
    panels->processEvent(receiver->popEvent());
    // The aircraft and update managers take each event here once they exist.
  }
  context->yieldAndUpdate();
  // The video streams update here once they exist.
  if (!frames.shallDraw()) return;
  video::IVideoDriver* driver = device->getVideoDriver();
  irrcompat::beginScene(driver, context->skin->getBackgroundColor());
  panels->Render();
  device->getGUIEnvironment()->drawAll();
  // The update manager draws here once it exists.
  panels->renderInMenuPreview();
  panels->RenderAfterGUI();
  context->inputSystem->render();
  if (panels->isDrawFPS()) drawFrameRateBox(device, lastFps);
  driver->endScene();
  const s32 fps = driver->getFPS();
  if (fps == lastFps) return;
  lastFps = fps;
  const std::string version = programVersion;
  const std::wstring caption = std::wstring(version.begin(), version.end()) + L" [" + std::wstring(driver->getName()) +
                               L"] FPS:" + std::to_wstring(fps);
  device->setWindowCaption(caption.c_str());
}

void shutDown(IrrlichtDevice* device, std::unique_ptr<ProgramRoot> root, int exitCode) {
  drawCentredText(device, L"Cleaning up, please wait...");
  if (stopSignal) diag("Stopped by signal %d\n", static_cast<int>(stopSignal));
  diag("Program ends with exit code %d\n", exitCode);
  device->run();
  root.reset();
  device->run();
  video::IVideoDriver* driver = device->getVideoDriver();
  while (driver->getTextureCount() > 0) driver->removeTexture(driver->getTextureByIndex(0));
  device->run();
  device->run();
  device->closeDevice();
  while (device->run()) delay(1);
  device->drop();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string home = getAppHomePathFromArgV0(argv[0]);
  WindowSettings window;
  const CommandLine commandLine = readCommandLine(argc, argv, window);
  if (commandLine != CommandLine::Run) {
    const std::string usage = usageText(argv[0], home);
    if (commandLine == CommandLine::Help) {
      diag("%s", usage.c_str());
      return 0;
    }
    diagError("%s", usage.c_str());
    return exitUsage;
  }
  // Before anything draws: the fonts and the 2D drawer build their shaders as they are made.
  setShaderDirectory(home + "media/Shaders/");
  if (window.fromDesktop) sizeFromDesktop(home, window);
  IrrlichtDevice* device = createWindow(window);
  if (!device) {
    diagError("The window could not be created.\n");
    return exitNoWindow;
  }
  std::signal(SIGPIPE, SIG_IGN);
  handleStopSignals();
  curl_global_init(CURL_GLOBAL_DEFAULT);
  setUpDriver(device, window);
  std::srand(static_cast<unsigned>(std::time(nullptr)));

  auto root = std::make_unique<ProgramRoot>(device, argv[0], true);
  Context* context = &root->getContext();
  // The update manager checks installed data and continues pending installations here.
  s32 lastFps = -1;
  FrameGate frames(device);
  while (device->run() && !context->shallExit() && !stopSignal) runFrame(device, context, frames, lastFps);
  const int exitCode = 0;
  shutDown(device, std::move(root), exitCode);
  curl_global_cleanup();
  return exitCode;
}
