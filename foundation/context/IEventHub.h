#ifndef VANTREL_IEVENTHUB_H
#define VANTREL_IEVENTHUB_H

#include <IEventReceiver.h>

// The program's event receiver as the toolkit sees it: receivers that are offered every event
// before it is queued (one that answers true consumes it), and the queue of events that the main
// loop and modal loops drain. Main thread only.
class IEventHub {
 public:
  virtual ~IEventHub() = default;

  virtual void addSubEventReceiver(irr::IEventReceiver* receiver) = 0;
  // Removes the first entry of the receiver; one not listed is ignored.
  virtual void removeSubEventReceiver(irr::IEventReceiver* receiver) = 0;
  virtual bool isEventAvailable() = 0;
  // The oldest queued event, taken from the queue; only while isEventAvailable().
  virtual irr::SEvent popEvent() = 0;
};

#endif
