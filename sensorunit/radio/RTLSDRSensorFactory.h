#ifndef VANTREL_RTLSDRSENSORFACTORY_H
#define VANTREL_RTLSDRSENSORFACTORY_H

#include "NoSetupGUISensorFactory.h"

#include <string>

class IActiveRadio;

// Makes the sensor over the attached RTL-SDR dongles. Its section may name a recording of 1090 MHz
// I/Q samples (2 Msps, unsigned 8-bit) to receive from instead ("iqRecording", a path; empty: the
// dongles), replayed in real time and from the start again at its end unless "loopRecording" is 0.
// "describeUATFrames" 1 puts the dump of every decoded UAT message into the log, for diagnostics.
class RTLSDRSensorFactory : public NoSetupGUISensorFactory {
 public:
  // The sensors it makes become the hub's active radio manager.
  explicit RTLSDRSensorFactory(IActiveRadio* hub = nullptr);

  void loadSetupFromIni(IniFile* ini, const std::string& section) override;
  ISensor* Create() override;

 private:
  IActiveRadio* hub;
  std::string recording;
  bool loopRecording = true;
  bool describeUatFrames = false;
};

#endif
