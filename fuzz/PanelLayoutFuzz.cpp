// The import of a panel layout text (the user-data exchange's "export.panel") on any bytes: a
// refused text leaves the configuration exactly as it was; an accepted one replaces only the
// layout, and the layout then exported is accepted again and gives the same configuration.
#include "FuzzSupport.h"
#include "IniFile.h"
#include "panelLayoutText.h"

#include <string>

namespace {

IniFile deviceConfig() {
  IniFile config;
  config.setFromString(
      "PanelCount = 2\nskinMode = Modern Dark\nSensorCount = 1\n[P0]\nFactoryIndex = 2\nPage = 0\n"
      "[P1]\nFactoryIndex = 3\nPortrait = 1\n[P7]\nFactoryIndex = 1\n[Pilot]\nname = x\n[S0]\nFactoryIndex = 0\n");
  return config;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const IniFile original = deviceConfig();
  IniFile config = original;
  std::string reason;
  if (!importLayoutText(config, text, reason)) {
    if (config.toString() != original.toString()) fuzzFailure("a refused layout changed the configuration");
    if (reason.empty()) fuzzFailure("a layout was refused without a reason");
    return 0;
  }
  for (const char* key : {"skinMode", "SensorCount"}) {
    if (config.get("", key) != original.get("", key)) fuzzFailure(std::string("the general key changed: ") + key);
  }
  if (config.getSection("S0") != original.getSection("S0") || config.getSection("Pilot") != original.getSection("Pilot"))
    fuzzFailure("a section outside the layout changed");
  const std::string exported = layoutTextOf(config);
  IniFile again = original;
  if (!importLayoutText(again, exported, reason)) fuzzFailure("the exported layout is refused: " + reason);
  if (again.toString() != config.toString()) fuzzFailure("the exported layout gives another configuration");
  return 0;
}
