/*
 * Moves a camera's mounting angles and name between memory and one section of an IniFile, with
 * kNotSet standing for an angle nobody has given.
 */
#include "VideoStreamSettings.h"

#include "IniFile.h"
#include "iniSection.h"

#include <cmath>

namespace {

// The tolerance absorbs rounding: -1000.0004 still counts as not set, while -999.99 is 0.01 away
// and counts as set.
bool isVideoAngleSet(double angle) { return std::fabs(angle - VideoStreamSettings::kNotSet) >= 0.001; }

}  // namespace

VideoStreamSettings::VideoStreamSettings(double horizontalFov, double pitch, double yaw, double roll,
                                         const std::string& name)
    : horizontalFov(horizontalFov), pitch(pitch), yaw(yaw), roll(roll), name(name) {}

bool VideoStreamSettings::hasParamsFor3DRendering() const {
  return isVideoAngleSet(horizontalFov) && isVideoAngleSet(pitch) && isVideoAngleSet(yaw) && isVideoAngleSet(roll);
}

void VideoStreamSettings::loadFromIni(const IniFile& ini, const std::string& section) {
  const IniFile::Section& values = ini.getSection(section);
  // A missing key overwrites the earlier value with kNotSet, so reloading leaves no stale angle
  // behind.
  horizontalFov = getFromIniSection(values, "hfov", kNotSet);
  pitch = getFromIniSection(values, "pitch", kNotSet);
  yaw = getFromIniSection(values, "yaw", kNotSet);
  roll = getFromIniSection(values, "roll", kNotSet);
  name = getFromIniSection(values, "name", std::string());
}

void VideoStreamSettings::saveToIni(IniFile& ini, const std::string& section) const {
  // Starting from a copy of the present section carries its other keys along into setSection.
  IniFile::Section values = ini.getSection(section);
  setToIniSection(values, "hfov", horizontalFov);
  setToIniSection(values, "pitch", pitch);
  setToIniSection(values, "yaw", yaw);
  setToIniSection(values, "roll", roll);
  setToIniSection(values, "name", name);
  ini.setSection(section, values);
}
