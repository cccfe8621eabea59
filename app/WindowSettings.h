#ifndef VANTREL_WINDOWSETTINGS_H
#define VANTREL_WINDOWSETTINGS_H

#include <EDriverTypes.h>
#include <dimension2d.h>

class IniFile;

// How the program's window is made: from the command line (width, height, optional full-screen
// flag) or, without arguments, from desktopConfig.ini and the desktop's size.
struct WindowSettings {
  irr::core::dimension2du size;
  bool fullscreen = false;
  bool mipmaps = true;
  irr::video::E_DRIVER_TYPE driver = irr::video::EDT_NULL;
  // True when the size comes from the desktop (and is printed).
  bool fromDesktop = false;
};

// False for a wrong number of arguments (anything but none, two or three after the program name).
// Non-numeric values read as 0.
bool readCommandLine(int argc, const char* const* argv, WindowSettings& settings);
// The keys "fullscreen" ("yes"), "mipmaps" ("no") and "driver" ("gl") of the unnamed section.
void readDesktopConfig(const IniFile& config, WindowSettings& settings);
// Full screen takes the desktop; a window is the largest centred 16:9 area of 90 % of it.
irr::core::dimension2du windowSizeForDesktop(irr::core::dimension2du desktop, bool fullscreen);

#endif
