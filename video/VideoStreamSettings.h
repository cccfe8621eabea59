#ifndef VANTREL_VIDEOSTREAMSETTINGS_H
#define VANTREL_VIDEOSTREAMSETTINGS_H

#include <string>

class IniFile;

// How a camera is mounted and what it is called: the field of view across the picture's width and
// the mounting angles, in degrees, each -1000 while not set.
class VideoStreamSettings {
 public:
  static constexpr double kNotSet = -1000;

  VideoStreamSettings() = default;
  VideoStreamSettings(double horizontalFov, double pitch, double yaw, double roll, const std::string& name);

  const std::string& getName() const { return name; }
  double getHorizontalFOV() const { return horizontalFov; }
  double getPitch() const { return pitch; }
  double getYaw() const { return yaw; }
  double getRoll() const { return roll; }
  // The field of view divided by the aspect (width / height): a division of the angle itself.
  double getVerticalFOV(double aspect) const { return horizontalFov / aspect; }
  // True when every angle is set (none within 0.001 of -1000).
  bool hasParamsFor3DRendering() const;

  // Reads the keys hfov, pitch, yaw, roll and name of the section (a missing one keeps its default).
  void loadFromIni(const IniFile& ini, const std::string& section);
  // Writes the five keys into the section; the file is not saved.
  void saveToIni(IniFile& ini, const std::string& section) const;

 private:
  double horizontalFov = kNotSet;
  double pitch = kNotSet;
  double yaw = kNotSet;
  double roll = kNotSet;
  std::string name;
};

#endif
