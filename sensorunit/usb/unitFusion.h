#ifndef VANTREL_UNITFUSION_H
#define VANTREL_UNITFUSION_H

#include <memory>
#include <string>

class InternalSensorFusion;
class IRawSource;

// The second-generation sensor unit's own attitude and heading fusion over its link, tuned for the
// unit's sensors; its installation calibration lives in calibrationFile. With forceGroundtrack the
// heading follows the GPS ground track rather than the magnetometer.
std::unique_ptr<InternalSensorFusion> createUnitFusion(IRawSource* link, bool forceGroundtrack,
                                                       const std::string& calibrationFile);

#endif
