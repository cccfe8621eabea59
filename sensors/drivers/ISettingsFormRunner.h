#ifndef VANTREL_ISETTINGSFORMRUNNER_H
#define VANTREL_ISETTINGSFORMRUNNER_H

#include <string>

class IniFile;

// Shows a factory's settings form and waits for the user. The factories hold one only when there is
// a screen to show it on; the program's runs the engine's GUI (sensors/drivers/ui).
class ISettingsFormRunner {
 public:
  // What runs beside the form: nothing, the panels (their help page takes the input), or the panels
  // and the sensors (a forwarder's form, under which new values keep coming and are drawn).
  enum Company { FORM_ALONE, WITH_PANELS, WITH_PANELS_AND_SENSORS };

  virtual ~ISettingsFormRunner() = default;
  // Shows the fields `descriptor` lists over `section` of `ini` (`helpPage` may be null) until the
  // form closes; true when the user confirmed it, which wrote the values into `ini`.
  virtual bool run(IniFile* ini, const std::string& section, const std::wstring& descriptor, const char* helpPage,
                   Company company) = 0;
};

#endif
