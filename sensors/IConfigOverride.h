#ifndef VANTREL_ICONFIGOVERRIDE_H
#define VANTREL_ICONFIGOVERRIDE_H

#include <string>

class IniFile;
namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// A ready-made sensor set-up the user picks instead of assembling sensors one by one.
class IConfigOverride {
 public:
  // The tile caption; may hold line breaks.
  virtual std::wstring getName() = 0;
  virtual irr::video::ITexture* getIcon() { return nullptr; }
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
