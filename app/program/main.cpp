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
#include "UpdateScreens.h"
#include "Skin.h"
#include "StopSignals.h"
#include "WindowSettings.h"
#include "XWindowWatcher.h"
#include "appHomePath.h"
#include "diagnostics.h"
#include "programVersion.h"
#include "redrawRequest.h"
#include "shaderSource.h"
#include "textureCopies.h"
#include "timing.h"
#include "xServer.h"

#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUISkin.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>
#include <irrlicht.h>

#include <csignal>
#include <cstdint>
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

// A window larger than the screen would only cost memory and time (and a virtual X server takes it
// whole): it is made as large as the screen.
void fitOnScreen(WindowSettings& window) {
  const core::dimension2du asked = window.size;
  window.size = windowSizeOnScreen(asked, {desktopResolution, xServerScreenSize});
  if (window.size == asked) return;
  diag("The window of %u x %u is larger than the screen: it takes %u x %u\n", asked.Width, asked.Height,
       window.size.Width, window.size.Height);
}

// The engine's window on X can be resized as it is made (its size hints hold it at no size). Saying
// so again unmaps and maps it, and the X server's mapping it anew holds the first frame back by up
// to a tenth of a second: the engine is asked only where the window is not as wanted.
void makeResizable(IrrlichtDevice* device, bool resizable) {
  video::IVideoDriver* driver = device->getVideoDriver();
  if (resizable && driver->getDriverType() == video::EDT_OPENGL) {
    const video::SExposedVideoData x11 = driver->getExposedVideoData();
    if (!windowHasFixedSize(x11.OpenGLLinux.X11Display, x11.OpenGLLinux.X11Window)) return;
  }
  device->setResizable(resizable);
}

// The anti-aliasing the settings ask for, or less where the driver refuses it (not every X server
// offers multisampling); what the window got is logged.
IrrlichtDevice* createWindow(const WindowSettings& window) {
  SIrrlichtCreationParameters parameters;
  parameters.DriverType = irrcompat::availableDriver(window.driver);
  parameters.WindowSize = window.size;
  parameters.Bits = 32;
  parameters.ZBufferBits = 24;
  parameters.Fullscreen = window.fullscreen;
  parameters.Stencilbuffer = false;
  parameters.Vsync = false;
  IrrlichtDevice* device = nullptr;
  for (const int level : antiAliasLevels(window.antiAlias)) {
    parameters.AntiAlias = static_cast<u8>(level);
    device = createDeviceEx(parameters);
    if (device) break;
  }
  if (!device) return nullptr;
  makeResizable(device, !window.fullscreen);
  if (device->getVideoDriver()->getDriverType() == video::EDT_OPENGL) {
    const video::SExposedVideoData x11 = device->getVideoDriver()->getExposedVideoData();
    diag("Anti-aliasing: %d samples asked, the window has %d\n", window.antiAlias,
         windowSamples(x11.OpenGLLinux.X11Display, x11.OpenGLLinux.X11Window));
  }
  return device;
}

