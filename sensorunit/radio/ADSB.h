#ifndef VANTREL_ADSB_H
#define VANTREL_ADSB_H

#include "ADSBTraffic.h"
#include "IReceiverTask.h"
#include "ModeSReceiver.h"
#include "ModeSSampleWindow.h"
#include "RadioReaderThread.h"

#include <memory>
#include <mutex>

class IRawADSBSource;
class ISoftwareDefinedRadio;

// The 1090 MHz receiver task: a radio tuned to 1090 MHz at 2 Msps whose reader thread hands sample
// blocks over, or a source of frames demodulated elsewhere; either way the messages build one
// traffic record. A radio that fails to start, or sends nothing for 5 s, is started again.
class ADSB : public IReceiverTask {
 public:
  static constexpr int FREQUENCY = 1090000000;
  static constexpr int SAMPLE_RATE = 2000000;
  static constexpr double RESTART_SECONDS = 5.0;

  // Opens and tunes the radio and starts the reader thread before it returns.
  ADSB(ISoftwareDefinedRadio* radio, unsigned radioNumber);
  explicit ADSB(IRawADSBSource* source);
  ~ADSB() override;
  ADSB(const ADSB&) = delete;
  ADSB& operator=(const ADSB&) = delete;

  IRadioManager::ReceiverCapability getType() override { return IRadioManager::ADSB_1090; }
  ISensorData* getData(unsigned) override { return &traffic.getRecord(); }
  void Update() override;

  // The radio is open, tuned and streaming.
  bool isRadioOk() const { return radioOk; }

 private:
  static void takeBlock(unsigned char* buffer, unsigned length, void* context);
  void initRadio();
  void stopRadio();
  void readSamples();
  void readFrames();

  ISoftwareDefinedRadio* const radio = nullptr;
  const unsigned radioNumber = 0;
  IRawADSBSource* const source = nullptr;
  ModeSReceiver receiver;
  ADSBTraffic traffic;
  bool radioOk = false;
  double lastDataTime = 0;
  // Only with a radio.
  std::unique_ptr<RadioReaderThread> reader;

  std::mutex sampleMutex;
  // Under sampleMutex: the window the reader fills and whether it holds a block not yet taken.
  ModeSSampleWindow window;
  bool dataReady = false;
};

#endif
