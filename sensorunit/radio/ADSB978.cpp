/*
 * Receives UAT frames on 978 MHz and offers them both as raw packages and as traffic. On the
 * reader thread the demodulator calls back with each frame, which is logged and queued under a
 * mutex. Update, on the main thread, swaps the queue into the published record, converts the
 * aircraft messages into targets and rebuilds the traffic record from them. The swap happens only
 * after the owner has fetched record 0, so that fetch drives the traffic as well.
 */
#include "ADSB978.h"

#include "ISoftwareDefinedRadio.h"
#include "UATAdsbMessage.h"
#include "UATUplinkMessage.h"
#include "diagnostics.h"
#include "magneticModel.h"
#include "timing.h"
#include "trafficHelpers.h"

#include <cmath>

namespace {
constexpr int kUatVehicleQualifier = 4;
// Lies above the 24 bits of an ICAO address, so a marked address cannot equal an unmarked one:
// 0xABCDEF becomes 0x80ABCDEF.
constexpr uint32_t kUatNonIcaoAddressBit = 0x80000000u;
}  // namespace

ADSB978::ADSB978(ISoftwareDefinedRadio* radio, unsigned radioNumber, bool describeFrames)
    : radio(radio), radioNumber(radioNumber), describeFrames(describeFrames), demodulator(*this),
      reader(radio, radioNumber) {
  diag("ADSB978 started for radio %u\n", radioNumber);
  // Comes before the reader thread starts, since frames can arrive as soon as it runs.
  uatfec::initCodecs();
  const bool ok = radio->open(radioNumber) && radio->setSampleRate(radioNumber, UATDemodulator::SAMPLE_RATE) &&
                  radio->setCenterFrequency(radioNumber, UATDemodulator::FREQUENCY);
  if (!ok) diag("ADSB978: radio %u cannot be tuned to 978 MHz\n", radioNumber);
  radio->resetBuffer(radioNumber);
  reader.start(this, &ADSB978::takeBlock);
}

ADSB978::~ADSB978() {
  // The traffic record's targets are copies; the reader stops before the device closes.
  reader.stop();
  radio->close(radioNumber);
}

ISensorData* ADSB978::getData(unsigned index) {
  if (index != 0) return &traffic;
  // Lets the next Update replace the batch, so the caller has to be done with the packages by
  // then. Until the first such call nothing is handed over and no targets appear.
  publishedRead = true;
  return &published;
}

// Runs on the reader thread. The demodulator calls handleAdsbFrame and handleUplinkFrame on this
// object, so queue runs there too.
void ADSB978::takeBlock(unsigned char* buffer, unsigned length, void* context) {
  static_cast<ADSB978*>(context)->demodulator.process(buffer, length);
}

void ADSB978::handleAdsbFrame(const unsigned char* frame, int length, int corrected) {
  queue(frame, static_cast<unsigned>(length), true, corrected);
}

void ADSB978::handleUplinkFrame(const unsigned char* frame, int corrected) {
  queue(frame, uatfec::UPLINK_DATA_BYTES, false, corrected);
}

void ADSB978::queue(const unsigned char* bytes, unsigned length, bool downlink, int corrected) {
  UATUplinkPackage package;
  package.data.assign(bytes, bytes + length);
  package.isDownlink = downlink;
  {
    std::lock_guard<std::mutex> lock(pendingMutex);
    // When the queue is full the new package is dropped and the older ones stay; its line is still
    // logged below. The lock covers only this step, so logging does not hold up the main thread.
    if (pending.size() < MAX_PENDING) pending.push_back(std::move(package));
  }
  diagText(frameLine(!downlink, bytes, length, corrected));
  if (describeFrames) diagText(describeFrame(!downlink, bytes, length));
}

// An aircraft frame of the bytes 0x0A 0xF1 with 2 corrected symbols gives "-0af1;rs=2;" and a line
// break.
std::string ADSB978::frameLine(bool uplink, const unsigned char* bytes, unsigned length, int corrected) {
  static const char digits[] = "0123456789abcdef";
  std::string line(1, uplink ? '+' : '-');
  for (unsigned k = 0; k < length; ++k) line += {digits[bytes[k] >> 4], digits[bytes[k] & 15]};
  if (corrected != 0) line += ";rs=" + std::to_string(corrected);
  return line + ";\n";
}

std::string ADSB978::describeFrame(bool uplink, const unsigned char* bytes, unsigned length) {
  if (uplink) {
    // decode is given no length for an uplink, so a shorter frame must be turned away here; it
    // yields an empty text.
    if (length < UATUplinkMessage::DATA_BYTES) return {};
    UATUplinkMessage message;
    message.decode(bytes);
    return message.describe();
  }
  UATAdsbMessage message;
  message.decode(bytes, length);
  return message.describe();
}

