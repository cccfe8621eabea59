/*
 * Shared base for GUI tests: SetUp builds the device, drawer and context and installs the event
 * log last, so that the log starts with what the test itself causes.
 */
#ifndef VANTREL_TEST_HWINPUTHARNESS_H
#define VANTREL_TEST_HWINPUTHARNESS_H

// A NULL-device GUI with a bare context whose relative paths lie in a temporary home, and a
// receiver that keeps every event posted to the device before the GUI sees it.

#include "Context.h"
#include "Drawer2D.h"
#include "HomePaths.h"
#include "TempDir.h"
#include "shaderSource.h"

#include <IGUIEnvironment.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class EventLog : public irr::IEventReceiver {
 public:
  // Returning false lets the event travel on to the GUI after it has been recorded.
  bool OnEvent(const irr::SEvent& event) override {
    events.push_back(event);
    return false;
  }
  std::vector<irr::SEvent::SKeyInput> keys() const {
    std::vector<irr::SEvent::SKeyInput> found;
    for (const irr::SEvent& e : events) {
      if (e.EventType == irr::EET_KEY_INPUT_EVENT) found.push_back(e.KeyInput);
    }
    return found;
  }
  std::vector<irr::SEvent> events;
};

class GUITest : public TempDirTest {
 protected:
  void SetUp() override {
    irr::SIrrlichtCreationParameters p;
    p.DriverType = irr::video::EDT_NULL;
    p.WindowSize = irr::core::dimension2du(1000, 640);
    p.LoggingLevel = irr::ELL_NONE;
    device = irr::createDeviceEx(p);
    // A fatal failure leaves SetUp at once; TearDown then finds the null device and has nothing to
    // undo.
    ASSERT_NE(device, nullptr);
    env = device->getGUIEnvironment();
    root = env->getRootGUIElement();
    setShaderDirectory(sourceDir() + "/media/Shaders/");
    Drawer2D::initStaticVars();
    drawer = std::make_unique<Drawer2D>(device);
    home = std::make_unique<HomePaths>(tmp.path());
    context = std::make_unique<Context>(device);
    // The context gets plain pointers here; home and drawer stay owned by the fixture and must
    // outlive it.
    context->pathResolver = home.get();
    context->drawer = drawer.get();
    device->setEventReceiver(&log);
  }
  void TearDown() override {
    if (!device) return;
    // Order matters: the log is detached, then the context goes before the drawer it points to,
    // and the device is released last because the others were built on it.
    device->setEventReceiver(nullptr);
    context.reset();
    env->clear();
    drawer.reset();
    device->drop();
  }

  irr::IrrlichtDevice* device = nullptr;
  irr::gui::IGUIEnvironment* env = nullptr;
  irr::gui::IGUIElement* root = nullptr;
  std::unique_ptr<Drawer2D> drawer;
  std::unique_ptr<HomePaths> home;
  std::unique_ptr<Context> context;
  EventLog log;
};

#endif
