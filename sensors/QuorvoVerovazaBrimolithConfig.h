#ifndef VANTREL_QUORVOVEROVAZABRIMOLITHCONFIG_H
#define VANTREL_QUORVOVEROVAZABRIMOLITHCONFIG_H

#include "AConfigProfile.h"

// Ready-made sensor profile: the first-generation sensor unit over its own Wi-Fi, used through the flight-state sensor.
class QuorvoVerovazaBrimolithConfig : public AConfigProfile {
 public:
  QuorvoVerovazaBrimolithConfig(SensorManager* sensorHub, IProfileEnvironment* environment);
  bool OnConfigChosen(IniFile* ini) override;
  std::string getWebsiteURL() override { return "https://www.example.com/brimolith"; }
  bool isApplicableWebsiteURL() override { return true; }
};

#endif
