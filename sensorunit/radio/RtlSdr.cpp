/*
 * Forwards each radio operation to librtlsdr through a table of function pointers, after turning
 * the device number into a handle. handleOf is the common gate: it gives null for a bad number or
 * a closed device, and the callers then return their failure value. A device goes through open,
 * settings, readBlocking on a thread of the caller's, cancelReadBlocking from another thread, and
 * close. Only the `reading` flag is atomic, so opening and closing must not run beside other calls
 * on the same device.
 */
#include "RtlSdr.h"

#include <algorithm>

namespace {
// The library's answer for a frequency correction already in force.
constexpr int CORRECTION_UNCHANGED = -2;
constexpr int MAX_GAINS = 102;
constexpr size_t USB_STRING_BYTES = 256;
}  // namespace

// The count is taken once, so a dongle plugged in later is not seen by this object. Devices are
// held by pointer because their atomic member can be neither copied nor moved.
RtlSdr::RtlSdr(const RtlSdrLibrary& library) : library(library) {
  const unsigned count = std::min(library.getDeviceCount(), MAX_DEVICES);
  for (unsigned k = 0; k < count; ++k) devices.push_back(std::make_unique<Device>());
}

RtlSdr::~RtlSdr() {
  for (unsigned k = 0; k < devices.size(); ++k) {
    if (!devices[k]->open) continue;
    // The stream is cancelled before its handle is closed. This does not wait for readBlocking to
    // return, so a reader thread has to be joined before this object is destroyed.
    if (devices[k]->reading) cancelReadBlocking(k);
    close(k);
  }
}

rtlsdr_dev_t* RtlSdr::handleOf(unsigned device) const {
  return device < devices.size() && devices[device]->open ? devices[device]->handle : nullptr;
}

bool RtlSdr::open(unsigned device) {
  if (device >= devices.size() || devices[device]->open) return false;
  Device& entry = *devices[device];
  entry.open = library.open(&entry.handle, device) == 0;
  // Whatever a failed open left in the handle is dropped.
  if (!entry.open) entry.handle = nullptr;
  return entry.open;
}

bool RtlSdr::isOpen(unsigned device) { return handleOf(device) != nullptr; }

bool RtlSdr::isReading(unsigned device) { return device < devices.size() && devices[device]->reading; }

std::vector<int> RtlSdr::getGains(unsigned device) {
  rtlsdr_dev_t* handle = handleOf(device);
  if (!handle) return {};
  int gains[MAX_GAINS] = {};
  // The library fills the array and returns the count; zero or a negative answer gives an empty
  // list.
  const int count = library.getTunerGains(handle, gains);
  if (count <= 0) return {};
  return std::vector<int>(gains, gains + std::min(count, MAX_GAINS));
}

std::string RtlSdr::getDescription(unsigned device) {
  rtlsdr_dev_t* handle = handleOf(device);
  char manufacturer[USB_STRING_BYTES] = {}, product[USB_STRING_BYTES] = {}, serial[USB_STRING_BYTES] = {};
  if (handle) library.getUsbStrings(handle, manufacturer, product, serial);
  // The library writes at most 256 bytes with their end; the last byte stays an end regardless.
  manufacturer[USB_STRING_BYTES - 1] = product[USB_STRING_BYTES - 1] = serial[USB_STRING_BYTES - 1] = '\0';
  // Without an open device the three strings are empty and the result is just the separators.
  return std::string(manufacturer) + ", " + product + ", " + serial;
}

bool RtlSdr::setGain(unsigned device, int gain) {
  rtlsdr_dev_t* handle = handleOf(device);
  return handle && library.setTunerGain(handle, gain) == 0;
}

int RtlSdr::getGain(unsigned device) {
  rtlsdr_dev_t* handle = handleOf(device);
  return handle ? library.getTunerGain(handle) : 0;
}

bool RtlSdr::setFreqCorrection(unsigned device, int ppm) {
  rtlsdr_dev_t* handle = handleOf(device);
  if (!handle) return false;
  const int result = library.setFreqCorrection(handle, ppm);
  return result == 0 || result == CORRECTION_UNCHANGED;
}

bool RtlSdr::setAGCMode(unsigned device, bool on) {
  rtlsdr_dev_t* handle = handleOf(device);
  return handle && library.setAgcMode(handle, on ? 1 : 0) == 0;
}

bool RtlSdr::setManualGainMode(unsigned device, bool manual) {
  rtlsdr_dev_t* handle = handleOf(device);
  return handle && library.setTunerGainMode(handle, manual ? 1 : 0) == 0;
}

bool RtlSdr::setCenterFrequency(unsigned device, int hertz) {
  rtlsdr_dev_t* handle = handleOf(device);
  // The sign is checked before the cast, which would turn -1 into 4294967295 hertz.
  return handle && hertz > 0 && library.setCenterFreq(handle, static_cast<uint32_t>(hertz)) == 0;
}

int RtlSdr::getActualCenterFrequency(unsigned device) {
  rtlsdr_dev_t* handle = handleOf(device);
  return handle ? static_cast<int>(library.getCenterFreq(handle)) : 0;
}

bool RtlSdr::setSampleRate(unsigned device, int rate) {
  rtlsdr_dev_t* handle = handleOf(device);
  return handle && rate > 0 && library.setSampleRate(handle, static_cast<uint32_t>(rate)) == 0;
}

bool RtlSdr::setBandwith(unsigned device, int hertz) {
  rtlsdr_dev_t* handle = handleOf(device);
  // Zero is let through, unlike for frequency and rate: librtlsdr takes it as automatic bandwidth
  // selection.
  return handle && hertz >= 0 && library.setTunerBandwidth(handle, static_cast<uint32_t>(hertz)) == 0;
}

int RtlSdr::resetBuffer(unsigned device) {
  rtlsdr_dev_t* handle = handleOf(device);
  return handle ? library.resetBuffer(handle) : -1;
}

int RtlSdr::readBlocking(unsigned device, void* context, ReadCallback callback) {
  rtlsdr_dev_t* handle = handleOf(device);
  if (!handle) return -1;
  devices[device]->reading = true;
  // Blocks until the stream ends, with the callback running on this thread. The 12 buffers of
  // 262144 bytes take 3 MiB per device.
  const int result = library.readAsync(handle, callback, context, READ_BUFFERS, READ_BUFFER_BYTES);
  devices[device]->reading = false;
  return result;
}

bool RtlSdr::cancelReadBlocking(unsigned device) {
  rtlsdr_dev_t* handle = handleOf(device);
  // The library refuses a cancel while no stream is running, for example when the reader thread
  // has not got that far; RadioReaderThread::stop repeats the call for this reason.
  if (!handle || library.cancelAsync(handle) != 0) return false;
  // Cleared before readAsync has returned, so isReading being false does not show that the reader
  // has left.
  devices[device]->reading = false;
  return true;
}

bool RtlSdr::close(unsigned device) {
  rtlsdr_dev_t* handle = handleOf(device);
  if (!handle) return false;
  // The device counts as closed before the library is asked, so it stays closed here even when the
  // library reports an error.
  devices[device]->open = false;
  devices[device]->handle = nullptr;
  return library.close(handle) == 0;
}
