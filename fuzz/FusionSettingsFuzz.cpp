// The section of a sensor over the device's own sensors in config.ini, and the fusion's calibration
// file, as the fusion reads them. Whatever the text, every number of the settings lies in the range
// the fusion works in, the mode is one of the six, and the settings written back read back to the
// same text.
#include "FlightStateIMUSettings.h"
#include "FuzzSupport.h"
#include "IniFile.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IniFile ini;
  ini.setFromString(reinterpret_cast<const char*>(data), size);
  FlightStateIMUSettings settings;
  settings.load(ini, "S1");
  for (const FlightStateIMUSettings::NumberKey& key : FlightStateIMUSettings::numberKeys()) {
    const double value = settings.*key.value;
    if (!(value >= key.minimum && value <= key.maximum))
      fuzzFailure(std::string(key.key) + " outside its range: " + std::to_string(value));
  }
  if (settings.configMode < FlightStateIMUSettings::ASK_USER || settings.configMode > FlightStateIMUSettings::EXT_GNSS_ONLY)
    fuzzFailure("config mode " + std::to_string(settings.configMode));
  const int n = 13;
  if (settings.referenceMode(n) < 0 || settings.referenceMode(n) > 4 || settings.estimatorPosition(n) < 0 ||
      settings.estimatorPosition(n) >= n)
    fuzzFailure("mode entry " + std::to_string(settings.lmodeSelected));
  IniFile written;
  settings.store(written, "S1");
  FlightStateIMUSettings again;
  again.load(written, "S1");
  IniFile writtenAgain;
  again.store(writtenAgain, "S1");
  if (writtenAgain.toString() != written.toString())
    fuzzFailure("the stored settings read back differently:\n" + written.toString());
  return 0;
}
