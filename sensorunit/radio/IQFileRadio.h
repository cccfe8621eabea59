#ifndef VANTREL_IQFILERADIO_H
#define VANTREL_IQFILERADIO_H

#include "IBlockPacer.h"
#include "ISoftwareDefinedRadio.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// One radio that replays a recording of 8-bit I/Q samples in blocks of 262144 bytes, when its
// pacer says, looping over the file when asked to. The tuning it is given changes nothing but is
// kept, in order, as lines like "setCenterFrequency 1090000000".
class IQFileRadio : public ISoftwareDefinedRadio {
 public:
  static constexpr unsigned BLOCK_BYTES = 262144;

  IQFileRadio(std::string path, bool loop, std::unique_ptr<IBlockPacer> pacer);
  ~IQFileRadio() override;

  // 1 when the recording can be read, else 0.
  unsigned getDeviceCount() override { return deviceCount; }
  bool open(unsigned device) override;
  bool isOpen(unsigned device) override;
  std::vector<int> getGains(unsigned device) override;
  std::string getDescription(unsigned device) override;
  bool setGain(unsigned device, int gain) override;
  int getGain(unsigned device) override;
  bool setFreqCorrection(unsigned device, int ppm) override;
  bool setAGCMode(unsigned device, bool on) override;
  bool setManualGainMode(unsigned device, bool manual) override;
  bool setCenterFrequency(unsigned device, int hertz) override;
  int getActualCenterFrequency(unsigned device) override;
  bool setSampleRate(unsigned device, int rate) override;
  bool setBandwith(unsigned device, int hertz) override;
  int resetBuffer(unsigned device) override;
  // Returns 0 when cancelled or at the end of a recording that does not loop, -1 on a read error.
  int readBlocking(unsigned device, void* context, ReadCallback callback) override;
  bool cancelReadBlocking(unsigned device) override;
  bool isReading(unsigned device) override { return reading; }
  bool close(unsigned device) override;

  std::vector<std::string> tuningCalls() const;

 private:
  bool record(const std::string& call);
  // Reads the next block, from the start again at the end when looping; 0 at the end, -1 on error.
  long nextBlock(std::vector<unsigned char>& block);

  const std::string path;
  const bool loop;
  const std::unique_ptr<IBlockPacer> pacer;
  unsigned deviceCount = 0;
  std::FILE* file = nullptr;
  std::atomic<bool> reading{false};
  int gain = 0;
  int centerFrequency = 0;
  mutable std::mutex callsMutex;
  std::vector<std::string> calls;
};

#endif
