#ifndef VANTREL_EXTGPSCONFIG_H
#define VANTREL_EXTGPSCONFIG_H

#include "AConfigProfile.h"

#include <IEventReceiver.h>

class Context;
class IBluetoothAdapter;
class IModalScreenHost;

// Ready-made sensor profile: an external GNSS receiver over Bluetooth, alone or with the device's
// own sensors for attitude. The user pairs the receiver in a dialog of its own; the paired device
// goes into the external-sensor settings (data/extSensorConfig.ini) and the flight-state sensor
// into the sensor settings. Not offered by the chooser. Its factories are those of the sensor hub.
class ExtGPSConfig : public AConfigProfile {
 public:
  ExtGPSConfig(Context* context, SensorManager* sensorHub, IProfileEnvironment* environment, IModalScreenHost* host,
               IBluetoothAdapter* bluetooth);
  bool OnConfigChosen(IniFile* ini) override;

 private:
  // The pairing dialog; true when a device answered the connection check.
  bool pair(IniFile& externalSettings);

  Context* context;
  IModalScreenHost* host;
  IBluetoothAdapter* bluetooth;
  bool gyroscope = false;
  bool accelerometer = false;
  bool magnetometer = false;
  bool gnss = false;
};

#endif
