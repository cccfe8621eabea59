/*
 * Collects the unit's readings between hand-overs: the take methods fold what arrives into running
 * values and raise a flag, and the publish methods copy those values out, report the flag and
 * clear it. publishEngine also zeroes the sample counts, so the next reading replaces the old
 * average. CAN frames live in a map, beside a list in order of reception that lets purgeCAN find
 * silent identifiers from its front.
 */
#include "UnitEngineChannels.h"

#include "timing.h"

#include <cmath>
#include <cstring>

namespace {

// The old rate keeps a tenth of its weight after a second.
constexpr double kCounterDecayPerSecond = 2.302585092994046;
constexpr double kCounterMinimumStep = 0.001;
// At this gain a step of 2 % of the mean gets the plain low-pass weight; larger steps get more.
constexpr double kCounterGain = 100.0;
constexpr double kCANForgetAfter = 120.0;
constexpr int16_t kBelowAbsoluteZero = -2729;

// With no samples yet the value replaces the average; later, an average of 100 over 3 samples and
// a value of 200 give 125.
template <typename T, typename Sum>
T engineRunningAverage(T average, Sum samples, T value) {
  return static_cast<T>((static_cast<Sum>(average) * samples + static_cast<Sum>(value)) / (samples + 1));
}

}  // namespace

UnitEngineChannels::UnitEngineChannels()
    : counterFilters{{{kCounterDecayPerSecond, kCounterMinimumStep, kCounterGain},
                      {kCounterDecayPerSecond, kCounterMinimumStep, kCounterGain}}},
      lastPurge(getSecs()) {}

void UnitEngineChannels::takeAnalog(const unitproc::AnalogInputs& inputs, bool accessoryKnown) {
  for (size_t i = 0; i < analog.size(); ++i) {
    unsigned x = inputs.channels[i];
    // Readings up to 13 give 0, which also keeps the unsigned difference from wrapping; 4080
    // becomes 4095.
    if (accessoryKnown) x = x <= 13 ? 0 : (x - 13) * 4095 / 4067;
    analog[i] = static_cast<uint16_t>(engineRunningAverage<unsigned, unsigned>(analog[i], analogSamples, x));
  }
  ++analogSamples;
  engineUpdated = true;
}

void UnitEngineChannels::takeThermocouples(const unitproc::Thermocouples& inputs, bool referenceAvailable,
                                           double referenceCelsius) {
  const long compensation = referenceAvailable ? std::lround(10.0 * referenceCelsius) : 0;
  for (size_t i = 0; i < thermocouples.size(); ++i) {
    long v = inputs.channels[i];
    // In tenths of a degree: 5000 with the board at 300 and a reference of 25.0 °C becomes 4950.
    // Values under the limit stay uncompensated.
    if (referenceAvailable && v >= kBelowAbsoluteZero) v = v - inputs.boardReference + compensation;
    thermocouples[i] = static_cast<int16_t>(engineRunningAverage<long, long>(thermocouples[i], thermocoupleSamples, v));
  }
  ++thermocoupleSamples;
  engineUpdated = true;
}

void UnitEngineChannels::takeCounter(const unitproc::CounterSample& sample, double time) {
  engineUpdated = true;
  if (sample.channel >= Engine_Data::COUNTER_COUNT) return;
  const double rate = counterFilters[sample.channel].update(static_cast<double>(sample.rate), time);
  counters[sample.channel] = {sample.channel, sample.count, static_cast<uint32_t>(rate)};
}

void UnitEngineChannels::takeCAN(const std::vector<unitproc::CANMessage>& messages, double now, uint32_t nowMs) {
  canUpdated = true;
  lastCANTimeMs = nowMs;
  canActive = !messages.empty();
  for (const unitproc::CANMessage& message : messages) {
    CAN_Data::Data& frame = canFrames[message.id];
    frame.length = static_cast<uint8_t>(message.length);
    std::memcpy(frame.data, message.data.data(), sizeof frame.data);
    frame.timeStamp = nowMs;
    const auto old = expiryOf.find(message.id);
    // Dropping the old entry and appending a new one keeps one entry per identifier, oldest first.
    if (old != expiryOf.end()) expiries.erase(old->second);
    expiryOf[message.id] = expiries.insert(expiries.end(), {now, message.id});
  }
}

void UnitEngineChannels::purgeCAN(double now) {
  if (now - lastPurge <= 1.0) return;
  lastPurge = now;
  // Entries stand in order of reception, so the first one young enough ends the search.
  while (!expiries.empty() && now - expiries.front().received > kCANForgetAfter) {
    canFrames.erase(expiries.front().id);
    expiryOf.erase(expiries.front().id);
    expiries.pop_front();
  }
}

bool UnitEngineChannels::publishEngine(Engine_Data& out) {
  const bool updated = engineUpdated;
  engineUpdated = false;
  std::copy(analog.begin(), analog.end(), out.analog);
  std::copy(thermocouples.begin(), thermocouples.end(), out.thermocouple);
  std::copy(std::begin(counters), std::end(counters), out.counters);
  analogSamples = 0;
  thermocoupleSamples = 0;
  return updated;
}

bool UnitEngineChannels::publishCAN(CAN_Data& out) {
  const bool updated = canUpdated;
  canUpdated = false;
  out.frames = canFrames;
  out.timeStamp = lastCANTimeMs;
  return updated;
}
