#ifndef VANTREL_INSTALLATIONLEVEL_H
#define VANTREL_INSTALLATIONLEVEL_H

#include <vector3d.h>

// The pitch and roll at which the device sits in the cockpit, read from its smoothed acceleration
// in its own frame while it is at rest: gravity along -y means upright (pitch 0, roll 0).
class InstallationLevel {
 public:
  // The smoothed acceleration in m/s².
  explicit InstallationLevel(const irr::core::vector3d<double>& smoothed);

  // Degrees in [-180, 180].
  double getPitch() const { return pitch; }
  double getRoll() const { return roll; }
  double getLength() const { return length; }
  // Near one g and with a y component to read the roll from: only then do the angles mean anything.
  bool isAtRest() const;

 private:
  double pitch = 0.0;
  double roll = 0.0;
  double length = 0.0;
  double normalisedY = 0.0;
};

#endif
