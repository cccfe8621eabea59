#ifndef VANTREL_RUNMODAL_H
#define VANTREL_RUNMODAL_H

#include <SColor.h>

#include <functional>

class Context;
class FrameGate;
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
  // The shared system step, answering as Context::yieldAndUpdate does. Null: none, and runModal
  // paces itself as the step would (runModalPass does not pace).
  std::function<int()> systemStep;
  irr::video::SColor clear{255, 0, 0, 0};
};

// The loop of the context: its device, event queue and system step.
ModalLoop modalLoopOf(Context* context, irr::video::SColor clear);

// Holds the screen until the content is done or the device stops. Each pass: the content's events,
// its update, the system step (a change of the screen size goes to the content) and, when the
// frame gate says the screen changed, a frame. Every event taken asks for a redraw, as input does.
void runModal(const ModalLoop& loop, IModalContent& content);

// One pass of that loop, for a page that a job draws from inside its work (a progress page) rather
// than a screen that holds the program: the device's input, the content's events, its update, the
// system step when the loop has one and, when frames says the screen changed, a frame. It does not
// pace: the job's work does. False, and nothing else done, once the device has stopped. frames is
// the page's own for as long as it shows.
bool runModalPass(const ModalLoop& loop, IModalContent& content, FrameGate& frames);

#endif
