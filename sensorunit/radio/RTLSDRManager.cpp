/*
 * Runs at most one receiver task per radio device, with tasks and frequencies both indexed by
 * radio number and sized once from the device count. setUsedReceiverCapability replaces a radio's
 * task through makeTask, Update drives the tasks that exist, and the getters answer from the task
 * or with an idle default. An empty slot means an idle radio.
 */
#include "RTLSDRManager.h"

#include "ADSB.h"
#include "ADSB978.h"
#include "LocGsTask.h"
#include "RtlSdr.h"
#include "diagnostics.h"

namespace {
constexpr uint64_t ADSB_FREQUENCY = 1090000000;
}  // namespace

RTLSDRManager::RTLSDRManager() : RTLSDRManager(std::make_unique<RtlSdr>(), &RTLSDRManager::makeReceiverTask) {}

RTLSDRManager::RTLSDRManager(std::unique_ptr<ISoftwareDefinedRadio> radio, TaskMaker makeTask)
    : radio(std::move(radio)), makeTask(std::move(makeTask)) {
  // The parameter of the same name has been moved from and is null by now, so the member must be
  // named through this.
  const unsigned count = this->radio->getDeviceCount();
  diag("devCount: %u\n", count);
  tasks.resize(count);
  frequencies.assign(count, INITIAL_FREQUENCY);
}

RTLSDRManager::~RTLSDRManager() {
  // The tasks stop their readers and close their devices before the devices go.
  tasks.clear();
}

// A capability without a task here yields nullptr, which leaves the radio's slot empty and so
// reported as IDLE.
std::unique_ptr<IReceiverTask> RTLSDRManager::makeReceiverTask(ReceiverCapability capability,
                                                              ISoftwareDefinedRadio* radio, unsigned radioNumber,
                                                              uint64_t frequency) {
  if (capability == ADSB_1090) return std::make_unique<ADSB>(radio, radioNumber);
  if (capability == UAT_978) return std::make_unique<ADSB978>(radio, radioNumber);
  if (capability == ILS_LOCALIZER || capability == ILS_GLIDESLOPE) {
    return std::make_unique<LocGsTask>(capability == ILS_LOCALIZER, radio, radioNumber, frequency);
  }
  diag("Radio %u: receiver %d is not available in this program\n", radioNumber, static_cast<int>(capability));
  return nullptr;
}

// The two makers differ only for UAT_978, where the describing one passes an extra true to
// ADSB978.
RTLSDRManager::TaskMaker RTLSDRManager::receiverTaskMaker(bool describeUatFrames) {
  if (!describeUatFrames) return &RTLSDRManager::makeReceiverTask;
  return [](ReceiverCapability capability, ISoftwareDefinedRadio* radio, unsigned radioNumber,
            uint64_t frequency) -> std::unique_ptr<IReceiverTask> {
    if (capability == UAT_978) return std::make_unique<ADSB978>(radio, radioNumber, true);
    return makeReceiverTask(capability, radio, radioNumber, frequency);
  };
}

IReceiverTask* RTLSDRManager::taskOf(unsigned radioNumber) const {
  return radioNumber < tasks.size() ? tasks[radioNumber].get() : nullptr;
}

// A request that matches the running task leaves it undisturbed; any other ends it, and IDLE
// starts nothing in its place.
void RTLSDRManager::setUsedReceiverCapability(unsigned radioNumber, ReceiverCapability capability, uint64_t frequency) {
  if (radioNumber >= tasks.size()) return;
  const uint64_t previous = frequencies[radioNumber];
  frequencies[radioNumber] = frequency;
  IReceiverTask* running = tasks[radioNumber].get();
  // The 1090 MHz and 978 MHz tasks tune fixed frequencies.
  const bool fixedFrequency = capability == ADSB_1090 || capability == UAT_978;
  if (running && running->getType() == capability && (previous == frequency || fixedFrequency)) return;
  // The old task goes before the new one is made, since both use the same device and a LocGsTask
  // closes it only when destroyed.
  tasks[radioNumber].reset();
  if (capability == IDLE) return;
  if (capability == ADSB_1090) frequencies[radioNumber] = ADSB_FREQUENCY;
  tasks[radioNumber] = makeTask(capability, radio.get(), radioNumber, frequency);
}

IRadioManager::ReceiverCapability RTLSDRManager::getUsedCapability(unsigned radioNumber) {
  IReceiverTask* task = taskOf(radioNumber);
  return task ? task->getType() : IDLE;
}

// Answers with the recorded frequency even while the radio is idle, and with 0 for an unknown
// radio.
uint64_t RTLSDRManager::getUsedFrequency(unsigned radioNumber) {
  return radioNumber < frequencies.size() ? frequencies[radioNumber] : 0;
}

unsigned RTLSDRManager::getReceiverDataTypeCount(unsigned radioNumber) {
  IReceiverTask* task = taskOf(radioNumber);
  return task ? task->getSupportedDataCount() : 0;
}

// The localizer and glideslope task returns a pointer to its own record, so the pointer must not
// be kept past a change of the radio's task.
ISensorData* RTLSDRManager::getReceiverData(unsigned radioNumber, unsigned index) {
  IReceiverTask* task = taskOf(radioNumber);
  return task ? task->getData(index) : nullptr;
}

void RTLSDRManager::Update() {
  for (const auto& task : tasks) {
    if (task) task->Update();
  }
}
