#include "ModeSDecoder.h"

#include "modeSFields.h"
#include "modeSParity.h"

#include <cstring>

namespace {

// An all-call reply (DF 11) overlays the low 7 bits of its parity with the interrogator's code.
constexpr uint32_t INTERROGATOR_CODE_BITS = 0x7F;

bool carriesAltitude(int df) { return df == 0 || df == 4 || df == 16 || df == 20; }

// The replies whose parity is overlaid with the address of the aircraft.
bool hasAddressParity(int df) {
  return df == 0 || df == 4 || df == 5 || df == 16 || df == 20 || df == 21 || df == 24;
}

}  // namespace

ModeSMessage ModeSDecoder::decode(const uint8_t* frame, uint32_t nowSeconds) {
  ModeSMessage message;
  message.downlinkFormat = frame[0] >> 3;
  message.bits = modes::messageBits(message.downlinkFormat);
  std::memcpy(message.bytes, frame, static_cast<size_t>(message.bits / 8));
  modes::decodeCommonFields(message);
  checkParity(message, nowSeconds);
  if (carriesAltitude(message.downlinkFormat)) modes::decodeReplyAltitude(message);
  if (message.downlinkFormat == 17) modes::decodeExtendedSquitter(message);
  return message;
}

void ModeSDecoder::checkParity(ModeSMessage& message, uint32_t nowSeconds) {
  message.parity = modes::receivedParity(message.bytes, message.bits);
  const int df = message.downlinkFormat;
  const uint32_t syndrome = modes::checksum(message.bytes, message.bits) ^ message.parity;
  message.crcOk = (syndrome & ~(df == 11 ? INTERROGATOR_CODE_BITS : 0u)) == 0;
  if (df != 11 && df != 17) return recoverAddress(message, nowSeconds);
  if (message.crcOk) {
    recent.add(message.address, nowSeconds);
    return;
  }
  if (switches.crcCheck) repair(message);
}

void ModeSDecoder::repair(ModeSMessage& message) {
  const uint32_t overlaid = message.downlinkFormat == 11 ? INTERROGATOR_CODE_BITS : 0u;
  if (switches.singleBitRepair) message.repairedBits = modes::fixSingleBitError(message.bytes, message.bits, overlaid);
  if (message.repairedBits < 0 && switches.twoBitRepair && message.downlinkFormat == 17) {
    message.repairedBits = modes::fixTwoBitErrors(message.bytes, message.bits);
  }
  if (message.repairedBits < 0) return;
  message.parity = modes::checksum(message.bytes, message.bits);
  message.crcOk = true;
  // The repair may have changed any field.
  modes::decodeCommonFields(message);
}

void ModeSDecoder::recoverAddress(ModeSMessage& message, uint32_t nowSeconds) {
  message.crcOk = false;
  if (!hasAddressParity(message.downlinkFormat)) return;
  const uint32_t candidate = modes::checksum(message.bytes, message.bits) ^ message.parity;
  if (!recent.isRecent(candidate, nowSeconds)) return;
  message.address = candidate;
  message.crcOk = true;
}
