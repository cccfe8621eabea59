/*
 * Runs a modal screen as repeated passes over device, events, content and drawing. The blocking
 * form only adds a frame gate and, where no system step is given, pacing around the single pass.
 * The result of a pass tells whether the device still runs, not whether the content is done.
 */
#include "runModal.h"

#include "Context.h"
#include "FrameGate.h"
#include "IEventHub.h"
#include "IModalContent.h"
#include "IrrCompat.h"
#include "StepPacer.h"
#include "redrawRequest.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

namespace {

void takeModalEvents(IEventHub* events, IModalContent& content) {
  // Stops at the event that finishes the content, leaving later ones in the queue.
  while (events && !content.isDone() && events->isEventAvailable()) {
    const irr::SEvent event = events->popEvent();
    FrameGate::requestRedrawFor(event);
    content.processEvent(event);
  }
}

}  // namespace

ModalLoop modalLoopOf(Context* context, irr::video::SColor clear) {
  ModalLoop loop;
  loop.device = context->getIrrlichtDevice();
  loop.events = context->eventHub;
  loop.systemStep = [context] { return context->yieldAndUpdate(); };
  loop.clear = clear;
  return loop;
}

void runModal(const ModalLoop& loop, IModalContent& content) {
  FrameGate frames(loop.device);
  StepPacer pacer;
  ModalLoop paced = loop;
  if (!paced.systemStep) {
    paced.systemStep = [&pacer] {
      pacer.pace();
      return static_cast<int>(Context::NO_SCREEN_CHANGE);
    };
  }
  while (!content.isDone() && runModalPass(paced, content, frames)) {
  }
}

bool runModalPass(const ModalLoop& loop, IModalContent& content, FrameGate& frames) {
  if (!loop.device->run()) return false;
  markFrameInput();
  takeModalEvents(loop.events, content);
  // Done is tested again after each stage, so finished content is neither updated further nor
  // drawn.
  if (content.isDone()) return true;
  content.update();
  if (content.isDone()) return true;
  const int step = loop.systemStep ? loop.systemStep() : Context::NO_SCREEN_CHANGE;
  // An answer other than NO_SCREEN_CHANGE and SCREEN_CHANGED reaches the content as false.
  if (step != Context::NO_SCREEN_CHANGE) content.onScreenChange(step == Context::SCREEN_CHANGED);
  if (content.isDone() || !frames.shallDraw()) return true;
  irr::video::IVideoDriver* driver = loop.device->getVideoDriver();
  irrcompat::beginScene(driver, loop.clear);
  content.draw();
  driver->endScene();
  return true;
}
