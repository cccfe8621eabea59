#ifndef VANTREL_WIFIUNITSERVICES_H
#define VANTREL_WIFIUNITSERVICES_H

#include "ISensorData.h"

#include <functional>

class IPanelNotices;

// What the clients of the first-generation sensor unit use of the program, and where they reach the
// unit. The unit's own ports are the defaults; tests give free ones.
struct WifiUnitServices {
  // The panel message area; null shows nothing.
  IPanelNotices* panels = nullptr;
  // A new empty record of the type, owned by the caller (the hub's record factories).
  std::function<ISensorData*(ISensorData::Type)> createRecord;

  int fusionCommandPort = 8639;
  // Only its low 16 bits count: 5327.
  int fusionDataPort = 70863;
  int discoveryPort = 27815;
  double discoverySeconds = 2.0;
  int radioCommandPort = 18723;
  int radioDataPort = 47352;
};

#endif
