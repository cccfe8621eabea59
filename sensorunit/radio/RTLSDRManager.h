#ifndef VANTREL_RTLSDRMANAGER_H
#define VANTREL_RTLSDRMANAGER_H

#include "IRadioManager.h"
#include "IReceiverTask.h"
#include "ISoftwareDefinedRadio.h"

#include <functional>
#include <memory>
#include <vector>

// The radio manager over software-defined radios, one radio per device, each running at most one
// receiver task. Switching a task opens, tunes and starts its device before it returns.
class RTLSDRManager : public IRadioManager {
 public:
  // Every capability a dongle can take.
  static constexpr uint64_t CAPABILITIES = 15;
  static constexpr uint64_t INITIAL_FREQUENCY = 109500000;

  // Makes the task of a capability on a radio; null for a capability this program cannot receive.
  using TaskMaker = std::function<std::unique_ptr<IReceiverTask>(ReceiverCapability capability,
                                                                 ISoftwareDefinedRadio* radio, unsigned radioNumber,
                                                                 uint64_t frequency)>;

  // Over the attached RTL-SDR dongles.
  RTLSDRManager();
  RTLSDRManager(std::unique_ptr<ISoftwareDefinedRadio> radio, TaskMaker makeTask);
  // Stops every task, then closes the devices.
  ~RTLSDRManager() override;

  unsigned getRadioCount() override { return static_cast<unsigned>(tasks.size()); }
  uint64_t getReceiverCapabilities(unsigned radio) override { return CAPABILITIES; }
  void setUsedReceiverCapability(unsigned radio, ReceiverCapability capability, uint64_t frequency) override;
  ReceiverCapability getUsedCapability(unsigned radio) override;
  uint64_t getUsedFrequency(unsigned radio) override;
  unsigned getReceiverDataTypeCount(unsigned radio) override;
  ISensorData* getReceiverData(unsigned radio, unsigned index) override;
  void Update() override;

  // The task of a capability: ADS-B on 1090 MHz, the ILS localizer or glideslope, UAT on 978 MHz.
  static std::unique_ptr<IReceiverTask> makeReceiverTask(ReceiverCapability capability, ISoftwareDefinedRadio* radio,
                                                        unsigned radioNumber, uint64_t frequency);
  // The same, with the UAT task dumping every decoded message to the log when `describeUatFrames`.
  static TaskMaker receiverTaskMaker(bool describeUatFrames);

 private:
  IReceiverTask* taskOf(unsigned radio) const;

  std::unique_ptr<ISoftwareDefinedRadio> radio;
  TaskMaker makeTask;
  std::vector<std::unique_ptr<IReceiverTask>> tasks;
  std::vector<uint64_t> frequencies;
};

#endif
