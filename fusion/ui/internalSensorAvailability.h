#ifndef VANTREL_INTERNALSENSORAVAILABILITY_H
#define VANTREL_INTERNALSENSORAVAILABILITY_H

#include "IWifiFusionClient.h"

#include <memory>
#include <string>

class Context;
class IFusionScreens;
class IWifiSensorUnitFactory;
class RotationEstimationRegistry;

// Which of the device's gyroscope, accelerometer, magnetometer and GNSS receiver deliver data. A
// probe fusion finds out once per process; later calls get the same answer.
void checkInternalSensorAvailability(Context* context, const RotationEstimationRegistry& registry, bool& gyro,
                                     bool& acc, bool& mag, bool& gps);

// The fusion client of the first-generation sensor unit over its Wi-Fi once its command link is up
// (within a few seconds, the window kept responsive meanwhile), or null after telling the user that
// the unit does not answer. knownAddress: where the unit is expected.
std::unique_ptr<IWifiFusionClient> tryConnectToBrimolith(Context* context, IWifiSensorUnitFactory* units,
                                                         IFusionScreens* screens, const std::string& knownAddress);

#endif
