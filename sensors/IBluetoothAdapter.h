#ifndef VANTREL_IBLUETOOTHADAPTER_H
#define VANTREL_IBLUETOOTHADAPTER_H

#include "BluetoothDevice.h"

#include <vector>

// The device's Bluetooth radio as the external-receiver set-up needs it.
class IBluetoothAdapter {
 public:
  enum SearchResult { FOUND = 0, NOT_AVAILABLE = 1, SEARCH_FAILED = 2 };

  virtual ~IBluetoothAdapter() = default;
  // Fills `found` with the serial-port devices in reach; a search that did not run leaves it as
  // it was.
  virtual SearchResult discover(std::vector<BluetoothDevice>& found) = 0;
  // True when a serial connection to the device could be opened (and was closed again).
  virtual bool connect(const BluetoothDevice& device) = 0;
};

#endif
