#include "LogFileSensor.h"

#include "Attitude_Data.h"
#include "calculateLogIndex.h"
#include "diagnostics.h"
#include "timing.h"

#include <cmath>
#include <cstdlib>

namespace {

// A type whose last record is older than this (while playing) is no longer offered.
constexpr double STALE_SECONDS = 5.0;

uint32_t logFileNowMs() { return static_cast<uint32_t>(getMilliSecs()); }

std::vector<ISensorData::Type> allTypes() {
  std::vector<ISensorData::Type> types;
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) types.push_back(static_cast<ISensorData::Type>(t));
  return types;
}

// Half away from zero, as the interpolation search rounds.
int roundHalfAway(float x) { return x >= 0 ? static_cast<int>(x + 0.5f) : -static_cast<int>(0.5f - x); }

int64_t signedDistance(uint32_t a, uint32_t b) { return std::llabs(static_cast<int64_t>(static_cast<int32_t>(a - b))); }

}  // namespace

LogFileSensor::LogFileSensor(const std::string& path, IReplayHost* host, WarningLevel level)
    : path(path), host(host), level(level) {
  open();
  for (ISensorData::Type type : supported) {
    ISensorData* record = host->createSensorData(type);
    if (record != nullptr) records[type].reset(record);
  }
  lastStepTime = logFileNowMs();
  stepTime = lastStepTime;
  currentTime = getSecs();
  readSample();
  // The first group is there to be shown; only what a step reads counts as new.
  updateTimes.fill(0);
  host->registerSeekableSensor(this);
}

void LogFileSensor::open() {
  file.open(path, std::ios::binary);
  reader = std::make_unique<RecordingReader>(file);
  if (reader->getStatus() == RecordingReader::NO_INDEX) {
    // A recording whose writer was killed has no index yet; complete it and read it again.
    file.close();
    calculateLogIndex(path);
    file.open(path, std::ios::binary);
    reader = std::make_unique<RecordingReader>(file);
  }
  if (!file.is_open()) diag("ERROR: File %s does not exist.\n", path.c_str());
  diag("indexOffset: %u\n", reader->getIndexOffset());
  unusable = !file.is_open() || reader->getStatus() != RecordingReader::OK;
  supported = unusable ? allTypes() : reader->getTypes();
  if (unusable) return;
  entries = reader->getEntries();
  resets = reader->getResetRecords();
}

bool LogFileSensor::isConnected() { return !unusable && file.good(); }

uint32_t LogFileSensor::lastTimeUpdated(ISensorData::Type type) {
  return type >= 0 && type < TYPE_COUNT ? updateTimes[static_cast<size_t>(type)] : 0;
}

bool LogFileSensor::isDataTypeSupported(ISensorData::Type type) {
  if (type < 0 || type >= TYPE_COUNT) return false;
  if (currentTime - lastReadTimes[static_cast<size_t>(type)] > STALE_SECONDS) return false;
  for (ISensorData::Type listed : supported) {
    if (listed == type) return true;
  }
  return false;
}

ISensorData* LogFileSensor::getData(ISensorData::Type type) {
  if (!isDataTypeSupported(type)) return nullptr;
  const auto entry = records.find(type);
  return entry != records.end() ? entry->second.get() : nullptr;
}

bool LogFileSensor::OnCalibrate() {
  host->showPlaybackGUI();
  return true;
}

float LogFileSensor::getPlayPosition() {
  // A recording whose records all share one time has no length to divide by.
  if (entries.empty() || lastRelativeTime() == 0) return 0.0f;
  return static_cast<float>(playPosition) / static_cast<float>(lastRelativeTime());
}

void LogFileSensor::setPlayPosition(float fraction) {
  if (entries.empty()) return;
  if (!(fraction > 0.0f)) fraction = 0.0f;  // also NaN
  if (fraction > 1.0f) fraction = 1.0f;
  playPosition = static_cast<uint32_t>(static_cast<double>(lastRelativeTime()) * fraction);
  applyEndRule();
}

bool LogFileSensor::Update() {
  if (!noticeShown) {
    noticeShown = true;
    host->showReplayNotice();
  }
  currentTime = getSecs();
  if (entries.empty()) return false;
  if (!file.is_open()) return false;
  stepTime = logFileNowMs();
  advancePlayPosition(stepTime);
  if (host->getPlaybackState() != IReplayHost::PLAYING) keepPausedTypes();
  lastStepTime = stepTime;
  if (nearNextRecord()) return false;
  nextRecord = findRecord();
  return readSample();
}

void LogFileSensor::advancePlayPosition(uint32_t now) {
  switch (host->getPlaybackState()) {
    case IReplayHost::PLAYING: {
      uint32_t elapsed = now - lastStepTime;
      if (lastStepTime > now) elapsed -= 1;
      const double advance = static_cast<double>(elapsed) * static_cast<double>(host->getPlaybackSpeed());
      // A negative or broken speed stands still; a huge one runs to the end.
      if (advance > 0) {
        const double target = static_cast<double>(playPosition) + std::floor(advance);
        playPosition = target >= UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(target);
      }
      applyEndRule();
      break;
    }
    case IReplayHost::STOPPED:
      playPosition = 0;
      break;
    case IReplayHost::PAUSED:
      break;
  }
}

