/*
 * Presents the fusion computed on the unit as if it were local. The constructor first settles the
 * unit's address, then opens the data receiver and the command link to it. Update is the
 * heartbeat: it sorts the received packets into records, details, messages and status, and notices
 * when they stop or resume. The getters return what the last Update left, while the setters and
 * calibration events only send commands, whose effects show up in later packets.
 */
#include "SensorFusionClient.h"

#include "IFusionScreens.h"
#include "IPanelNotices.h"
#include "WifiUnitDiscovery.h"
#include "diagnostics.h"
#include "timing.h"
#include "utf8.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int HINT_MS = 120000;
constexpr int CONNECTED_MS = 30000;
constexpr double GYRO_CALIBRATION_SECONDS = 15.0;
// The count-down's text changes with whole seconds: a new frame each half second is enough.
constexpr unsigned GYRO_FRAME_MS = 500;
constexpr float SHUT_DOWN_WAIT = 5.0f;
const char* const CONNECTED_TEXT =
    "External Brimolith connected.\nHint: Calibrate for the installation error (difference of the aircraft vs "
    "Brimolith orientation).";

// Types come from callers and from the network and are used as array indexes, so they are checked
// here first.
bool validType(int type) { return type >= 0 && type < ISensorData::TYPE_COUNT; }

}  // namespace

// The receiver and the link both need the address that discover returns, and discover itself uses
// the services, so the order of initialisation matters. Construction can block while it waits for
// the announcement.
SensorFusionClient::SensorFusionClient(const WifiUnitServices& services, IFusionScreens* screens,
                                       const std::string& knownAddress)
    : services(services),
      screens(screens),
      address(discover(knownAddress)),
      data("SensorFusionClient", services.fusionDataPort, address),
      link(address, services.fusionCommandPort) {
  // Until the first status packet nothing is known about the sensors, so no type starts out as
  // good.
  warnings.fill(ISensor::MAYBE_WRONG);
}

SensorFusionClient::~SensorFusionClient() = default;

std::string SensorFusionClient::discover(const std::string& knownAddress) {
  // A port number above 65535 switches discovery off; without this test the cast would turn 70000
  // into 4464 and listen there.
  if (services.discoveryPort > 0xFFFF) return knownAddress;
  WifiUnitDiscovery discovery(static_cast<unsigned short>(services.discoveryPort));
  const std::string found = discovery.waitForAnnouncement(services.discoverySeconds);
  if (found.empty()) return knownAddress;
  std::string text = "Hint: Enter " + found + " in your browsers address line for Brimolith configuration.";
  // Whoever answers the announcement's port is believed only with the pilot told of it.
  if (found != knownAddress)
    text = "Warning: The Brimolith answered from " + found + ", not from " + knownAddress + ".\nData are taken from " +
           found + " only.\n" + text;
  diag("Sensor unit found at %s (expected at %s)\n", found.c_str(), knownAddress.c_str());
  tell(&hintKey, text, found != knownAddress ? IPanelNotices::ALERT : IPanelNotices::NOTICE, HINT_MS);
  return found;
}

// The speed is remembered as well as sent, so that Update can send it again when the unit comes
// back after a silence.
void SensorFusionClient::setFallbackSpeed(double speed) {
  fallbackSpeed = speed;
  FrameBytes payload;
  wififrame::append(payload, speed);
  link.send(wififrame::FALLBACK_SPEED, payload);
}

ISensorData* SensorFusionClient::getData(ISensorData::Type type) {
  return validType(type) ? records[static_cast<size_t>(type)].get() : nullptr;
}

ISensor::WarningLevel SensorFusionClient::getWarning(ISensorData::Type type) {
  return validType(type) ? static_cast<ISensor::WarningLevel>(warnings[static_cast<size_t>(type)]) : ISensor::WRONG;
}

// The count travels as a single byte, hence the limit of 255. A null pointer is accepted only when
// there are no values.
void SensorFusionClient::OnCalibrationEvent(CALIBRATION_EVENT event, double* values, unsigned int count) {
  if (count > 255 || (count > 0 && !values)) return;
  FrameBytes payload{static_cast<uint8_t>(event), static_cast<uint8_t>(count)};
  for (unsigned i = 0; i < count; ++i) wififrame::append(payload, values[i]);
  const bool queued = link.send(wififrame::CALIBRATE_OR_SELECT_RADIO, payload);
  // The count-down runs only if the command was queued; otherwise the pilot would wait for a
  // calibration nobody had asked the unit for.
  if (event == CALIBRATE_GYRO && queued) runGyroCountdown();
}

// Holds the caller for 15 seconds, redrawing about twice a second. Elapsed time is read from the
// clock on each pass, so slow drawing does not stretch the wait. At 7.6 seconds elapsed, rounding
// gives 8 and the text shows 7 remaining.
void SensorFusionClient::runGyroCountdown() {
  if (!screens) return;
  const double start = getSecs();
  for (double elapsed = 0.0; elapsed < GYRO_CALIBRATION_SECONDS; elapsed = getSecs() - start) {
    const int remaining = static_cast<int>(GYRO_CALIBRATION_SECONDS - std::round(elapsed));
    screens->printMessage(
        L"Gyro rate calibration in progress...\nDo not touch, move or rotate the Brimolith.\n" +
        std::to_wstring(remaining) + L" seconds remaining...");
    screens->keepResponsive();
    delay(GYRO_FRAME_MS);
  }
}

