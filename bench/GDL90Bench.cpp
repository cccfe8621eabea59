// Parsing and decoding a GDL90 stream as a traffic receiver with attitude sends it: per second a
// heartbeat, the vendor heartbeat and attitude report, ownship report and geometric altitude,
// twenty traffic reports and one UAT uplink, repeated for ten minutes (15,600 frames, about 0.8 MB).
// Reported: frames per second (items) and bytes per second, byte by byte with a message made per
// frame, and as the sensor receives; and frames per second of a stream of damaged frames only.
#include "GDL90Helpers.h"
#include "GDL90Parser.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes traffic(unsigned char id, uint32_t address, int second) {
  Bytes m = {id,   0x00, static_cast<unsigned char>(address >> 16), static_cast<unsigned char>(address >> 8),
             static_cast<unsigned char>(address), 0x1F, 0xEF, static_cast<unsigned char>(second), 0xA8, 0x89,
             0x78, 0x0F, 0x09, 0xA9, 0x07, 0xB0, 0x01, 0x20, 0x01, 'N', '8', '2', '5', 'V', ' ', ' ', ' ', 0x00};
  return m;
}

Bytes recordedStream(int seconds, size_t& frameCount) {
  Bytes stream;
  frameCount = 0;
  const auto add = [&](const Bytes& message) {
    const Bytes frame = createGDL90Message(message.data(), static_cast<unsigned>(message.size()));
    stream.insert(stream.end(), frame.begin(), frame.end());
    ++frameCount;
  };
  Bytes ahrs(22, 0);
  std::memcpy(ahrs.data(), "\x4C\x45\x01\x01\x00\x64\xFF\x9C\x03\x84\x00\x05\x00\x14\x00\x0A\x00\x5F\x13\x88\x01\xF4", 22);
  Bytes uplink(436, 0);
  uplink[0] = 0x07;
  for (size_t i = 4; i < uplink.size(); ++i) uplink[i] = static_cast<unsigned char>(i * 7);
  for (int second = 0; second < seconds; ++second) {
    add({0x00, 0x81, 0x41, static_cast<unsigned char>(second), 0xD0, 0x08, 0x02});
    add({0xCC, 0x03});
    add(ahrs);
    add(traffic(0x0A, 0xC0FFEE, second));
    add({0x0B, 0x03, 0x84, 0x00, 0x0A});
    for (uint32_t target = 0; target < 20; ++target) add(traffic(0x14, 0xAB0000 + target, second));
    add(uplink);
  }
  return stream;
}

// Reads the stream with a fresh parser per iteration; decodeAll returns how many frames it decoded.
template <typename DecodeAll>
void measure(benchmark::State& state, DecodeAll decodeAll) {
  size_t frames = 0;
  const Bytes stream = recordedStream(600, frames);
  for (auto _ : state) {
    GDL90Parser parser;
    if (decodeAll(parser, stream) != frames) state.SkipWithError("not every frame was decoded");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * frames));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}

size_t countKnown(const IGDL90Message& message) {
  benchmark::DoNotOptimize(&message);
  return message.getType() != IGDL90Message::UNKNOWN;
}

// Byte by byte, each accepted frame decoded into a message of its own.
void ParseAndDecodeRecordedStream(benchmark::State& state) {
  measure(state, [](GDL90Parser& parser, const Bytes& stream) {
    size_t decoded = 0;
    for (unsigned char byte : stream)
      if (parser.parse(byte)) decoded += countKnown(*parser.createParsedMessage());
    return decoded;
  });
}
BENCHMARK(ParseAndDecodeRecordedStream)->Unit(benchmark::kMillisecond);

// As the sensor receives: what a read brings, parsed in runs, each frame decoded into the parser's
// slot for its kind.
void ReceiveRecordedStream(benchmark::State& state) {
  measure(state, [](GDL90Parser& parser, const Bytes& stream) {
    size_t decoded = 0;
    const unsigned char* bytes = stream.data();
    const unsigned char* end = bytes + stream.size();
    while (bytes < end)
      if (parser.parse(bytes, end)) decoded += countKnown(*parser.decode());
    return decoded;
  });
}
BENCHMARK(ReceiveRecordedStream)->Unit(benchmark::kMillisecond);

// A peer sending nothing but damaged frames (heartbeats with a wrong check), as the sensor
// receives: each is refused and counted, the log told once a minute at most.
void ReceiveDamagedFrames(benchmark::State& state) {
  const Bytes heartbeat = {0x00, 0x81, 0x41, 0x00, 0xD0, 0x08, 0x02};
  Bytes damaged = createGDL90Message(heartbeat.data(), static_cast<unsigned>(heartbeat.size()));
  damaged[3] ^= 0x01;
  Bytes stream;
  constexpr size_t frames = 10000;
  for (size_t i = 0; i < frames; ++i) stream.insert(stream.end(), damaged.begin(), damaged.end());
  GDL90Parser parser;
  for (auto _ : state) {
    const unsigned char* bytes = stream.data();
    const unsigned char* end = bytes + stream.size();
    while (bytes < end)
      if (parser.parse(bytes, end)) state.SkipWithError("a damaged frame was accepted");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * frames));
}
BENCHMARK(ReceiveDamagedFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
