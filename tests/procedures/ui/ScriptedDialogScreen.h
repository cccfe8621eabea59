#ifndef VANTREL_TEST_SCRIPTEDDIALOGSCREEN_H
#define VANTREL_TEST_SCRIPTEDDIALOGSCREEN_H

// A NULL device of 1200 x 800 with the context and event receiver a procedure dialog needs; the
// scripted system step plays the pilot's part in the dialog's loop.

#include "Context.h"
#include "EventReceiver.h"
#include "panels/ScriptedSteps.h"

#include <irrlicht.h>

#include <memory>

class ScriptedDialogScreen {
 public:
  ScriptedDialogScreen() {
    irr::SIrrlichtCreationParameters parameters;
    parameters.DriverType = irr::video::EDT_NULL;
    parameters.WindowSize = irr::core::dimension2du(1200, 800);
    parameters.LoggingLevel = irr::ELL_NONE;
    device = irr::createDeviceEx(parameters);
    context = std::make_unique<Context>(device);
    receiver = std::make_unique<EventReceiver>(context.get(), 200);
    context->eventReceiver = receiver.get();
    context->eventHub = receiver.get();
    script.device = device;
    context->managers = &script;
  }
  ~ScriptedDialogScreen() {
    context->managers = nullptr;
    context->eventReceiver = nullptr;
    context->eventHub = nullptr;
    receiver.reset();
    context.reset();
    device->drop();
  }
  ScriptedDialogScreen(const ScriptedDialogScreen&) = delete;
  ScriptedDialogScreen& operator=(const ScriptedDialogScreen&) = delete;

  irr::IrrlichtDevice* device = nullptr;
  std::unique_ptr<Context> context;
  std::unique_ptr<EventReceiver> receiver;
  ScriptedSteps script;
};

#endif
