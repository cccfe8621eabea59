#ifndef VANTREL_RTLSDRLIBRARY_H
#define VANTREL_RTLSDRLIBRARY_H

#include <rtl-sdr.h>

#include <cstdint>

// The librtlsdr calls RtlSdr makes: the library's own by default; tests replace them to check what
// RtlSdr makes of their answers without a dongle.
struct RtlSdrLibrary {
  uint32_t (*getDeviceCount)();
  int (*open)(rtlsdr_dev_t** device, uint32_t index);
  int (*close)(rtlsdr_dev_t* device);
  int (*getUsbStrings)(rtlsdr_dev_t* device, char* manufacturer, char* product, char* serial);
  int (*getTunerGains)(rtlsdr_dev_t* device, int* gains);
  int (*setTunerGain)(rtlsdr_dev_t* device, int gain);
  int (*getTunerGain)(rtlsdr_dev_t* device);
  int (*setFreqCorrection)(rtlsdr_dev_t* device, int ppm);
  int (*setAgcMode)(rtlsdr_dev_t* device, int on);
  int (*setTunerGainMode)(rtlsdr_dev_t* device, int manual);
  int (*setCenterFreq)(rtlsdr_dev_t* device, uint32_t hertz);
  uint32_t (*getCenterFreq)(rtlsdr_dev_t* device);
  int (*setSampleRate)(rtlsdr_dev_t* device, uint32_t rate);
  int (*setTunerBandwidth)(rtlsdr_dev_t* device, uint32_t hertz);
  int (*resetBuffer)(rtlsdr_dev_t* device);
  int (*readAsync)(rtlsdr_dev_t* device, rtlsdr_read_async_cb_t callback, void* context, uint32_t buffers,
                   uint32_t bufferBytes);
  int (*cancelAsync)(rtlsdr_dev_t* device);

  static const RtlSdrLibrary& system();
};

#endif