// The meaning of the argument depends on the operation: 0 reads five raw bytes, 1 expects a
// std::string, 2 ignores it. A return of 0 says that the command was handed to the link, not that
// the unit carried it out; -1 stands for a missing argument or an unknown operation.
int SensorFusionClient::doGenericOp(unsigned int op, void* argument) {
  FrameBytes payload;
  switch (op) {
    case 0: {
      if (!argument) return -1;
      // The baud rate and the direct flag lie as a 32-bit number and a byte.
      const auto* bytes = static_cast<const uint8_t*>(argument);
      payload.assign(bytes, bytes + 5);
      link.send(wififrame::AUTOPILOT_SETUP, payload, true);
      return 0;
    }
    case 1: {
      if (!argument) return -1;
      const std::string& text = *static_cast<const std::string*>(argument);
      // The text has no terminator on the wire, so its size goes in front as a 32-bit number.
      wififrame::append(payload, static_cast<uint32_t>(text.size()));
      payload.insert(payload.end(), text.begin(), text.end());
      link.send(wififrame::AUTOPILOT_SENTENCES, payload);
      return 0;
    }
    case 2:
      payload.assign(4, 0);
      link.send(wififrame::SHUT_DOWN, payload, false, SHUT_DOWN_WAIT);
      return 0;
    default: return -1;
  }
}

// The outputs are cleared first, so an empty message means that none came. If several message
// packets arrive in one call, the last one wins. The result is true only when at least one record
// was taken.
bool SensorFusionClient::Update(std::string& message, int& duration, bool& warning) {
  message.clear();
  duration = 0;
  warning = false;
  if (!data.ensureBound()) return false;
  const std::vector<FrameBytes> packets = data.receive();
  bool newData = false;
  if (!packets.empty()) {
    // The first packets after a silence may come from a unit that has restarted, so it is given
    // the fallback speed again.
    if (disconnected) {
      setFallbackSpeed(fallbackSpeed);
      tell(this, CONNECTED_TEXT, IPanelNotices::NORMAL, CONNECTED_MS);
    }
    disconnected = false;
    lastPacket = getSecs();
    // handlePacket stands on the left of the || so that it runs for every packet; the other way
    // round, the first new record would stop the rest from being handled.
    for (const FrameBytes& packet : packets) newData = handlePacket(packet, message, duration, warning) || newData;
  } else {
    noticeSilence();
  }
  link.discardReceived();
  return newData;
}

bool SensorFusionClient::handlePacket(const FrameBytes& packet, std::string& message, int& duration, bool& warning) {
  switch (packet[4]) {
    case wififrame::RECORD: return takeRecord(packet);
    case wififrame::DETAILS_OR_RADIO_STATUS: {
      std::string text;
      if (wifipacket::readDetails(packet, text)) details = "External Brimolith:\n" + text;
      return false;
    }
    case wififrame::MESSAGE: {
      wifipacket::Message m;
      if (!wifipacket::readMessage(packet, m)) return false;
      message = m.text, duration = m.milliseconds, warning = m.warning;
      return false;
    }
    case wififrame::STATUS: {
      wifipacket::FusionStatus status;
      if (wifipacket::readFusionStatus(packet, status)) takeStatus(status);
      return false;
    }
    default: return false;
  }
}

// A new record object is stored, and its type listed as supported, only after its first body was
// read. A failed read therefore leaves the slot empty, and each type is listed once. Later packets
// are read into the same object, so pointers from getData stay valid.
bool SensorFusionClient::takeRecord(const FrameBytes& packet) {
  wifipacket::Record record;
  if (!wifipacket::readFusionRecord(packet, record)) return false;
  const auto type = static_cast<ISensorData::Type>(record.dataType);
  std::unique_ptr<ISensorData>& slot = records[record.dataType];
  std::unique_ptr<ISensorData> created;
  if (!slot && services.createRecord) created.reset(services.createRecord(type));
  ISensorData* target = slot ? slot.get() : created.get();
  if (!target || !target->deserialize(record.body, static_cast<int>(record.size))) return false;
  if (created) {
    slot = std::move(created);
    supported.push_back(type);
  }
  anyRecord = true;
  return true;
}

void SensorFusionClient::takeStatus(const wifipacket::FusionStatus& status) {
  gyroCalibrationDone = status.manualGyroCalibrationDone;
  calibrationVersion = status.calibrationVersion;
  installation.set(status.installation[0], status.installation[1], status.installation[2]);
  // Entries with an unknown type or a level above WRONG are skipped, and types the packet does not
  // name keep their earlier level.
  for (const auto& typeAndLevel : status.warnings)
    if (validType(typeAndLevel.first) && typeAndLevel.second <= ISensor::WRONG)
      warnings[typeAndLevel.first] = typeAndLevel.second;
}

// The flag lets this act once per silence. The records stay, so getData still returns the last
// values; it is the warning level WRONG that tells they are stale, until a status packet sets new
// levels.
void SensorFusionClient::noticeSilence() {
  if (disconnected || getSecs() - lastPacket <= SILENCE_SECONDS) return;
  disconnected = true;
  // The owner is the same as for the connected message, so that the one can take the place of the
  // other.
  tell(this, DISCONNECTED_TEXT, IPanelNotices::ALERT, -1);
  details = "External Brimolith: DISCONNECTED\n";
  warnings.fill(ISensor::WRONG);
}

void SensorFusionClient::tell(const void* owner, const std::string& text, int colour, int durationMs) {
  if (services.panels) services.panels->setMessage(owner, convertUtf8ToWString(text), colour, durationMs);
}