// The window's X11 id; 0 for a driver that does not tell it.
unsigned long x11Window(IrrlichtDevice* device) {
  video::IVideoDriver* driver = device->getVideoDriver();
  if (driver->getDriverType() != video::EDT_OPENGL) return 0;
  return driver->getExposedVideoData().OpenGLLinux.X11Window;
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
  // The window watcher's own connection then finds the window mapped.
  waitForServer(x11.OpenGLLinux.X11Display);
  // Loops with nothing to do sleep until the X server sends something (or a redraw is asked for).
  void* display = x11.OpenGLLinux.X11Display;
  setLoopInput(xConnectionFile(display), [display] { return xEventsWaiting(display); });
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

// The caption: the version, the driver and the frame rate.
void showFrameRate(IrrlichtDevice* device, s32 fps) {
  const std::string version = programVersion;
  const std::wstring caption = std::wstring(version.begin(), version.end()) + L" [" +
                               std::wstring(device->getVideoDriver()->getName()) + L"] FPS:" + std::to_wstring(fps);
  device->setWindowCaption(caption.c_str());
}

// How long the screen may stand still before the caption says that nothing is drawn.
constexpr uint64_t idleCaptionMs = 1000;

// One pass of the main loop; lastFps is the frame rate the caption shows, lastDrawnMs when the last
// frame was drawn. The frame is drawn only when the screen changed: the panels ask for a redraw
// whenever what they show changes. While nothing is drawn the caption shows 0 rather than the rate
// of the last frames.
void runFrame(IrrlichtDevice* device, ProgramRoot& root, FrameGate& frames, s32& lastFps, uint64_t& lastDrawnMs) {
  // The device read the window's input just before this pass.
  markFrameInput();
  Context* context = &root.getContext();
  // Before the events, which then act on this pass's sensor values.
  root.stepFrame(true);
  EventReceiver* receiver = context->getEventReceiver();
  PanelManager* panels = root.getPanelManager();
  while (receiver->isEventAvailable()) {
    const SEvent event = receiver->popEvent();
    panels->processEvent(event);
    root.processEvent(event);
  }
  context->yieldAfterFrameStep();
  const FrameGate::Frame frame = frames.nextFrame();
  if (!frame.draw) {
    if (lastFps != 0 && getMilliSecs() - lastDrawnMs > idleCaptionMs) showFrameRate(device, lastFps = 0);
    return;
  }
  video::IVideoDriver* driver = device->getVideoDriver();
  const video::SExposedVideoData x11 = driver->getExposedVideoData();
  const int windowHeight = static_cast<int>(driver->getScreenSize().Height);
  // A region alone (a clock's second) is drawn where the window's server can show it alone: the
  // software renderer then fills its pixels only.
  const bool regionOnly = !frame.whole && driver->getDriverType() == video::EDT_OPENGL &&
                          regionFramesShown(x11.OpenGLLinux.X11Display);
  if (regionOnly) beginRegionFrame(frame.region, windowHeight);
  irrcompat::beginScene(driver, context->skin->getBackgroundColor());
  if (regionOnly) {
    panels->renderRegion(&frame.region);
  } else {
    panels->Render();
  }
  device->getGUIEnvironment()->drawAll();
  if (UpdateScreens* updates = root.getUpdateScreens()) updates->render();
  panels->renderInMenuPreview();
  panels->RenderAfterGUI();
  context->inputSystem->render();
  if (panels->getSharedSettings().isDrawFPS()) drawFrameRateBox(device, lastFps);
  if (regionOnly) {
    showRegionFrame(x11.OpenGLLinux.X11Display, frame.region, windowHeight);
  } else {
    driver->endScene();
  }
  // What this frame loaded is on the driver now.
  releaseTextureCopies(driver);
  lastDrawnMs = getMilliSecs();
  const s32 fps = driver->getFPS();
  if (fps == lastFps) return;
  lastFps = fps;
  showFrameRate(device, fps);
}

void shutDown(IrrlichtDevice* device, std::unique_ptr<ProgramRoot> root, int exitCode) {
  drawCentredText(device, L"Cleaning up, please wait...");
  if (StopSignals::received()) diag("Stopped by signal %d\n", StopSignals::received());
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
  allowXlibFromThreads();
  const std::string home = getAppHomePathFromArgV0(argv[0]);
  WindowSettings window;
  std::string refusal;
  const CommandLine commandLine = readCommandLine(argc, argv, window, &refusal);
  if (commandLine != CommandLine::Run) {
    const std::string usage = usageText(argv[0], home);
    if (commandLine == CommandLine::Help) {
      diag("%s", usage.c_str());
      return 0;
    }
    diagError("%s\n%s", refusal.c_str(), usage.c_str());
    return exitUsage;
  }
  // Before anything draws: the fonts and the 2D drawer build their shaders as they are made.
  setShaderDirectory(home + "media/Shaders/");
  if (window.fromDesktop) {
    sizeFromDesktop(home, window);
  } else {
    fitOnScreen(window);
  }
  IrrlichtDevice* device = createWindow(window);
  if (!device) {
    diagError("The window could not be created.\n");
    return exitNoWindow;
  }
  std::signal(SIGPIPE, SIG_IGN);
  const unsigned long windowId = x11Window(device);
  auto stopSignals = std::make_unique<StopSignals>([windowId] {
    if (windowId) askWindowToClose(windowId);
  });
  curl_global_init(CURL_GLOBAL_DEFAULT);
  setUpDriver(device, window);
  // The input focus without a window manager and the redraw of an uncovered window.
  auto windowWatcher = std::make_unique<XWindowWatcher>(windowId);
  std::srand(static_cast<unsigned>(std::time(nullptr)));

  auto root = std::make_unique<ProgramRoot>(device, argv[0], true);
  Context* context = &root->getContext();
  // A pilot without any chart data meets the download manager first; packages the last run left
  // waiting are offered before the main screen.
  if (UpdateScreens* updates = root->getUpdateScreens()) {
    updates->getManager().checkInstalled();
    updates->getManager().continueUpgrades(true);
  }
  s32 lastFps = -1;
  uint64_t lastDrawnMs = getMilliSecs();
  FrameGate frames(device);
  while (device->run() && !context->shallExit() && !StopSignals::received()) {
    runFrame(device, *root, frames, lastFps, lastDrawnMs);
  }
  const int exitCode = 0;
  // The window stays until the waiting thread is gone: it may be asking it to close.
  stopSignals.reset();
  windowWatcher.reset();
  shutDown(device, std::move(root), exitCode);
  curl_global_cleanup();
  return exitCode;
}
