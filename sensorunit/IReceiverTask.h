#ifndef VANTREL_IRECEIVERTASK_H
#define VANTREL_IRECEIVERTASK_H

#include "IRadioManager.h"

class ISensorData;

// One receiver on one radio. Its reader thread fills the task's own buffers under the task's own
// lock; every operation here runs on the main thread.
class IReceiverTask {
 public:
  virtual IRadioManager::ReceiverCapability getType() = 0;
  virtual unsigned getSupportedDataCount() { return 1; }
  // The record, owned by the task; valid until the next Update.
  virtual ISensorData* getData(unsigned index) = 0;
  // Takes over what the reader thread received.
  virtual void Update() = 0;
  // Stops the reader thread and closes the device.
  virtual ~IReceiverTask() = default;
};

#endif
