/*
 * Binds the table RtlSdr calls through to the real librtlsdr functions, in one shared instance
 * built on first use.
 */
#include "RtlSdrLibrary.h"

const RtlSdrLibrary& RtlSdrLibrary::system() {
  // The order must follow the struct's members: several setters share one signature, so the
  // compiler would accept a swap.
  static const RtlSdrLibrary library{&rtlsdr_get_device_count, &rtlsdr_open, &rtlsdr_close,
                                     &rtlsdr_get_usb_strings,  &rtlsdr_get_tuner_gains, &rtlsdr_set_tuner_gain,
                                     &rtlsdr_get_tuner_gain,   &rtlsdr_set_freq_correction, &rtlsdr_set_agc_mode,
                                     &rtlsdr_set_tuner_gain_mode, &rtlsdr_set_center_freq, &rtlsdr_get_center_freq,
                                     &rtlsdr_set_sample_rate,  &rtlsdr_set_tuner_bandwidth, &rtlsdr_reset_buffer,
                                     &rtlsdr_read_async,       &rtlsdr_cancel_async};
  return library;
}
