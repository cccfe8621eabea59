#ifndef VANTREL_IMODALCONTENT_H
#define VANTREL_IMODALCONTENT_H

#include <IEventReceiver.h>

// A screen that runModal holds on the screen until it is done: what it does in a pass, with its
// events, on a change of the screen size, and in a frame.
class IModalContent {
 public:
  virtual ~IModalContent() = default;

  // Each pass after the events: whatever runs under the screen (a sensor poll, a worker's step, what
  // an event set going).
  virtual void update() {}
  // One event of the program's queue; once the screen is done, the rest stay for the next loop.
  virtual void processEvent(const irr::SEvent& event) = 0;
  // Asked before every stage of a pass; once true, the loop ends.
  virtual bool isDone() const = 0;
  // The system step changed the screen size (applied: the GUI was rebuilt for it) or holds a change
  // back (waiting for the size to settle or for the resize lock). Most screens, laid out for the old
  // size, end here.
  virtual void onScreenChange(bool applied) = 0;
  // The frame's content, inside a scene cleared to the loop's colour.
  virtual void draw() = 0;
};

#endif
