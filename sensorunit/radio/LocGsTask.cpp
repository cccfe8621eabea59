/*
 * Measures the 90 Hz and 150 Hz tones of an ILS signal across two threads. The reader thread
 * passes I/Q blocks through takeBlock to decimate, which appends averaged pairs to the buffer. On
 * the main thread Update has analyse turn them into two amplitudes and output smooth these into
 * the record. The buffer and the running sums are shared under bufferMutex.
 */
#include "LocGsTask.h"

#include "ISoftwareDefinedRadio.h"
#include "diagnostics.h"
#include "timing.h"

#include <cmath>

namespace {
constexpr double kIlsTwoPi90 = 565.48667772;   // 2π × 90
constexpr double kIlsTwoPi150 = 942.4777962;   // 2π × 150
}  // namespace

LocGsTask::LocGsTask(bool isLocalizer, ISoftwareDefinedRadio* radio, unsigned radioNumber, uint64_t frequency)
    : radio(radio),
      radioNumber(radioNumber),
      frequency(frequency),
      capability(isLocalizer ? IRadioManager::ILS_LOCALIZER : IRadioManager::ILS_GLIDESLOPE),
      record(isLocalizer),
      reader(radio, radioNumber) {
  diag("Loc/Gs started for radio %u\n", radioNumber);
  init();
  // The head start puts the first restart ten seconds after construction instead of five.
  lastDataTime = getSecs() + RESTART_SECONDS;
}

// The reader must stop first: the buffer and mutex it uses are destroyed before the reader member.
LocGsTask::~LocGsTask() { stop(); }

void LocGsTask::init() {
  {
    std::lock_guard<std::mutex> lock(bufferMutex);
    sumI = sumQ = pairCount = 0;
    buffer.clear();
  }
  samplesConsumed = 0;
  signal = false;
  lastBlendTime = 0;
  amplitude90 = amplitude150 = 0;
  radioOk = radio->open(radioNumber);
  if (!radioOk) {
    diagError("Error initializing rtl sdr: %u\n", radioNumber);
    return;
  }
  radioOk = radio->setSampleRate(radioNumber, SAMPLE_RATE) && radio->setBandwith(radioNumber, BANDWIDTH) &&
            radio->setCenterFrequency(radioNumber, static_cast<int>(frequency)) &&
            radio->setManualGainMode(radioNumber, false) && radio->setAGCMode(radioNumber, true);
  if (!radioOk) {
    // Closed here because stop() does nothing once radioOk is false.
    radio->close(radioNumber);
    diagError("Error initializing rtl sdr: %u\n", radioNumber);
    return;
  }
  diag("actual center freq: %d\n", radio->getActualCenterFrequency(radioNumber));
  radio->resetBuffer(radioNumber);
  reader.start(this, &LocGsTask::takeBlock);
}

void LocGsTask::stop() {
  if (!radioOk) return;
  reader.stop();
  radio->close(radioNumber);
  radioOk = false;
}

void LocGsTask::takeBlock(unsigned char* buffer, unsigned length, void* context) {
  static_cast<LocGsTask*>(context)->decimate(buffer, length);
}

void LocGsTask::decimate(const unsigned char* samples, unsigned length) {
  std::lock_guard<std::mutex> lock(bufferMutex);
  // Upper bound in bytes, the extra pair covering sums carried over from the last block: 262144
  // bytes give at most 1639 pairs, so 3278.
  const size_t added = 2 * (length / 2 / DECIMATION + 1);
  // A main thread that stopped taking the pairs must not make the buffer grow without end.
  if (buffer.size() + added > MAX_BUFFER_BYTES) buffer.clear();
  for (unsigned k = 0; k + 1 < length; k += 2) {
    sumI += samples[k];
    sumQ += samples[k + 1];
    if (++pairCount < DECIMATION) continue;
    buffer.push_back(static_cast<unsigned char>(sumI / DECIMATION));
    buffer.push_back(static_cast<unsigned char>(sumQ / DECIMATION));
    sumI = sumQ = pairCount = 0;
  }
}

void LocGsTask::Update() {
  const double now = getSecs();
  // Any analysed window counts as data, even one without a signal, so silence on the frequency
  // causes no restart.
  if (radioOk && analyse(now)) lastDataTime = now;
  if (now - lastDataTime > RESTART_SECONDS) {
    stop();
    init();
    lastDataTime = now;
  }
  output(now);
}

bool LocGsTask::analyse(double now) {
  std::lock_guard<std::mutex> lock(bufferMutex);
  if (buffer.size() <= 2 * WINDOW_PAIRS) return false;
  double c90 = 0, s90 = 0, c150 = 0, s150 = 0;
  // Only the newest 2400 pairs are correlated; older ones are skipped but still counted in
  // samplesConsumed, which keeps the time base continuous.
  for (size_t k = buffer.size() - 2 * WINDOW_PAIRS; k + 1 < buffer.size(); k += 2) {
    const double i = buffer[k] / 255.0 - 0.5;
    const double q = buffer[k + 1] / 255.0 - 0.5;
    const double x = 2 * (std::sqrt(4 * i * i + 4 * q * q) - 0.5);
    const uint64_t pair = samplesConsumed + k / 2;
    const double t = static_cast<double>(pair / ANALYSIS_RATE) + static_cast<double>(pair % ANALYSIS_RATE) / ANALYSIS_RATE;
    c90 += x * std::cos(kIlsTwoPi90 * t);
    s90 -= x * std::sin(kIlsTwoPi90 * t);
    c150 += x * std::cos(kIlsTwoPi150 * t);
    s150 -= x * std::sin(kIlsTwoPi150 * t);
  }
  // A tone of amplitude A sums to A × 1200 over 2400 pairs; divided by 3600 that is A / 3, hence
  // the factor 3.
  amplitude90 = 3 * std::hypot(c90 / ANALYSIS_RATE, s90 / ANALYSIS_RATE);
  amplitude150 = 3 * std::hypot(c150 / ANALYSIS_RATE, s150 / ANALYSIS_RATE);
  const bool present = amplitude90 + amplitude150 > SIGNAL_THRESHOLD;
  // A signal that has just appeared seeds the record directly, so that it is not blended with the
  // values from before.
  if (!signal && present) {
    record.amplitude90Hz = static_cast<float>(amplitude90);
    record.amplitude150Hz = static_cast<float>(amplitude150);
    lastBlendTime = now;
  }
  signal = present;
  samplesConsumed += buffer.size() / 2;
  buffer.clear();
  return true;
}

void LocGsTask::output(double now) {
  if (!signal || record.amplitude90Hz == 0 || record.amplitude150Hz == 0) {
    record.amplitude90Hz = static_cast<float>(amplitude90);
    record.amplitude150Hz = static_cast<float>(amplitude150);
    return;
  }
  const double dt = now - lastBlendTime;
  // Only a blend moves the time on: frequent calls must not hold the record at its first value.
  if (dt <= MIN_BLEND_SECONDS) return;
  // The old value keeps 0.7 of its weight per second however often this runs: after 1 s, 0.2 moves
  // toward 0.4 as 0.7 × 0.2 + 0.3 × 0.4 = 0.26.
  const double alpha = 1 - std::pow(0.7, dt);
  record.amplitude90Hz = static_cast<float>((1 - alpha) * record.amplitude90Hz + alpha * amplitude90);
  record.amplitude150Hz = static_cast<float>((1 - alpha) * record.amplitude150Hz + alpha * amplitude150);
  lastBlendTime = now;
}
