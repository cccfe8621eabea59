/*
 * Works out how the window is to open: driver, mipmaps, full screen, antialiasing and size.
 * readCommandLine gives the settings their base values and, when there are no arguments, marks
 * them as coming from the desktop; readDesktopConfig then lays the values of an ini file over
 * them. The size functions ask a list of screen size sources in order and take the first that
 * knows an answer. Wrong input is never adjusted: an argument is refused with a reason, an ini
 * value is logged and the earlier setting stays.
 */
#include "WindowSettings.h"

#include "IniFile.h"
#include "IrrCompat.h"
#include "diagnostics.h"
#include "iniSection.h"
#include "fileExist.h"
#include "mathUtils.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

using namespace irr;

namespace {

// A whole number from 1 to maxWindowSide, written with digits only; 0 for anything else.
u32 windowSide(const char* text) {
  // The digit test comes first because strtoul alone would take signs and leading blanks. At most
  // five characters keep the value far from overflow, so "100000" is refused by its length;
  // "00800" passes as 800. A plain "0" also ends as 0 and so counts as invalid.
  const size_t length = std::strlen(text);
  if (length == 0 || length > 5 || std::strspn(text, "0123456789") != length) return 0;
  const unsigned long value = std::strtoul(text, nullptr, 10);
  return value <= maxWindowSide ? static_cast<u32>(value) : 0;
}

bool isHelp(const char* text) { return std::strcmp(text, "--help") == 0 || std::strcmp(text, "-h") == 0; }

bool isFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Why the arguments cannot be followed; empty when they can.
std::string refusalOf(int argc, const char* const* argv) {
  // Expects that readCommandLine has dealt with no arguments and with a lone help word, so a
  // single argument left here is wrong. The checks go from the count to the values, and the first
  // fault found is the one told.
  if (argc == 2) return "\"" + std::string(argv[1]) + "\" alone is no command line: give a width and a height, or --help.";
  if (argc != 3 && argc != 4) {
    return std::to_string(argc - 1) + " arguments given: the program takes none, two or three.";
  }
  const char* names[] = {"width", "height"};
  for (int i = 1; i <= 2; ++i) {
    if (windowSide(argv[i]) == 0) {
      return std::string("The ") + names[i - 1] + " \"" + argv[i] + "\" is not a whole number from 1 to " +
             std::to_string(maxWindowSide) + ".";
    }
  }
  if (argc == 4 && std::strcmp(argv[3], "0") != 0 && std::strcmp(argv[3], "1") != 0)
    return "The full-screen flag \"" + std::string(argv[3]) + "\" is neither 0 nor 1.";
  return std::string();
}

}  // namespace

// The base values are set before anything is checked, so they hold even after Help or Refused;
// size is written only for a valid width and height. The refusal pointer may be null. Help counts
// only as the sole argument: in "800 --help" it is refused as a height.
CommandLine readCommandLine(int argc, const char* const* argv, WindowSettings& settings, std::string* refusal) {
  settings.driver = irrcompat::EDT_OGLES2;
  settings.mipmaps = true;
  settings.fullscreen = false;
  settings.fromDesktop = argc == 1;
  if (argc == 1) return CommandLine::Run;
  if (argc == 2 && isHelp(argv[1])) return CommandLine::Help;
  const std::string problem = refusalOf(argc, argv);
  if (!problem.empty()) {
    if (refusal) *refusal = problem;
    return CommandLine::Refused;
  }
  // refusalOf has accepted both sides, so neither is 0 here. It has also limited the flag to
  // exactly "0" or "1", which is why its first character is enough below.
  settings.size = core::dimension2du(windowSide(argv[1]), windowSide(argv[2]));
  settings.fullscreen = argc == 4 && argv[3][0] == '1';
  return CommandLine::Run;
}

// The text depends on the disk: a file or folder that exists is named with its full path,
// otherwise in general words. The home must end with a slash.
std::string usageText(const std::string& program, const std::string& home) {
  const std::string desktopConfig = home + "desktopConfig.ini";
  const std::string dataIni = home + "data/data.ini";
  const std::string settings = isFolder(home + "data") ? "The settings are kept in " + home + "data/"
                                                       : "The settings are kept beside the program";
  const std::string storage = fileExist(dataIni) ? " (" + dataIni + ")" : "";
  return "Usage: " + program + " without parameters or " + program +
         " <resolution width> <resolution height> [<fullscreen 0|1 (optional)>]\n"
         "  Width and height are whole numbers from 1 to " + std::to_string(maxWindowSide) +
         " (a window larger than the screen is\n"
         "  made as large as the screen); the full-screen flag is 0 or 1.\n"
         "  Without parameters the window takes 90 % of the screen in 16:9, as " +
         (fileExist(desktopConfig) ? desktopConfig : "the file desktopConfig.ini beside the program") +
         "\n"
         "  may say otherwise: fullscreen = yes (the whole screen), mipmaps = no, driver = gl (desktop\n"
         "  OpenGL), antiAlias = 0 to 16 (samples per pixel, 16 unless set; fewer where the driver has\n"
         "  fewer), and width and height for a screen whose size cannot be found (1280 x 720 otherwise).\n"
         "  " + settings + "; chart data, images, terrain and logs in the folder .Vantrel/ of the\n"
         "  storage location chosen at the first start" + storage + ".\n";
}

