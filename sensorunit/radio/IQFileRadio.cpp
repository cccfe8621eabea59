/*
 * Plays an I/Q recording through the software radio interface. The constructor checks that the
 * file can be read, open prepares the file and the pacer, and readBlocking passes block after
 * block to the callback until the recording ends, a read fails or the pacer is cancelled. Tuning
 * calls are only noted in a list that a mutex protects. A reader has to leave readBlocking before
 * close, as both use the file without a lock.
 */
#include "IQFileRadio.h"

#include "diagnostics.h"

#include <utility>

IQFileRadio::IQFileRadio(std::string path, bool loop, std::unique_ptr<IBlockPacer> pacer)
    : path(std::move(path)), loop(loop), pacer(std::move(pacer)) {
  // Goes through the member, because the parameter of the same name has been moved from.
  std::FILE* probe = std::fopen(this->path.c_str(), "rb");
  if (!probe) {
    diag("I/Q recording %s cannot be read: %s\n", this->path.c_str(), errorText(errno).c_str());
    return;
  }
  std::fclose(probe);
  deviceCount = 1;
}

IQFileRadio::~IQFileRadio() { close(0); }

// Returns true so that the tuning methods can note a call and report success in one statement.
bool IQFileRadio::record(const std::string& call) {
  std::lock_guard<std::mutex> lock(callsMutex);
  calls.push_back(call);
  return true;
}

std::vector<std::string> IQFileRadio::tuningCalls() const {
  std::lock_guard<std::mutex> lock(callsMutex);
  return calls;
}

bool IQFileRadio::open(unsigned device) {
  // A second open is refused; it would overwrite the handle of the file in use.
  if (device >= deviceCount || file) return false;
  file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  // Undoes an earlier cancel, without which a reopened recording would end before its first block.
  pacer->restart();
  return record("open");
}

bool IQFileRadio::isOpen(unsigned device) { return device < deviceCount && file != nullptr; }

// A caller that picks the last entry, as ADSB::initRadio does, sets 496.
std::vector<int> IQFileRadio::getGains(unsigned) { return {0, 496}; }

std::string IQFileRadio::getDescription(unsigned) { return "I/Q recording, " + path + ", "; }

bool IQFileRadio::setGain(unsigned, int newGain) {
  gain = newGain;
  return record("setGain " + std::to_string(newGain));
}

int IQFileRadio::getGain(unsigned) { return gain; }

bool IQFileRadio::setFreqCorrection(unsigned, int ppm) { return record("setFreqCorrection " + std::to_string(ppm)); }

bool IQFileRadio::setAGCMode(unsigned, bool on) { return record(std::string("setAGCMode ") + (on ? "on" : "off")); }

bool IQFileRadio::setManualGainMode(unsigned, bool manual) {
  return record(std::string("setManualGainMode ") + (manual ? "manual" : "automatic"));
}

bool IQFileRadio::setCenterFrequency(unsigned, int hertz) {
  centerFrequency = hertz;
  return record("setCenterFrequency " + std::to_string(hertz));
}

int IQFileRadio::getActualCenterFrequency(unsigned) { return centerFrequency; }

bool IQFileRadio::setSampleRate(unsigned, int rate) { return record("setSampleRate " + std::to_string(rate)); }

bool IQFileRadio::setBandwith(unsigned, int hertz) { return record("setBandwith " + std::to_string(hertz)); }

int IQFileRadio::resetBuffer(unsigned) { return record("resetBuffer") ? 0 : -1; }

long IQFileRadio::nextBlock(std::vector<unsigned char>& block) {
  size_t length = std::fread(block.data(), 1, block.size(), file);
  // The error test comes before rewind, which would clear the error flag. An empty file also gives
  // 0 on the second read, so looping over it ends.
  if (length == 0 && loop && !std::ferror(file)) {
    std::rewind(file);
    length = std::fread(block.data(), 1, block.size(), file);
  }
  if (std::ferror(file)) {
    diag("I/Q recording %s: read error\n", path.c_str());
    return -1;
  }
  return static_cast<long>(length);
}

int IQFileRadio::readBlocking(unsigned device, void* context, ReadCallback callback) {
  if (!isOpen(device)) return -1;
  reading = true;
  std::vector<unsigned char> block(BLOCK_BYTES);
  int result = 0;
  // A recording of 600000 bytes without looping gives blocks of 262144, 262144 and 75712 bytes;
  // the wait for index 3 is followed by a read of 0 bytes, which ends the loop with result 0.
  for (unsigned index = 0; pacer->waitForBlock(index); ++index) {
    const long length = nextBlock(block);
    if (length <= 0) {
      result = static_cast<int>(length);
      break;
    }
    callback(block.data(), static_cast<unsigned>(length), context);
  }
  reading = false;
  return result;
}

bool IQFileRadio::cancelReadBlocking(unsigned device) {
  if (device >= deviceCount) return false;
  // Takes effect at the reader's current or next wait; a callback already running is finished
  // first.
  pacer->cancel();
  return record("cancelReadBlocking");
}

bool IQFileRadio::close(unsigned device) {
  if (!isOpen(device)) return false;
  std::fclose(file);
  // The null handle marks the radio as closed, so another close, such as the destructor's, does
  // nothing.
  file = nullptr;
  return record("close");
}
