// UAT reception of a synthesised 10 s recording at 2083334 samples per second, as the UAT task's
// reader runs it: blocks of 262144 bytes through the phase table, the sync search, slicing and
// Reed-Solomon correction, then every aircraft message decoded. The recording carries 50 aircraft
// messages and 4 ground uplinks a second in noise, a few symbols of each damaged. Reported: frames
// per pass and how many times faster than real time the pass is.
#include "IUATFrameSink.h"
#include "UATAdsbMessage.h"
#include "UATDemodulator.h"
#include "UATSynth.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr int kUatBenchSeconds = 10;
constexpr unsigned kUatBenchBlock = 262144;

std::vector<uint8_t> synthesiseUatRecording() {
  std::mt19937 random(42);
  uatsynth::UatSignal signal(7, 6.0, 0.02);
  const size_t total = static_cast<size_t>(kUatBenchSeconds) * UATDemodulator::SAMPLE_RATE;
  int frame = 0;
  while (signal.samples() + 2 * 4500 < total) {
    signal.idle(1500 + static_cast<int>(random() % 2000));
    if (frame++ % 13 == 12) {
      std::vector<uint8_t> interleaved = uatsynth::uplinkFrame(uatsynth::randomBytes(random, 432));
      for (int k = 0; k < 30; ++k) interleaved[random() % interleaved.size()] ^= 0x5a;
      signal.frame(UATDemodulator::UPLINK_SYNC, interleaved);
    } else {
      std::vector<uint8_t> data = uatsynth::randomBytes(random, 34);
      data[0] = static_cast<uint8_t>(1 << 3);
      std::vector<uint8_t> word = uatsynth::withParity(data, 14);
      word[random() % word.size()] ^= 0x11;
      signal.frame(UATDemodulator::ADSB_SYNC, word);
    }
  }
  signal.idle(static_cast<int>((total - signal.samples()) / 2));
  return signal.iq;
}

class UatBenchSink : public IUATFrameSink {
 public:
  void handleAdsbFrame(const unsigned char* frame, int length, int) override {
    UATAdsbMessage message;
    decoded += message.decode(frame, static_cast<unsigned>(length)) ? 1 : 0;
    ++frames;
  }
  void handleUplinkFrame(const unsigned char*, int) override { ++frames; }
  unsigned frames = 0;
  unsigned decoded = 0;
};

void BM_UATRecording(benchmark::State& state) {
  const std::vector<uint8_t> iq = synthesiseUatRecording();
  UATDemodulator::initPhaseTable();
  unsigned frames = 0;
  for (auto _ : state) {
    UatBenchSink sink;
    UATDemodulator demodulator(sink);
    for (size_t at = 0; at < iq.size(); at += kUatBenchBlock) {
      demodulator.process(iq.data() + at, static_cast<unsigned>(std::min<size_t>(kUatBenchBlock, iq.size() - at)));
    }
    benchmark::DoNotOptimize(frames = sink.frames);
  }
  state.counters["frames"] = frames;
  // Seconds of signal per second of work: how many times faster than real time.
  state.counters["realTime"] =
      benchmark::Counter(kUatBenchSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UATRecording)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
