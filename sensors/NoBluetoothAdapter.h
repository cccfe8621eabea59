#ifndef VANTREL_NOBLUETOOTHADAPTER_H
#define VANTREL_NOBLUETOOTHADAPTER_H

#include "IBluetoothAdapter.h"

// The adapter of a platform without Bluetooth support in this program: searches report that
// Bluetooth is not available and nothing can be connected.
class NoBluetoothAdapter : public IBluetoothAdapter {
 public:
  SearchResult discover(std::vector<BluetoothDevice>&) override { return NOT_AVAILABLE; }
  bool connect(const BluetoothDevice&) override { return false; }
};

#endif
