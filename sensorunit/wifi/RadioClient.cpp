/*
 * Keeps a local picture of the radios that run on the unit. Commands go out over the link, while
 * status and record packets come in through the data receiver and are worked off in Update, which
 * has to be called regularly for anything to change or expire. The getters only read that picture
 * and answer with neutral values for a radio index out of range.
 */
#include "RadioClient.h"

#include "IPanelNotices.h"
#include "LocGs_Data.h"
#include "diagnostics.h"
#include "timing.h"

namespace {

constexpr float WEAK_SIGNAL_AMPLITUDE = 0.01f;
constexpr int WEAK_SIGNAL_MS = 1000;

}  // namespace

RadioClient::RadioClient(const WifiUnitServices& services, const std::string& address)
    : services(services),
      data("RadioClient", services.radioDataPort, address),
      link(address, services.radioCommandPort) {}

RadioClient::~RadioClient() = default;

// Both channels must move together, or commands would go to one unit while data came from another.
void RadioClient::setIPAddress(const std::string& address) {
  data.setUnitAddress(address);
  link.connectTo(address);
}

unsigned RadioClient::getRadioCount() { return link.isConnected() ? static_cast<unsigned>(radios.size()) : 0; }

uint64_t RadioClient::getReceiverCapabilities(unsigned radio) {
  return radio < radios.size() ? radios[radio].capabilities : 0;
}

// The local picture is left alone, so getUsedCapability and getUsedFrequency keep giving the old
// values until a status packet arrives.
void RadioClient::setUsedReceiverCapability(unsigned radio, ReceiverCapability capability, uint64_t frequency) {
  FrameBytes payload{static_cast<uint8_t>(radio), static_cast<uint8_t>(capability)};
  wififrame::append(payload, frequency);
  link.send(wififrame::CALIBRATE_OR_SELECT_RADIO, payload);
  diag("Send caps: radioIndex: %u, cap: %i, frequency: %llu\n", radio, static_cast<int>(capability),
       static_cast<unsigned long long>(frequency));
}

IRadioManager::ReceiverCapability RadioClient::getUsedCapability(unsigned radio) {
  return radio < radios.size() ? static_cast<ReceiverCapability>(radios[radio].usedCapability) : IDLE;
}

uint64_t RadioClient::getUsedFrequency(unsigned radio) { return radio < radios.size() ? radios[radio].frequency : 0; }

// The radio keeps ownership. Update may destroy the record when it expires, its type changes or
// the list shrinks, so the pointer should not be held across an Update.
ISensorData* RadioClient::getReceiverData(unsigned radio, unsigned) {
  return radio < radios.size() ? radios[radio].record.get() : nullptr;
}

void RadioClient::Update() {
  if (!data.ensureBound()) return;
  for (const FrameBytes& packet : data.receive()) {
    wifipacket::RadioStatus status;
    // Byte 4, right behind the four-byte start mark, tells the kind of packet.
    if (packet[4] == wififrame::DETAILS_OR_RADIO_STATUS && wifipacket::readRadioStatus(packet, status))
      takeStatus(status);
    else if (packet[4] == wififrame::RECORD)
      takeRecord(packet);
  }
  const double now = getSecs();
  for (Radio& radio : radios)
    if (radio.record && now - radio.recordTime > RECORD_LIFETIME_SECONDS) radio.record.reset();
  link.discardReceived();
}

// Shrinking destroys the records of the radios cut off; those that stay keep their state.
void RadioClient::resize(size_t count) {
  const double now = getSecs();
  const size_t before = radios.size();
  radios.resize(count);
  for (size_t i = before; i < count; ++i) radios[i].recordTime = now;
}

void RadioClient::takeStatus(const wifipacket::RadioStatus& status) {
  if (status.capabilities.size() != radios.size()) resize(status.capabilities.size());
  for (size_t i = 0; i < radios.size(); ++i) {
    radios[i].capabilities = status.capabilities[i];
    radios[i].usedCapability = status.usedCapabilities[i];
    radios[i].frequency = status.frequencies[i];
  }
}

void RadioClient::takeRecord(const FrameBytes& packet) {
  wifipacket::Record record;
  if (!wifipacket::readRadioRecord(packet, record)) return;
  // A record may come before any status: one for radio 2 on an empty list makes three radios, the
  // first two with default values. The next status sets the list to its own count.
  if (record.radio >= radios.size()) resize(record.radio + 1u);
  Radio& radio = radios[record.radio];
  const auto type = static_cast<ISensorData::Type>(record.dataType);
  // A record object can only take data of its own type, so a change of type replaces it.
  if (radio.record && radio.record->getType() != type) radio.record.reset();
  if (!radio.record && services.createRecord) radio.record.reset(services.createRecord(type));
  if (!radio.record) return;
  radio.recordTime = getSecs();
  if (!radio.record->deserialize(record.body, static_cast<int>(record.size))) return;
  warnOfWeakSignal(*radio.record);
}

void RadioClient::warnOfWeakSignal(const ISensorData& record) {
  const auto* signal = dynamic_cast<const LocGs_Data*>(&record);
  if (!services.panels || !signal || signal->amplitude90Hz + signal->amplitude150Hz >= WEAK_SIGNAL_AMPLITUDE) return;
  const bool localizer = signal->getType() == ISensorData::LOCALIZER;
  services.panels->setMessage(localizer ? &localizerKey : &glideslopeKey,
                              localizer ? L"Bad LOC signal!" : L"Bad GS signal!", IPanelNotices::ALERT, WEAK_SIGNAL_MS);
}
