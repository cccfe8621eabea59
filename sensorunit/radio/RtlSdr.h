#ifndef VANTREL_RTLSDR_H
#define VANTREL_RTLSDR_H

#include "ISoftwareDefinedRadio.h"
#include "RtlSdrLibrary.h"

#include <atomic>
#include <memory>
#include <vector>

// The RTL-SDR dongles attached to this computer, at most two, numbered as librtlsdr numbers them.
// An operation succeeds when its library call returns 0. A device number not below the count, or a
// device not open, makes an operation fail without calling the library.
class RtlSdr : public ISoftwareDefinedRadio {
 public:
  static constexpr unsigned MAX_DEVICES = 2;
  static constexpr unsigned READ_BUFFERS = 12;
  static constexpr unsigned READ_BUFFER_BYTES = 262144;

  explicit RtlSdr(const RtlSdrLibrary& library = RtlSdrLibrary::system());
  // Cancels a running read and closes every open device.
  ~RtlSdr() override;
  RtlSdr(const RtlSdr&) = delete;
  RtlSdr& operator=(const RtlSdr&) = delete;

  unsigned getDeviceCount() override { return static_cast<unsigned>(devices.size()); }
  bool open(unsigned device) override;
  bool isOpen(unsigned device) override;
  // Tenths of a decibel, in the library's order.
  std::vector<int> getGains(unsigned device) override;
  std::string getDescription(unsigned device) override;
  bool setGain(unsigned device, int gain) override;
  int getGain(unsigned device) override;
  // Also true when the correction was already in force.
  bool setFreqCorrection(unsigned device, int ppm) override;
  bool setAGCMode(unsigned device, bool on) override;
  bool setManualGainMode(unsigned device, bool manual) override;
  bool setCenterFrequency(unsigned device, int hertz) override;
  int getActualCenterFrequency(unsigned device) override;
  bool setSampleRate(unsigned device, int rate) override;
  bool setBandwith(unsigned device, int hertz) override;
  int resetBuffer(unsigned device) override;
  int readBlocking(unsigned device, void* context, ReadCallback callback) override;
  bool cancelReadBlocking(unsigned device) override;
  bool isReading(unsigned device) override;
  bool close(unsigned device) override;

 private:
  struct Device {
    rtlsdr_dev_t* handle = nullptr;
    std::atomic<bool> reading{false};
    bool open = false;
  };
  // The open device's handle, or null.
  rtlsdr_dev_t* handleOf(unsigned device) const;

  const RtlSdrLibrary& library;
  std::vector<std::unique_ptr<Device>> devices;
};

#endif
