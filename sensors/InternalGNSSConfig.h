#ifndef VANTREL_INTERNALGNSSCONFIG_H
#define VANTREL_INTERNALGNSSCONFIG_H

#include "AConfigProfile.h"

// Ready-made sensor profile: the device's own GNSS receiver without attitude.
class InternalGNSSConfig : public AConfigProfile {
 public:
  InternalGNSSConfig(Context* context, IProfileEnvironment* environment);
  bool OnConfigChosen(IniFile* ini) override;
};

#endif
