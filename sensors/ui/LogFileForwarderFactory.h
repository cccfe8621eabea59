#ifndef VANTREL_LOGFILEFORWARDERFACTORY_H
#define VANTREL_LOGFILEFORWARDERFACTORY_H

#include "ISensorData.h"
#include "ISensorForwarderFactory.h"

#include <map>
#include <string>

class Context;
class IModalScreenHost;
class ISensor;
class ISensorList;

// Starts flight recordings: its set-up asks for a file name in the recordings folder and notes
// the current default sensors, which the recorder it creates then records. A recording is never
// stored in the settings, so none is restarted at the next start.
class LogFileForwarderFactory : public ISensorForwarderFactory {
 public:
  // The recorder records the hub's default sensors. The dialog's loop runs the system step of
  // `screenHost` (none without it).
  LogFileForwarderFactory(Context* context, const ISensorList* hub, IModalScreenHost* screenHost);

  // The modal file-name dialog; true when the user confirmed a name.
  bool setup() override;
  // A recorder of the last set-up, owned by the caller.
  ISensorForwarder* Create() override;
  std::string getName() override { return "Flight Recording"; }

  // Notes the current default sensor of every type and the recording's path for the typed name.
  void choose(const std::wstring& typedName);
  const std::string& getFileName() const { return fileName; }

 private:
  Context* context;
  const ISensorList* hub;
  IModalScreenHost* screenHost;
  std::string fileName;
  std::map<ISensorData::Type, ISensor*> sensors;
};

// The typed name made safe as a file name: every byte of its UTF-8 form that is not an ASCII
// letter, digit, "-" or "_" becomes "_".
std::string safeRecordingName(const std::wstring& typedName);

#endif
