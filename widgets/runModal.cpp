#include "runModal.h"

#include "Context.h"
#include "FrameGate.h"
#include "IEventHub.h"
#include "IModalContent.h"
#include "IrrCompat.h"
#include "StepPacer.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

namespace {

void takeModalEvents(IEventHub* events, IModalContent& content) {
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
  while (!content.isDone() && loop.device->run()) {
    takeModalEvents(loop.events, content);
    if (content.isDone()) break;
    content.update();
    if (content.isDone()) break;
    const int step = loop.systemStep ? loop.systemStep() : Context::NO_SCREEN_CHANGE;
    if (!loop.systemStep) pacer.pace();
    if (step != Context::NO_SCREEN_CHANGE) content.onScreenChange(step == Context::SCREEN_CHANGED);
    if (content.isDone() || !frames.shallDraw()) continue;
    irr::video::IVideoDriver* driver = loop.device->getVideoDriver();
    irrcompat::beginScene(driver, loop.clear);
    content.draw();
    driver->endScene();
  }
}
