#ifndef VANTREL_INTERNALSENSORAVAILABILITY_H
#define VANTREL_INTERNALSENSORAVAILABILITY_H

class Context;
class ISensorFusion;
class RotationEstimationRegistry;

// Which of the device's gyroscope, accelerometer, magnetometer and GNSS receiver deliver data. A
// probe fusion finds out once per process; later calls get the same answer.
void checkInternalSensorAvailability(Context* context, const RotationEstimationRegistry& registry, bool& gyro,
                                     bool& acc, bool& mag, bool& gps);
// Forgets the answer (for tests).
void forgetInternalSensorAvailability();

// The fusion of the first-generation sensor unit over its Wi-Fi, connected, or null after telling
// the user that the unit does not answer. The unit's link is not part of this program yet, so the
// unit never answers.
ISensorFusion* tryConnectToBrimolith(Context* context, double fallbackSpeed);

#endif
