/*
 * Looks up one fixed row of map options by profile number and copies it whole over the caller's
 * flags.
 */
#include "flyingProfileFlags.h"

namespace {

// In the order of MapOptionFlags' members.
const MapOptionFlags PROFILES[4] = {
    {true, false, true, true, true, false, true, false, true, false, false, true, false, false, false, true, true,
     true, true, false, true, true, true, true},
    {true, false, true, true, false, false, false, false, true, false, false, true, false, false, false, true, true,
     true, true, false, true, true, true, true},
    {true, false, true, true, false, false, false, false, true, true, false, false, false, false, true, true, false,
     false, false, false, true, false, false, false},
    {true, false, true, true, false, false, false, false, true, false, true, false, false, false, true, true, false,
     false, false, false, true, false, false, false},
};

}  // namespace

bool flyingProfileFlags(int profile, MapOptionFlags& flags) {
  // Tested before indexing the table. A number outside 1 to 4 returns without touching flags, so
  // the caller's options stay as they are.
  if (profile < 1 || profile > 4) return false;
  flags = PROFILES[profile - 1];
  return true;
}
