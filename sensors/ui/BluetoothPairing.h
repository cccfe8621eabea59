#ifndef VANTREL_BLUETOOTHPAIRING_H
#define VANTREL_BLUETOOTHPAIRING_H

#include "BluetoothDevice.h"

#include <vector>

class IBluetoothAdapter;
class IProfileEnvironment;
class IniFile;
namespace irr {
namespace gui {
class IGUIListBox;
}
}  // namespace irr

// The device list of the pairing dialog and the paired device in the external-sensor settings
// (keys "btDevice" and "btAddress" of the unnamed section). Row i of the list box is devices[i].
class BluetoothPairing {
 public:
  BluetoothPairing(IBluetoothAdapter* adapter, IProfileEnvironment* environment, irr::gui::IGUIListBox* list)
      : adapter(adapter), environment(environment), list(list) {}

  // Shows the previously paired device, selected; nothing when no device name is stored.
  void initFromExtConfig(const IniFile& ini);
  // Stores the selected device; false when none is selected.
  bool storeExtConfig(IniFile& ini) const;
  // Replaces the list by the devices found; a failed search says why and leaves the list empty.
  void runDiscovery();
  // Connects to the selected device; on success it is copied into `device`.
  bool runConnectionCheck(BluetoothDevice& device);

  const std::vector<BluetoothDevice>& getDevices() const { return devices; }

 private:
  void showDevices();

  IBluetoothAdapter* adapter;
  IProfileEnvironment* environment;
  irr::gui::IGUIListBox* list;
  std::vector<BluetoothDevice> devices;
};

#endif
