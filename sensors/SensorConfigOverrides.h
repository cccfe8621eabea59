#ifndef VANTREL_SENSORCONFIGOVERRIDES_H
#define VANTREL_SENSORCONFIGOVERRIDES_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

class IConfigOverride;

// The profiles the profile chooser offers, in titled sections, in the order they were registered;
// it owns them.
class SensorConfigOverrides {
 public:
  SensorConfigOverrides();
  ~SensorConfigOverrides();
  SensorConfigOverrides(const SensorConfigOverrides&) = delete;
  SensorConfigOverrides& operator=(const SensorConfigOverrides&) = delete;

  void addSensorConfigOverride(IConfigOverride* profile);
  // Opens a titled section of the profile chooser starting at the next profile.
  void addSensorConfigOverrideSection(const std::wstring& title);
  unsigned getConfigOverrideSectionSize(unsigned section) const;
  const std::vector<std::unique_ptr<IConfigOverride>>& getConfigOverrides() const { return configOverrides; }
  const std::vector<std::pair<std::wstring, unsigned>>& getConfigOverrideSections() const {
    return configOverrideSections;
  }

 private:
  std::vector<std::unique_ptr<IConfigOverride>> configOverrides;
  std::vector<std::pair<std::wstring, unsigned>> configOverrideSections;
};

#endif
