#ifndef VANTREL_TEST_SCRIPTEDSTEPS_H
#define VANTREL_TEST_SCRIPTEDSTEPS_H

#include "IContextManagers.h"

#include <IrrlichtDevice.h>

#include <functional>
#include <vector>

// A script for a modal loop: given to the context as its managers, it runs the next step at every
// system step of the loop (and of the loops that one opens), so a step sees what the passes before
// it did and may queue input for the next. A script that runs out before the loop ends calls leave
// once, and at last closes the device, so a test that fails cannot hang.
struct ScriptedSteps : IContextManagers {
  void serveStep() override {
    if (next < steps.size()) {
      steps[next++]();
      return;
    }
    ++overrun;
    if (overrun == 1 && leave) leave();
    if (overrun > 20 && device) device->closeDevice();
  }
  void beginScreenChange() override {}
  void finishScreenChange() override {}
  void freeMemory() override {}

  void start(std::vector<std::function<void()>> script) {
    steps = std::move(script);
    next = 0;
    overrun = 0;
  }

  std::vector<std::function<void()>> steps;
  size_t next = 0;
  // Passes after the last step; 0 when the loop ended within the script.
  int overrun = 0;
  std::function<void()> leave;
  irr::IrrlichtDevice* device = nullptr;
};

#endif
