#ifndef VANTREL_ISENSORFORWARDERFACTORY_H
#define VANTREL_ISENSORFORWARDERFACTORY_H

#include <string>

class IniFile;
class ISensorForwarder;

// Makes one kind of forwarder. Its position among the registered factories is the stored
// "ForwarderFactory" of a forwarder section.
class ISensorForwarderFactory {
 public:
  // The factory's own set-up dialog; true when the user accepted it.
  virtual bool setup() = 0;
  // Restores a stored set-up before Create; false when this kind keeps no stored set-up.
  virtual bool loadSetupFromIni(IniFile* ini, const std::string& section) { return false; }
  // Stores the current set-up; false when this kind keeps none.
  virtual bool saveSetupToIni(IniFile* ini, const std::string& section) { return false; }
  // A new forwarder of the current set-up, owned by the caller.
  virtual ISensorForwarder* Create() = 0;
  virtual std::string getName() = 0;
  virtual void OnScreenChanged() {}
  virtual ~ISensorForwarderFactory() = default;
};

#endif
