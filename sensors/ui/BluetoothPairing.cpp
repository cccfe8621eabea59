/*
 * Keeps the pairing dialog's list box and the device vector in step while the paired device is
 * loaded, searched for, checked and stored. Row numbers index the vector directly, so whatever
 * changes the vector calls showDevices before the selection is read again. The stored device is a
 * one-entry list until a search replaces it.
 */
#include "BluetoothPairing.h"

#include "IBluetoothAdapter.h"
#include "IProfileEnvironment.h"
#include "IniFile.h"

#include <IGUIListBox.h>

void BluetoothPairing::showDevices() {
  list->clear();
  for (const BluetoothDevice& device : devices) list->addItem(device.label().c_str());
}

void BluetoothPairing::initFromExtConfig(const IniFile& ini) {
  const std::string name = ini.get("", "btDevice");
  devices.clear();
  if (!name.empty()) devices.emplace_back(name, ini.get("", "btAddress"));
  showDevices();
  if (!devices.empty()) list->setSelected(0);
}

bool BluetoothPairing::storeExtConfig(IniFile& ini) const {
  const int selected = list->getSelected();
  // getSelected gives -1 without a selection; the upper bound keeps a row number from indexing
  // past the vector. The settings stay untouched on false.
  if (selected < 0 || selected >= static_cast<int>(devices.size())) return false;
  ini.set("", "btDevice", devices[selected].name);
  ini.set("", "btAddress", devices[selected].address);
  return true;
}

void BluetoothPairing::runDiscovery() {
  environment->showState(L"Searching for Bluetooth\u00ae devices. Please wait...");
  const IBluetoothAdapter::SearchResult result = adapter->discover(devices);
  // Only FOUND keeps the vector; otherwise older or partial entries would show as results of a
  // search that failed.
  if (result != IBluetoothAdapter::FOUND) devices.clear();
  showDevices();
  if (result == IBluetoothAdapter::NOT_AVAILABLE)
    environment->showMessage(L"Error: Bluetooth\u00ae not available or switched off.");
  else if (result == IBluetoothAdapter::SEARCH_FAILED)
    environment->showMessage(L"Error while searching for devices.");
  else if (devices.empty())
    environment->showMessage(L"No compatible Bluetooth\u00ae devices found.");
}

bool BluetoothPairing::runConnectionCheck(BluetoothDevice& device) {
  const int selected = list->getSelected();
  if (selected < 0 || selected >= static_cast<int>(devices.size())) {
    environment->showMessage(L"Error: No Bluetooth\u00ae device selected.");
    return false;
  }
  if (!adapter->connect(devices[selected])) {
    environment->showMessage(L"Error: Unable to connect to: " + devices[selected].label());
    return false;
  }
  device = devices[selected];
  return true;
}
