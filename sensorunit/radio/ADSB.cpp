/*
 * Receives Mode S messages and feeds them into one traffic record. With a radio, the reader thread
 * puts sample blocks into a window under a mutex, and Update takes them out, demodulates them and
 * watches for silence. With a frame source, Update decodes the waiting frames itself. Either way
 * it then ages the targets, so it has to be called regularly.
 */
#include "ADSB.h"

#include "IRawADSBSource.h"
#include "ISoftwareDefinedRadio.h"
#include "diagnostics.h"
#include "timing.h"

namespace {

uint32_t clockSeconds(double now) { return static_cast<uint32_t>(now); }

}  // namespace

ADSB::ADSB(ISoftwareDefinedRadio* radio, unsigned radioNumber)
    : radio(radio), radioNumber(radioNumber), reader(std::make_unique<RadioReaderThread>(radio, radioNumber)) {
  diag("ADSB started for radio %u\n", radioNumber);
  // Set before the radio is tried, so that after a failed start the next attempt waits
  // RESTART_SECONDS.
  lastDataTime = getSecs();
  initRadio();
}

ADSB::ADSB(IRawADSBSource* source) : source(source) {}

ADSB::~ADSB() {
  // The reader thread must have ended before the mutex and the window are destroyed, since
  // takeBlock uses both.
  if (radio && radioOk) stopRadio();
}

void ADSB::initRadio() {
  radioOk = radio->open(radioNumber);
  if (!radioOk) return;
  const std::vector<int> gains = radio->getGains(radioNumber);
  // Without a list of gains the tuner keeps its own.
  const bool gainSet = gains.empty() || radio->setGain(radioNumber, gains.back());
  radioOk = gainSet && radio->setFreqCorrection(radioNumber, 0) && radio->setAGCMode(radioNumber, false) &&
            radio->setCenterFrequency(radioNumber, FREQUENCY) && radio->setSampleRate(radioNumber, SAMPLE_RATE);
  if (!radioOk) {
    diag("ADSB: radio %u cannot be tuned to 1090 MHz\n", radioNumber);
    radio->close(radioNumber);
    return;
  }
  diag("init ADSB 1090 Mhz successful.\n");
  // Lies in the future to give the first block more time: after construction a restart comes only
  // after 10 s of silence. A restart from readSamples sets the time back to now.
  lastDataTime = getSecs() + RESTART_SECONDS;
  radio->resetBuffer(radioNumber);
  reader->start(this, &ADSB::takeBlock);
}

void ADSB::stopRadio() {
  reader->stop();
  radio->close(radioNumber);
  radioOk = false;
}

void ADSB::takeBlock(unsigned char* buffer, unsigned length, void* context) {
  auto* task = static_cast<ADSB*>(context);
  std::lock_guard<std::mutex> lock(task->sampleMutex);
  task->window.addBlock(buffer, length);
  task->dataReady = true;
}

void ADSB::Update() {
  if (radio) readSamples();
  if (source) readFrames();
  traffic.age(getSecs());
}

void ADSB::readSamples() {
  std::unique_lock<std::mutex> lock(sampleMutex);
  if (dataReady) {
    receiver.takeSamples(window);
    dataReady = false;
    // Demodulation works on the samples already taken, so the reader thread can deliver its next
    // block meanwhile.
    lock.unlock();
    const double now = getSecs();
    receiver.demodulate(clockSeconds(now), [this, now](const ModeSMessage& message) { traffic.use(message, now); });
    lastDataTime = now;
    return;
  }
  lock.unlock();
  if (getSecs() - lastDataTime <= RESTART_SECONDS) return;
  if (radioOk) stopRadio();
  initRadio();
  // Also set after a failed start, which limits the attempts to one per RESTART_SECONDS.
  lastDataTime = getSecs();
}

void ADSB::readFrames() {
  const double now = getSecs();
  // The source stays locked until the last frame is decoded, because the frames are read through
  // pointers it hands out.
  source->lock();
  for (const unsigned char* frame = source->getNextPackage(); frame; frame = source->getNextPackage()) {
    traffic.use(receiver.getDecoder().decode(frame, clockSeconds(now)), now);
  }
  source->unlock();
}
