#ifndef VANTREL_BRIMOLITH2CONFIG_H
#define VANTREL_BRIMOLITH2CONFIG_H

#include "AConfigProfile.h"

// Ready-made sensor profile: the second-generation sensor unit over USB.
class Brimolith2Config : public AConfigProfile {
 public:
  Brimolith2Config(SensorManager* sensorHub, IProfileEnvironment* environment);
  bool OnConfigChosen(IniFile* ini) override;
  std::string getWebsiteURL() override { return "https://www.example.com/"; }
  bool isApplicableWebsiteURL() override { return true; }
};

#endif
