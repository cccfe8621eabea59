// A flight recording from any source: its reader must stay inside the bytes, the indexer must only
// append an index the reader then accepts, and replay must end every step, whatever the bytes say.
// Selector byte 0: the reader over the bytes; 1: indexing a file of the bytes, then replaying it.

#include "FuzzSupport.h"
#include "IReplayHost.h"
#include "LogFileSensor.h"
#include "RecordingReader.h"
#include "SensorDataFactories.h"
#include "calculateLogIndex.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

class FuzzReplayHost : public IReplayHost {
 public:
  FuzzReplayHost() { factories.addStandardFactories(); }
  PlaybackState getPlaybackState() override { return PLAYING; }
  float getPlaybackSpeed() override { return 1000.0f; }
  bool getPlaybackLoop() override { return true; }
  ISensorData* createSensorData(ISensorData::Type type) override { return factories.createSensorData(type); }
  void registerSeekableSensor(ISeekableSensor*) override {}
  void showPlaybackGUI() override {}
  void showReplayNotice() override {}

 private:
  SensorDataFactories factories;
};

void readEverything(const std::string& bytes) {
  std::istringstream stream(bytes);
  RecordingReader reader(stream);
  RecordingReader::Record record;
  for (const RecordingReader::IndexEntry& entry : reader.getEntries()) {
    if (reader.readRecord(entry.offset, record) && record.payload.size() > bytes.size())
      fuzzFailure("a record larger than its file");
  }
}

void indexAndReplay(const std::string& bytes) {
  static const std::string path = "/tmp/vantrel-recording-fuzz-" + std::to_string(getpid()) + ".dat";
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (calculateLogIndex(path)) {
    std::ifstream in(path, std::ios::binary);
    if (RecordingReader(in).getStatus() != RecordingReader::OK) fuzzFailure("an index its own reader refuses");
  }
  static FuzzReplayHost host;
  LogFileSensor sensor(path, &host, ISensor::GOOD);
  for (float position : {0.0f, 0.5f, 1.0f, 0.25f}) {
    sensor.setPlayPosition(position);
    sensor.Update();
    sensor.getPlayPosition();
  }
  unlink(path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    readEverything(bytes);
  } else {
    indexAndReplay(bytes);
  }
  return 0;
}
