#ifndef VANTREL_RUNMODAL_H
#define VANTREL_RUNMODAL_H

#include <SColor.h>

#include <functional>

class Context;
class IEventHub;
class IModalContent;
namespace irr {
class IrrlichtDevice;
}

// What a modal loop runs on: the device, where its events come from, the shared system step and
// the colour its frames are cleared to.
struct ModalLoop {
  irr::IrrlichtDevice* device = nullptr;
  // Null: the screen takes no events from the queue (its elements act on their own).
  IEventHub* events = nullptr;
  // The shared system step, answering as Context::yieldAndUpdate does. Null: none, and the loop
  // paces itself as the step would.
  std::function<int()> systemStep;
  irr::video::SColor clear{255, 0, 0, 0};
};

// The loop of the context: its device, event queue and system step.
ModalLoop modalLoopOf(Context* context, irr::video::SColor clear);

// Holds the screen until the content is done or the device stops. Each pass: the content's events,
// its update, the system step (a change of the screen size goes to the content) and, when the
// frame gate says the screen changed, a frame. Every event taken asks for a redraw, as input does.
void runModal(const ModalLoop& loop, IModalContent& content);

#endif
