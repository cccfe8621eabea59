/*
 * Records sensor data into a file. The constructor groups the types by sensor, opens a free file
 * name, writes the header and makes a first pass; later passes come through forward, which filters
 * by period, pause and change before writeRecord frames each body. The destructor closes the file
 * and has the index calculated. After one failed write, nothing more is written.
 */
#include "LogFileForwarder.h"

#include "RecordingLayout.h"
#include "calculateLogIndex.h"
#include "diagnostics.h"
#include "mathUtils.h"
#include "stringUtils.h"
#include "timing.h"

#include <cerrno>

namespace {

// Tries this many names before it gives up.
constexpr int NAME_ATTEMPTS = 1000;

uint32_t nowMs() { return static_cast<uint32_t>(getMilliSecs()); }

// Number 1 keeps the wanted name; "a.dat" with 2 becomes "a-2.dat", and "a" without the extension
// becomes "a-2".
std::string numberedName(const std::string& wanted, int number) {
  if (number == 1) return wanted;
  const std::string extension = ".dat";
  const bool hasExtension = isStringSuffixEqual(wanted, extension);
  const std::string stem = hasExtension ? wanted.substr(0, wanted.size() - extension.size()) : wanted;
  return stem + "-" + std::to_string(number) + (hasExtension ? extension : "");
}

}  // namespace

LogFileForwarder::LogFileForwarder(const std::string& wantedName, const std::map<ISensorData::Type, ISensor*>& sensors)
    : fileName(wantedName) {
  // Two periods in the past, 40 ms by default, so that the period check lets the first pass below
  // through.
  const uint32_t firstPass = nowMs() - 2 * static_cast<uint32_t>(forwardPeriod);
  for (const auto& entry : sensors) {
    if (entry.second == nullptr) continue;
    typesPerSensor[entry.second].push_back(entry.first);
    lastPass[entry.second] = firstPass;
  }
  openFreeName(wantedName);
  if (file == nullptr) {
    diag("Error: Unable to open LogFile: %s\n", wantedName.c_str());
    return;
  }
  writeHeader();
  for (const auto& entry : typesPerSensor) forward(entry.first);
}

LogFileForwarder::~LogFileForwarder() {
  if (file == nullptr) return;
  std::fclose(file);
  diag("Writing Logfile index...");
  // Works on the file by its name, so the stream has to be closed, and its buffer flushed,
  // beforehand.
  calculateLogIndex(fileName);
  diag("Complete\n");
}

void LogFileForwarder::openFreeName(const std::string& wanted) {
  for (int number = 1; number <= NAME_ATTEMPTS; ++number) {
    const std::string candidate = numberedName(wanted, number);
    // "x" creates the file or fails when it exists, so an earlier recording is never truncated.
    file = std::fopen(candidate.c_str(), "wbx");
    if (file != nullptr) {
      fileName = candidate;
      return;
    }
    // Only a taken name is worth another number; any other error leaves file null, which fail()
    // reports.
    if (errno != EEXIST) return;
  }
}

void LogFileForwarder::writeHeader() {
  putU32(recording::VERSION);
  putU32(0);  // no index yet
  // The count of types, followed by each type number from 0, whichever sensors are recorded.
  putU32(recording::LAST_TYPE + 1);
  for (uint32_t type = 0; type <= recording::LAST_TYPE; ++type) putU32(type);
}

void LogFileForwarder::forward(ISensor* sensor) {
  const uint32_t now = nowMs();
  uint32_t& last = lastPass[sensor];
  // Exactly one period is still too early: at 20 ms, a pass needs a difference of at least 21.
  if (paused || TimeDiff(now, last) <= static_cast<unsigned>(forwardPeriod)) return;
  last = now;
  const auto types = typesPerSensor.find(sensor);
  if (types == typesPerSensor.end()) return;
  for (ISensorData::Type type : types->second) {
    const uint32_t updated = sensor->lastTimeUpdated(type);
    uint32_t& written = lastWritten[{sensor, type}];
    // Zero counts as never updated; an unchanged time means this value is already in the file.
    if (updated == 0 || updated == written) continue;
    ISensorData* data = sensor->getData(type);
    if (data == nullptr) continue;
    // Noted only once a record exists, so a type that gave null is tried again on the next pass.
    written = updated;
    writeRecord(type, data);
  }
}

void LogFileForwarder::forward(ISensorData::Type type, ISensorData* data) {
  if (data != nullptr) writeRecord(type, data);
}

void LogFileForwarder::writeRecord(ISensorData::Type type, ISensorData* data) {
  if (file == nullptr) return;
  const uint32_t timeStamp = nowMs();
  int size = 0;
  // Serialized before the frame is written, because the length precedes the body: time, type,
  // length, then the bytes.
  const void* payload = data->serialize(&size);
  // A negative length would turn into a huge one when cast to size_t.
  if (size < 0) size = 0;
  putU32(timeStamp);
  putU32(static_cast<uint32_t>(type));
  putU32(static_cast<uint32_t>(size));
  write(payload, static_cast<size_t>(size));
}

void LogFileForwarder::write(const void* bytes, size_t length) {
  // After a failed write the file ends in a cut record, which indexing drops; writing on would
  // put records behind it that no frame leads to.
  if (file == nullptr || writeFailed || length == 0) return;
  if (std::fwrite(bytes, 1, length, file) == length) return;
  writeFailed = true;
  diag("Error: Writing LogFile %s failed.\n", fileName.c_str());
}
