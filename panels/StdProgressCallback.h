#ifndef VANTREL_STDPROGRESSCALLBACK_H
#define VANTREL_STDPROGRESSCALLBACK_H

#include "IProgressCallback.h"

namespace irr {
class IrrlichtDevice;
}

// The loading display of reloads after start-up: each step shows "Please wait..." for one frame.
class StdProgressCallback : public IProgressCallback {
 public:
  explicit StdProgressCallback(irr::IrrlichtDevice* device) : device(device) {}
  void nextStep() override;

 private:
  irr::IrrlichtDevice* device;
};

#endif
