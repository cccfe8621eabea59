#ifndef VANTREL_LOCGSTASK_H
#define VANTREL_LOCGSTASK_H

#include "IReceiverTask.h"
#include "LocGs_Data.h"
#include "RadioReaderThread.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class ISoftwareDefinedRadio;

// The ILS localizer or glideslope receiver: the radio tuned to the ILS frequency, its reader thread
// averages the I/Q stream down to 3600 pairs a second, and once two thirds of a second have come the
// envelope is correlated with the 90 Hz and 150 Hz navigation tones. The record carries both
// amplitudes, blended toward each new analysis while a signal is present. A radio that fails to
// start or delivers nothing for 5 s is started again.
class LocGsTask : public IReceiverTask {
 public:
  // A rate the analysis rate divides, so that the tones' phases run true: 80 samples a pair.
  static constexpr unsigned SAMPLE_RATE = 288000;
  static constexpr unsigned ANALYSIS_RATE = 3600;
  static constexpr unsigned DECIMATION = SAMPLE_RATE / ANALYSIS_RATE;
  static constexpr unsigned BANDWIDTH = 150000;
  static constexpr unsigned WINDOW_PAIRS = 2400;  // 60 periods of 90 Hz, 100 of 150 Hz
  static constexpr size_t MAX_BUFFER_BYTES = 7340032;
  static constexpr double RESTART_SECONDS = 5.0;
  static constexpr double SIGNAL_THRESHOLD = 0.01;
  static constexpr double MIN_BLEND_SECONDS = 0.025;

  LocGsTask(bool isLocalizer, ISoftwareDefinedRadio* radio, unsigned radioNumber, uint64_t frequency);
  ~LocGsTask() override;
  LocGsTask(const LocGsTask&) = delete;
  LocGsTask& operator=(const LocGsTask&) = delete;

  IRadioManager::ReceiverCapability getType() override { return capability; }
  ISensorData* getData(unsigned) override { return &record; }
  void Update() override;

  bool isRadioOk() const { return radioOk; }
  bool hasSignal() const { return signal; }
  double latest90Hz() const { return amplitude90; }
  double latest150Hz() const { return amplitude150; }

 private:
  static void takeBlock(unsigned char* buffer, unsigned length, void* context);
  void init();
  void stop();
  void decimate(const unsigned char* samples, unsigned length);
  // True when a window was analysed.
  bool analyse(double now);
  void output(double now);

  ISoftwareDefinedRadio* const radio;
  const unsigned radioNumber;
  const uint64_t frequency;
  const IRadioManager::ReceiverCapability capability;
  LocGs_Data record;
  RadioReaderThread reader;

  // Main thread only.
  uint64_t samplesConsumed = 0;
  bool signal = false;
  double amplitude90 = 0, amplitude150 = 0;
  double lastBlendTime = 0;
  double lastDataTime = 0;
  bool radioOk = false;

  std::mutex bufferMutex;
  // Under bufferMutex: the running sums of the pair being averaged and the averaged pairs (I, Q).
  unsigned sumI = 0, sumQ = 0, pairCount = 0;
  std::vector<unsigned char> buffer;
};

#endif
