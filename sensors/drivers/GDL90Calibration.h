#ifndef VANTREL_GDL90CALIBRATION_H
#define VANTREL_GDL90CALIBRATION_H

// What the pilot sets in a GDL90 sensor's calibration dialog. It is not stored: every new sensor
// starts with Auto and no offsets.
struct GDL90Calibration {
  // How the ownship's geometric altitude is read: Auto takes mean sea level when the device's
  // identification says so and the WGS-84 ellipsoid otherwise.
  enum AltitudeInterpretation { AUTO = 0, MSL = 1, WGS84_ELLIPSOID = 2 };

  int altitudeInterpretation = AUTO;
  double rollOffset = 0;   // degrees
  double pitchOffset = 0;  // degrees
};

#endif
