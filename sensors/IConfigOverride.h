#ifndef VANTREL_ICONFIGOVERRIDE_H
#define VANTREL_ICONFIGOVERRIDE_H

#include <string>

class IniFile;

// A ready-made sensor set-up the user picks instead of assembling sensors one by one.
class IConfigOverride {
 public:
  // The tile caption; may hold line breaks.
  virtual std::wstring getName() = 0;
  // The tile picture's file as the program's paths resolve it; empty for none.
  virtual std::string getIconFile() { return ""; }
  virtual std::string getWebsiteURL() { return ""; }
  // Whether the details box offers a button that opens the web page.
  virtual bool isApplicableWebsiteURL() { return false; }
  virtual std::wstring getWebsiteButtonLabel() { return L"Website"; }
  virtual std::wstring getDescription() { return L"No description available."; }
  // Writes the set-up into the sensor part of the settings (in memory; the caller saves). False
  // when the user cancelled a step or the set-up could not be made.
  virtual bool OnConfigChosen(IniFile* ini) { return true; }
  virtual ~IConfigOverride() = default;
};

#endif
