#ifndef VANTREL_IRADIOMANAGER_H
#define VANTREL_IRADIOMANAGER_H

#include <cstdint>

class ISensorData;

// A numbered set of radios, each running at most one receiver task at a time, chosen by a receiver
// capability and a frequency. Every operation runs on the main thread.
class IRadioManager {
 public:
  enum ReceiverCapability : int32_t { IDLE = 0, ADSB_1090 = 1, ILS_LOCALIZER = 2, ILS_GLIDESLOPE = 3, UAT_978 = 4 };

  virtual unsigned getRadioCount() = 0;
  // A bit set of what the radio can receive.
  virtual uint64_t getReceiverCapabilities(unsigned radio) = 0;
  // Starts the task of the capability on the radio (frequencies in hertz).
  virtual void setUsedReceiverCapability(unsigned radio, ReceiverCapability capability, uint64_t frequency) = 0;
  // The capability of the running task, IDLE when none runs.
  virtual ReceiverCapability getUsedCapability(unsigned radio) = 0;
  virtual uint64_t getUsedFrequency(unsigned radio) = 0;
  virtual unsigned getReceiverDataTypeCount(unsigned radio) = 0;
  // The task's record number `index`, owned by the task; null when there is none.
  virtual ISensorData* getReceiverData(unsigned radio, unsigned index) = 0;
  // The per-frame step of every running task.
  virtual void Update() = 0;
  virtual ~IRadioManager() = default;
};

#endif
