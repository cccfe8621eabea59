/*
 * Lets hub tests script what surrounds a SensorManager and see in what order the hub uses it.
 * Factories create the sensors and forwarders, and these add short texts to a SensorCallLog that
 * the test owns, so one shared log shows the order of calls across different objects. The panel,
 * aircraft and settings fakes keep their state in public members instead, which a test sets before
 * or reads after a call. Logs are held as plain pointers and must outlive the objects, whose
 * destructors may still write to them.
 */
#ifndef VANTREL_TEST_HUBFAKES_H
#define VANTREL_TEST_HUBFAKES_H

// Scripted sensors, factories and forwarders, and recording stand-ins for the services of the
// program around the sensor hub.

#include "IAircraftSource.h"
#include "ILogbookStep.h"
#include "IPanelNotices.h"
#include "ISeekableSensor.h"
#include "ISensorDataReceiver.h"
#include "ISensorFactory.h"
#include "ISensorForwarder.h"
#include "ISensorForwarderFactory.h"
#include "ISensorSettingsUI.h"
#include "IniFile.h"
#include "SensorManager.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Everything the fakes did, in order, as short texts.
using SensorCallLog = std::vector<std::string>;

// A sensor whose records the test sets; Update answers from a script (false once it is empty).
class ScriptedSensor : public ISeekableSensor {
 public:
  ScriptedSensor(std::string name, std::vector<ISensorData::Type> types, SensorCallLog* log = nullptr)
      : name(std::move(name)), types(std::move(types)), log(log) {}
  // Logs before calling onDelete, so anything the callback logs comes after the deletion entry.
  ~ScriptedSensor() override {
    if (log) log->push_back("delete " + name);
    if (onDelete) onDelete();
  }

  std::string getName() override { return name; }
  // Takes one answer from the front of `updates` per call. With {true, false} queued, the calls
  // give true, false, and then false for good; calls on an empty script are still logged.
  bool Update() override {
    if (log) log->push_back("update " + name);
    if (updates.empty()) return false;
    const bool result = updates.front();
    updates.pop_front();
    return result;
  }
  // One stamp serves all types, so a test cannot age two records of a sensor separately.
  uint32_t lastTimeUpdated(ISensorData::Type) override { return updatedMs; }
  // The sensor keeps ownership. The result depends on `records` and not on `types`, so a supported
  // type without a record gives null.
  ISensorData* getData(ISensorData::Type type) override {
    const auto entry = records.find(type);
    return entry != records.end() ? entry->second.get() : nullptr;
  }
  bool isDataTypeSupported(ISensorData::Type type) override {
    return std::find(types.begin(), types.end(), type) != types.end();
  }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return types; }
  // Types without an entry count as GOOD, so a test lists just the ones that should warn.
  WarningLevel getWarning(ISensorData::Type type) override {
    const auto entry = warnings.find(type);
    return entry != warnings.end() ? entry->second : GOOD;
  }
  bool OnCalibrate() override { return calibrates; }
  std::wstring getCalibLabelOverride() override { return calibrationLabel; }
  void OnAircraftChanged(Aircraft* aircraft) override {
    if (log) log->push_back("aircraft " + name);
  }
  void OnShutdown() override {
    if (log) log->push_back("shutdown " + name);
  }
  void OnSetup() override {
    if (log) log->push_back("setup " + name);
  }
  void OnSetupExit() override {
    if (log) log->push_back("setupExit " + name);
  }
  bool pollsForInput() override { return polls; }
  float getPlayPosition() override { return position; }
  void setPlayPosition(float p) override { position = p; }

  // The record the sensor hands out for its type (owned).
  template <typename Record>
  Record* set(Record* record) {
    // Files the record under the type it reports itself. Setting a second record of that type
    // deletes the first, and pointers to it from set or getData then dangle.
    records[record->getType()].reset(record);
    return record;
  }

  std::string name;
  std::vector<ISensorData::Type> types;
  SensorCallLog* log;
  std::deque<bool> updates;
  std::map<ISensorData::Type, std::unique_ptr<ISensorData>> records;
  std::map<ISensorData::Type, WarningLevel> warnings;
  bool calibrates = false;
  std::wstring calibrationLabel;
  bool polls = true;
  float position = 0.0f;
  uint32_t updatedMs = 0;
  // May stay empty; the destructor checks before calling it.
  std::function<void()> onDelete;
};

// Makes ScriptedSensors named after the factory and the section they were loaded from.
class ScriptedSensorFactory : public ISensorFactory {
 public:
  ScriptedSensorFactory(std::string name, std::vector<ISensorData::Type> types, SensorCallLog* log = nullptr)
      : name(std::move(name)), types(std::move(types)), log(log) {}

  // Just remembers the section. Create puts it in the sensor's name, so it has to be called first:
  // factory A loaded from S1 makes "A@S1", and without loading "A@".
  void loadSetupFromIni(IniFile* ini, const std::string& section) override { loadedSection = section; }
  bool setup(IniFile* ini, const std::string& section) override {
    if (log) log->push_back("setup " + name + " " + section);
    // A set-up that is told to fail leaves the settings untouched, though the attempt is in the
    // log.
    if (setupResult) ini->set(section, "configured", name);
    return setupResult;
  }
  ISensor* Create() override {
    auto* sensor = new ScriptedSensor(name + "@" + loadedSection, types, log);
    // Runs before the caller gets the sensor, so a test can add records or updates that the hub's
    // first access will already find.
    if (onCreate) onCreate(sensor);
    created.push_back(sensor);
    return sensor;
  }
  std::string getName() override { return name; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return types; }
  bool isDataTypeSupported(ISensorData::Type type) override {
    return std::find(types.begin(), types.end(), type) != types.end();
  }

