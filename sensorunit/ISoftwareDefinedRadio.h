#ifndef VANTREL_ISOFTWAREDEFINEDRADIO_H
#define VANTREL_ISOFTWAREDEFINEDRADIO_H

#include <string>
#include <vector>

// Numbered receiver devices. The first argument of every operation is the device number, below
// getDeviceCount(). Gains are in tenths of a decibel, frequencies and bandwidths in hertz, sample
// rates in samples per second. readBlocking runs on a task's reader thread; the rest on the main
// thread, cancelReadBlocking while the reader blocks.
class ISoftwareDefinedRadio {
 public:
  // Called with each filled buffer of interleaved unsigned 8-bit I and Q samples.
  using ReadCallback = void (*)(unsigned char* buffer, unsigned length, void* context);

  virtual ~ISoftwareDefinedRadio() = default;
  virtual unsigned getDeviceCount() = 0;
  virtual bool open(unsigned device) = 0;
  virtual bool isOpen(unsigned device) = 0;
  virtual std::vector<int> getGains(unsigned device) = 0;
  // Manufacturer, product and serial, joined by ", ".
  virtual std::string getDescription(unsigned device) = 0;
  virtual bool setGain(unsigned device, int gain) = 0;
  virtual int getGain(unsigned device) = 0;
  virtual bool setFreqCorrection(unsigned device, int ppm) = 0;
  virtual bool setAGCMode(unsigned device, bool on) = 0;
  virtual bool setManualGainMode(unsigned device, bool manual) = 0;
  virtual bool setCenterFrequency(unsigned device, int hertz) = 0;
  virtual int getActualCenterFrequency(unsigned device) = 0;
  virtual bool setSampleRate(unsigned device, int rate) = 0;
  virtual bool setBandwith(unsigned device, int hertz) = 0;
  virtual int resetBuffer(unsigned device) = 0;
  // Streams sample buffers to the callback until cancelReadBlocking; returns the device's result.
  virtual int readBlocking(unsigned device, void* context, ReadCallback callback) = 0;
  virtual bool cancelReadBlocking(unsigned device) = 0;
  virtual bool isReading(unsigned device) = 0;
  virtual bool close(unsigned device) = 0;
};

#endif
