#ifndef VANTREL_BLUETOOTHDEVICE_H
#define VANTREL_BLUETOOTHDEVICE_H

#include <string>

// One Bluetooth device as found by a search: its name and its address.
struct BluetoothDevice {
  BluetoothDevice() = default;
  BluetoothDevice(std::string name, std::string address) : name(std::move(name)), address(std::move(address)) {}
  // "name | address", as lists and messages show it.
  std::wstring label() const;

  std::string name;
  std::string address;
};

#endif
