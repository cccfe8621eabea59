#ifndef VANTREL_WINDOWSETTINGS_H
#define VANTREL_WINDOWSETTINGS_H

#include <EDriverTypes.h>
#include <dimension2d.h>

#include <functional>
#include <string>
#include <vector>

class IniFile;

// The largest width or height a window may ask for: the largest drawing area common OpenGL drivers
// offer, and well inside what an X server accepts.
constexpr unsigned maxWindowSide = 16384;

// How the program's window is made: from the command line (width, height, optional full-screen
// flag) or, without arguments, from desktopConfig.ini and the desktop's size.
struct WindowSettings {
  irr::core::dimension2du size;
  bool fullscreen = false;
  bool mipmaps = true;
  irr::video::E_DRIVER_TYPE driver = irr::video::EDT_NULL;
  // True when the size comes from the desktop (and is printed).
  bool fromDesktop = false;
  // The window for a desktop whose size nobody can tell ("width" and "height" of desktopConfig.ini).
  irr::core::dimension2du fallbackSize{1280, 720};
  // The samples per pixel the window asks for ("antiAlias" of desktopConfig.ini, 0 for none).
  int antiAlias = defaultAntiAlias;
  static constexpr int defaultAntiAlias = 16;
  static constexpr int maxAntiAlias = 16;
};

enum class CommandLine {
  Run,      // the settings are filled in
  Help,     // "--help" or "-h" alone: the usage text is the answer
  Refused,  // anything else the program cannot follow: the usage text, and no window
};

// Accepts no arguments, or a width and a height (whole numbers from 1 to maxWindowSide) with an
// optional full-screen flag (0 or 1). A refused command line puts into refusal the line that says
// which argument was wrong.
CommandLine readCommandLine(int argc, const char* const* argv, WindowSettings& settings, std::string* refusal = nullptr);
// The usage text of the program called `program`: the command line, desktopConfig.ini and where the
// data are kept under the home (ending with "/"), naming only the files and folders that exist.
std::string usageText(const std::string& program, const std::string& home);

// The keys "fullscreen" ("yes"), "mipmaps" ("no"), "driver" ("gl"), "antiAlias", "width" and
// "height" of the unnamed section; a width, height or anti-aliasing out of range is reported and
// leaves the value as it was.
void readDesktopConfig(const IniFile& config, WindowSettings& settings);
// The anti-aliasing levels to try in turn when a driver refuses the one asked: halved down to 2,
// then none.
std::vector<int> antiAliasLevels(int asked);
// Full screen takes the desktop; a window is the largest centred 16:9 area of 90 % of it.
irr::core::dimension2du windowSizeForDesktop(irr::core::dimension2du desktop, bool fullscreen);

// Asks for the desktop's size; 0 x 0 when this source cannot tell.
using DesktopSizeSource = std::function<irr::core::dimension2du()>;
// A window asked for on the command line, no larger than the screen on either side: the screen's
// size comes from the first source that knows it; without one the size stays as asked.
irr::core::dimension2du windowSizeOnScreen(irr::core::dimension2du asked, const std::vector<DesktopSizeSource>& sources);

// The window without size arguments: from the first source that knows the desktop's size (the
// engine, then the X server), else the fallback size.
irr::core::dimension2du windowSizeWithoutArguments(const WindowSettings& settings,
                                                   const std::vector<DesktopSizeSource>& sources);

#endif
