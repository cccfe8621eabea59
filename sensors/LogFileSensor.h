#ifndef VANTREL_LOGFILESENSOR_H
#define VANTREL_LOGFILESENSOR_H

#include "IReplayHost.h"
#include "ISeekableSensor.h"
#include "RecordingReader.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Replays a flight recording as a sensor. Each step reads the record group that belongs to the
// play position, which advances with the clock under the hub's playback controls; a jump never
// passes over an attitude reset stored in the recording, so consumers of the attitude start over
// where the recording did. A recording without index is indexed when it is opened.
class LogFileSensor : public ISeekableSensor {
 public:
  LogFileSensor(const std::string& path, IReplayHost* host, WarningLevel level);

  std::string getName() override { return "LogFile: " + path; }
  // One playback step; true when a record was read.
  bool Update() override;
  // The millisecond clock of the step that last read a record of the type; 0 before any.
  uint32_t lastTimeUpdated(ISensorData::Type type) override;
  // The type's record while the type is supported, else null.
  ISensorData* getData(ISensorData::Type type) override;
  // A type read more than 5 s ago (while playing) counts as gone.
  bool isDataTypeSupported(ISensorData::Type type) override;
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return supported; }
  WarningLevel getWarning(ISensorData::Type) override { return level; }
  bool OnCalibrate() override;
  std::wstring getCalibLabelOverride() override { return L"Playback"; }
  bool isUsableForAutomaticLogging() override { return false; }

  // 0 at the start of the recording, 1 at its end.
  float getPlayPosition() override;
  void setPlayPosition(float fraction) override;

  // True when the recording is readable and indexed.
  bool isConnected();
  // The play position in milliseconds since the recording's first record.
  uint32_t getPlayTime() const { return playPosition; }

 private:
  static constexpr int TYPE_COUNT = ISensorData::TYPE_COUNT;

  void open();
  uint32_t lastRelativeTime() const { return entries.back().relativeTime; }
  uint32_t timeOf(int record) const { return entries[static_cast<size_t>(record)].relativeTime; }
  void advancePlayPosition(uint32_t now);
  void keepPausedTypes();
  void applyEndRule();
  bool nearNextRecord() const;
  int findRecord() const;
  int estimate(int lo, int hi) const;
  bool readSample();
  void applyResetRule();
  bool readRecord(int record);

  std::string path;
  IReplayHost* host;
  WarningLevel level;
  std::ifstream file;
  std::unique_ptr<RecordingReader> reader;
  bool unusable = true;
  std::vector<ISensorData::Type> supported;
  std::vector<RecordingReader::IndexEntry> entries;
  std::vector<int> resets;

  uint32_t playPosition = 0;
  uint32_t lastStepTime = 0;
  int nextRecord = 0;
  int lastRecord = -1;
  int resetCursor = 0;
  RecordingReader::Record scratch;
  std::map<ISensorData::Type, std::unique_ptr<ISensorData>> records;
  std::array<uint32_t, TYPE_COUNT> updateTimes{};
  std::array<double, TYPE_COUNT> lastReadTimes{};
  double currentTime = 0;
  uint32_t stepTime = 0;
  bool noticeShown = false;
};

#endif