namespace {

void readAntiAlias(const IniFile& config, WindowSettings& settings) {
  // The present setting serves as the fallback, so a missing key passes the range check and
  // changes nothing. A value out of range, such as 17 or -1, is logged and the setting stays.
  const int asked = getFromIniSection(config, "", "antiAlias", settings.antiAlias);
  if (asked >= 0 && asked <= WindowSettings::maxAntiAlias) {
    settings.antiAlias = asked;
    return;
  }
  diag("desktopConfig.ini: antiAlias must be a whole number from 0 to %d; the window asks for %d\n",
       WindowSettings::maxAntiAlias, settings.antiAlias);
}

}  // namespace

void readDesktopConfig(const IniFile& config, WindowSettings& settings) {
  // A missing key gives the default again, whatever settings held before: only "yes" turns full
  // screen on, only "no" turns mipmaps off and only "gl" chooses desktop OpenGL. The comparison is
  // exact, so "Yes" does not count.
  settings.fullscreen = config.get("", "fullscreen") == "yes";
  settings.mipmaps = config.get("", "mipmaps") != "no";
  settings.driver = config.get("", "driver") == "gl" ? video::EDT_OPENGL : irrcompat::EDT_OGLES2;
  readAntiAlias(config, settings);
  // With neither side given the fallback size stays without a message. With only one given, the
  // other reads as 0, so both are rejected together and the log tells which size is used instead.
  if (config.get("", "width").empty() && config.get("", "height").empty()) return;
  const core::dimension2du size(windowSide(config.get("", "width").c_str()), windowSide(config.get("", "height").c_str()));
  if (size.Width == 0 || size.Height == 0) {
    diag("desktopConfig.ini: width and height must be whole numbers from 1 to %u; the window takes %u x %u\n",
         maxWindowSide, settings.fallbackSize.Width, settings.fallbackSize.Height);
    return;
  }
  settings.fallbackSize = size;
}

// Gives the levels to try from the wanted one downwards: 16 yields 16, 8, 4, 2, 0 and 6 yields 6,
// 3, 0. One sample is left out, being no smoothing, and 0 always closes the list, so it is never
// empty.
std::vector<int> antiAliasLevels(int asked) {
  std::vector<int> levels;
  for (int level = asked; level > 1; level /= 2) levels.push_back(level);
  levels.push_back(0);
  return levels;
}

core::dimension2du windowSizeForDesktop(core::dimension2du desktop, bool fullscreen) {
  if (fullscreen) return desktop;
  // The product comes before the division, since 9 / 10 alone is 0 in whole numbers. A desktop of
  // 1920 x 1200 gives an area of 1728 x 1080, from which the 16:9 window is taken.
  const core::rect<int> area(0, 0, static_cast<int>(desktop.Width * 9 / 10), static_cast<int>(desktop.Height * 9 / 10));
  const core::rect<int> window = makeXic(area, 1.7777778f);
  return core::dimension2du(static_cast<u32>(window.getWidth()), static_cast<u32>(window.getHeight()));
}

// Each side is cut on its own, so the proportions may change: 2560 x 1000 asked on a 1920 x 1080
// screen becomes 1920 x 1000. A source with a zero side is passed over; when none knows the
// screen, the asked size stands.
core::dimension2du windowSizeOnScreen(core::dimension2du asked, const std::vector<DesktopSizeSource>& sources) {
  for (const DesktopSizeSource& source : sources) {
    const core::dimension2du screen = source();
    if (screen.Width == 0 || screen.Height == 0) continue;
    return core::dimension2du(std::min(asked.Width, screen.Width), std::min(asked.Height, screen.Height));
  }
  return asked;
}

// Later sources are not called once one has answered. The fallback size is returned as it is,
// without the reduction to nine tenths that a known desktop gets.
core::dimension2du windowSizeWithoutArguments(const WindowSettings& settings,
                                              const std::vector<DesktopSizeSource>& sources) {
  for (const DesktopSizeSource& source : sources) {
    const core::dimension2du desktop = source();
    if (desktop.Width > 0 && desktop.Height > 0) return windowSizeForDesktop(desktop, settings.fullscreen);
  }
  return settings.fallbackSize;
}
