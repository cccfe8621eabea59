#ifndef VANTREL_FLYINGPROFILEFLAGS_H
#define VANTREL_FLYINGPROFILEFLAGS_H

#include "IMap2D.h"

// The map options a flying profile of the preferences imposes: 1 "UL/Glider", 2 "VFR", 3 "IFR",
// 4 "IFR high". False for any other profile, which imposes none.
bool flyingProfileFlags(int profile, MapOptionFlags& flags);

#endif