void LogFileSensor::keepPausedTypes() {
  for (double& readTime : lastReadTimes) {
    if (currentTime - readTime < STALE_SECONDS) readTime = currentTime;
  }
}

void LogFileSensor::applyEndRule() {
  const uint32_t end = lastRelativeTime();
  if (playPosition <= end) return;
  if (!host->getPlaybackLoop()) {
    playPosition = end;
    return;
  }
  // Subtracting the length until the position is within it, in one step: a recording of length 0
  // would otherwise never get there.
  playPosition = end == 0 ? 0 : (playPosition - 1) % end + 1;
}

bool LogFileSensor::nearNextRecord() const {
  const int last = static_cast<int>(entries.size()) - 1;
  const int following = nextRecord + 1 < last ? nextRecord + 1 : last;
  return signedDistance(playPosition, timeOf(nextRecord)) <= signedDistance(timeOf(nextRecord), timeOf(following));
}

// Interpolates between lo and hi, kept within them.
int LogFileSensor::estimate(int lo, int hi) const {
  if (timeOf(hi) == timeOf(lo)) return lo;
  const float span = static_cast<float>(static_cast<int64_t>(timeOf(hi)) - timeOf(lo));
  const float offset = static_cast<float>(static_cast<int64_t>(playPosition) - timeOf(lo));
  const float steps = offset / span * static_cast<float>(hi - lo);
  if (!(steps > 0.0f)) return lo;
  if (steps >= static_cast<float>(hi - lo)) return hi;
  const int result = lo + roundHalfAway(steps);
  return result > hi ? hi : result;
}

int LogFileSensor::findRecord() const {
  int lo = nextRecord;
  int hi = static_cast<int>(entries.size()) - 1;
  if (playPosition < timeOf(nextRecord)) {
    lo = 0;
    hi = nextRecord;
  }
  int mid = lo == hi ? lo : estimate(lo, hi);
  int found = mid;
  // lo only grows and hi only shrinks, and an unchanged pair gives the same estimate, so this ends.
  for (;;) {
    if (playPosition > timeOf(mid)) {
      lo = mid;
    } else {
      hi = mid;
    }
    if (lo == hi) {
      found = lo;
      break;
    }
    const int next = estimate(lo, hi);
    if (next == mid) {
      found = mid;
      break;
    }
    mid = next;
  }
  while (found > 0 && timeOf(found - 1) == timeOf(found)) --found;
  return found;
}

bool LogFileSensor::readSample() {
  if (entries.empty() || !file.is_open() || nextRecord == lastRecord) return false;
  if (!resets.empty() && lastRecord >= 0) applyResetRule();
  const int previousLast = lastRecord;
  if (!readRecord(nextRecord)) return false;
  lastRecord = nextRecord;
  // A whole time group is read in one step, and at most up to the last record.
  const int count = static_cast<int>(entries.size());
  while (nextRecord + 1 < count && timeOf(nextRecord + 1) == timeOf(nextRecord)) {
    if (!readRecord(nextRecord + 1)) break;
    lastRecord = ++nextRecord;
  }
  if (previousLast > lastRecord) {
    // Playback went back (a loop or a seek): consumers of the attitude start over.
    nextRecord = 0;
    lastRecord = 0;
    const auto attitude = records.find(ISensorData::ATTITUDE);
    if (attitude != records.end()) static_cast<Attitude_Data*>(attitude->second.get())->resetMode = Attitude_Data::RESET_TO_UNIT;
  }
  return true;
}

void LogFileSensor::applyResetRule() {
  const uint32_t period = lastRelativeTime() + 1;
  const size_t position = (static_cast<size_t>(resetCursor) + 1) % resets.size();
  const int reset = resets[position];
  const uint32_t from = timeOf(lastRecord);
  uint32_t toReset = timeOf(reset) - from;
  if (timeOf(reset) < from) toReset += period;
  uint32_t toNext = timeOf(nextRecord) - from;
  if (timeOf(nextRecord) < from) toNext += period;
  if (toReset == 0 || toReset > toNext) return;
  // The reset record lies on the way: read it first and go on from there.
  resetCursor = static_cast<int>(position);
  nextRecord = reset;
  playPosition = timeOf(reset);
}

bool LogFileSensor::readRecord(int record) {
  if (!reader->readRecord(entries[static_cast<size_t>(record)].offset, scratch)) return false;
  const auto object = records.find(scratch.type);
  // A type the header does not list has no object; the record is passed over.
  if (object == records.end()) return true;
  object->second->deserialize(scratch.payload.data(), static_cast<int>(scratch.payload.size()));
  const auto type = static_cast<size_t>(scratch.type);
  lastReadTimes[type] = currentTime;
  updateTimes[type] = stepTime;
  return true;
}
