#ifndef VANTREL_FUSIONPASS_H
#define VANTREL_FUSIONPASS_H

#include "GPS_Data.h"

#include <cstdint>
#include <sstream>
#include <string>

class IRawSource;

// What one pass of the fusion thread carries from step to step.
struct FusionPass {
  double now = 0;       // s, getSecs at the start of the pass
  uint32_t nowMs = 0;   // the same instant in ms
  GPS_Data fix;         // the pass's fix as the GNSS stage leaves it
  GPS_Data rawFix;      // as the source delivered it
  bool fixObtained = false;
  IRawSource* gpsSource = nullptr;
  std::string rawNMEA;
  // Diagnostics for the estimators, discarded at the end: the stream is never good, so that nothing
  // written to it is even formatted.
  std::stringstream debug;
  std::stringstream messages;  // lines for the user
  bool warning = false;
  bool detailsChanged = false;
  bool allConnected = true;

  FusionPass() { debug.setstate(std::ios::badbit); }
};

#endif