void ADSB978::Update() {
  const double now = getSecs();
  // Once the owner has seen the last batch, it is replaced by what came since, even by nothing, so
  // that no package is offered or turned into traffic twice.
  if (publishedRead) handOver(now);
  // Runs before the record is rebuilt, so that the copies hold the positions of this pass and no
  // dropped targets.
  age(now);
  traffic.deleteTraffic();
  for (const auto& [address, target] : targets) traffic.traffic[address] = std::make_unique<TrafficElement>(target.element);
}

void ADSB978::handOver(double now) {
  publishedRead = false;
  published.deletePackages();
  {
    std::lock_guard<std::mutex> lock(pendingMutex);
    // Swapping keeps the lock short, as no package is copied. The published batch is deleted first
    // so that old packages do not go back into the queue.
    published.packages.swap(pending);
  }
  for (const UATUplinkPackage& package : published.packages) {
    if (!package.isDownlink) continue;
    TrafficElement element;
    // Each message fills a fresh element, so nothing carries over from an earlier one. If a batch
    // has several messages for one address, the last one stands.
    if (!fillTrafficElement(element, package.data.data(), static_cast<unsigned>(package.data.size()))) continue;
    // A newer message replaces the whole target, name included.
    targets[element.icaoAddress] = Traffic978{now, now, element};
  }
}

// A target is moved on for the first 30 s after its last message, then stands still, and is erased
// after 120 s. With a last message at 10 s it still moves at 39 s, is frozen at 50 s and is gone
// at 131 s.
void ADSB978::age(double now) {
  for (auto entry = targets.begin(); entry != targets.end();) {
    Traffic978& target = entry->second;
    const double age = now - target.lastFrame;
    if (age > DROP_SECONDS) {
      entry = targets.erase(entry);
      continue;
    }
    if (age < EXTRAPOLATE_SECONDS) {
      // Counts from the last extrapolation and not from the last message, because the element
      // already contains the earlier steps.
      const double step = now - target.lastExtrapolation;
      extrapolateTrafficElement(&target.element, step, step);
      target.lastExtrapolation = now;
    }
    ++entry;
  }
}

// Leaves the target untouched when it returns false, as all the tests come before the first
// assignment.
bool ADSB978::fillTrafficElement(TrafficElement& target, const unsigned char* bytes, unsigned length) {
  UATAdsbMessage message;
  if (!message.decode(bytes, length) || !message.positionValid) return false;
  if (message.addressQualifier == kUatVehicleQualifier) return false;
  target.icaoAddress = message.address;
  target.squawk = 0;
  // Other kinds of address are kept apart from ICAO addresses, and are not taken for FLARM ids.
  if (message.addressQualifier != 0 && message.addressQualifier != 2) {
    target.icaoAddress |= kUatNonIcaoAddressBit;
    // The same bit in the squawk marks the target as having no ICAO address; for the others the
    // squawk is 0.
    target.squawk = static_cast<int32_t>(kUatNonIcaoAddressBit);
  }
  target.longitude = message.longitude;
  target.latitude = message.latitude;
  target.altitude = message.altitudeType == UATAdsbMessage::ALTITUDE_INVALID ? TrafficElement::invalidInt
                                                                              : message.altitude;
  if (message.altitudeType == UATAdsbMessage::GEOMETRIC) target.capabilityIndex = 1000;
  // The first valid value is taken, in the order speed, north velocity, east velocity.
  if (message.speedValid) {
    target.velocity = message.speed;
  } else if (message.northVelocityValid) {
    target.velocity = message.northVelocity;
  } else if (message.eastVelocityValid) {
    target.velocity = message.eastVelocity;
  } else {
    target.velocity = TrafficElement::invalidInt;
  }
  target.climbRate = message.verticalRateSource != 0 ? message.verticalRate : TrafficElement::invalidInt;
  // A transmitted track comes first, then one computed from both velocities, and a heading only
  // when neither is there, because wind makes the heading differ from the track.
  if (message.trackType == UATAdsbMessage::TRACK_ANGLE) {
    target.groundTrack = message.track;
  } else if (message.northVelocityValid && message.eastVelocityValid) {
    // With east as the first argument the angle runs clockwise from north, and the factor turns
    // radians into degrees. East -100 and north 0 give -90, which becomes 270 below.
    double track = std::fmod(std::atan2(message.eastVelocity, message.northVelocity) * 57.29577950560105, 360.0);
    if (track < 0) track += 360;
    target.groundTrack = static_cast<float>(track);
  } else if (message.trackType == UATAdsbMessage::TRUE_HEADING) {
    target.groundTrack = message.track;
  } else if (message.trackType == UATAdsbMessage::MAGNETIC_HEADING) {
    // The conversion needs the position, which is known to be valid from the test at the top.
    target.groundTrack =
        static_cast<float>(calcTrueHeading(ChartPosition{message.longitude, message.latitude}, message.track));
  } else {
    // Outside the range of real tracks, so it stands for an unknown one.
    target.groundTrack = -360;
  }
  if (message.callsignType != UATAdsbMessage::CALLSIGN_NONE) target.name = message.callsign;
  return true;
}