  std::string name;
  std::vector<ISensorData::Type> types;
  SensorCallLog* log;
  std::string loadedSection;
  bool setupResult = true;
  // Borrowed pointers in order of creation. They dangle once the owner of a sensor deletes it.
  std::vector<ScriptedSensor*> created;
  std::function<void(ScriptedSensor*)> onCreate;
};

// Logs forwards, pauses and its own deletion. Unlike ScriptedSensor it does not check the log for
// null, so it needs a real one.
class RecordingForwarder : public ISensorForwarder {
 public:
  RecordingForwarder(std::string name, SensorCallLog* log) : name(std::move(name)), log(log) {}
  ~RecordingForwarder() override { log->push_back("delete " + name); }
  void forward(ISensor* sensor) override { log->push_back(name + " <- " + sensor->getName()); }
  void setForwardPeriod(int) override {}
  std::string getName() override { return name; }
  void setPause(bool pause) override { log->push_back(name + (pause ? " paused" : " running")); }

  std::string name;
  SensorCallLog* log;
};

// Stores its set-up under the key "target" when `stores` is set.
class RecordingForwarderFactory : public ISensorForwarderFactory {
 public:
  RecordingForwarderFactory(std::string name, bool stores, SensorCallLog* log)
      : name(std::move(name)), stores(stores), log(log) {}
  bool setup() override { return true; }
  // Reads the target even when `stores` is false; the return value reports `stores`, not whether
  // the key was found.
  bool loadSetupFromIni(IniFile* ini, const std::string& section) override {
    target = ini->get(section, "target");
    return stores;
  }
  bool saveSetupToIni(IniFile* ini, const std::string& section) override {
    if (stores) ini->set(section, "target", target);
    return stores;
  }
  // The loaded target becomes part of the name, so log entries such as "F:x <- A@S1" show which
  // settings a forwarder was made from.
  ISensorForwarder* Create() override { return new RecordingForwarder(name + ":" + target, log); }
  std::string getName() override { return name; }

  std::string name;
  bool stores;
  SensorCallLog* log;
  std::string target;
};

struct PanelMessage {
  std::wstring text;
  int colour;
  int durationMs;
};

// Keeps one message per owner, as the owner pointer is the map key. A second message from the same
// owner replaces the first, while setCount goes up both times and so reveals needless repeats.
class FakePanels : public IPanelNotices {
 public:
  void setMessage(const void* owner, const std::wstring& text, int colour, int durationMs) override {
    messages[owner] = PanelMessage{text, colour, durationMs};
    ++setCount;
  }
  void removeMessage(const void* owner) override { messages.erase(owner); }
  void onSensorsChanged() override { ++sensorsChanged; }
  bool processEvent(const irr::SEvent&) override { return false; }
  void showHelpPage(const std::string& file) override { helpPages.push_back(file); }

  // The text of the only message whose text starts with the prefix; empty when none.
  std::wstring find(const std::wstring& prefix) const {
    // The map is ordered by owner address, so if several texts match, which one is returned is not
    // predictable. Prefixes should be specific enough to fit one message.
    for (const auto& entry : messages)
      if (entry.second.text.compare(0, prefix.size(), prefix) == 0) return entry.second.text;
    return L"";
  }

  std::map<const void*, PanelMessage> messages;
  int setCount = 0;
  int sensorsChanged = 0;
  std::vector<std::string> helpPages;
};

class FakeAircraft : public IAircraftSource {
 public:
  Aircraft* getCurrentAircraft() override { return nullptr; }
  // Fills both outputs even when `present` is false, so the return value alone says whether they
  // count.
  bool getCurrentIdentity(uint32_t& icao, std::string& sign) override {
    icao = icaoAddress;
    sign = callsign;
    return present;
  }
  bool present = true;
  uint32_t icaoAddress = 0;
  std::string callsign;
};

// Keeps no number: each update adds "logbook" to the log, which gives both the count and the place
// among the other calls.
class CountingLogbook : public ILogbookStep {
 public:
  explicit CountingLogbook(SensorCallLog* log) : log(log) {}
  void update() override { log->push_back("logbook"); }
  SensorCallLog* log;
};

// Notes that it was notified and ignores the sensor list.
class RecordingReceiver : public ISensorDataReceiver {
 public:
  RecordingReceiver(std::string name, SensorCallLog* log) : name(std::move(name)), log(log) {}
  void OnSensorUpdate(const ISensorList*) override { log->push_back("receiver " + name); }
  std::string name;
  SensorCallLog* log;
};

// Answers the profile chooser by running a script on the settings, and the set-up screen as told.
class ScriptedSettingsUI : public ISensorSettingsUI {
 public:
  void chooseSensorConfigOverride(IniFile* config) override {
    ++chooserRuns;
    if (choose) choose(config);
  }
  bool selectSensorSettings(IniFile* config) override {
    // Keeps the pointer, not a copy. Tests can check which settings object was passed, but its
    // contents may have changed since.
    setUpSettings.push_back(config);
    return setUpAnswer;
  }
  void onDefaultsWritten(IniFile*) override { ++defaultsWritten; }
  void onScreenChanged() override {}

  std::function<void(IniFile*)> choose;
  bool setUpAnswer = false;
  // The settings each run of the set-up screen was given.
  std::vector<IniFile*> setUpSettings;
  int chooserRuns = 0;
  int defaultsWritten = 0;
};

#endif
