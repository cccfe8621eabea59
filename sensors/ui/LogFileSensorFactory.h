#ifndef VANTREL_LOGFILESENSORFACTORY_H
#define VANTREL_LOGFILESENSORFACTORY_H

#include "ISensor.h"
#include "ISensorFactory.h"
#include "SensorDriverServices.h"
#include "SensorHubReplayHost.h"

#include <string>
#include <vector>

class CommonIniEditor;
class Context;
class IIniEditorCustomization;
class IPanelNotices;
class IModalScreenHost;

// Makes replay sensors of recordings in the recordings folder. Settings of its sensor section:
// "fileName" (inside the recordings folder), "level" ("GOOD", "MAYBE_WRONG", anything else WRONG)
// and "folder" (shown, not read).
class LogFileSensorFactory : public ISensorFactory {
 public:
  // The hub gives the replay its playback controls and record factories and the form the panels'
  // notices. `formStyle` dresses the settings form as the application's; without it there is no
  // form. The form's loop runs the system step of `screenHost` (none without it).
  LogFileSensorFactory(Context* context, const SensorDriverServices& hub, IIniEditorCustomization* formStyle,
                       IModalScreenHost* screenHost);
  ~LogFileSensorFactory() override;
  LogFileSensorFactory(const LogFileSensorFactory&) = delete;
  LogFileSensorFactory& operator=(const LogFileSensorFactory&) = delete;

  // Builds the settings form anew, which lists the recordings folder again.
  void OnScreenChanged() override;
  void loadSetupFromIni(IniFile* ini, const std::string& section) override;
  // Runs the settings form on the section; true when the user confirmed it with a recording chosen.
  bool setup(IniFile* ini, const std::string& section) override;
  // A replay sensor of the recording last loaded, owned by the caller.
  ISensor* Create() override;
  std::string getName() override { return "LogFile"; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override;
  bool isDataTypeSupported(ISensorData::Type type) override { return type >= 0 && type < ISensorData::TYPE_COUNT; }

  const std::string& getPath() const { return path; }
  ISensor::WarningLevel getLevel() const { return level; }
  SensorHubReplayHost& getReplayHost() { return replayHost; }

 private:
  void createEditor();

  Context* context;
  IPanelNotices* panels;
  IIniEditorCustomization* formStyle;
  IModalScreenHost* screenHost;
  CommonIniEditor* editor = nullptr;
  SensorHubReplayHost replayHost;
  std::string path;
  ISensor::WarningLevel level = ISensor::WRONG;
};

// Recording files end in ".DAT" in any letter case.
bool isLogFileName(const std::string& name);
// The file names of the recordings directly in the folder, sorted.
std::vector<std::string> listRecordings(const std::string& folder);
// The settings form's setup descriptor: the recording choice (an empty entry when there is none;
// names holding ";" cannot be told apart from the separator and are left out), the warning level
// and the folder.
std::wstring logFileSetupDescriptor(const std::vector<std::string>& recordings, const std::string& folder);

#endif
