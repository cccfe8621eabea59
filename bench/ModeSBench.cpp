// Mode S reception of the real 1090 MHz recording (0.178 s of 2 Msps I/Q), as the 1090 MHz task
// runs it: block by block into the sample window, magnitudes, demodulation and decoding, with
// single-bit repair. Reported: messages usable (good or repaired parity) per pass, those among
// them whose parity does not in fact hold (extended squitters exactly, all-call replies up to an
// interrogator code), and how many times faster than real time the pass is.
#include "ModeSReceiver.h"
#include "modeSParity.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr double SAMPLES_PER_SECOND = 2000000.0;

std::vector<uint8_t> readRecording() {
  std::ifstream file(VANTREL_MODES_RECORDING, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

struct Received {
  unsigned usable = 0;
  unsigned wrongParity = 0;
};

bool wrongParity(const ModeSMessage& m) {
  const uint32_t overlay = modes::checksum(m.bytes, m.bits) ^ modes::receivedParity(m.bytes, m.bits);
  const int format = m.bytes[0] >> 3;
  return (format == 17 && overlay != 0) || (format == 11 && (overlay & ~0x7Fu) != 0);
}

Received receiveAll(const std::vector<uint8_t>& iq) {
  ModeSSampleWindow window;
  ModeSReceiver receiver;
  Received received;
  for (size_t at = 0; at < iq.size(); at += ModeSSampleWindow::BLOCK_BYTES) {
    window.addBlock(iq.data() + at, std::min(ModeSSampleWindow::BLOCK_BYTES, iq.size() - at));
    receiver.takeSamples(window);
    receiver.demodulate(0, [&received](const ModeSMessage& message) {
      received.usable += message.crcOk ? 1 : 0;
      received.wrongParity += message.crcOk && wrongParity(message) ? 1 : 0;
    });
  }
  return received;
}

void BM_ModeSRecording(benchmark::State& state) {
  const std::vector<uint8_t> iq = readRecording();
  if (iq.empty()) {
    state.SkipWithError("recording missing");
    return;
  }
  Received received;
  for (auto _ : state) benchmark::DoNotOptimize(received = receiveAll(iq));
  const double signalSeconds = static_cast<double>(iq.size() / 2) / SAMPLES_PER_SECOND;
  state.counters["usable"] = received.usable;
  state.counters["wrongParity"] = received.wrongParity;
  // Seconds of signal per second of work: how many times faster than real time.
  state.counters["realTime"] = benchmark::Counter(signalSeconds * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ModeSRecording)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
