#ifndef VANTREL_TEST_SCRIPTEDSCREENTEST_H
#define VANTREL_TEST_SCRIPTEDSCREENTEST_H

#include "Context.h"
#include "ScreenFakes.h"
#include "SensorHubSetUp.h"
#include "SensorManager.h"
#include "TempDir.h"

#include <irrlicht.h>

#include <gtest/gtest.h>

#include <memory>

// A bare context on the engine's null driver with the program's media and a temporary data folder,
// whose events the test scripts, and a shell that counts its system steps.
class ScriptedScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = quietNullDevice(800, 480);
    ASSERT_NE(device, nullptr);
    context = std::make_unique<Context>(device);
    context->pathResolver = &paths;
    context->eventHub = &events;
  }
  void TearDown() override {
    context.reset();
    if (device) device->drop();
  }

  TempDir tmp;
  irr::IrrlichtDevice* device = nullptr;
  MediaAndDataPaths paths{sourceDir(), tmp.path()};
  ScriptedEventHub events;
  CountingScreenHost screen;
  std::unique_ptr<Context> context;
};

// The sensor hub as the program's start-up makes it, on that context.
class StartUpHubTest : public ScriptedScreenTest {
 protected:
  void SetUp() override {
    ScriptedScreenTest::SetUp();
    if (HasFatalFailure()) return;
    setUp = std::make_unique<SensorHubSetUp>(context.get(), SensorHubServices());
  }
  void TearDown() override {
    setUp.reset();
    ScriptedScreenTest::TearDown();
  }
  SensorManager& hub() { return *setUp->getHub(); }

  std::unique_ptr<SensorHubSetUp> setUp;
};

#endif
