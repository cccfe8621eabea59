#include "WindowSettings.h"

#include "IniFile.h"
#include "IrrCompat.h"
#include "mathUtils.h"

#include <cstdlib>

using namespace irr;

namespace {

u32 number(const char* text) { return static_cast<u32>(std::strtol(text, nullptr, 10)); }

}  // namespace

bool readCommandLine(int argc, const char* const* argv, WindowSettings& settings) {
  settings.driver = irrcompat::EDT_OGLES2;
  settings.mipmaps = true;
  settings.fullscreen = false;
  settings.fromDesktop = argc == 1;
  if (argc == 1) return true;
  if (argc != 3 && argc != 4) return false;
  settings.size = core::dimension2du(number(argv[1]), number(argv[2]));
  settings.fullscreen = argc == 4 && std::strtol(argv[3], nullptr, 10) != 0;
  return true;
}

void readDesktopConfig(const IniFile& config, WindowSettings& settings) {
  settings.fullscreen = config.get("", "fullscreen") == "yes";
  settings.mipmaps = config.get("", "mipmaps") != "no";
  settings.driver = config.get("", "driver") == "gl" ? video::EDT_OPENGL : irrcompat::EDT_OGLES2;
}

core::dimension2du windowSizeForDesktop(core::dimension2du desktop, bool fullscreen) {
  if (fullscreen) return desktop;
  const core::rect<int> area(0, 0, static_cast<int>(desktop.Width * 9 / 10), static_cast<int>(desktop.Height * 9 / 10));
  const core::rect<int> window = makeXic(area, 1.7777778f);
  return core::dimension2du(static_cast<u32>(window.getWidth()), static_cast<u32>(window.getHeight()));
}
