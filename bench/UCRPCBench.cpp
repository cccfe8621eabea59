// Frames of the second-generation sensor unit decoded per second: one second of the unit's recorded
// traffic (inertial, magnetic, pressure, air, GNSS and ADS-B calls) read by the call protocol's end
// in the 1 KiB pieces the USB transfers deliver, each call dispatched to a receiver. The unit sends
// about 730 frames a second; the goal is over a million a second on one core.
#include "UCRPC.h"
#include "unitProcedures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<char> readStream() {
  std::ifstream file(VANTREL_USBUNIT_STREAM, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Hands the recording over in transfer-sized pieces, then reports nothing.
class RecordedStream : public ICommunicationEndpoint {
 public:
  explicit RecordedStream(const std::vector<char>& bytes_) : bytes(bytes_) {}
  void rewind() { at = 0; }
  int recv(char* buffer, unsigned size) override {
    const size_t n = std::min<size_t>({1024, size, bytes.size() - at});
    std::memcpy(buffer, bytes.data() + at, n);
    at += n;
    return static_cast<int>(n);
  }
  bool send(const char*, unsigned) override { return true; }

 private:
  const std::vector<char>& bytes;
  size_t at = 0;
};

class CountingReceiver : public UCRPC::IUCRemoteProcedureCallReceiver {
 public:
  void callProcedure(UCRPC::IUCRPC*, uint16_t, const uint8_t* payload, uint16_t length) override {
    ++calls;
    if (length) bytes += payload[length - 1];
  }
  size_t calls = 0;
  size_t bytes = 0;
};

void BM_UnitFramesDecoded(benchmark::State& state) {
  const std::vector<char> recording = readStream();
  if (recording.empty()) {
    state.SkipWithError("recording missing");
    return;
  }
  RecordedStream stream(recording);
  CountingReceiver receiver;
  std::vector<UCRPC::RegisteredFunction> table;
  for (uint16_t id : unitproc::INCOMING) table.push_back({id, &receiver});
  UCRPC::UCRPC rpc(&stream, table);
  size_t perPass = 0;
  for (auto _ : state) {
    const size_t before = receiver.calls;
    stream.rewind();
    while (rpc.update()) {
    }
    perPass = receiver.calls - before;
    benchmark::DoNotOptimize(receiver.bytes);
  }
  state.counters["framesPerPass"] = static_cast<double>(perPass);
  state.SetItemsProcessed(static_cast<int64_t>(perPass) * state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(recording.size()) * state.iterations());
}
BENCHMARK(BM_UnitFramesDecoded)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
