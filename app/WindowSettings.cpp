#include "WindowSettings.h"

#include "IniFile.h"
#include "IrrCompat.h"
#include "diagnostics.h"
#include "mathUtils.h"

#include <cstdlib>
#include <cstring>

using namespace irr;

namespace {

// A whole number from 1 to maxWindowSide, written with digits only; 0 for anything else.
u32 windowSide(const char* text) {
  const size_t length = std::strlen(text);
  if (length == 0 || length > 5 || std::strspn(text, "0123456789") != length) return 0;
  const unsigned long value = std::strtoul(text, nullptr, 10);
  return value <= maxWindowSide ? static_cast<u32>(value) : 0;
}

bool isHelp(const char* text) { return std::strcmp(text, "--help") == 0 || std::strcmp(text, "-h") == 0; }

}  // namespace

CommandLine readCommandLine(int argc, const char* const* argv, WindowSettings& settings) {
  settings.driver = irrcompat::EDT_OGLES2;
  settings.mipmaps = true;
  settings.fullscreen = false;
  settings.fromDesktop = argc == 1;
  if (argc == 1) return CommandLine::Run;
  if (argc == 2 && isHelp(argv[1])) return CommandLine::Help;
  if (argc != 3 && argc != 4) return CommandLine::Refused;
  settings.size = core::dimension2du(windowSide(argv[1]), windowSide(argv[2]));
  if (settings.size.Width == 0 || settings.size.Height == 0) return CommandLine::Refused;
  if (argc == 4 && std::strcmp(argv[3], "0") != 0 && std::strcmp(argv[3], "1") != 0) return CommandLine::Refused;
  settings.fullscreen = argc == 4 && argv[3][0] == '1';
  return CommandLine::Run;
}

std::string usageText(const std::string& program, const std::string& home) {
  return "Usage: " + program + " without parameters or " + program +
         " <resolution width> <resolution height> [<fullscreen 0|1 (optional)>]\n"
         "  Width and height are whole numbers from 1 to " + std::to_string(maxWindowSide) +
         "; the full-screen flag is 0 or 1.\n"
         "  Without parameters the window takes 90 % of the screen in 16:9, as " + home + "desktopConfig.ini\n"
         "  says: fullscreen = yes (the whole screen), mipmaps = no, driver = gl (desktop OpenGL), and\n"
         "  width and height for a screen whose size cannot be found (1280 x 720 otherwise).\n"
         "  The settings are kept in " + home + "data/; chart data, images, terrain and logs in the\n"
         "  folder .Vantrel/ of the storage location chosen at the first start (" + home + "data/data.ini).\n";
}

void readDesktopConfig(const IniFile& config, WindowSettings& settings) {
  settings.fullscreen = config.get("", "fullscreen") == "yes";
  settings.mipmaps = config.get("", "mipmaps") != "no";
  settings.driver = config.get("", "driver") == "gl" ? video::EDT_OPENGL : irrcompat::EDT_OGLES2;
  if (config.get("", "width").empty() && config.get("", "height").empty()) return;
  const core::dimension2du size(windowSide(config.get("", "width").c_str()), windowSide(config.get("", "height").c_str()));
  if (size.Width == 0 || size.Height == 0) {
    diag("desktopConfig.ini: width and height must be whole numbers from 1 to %u; the window takes %u x %u\n",
         maxWindowSide, settings.fallbackSize.Width, settings.fallbackSize.Height);
    return;
  }
  settings.fallbackSize = size;
}

core::dimension2du windowSizeForDesktop(core::dimension2du desktop, bool fullscreen) {
  if (fullscreen) return desktop;
  const core::rect<int> area(0, 0, static_cast<int>(desktop.Width * 9 / 10), static_cast<int>(desktop.Height * 9 / 10));
  const core::rect<int> window = makeXic(area, 1.7777778f);
  return core::dimension2du(static_cast<u32>(window.getWidth()), static_cast<u32>(window.getHeight()));
}

core::dimension2du windowSizeWithoutArguments(const WindowSettings& settings,
                                              const std::vector<DesktopSizeSource>& sources) {
  for (const DesktopSizeSource& source : sources) {
    const core::dimension2du desktop = source();
    if (desktop.Width > 0 && desktop.Height > 0) return windowSizeForDesktop(desktop, settings.fullscreen);
  }
  return settings.fallbackSize;
}
