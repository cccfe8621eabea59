#ifndef VANTREL_USBSENSORRTLSDRMANAGER_H
#define VANTREL_USBSENSORRTLSDRMANAGER_H

#include "RTLSDRManager.h"

#include <functional>

// The radios beside the USB sensor unit. Before a radio changes its task, the sensor lets go of the
// records the old task owns.
class USBSensorRTLSDRManager : public RTLSDRManager {
 public:
  explicit USBSensorRTLSDRManager(std::function<void()> forgetRadioRecords) : forget(std::move(forgetRadioRecords)) {}
  USBSensorRTLSDRManager(std::function<void()> forgetRadioRecords, std::unique_ptr<ISoftwareDefinedRadio> radio,
                         TaskMaker makeTask)
      : RTLSDRManager(std::move(radio), std::move(makeTask)), forget(std::move(forgetRadioRecords)) {}

  void setUsedReceiverCapability(unsigned radio, ReceiverCapability capability, uint64_t frequency) override {
    forget();
    RTLSDRManager::setUsedReceiverCapability(radio, capability, frequency);
  }

 private:
  std::function<void()> forget;
};

#endif
