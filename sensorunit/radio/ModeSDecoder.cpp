#include "ModeSDecoder.h"

#include "modeSFields.h"
#include "modeSParity.h"

#include <cstring>

namespace {

// An all-call reply (DF 11) overlays the low 7 bits of its parity with the interrogator's code.
constexpr uint32_t INTERROGATOR_CODE_BITS = 0x7F;

// Whether an all-call reply's syndrome is an interrogator's code. One flipped bit among the last
// seven leaves a syndrome of that single bit: the parity locates it, so it is an error to repair
// rather than the code of another interrogator.
bool isInterrogatorCode(uint32_t syndrome) {
  const bool singleBit = (syndrome & (syndrome - 1)) == 0 && syndrome != 0;
  return (syndrome & ~INTERROGATOR_CODE_BITS) == 0 && !singleBit;
}

uint32_t messageSyndrome(const ModeSMessage& message) {
  return modes::checksum(message.bytes, message.bits) ^ modes::receivedParity(message.bytes, message.bits);
}

// One flipped bit of an all-call reply: where the parity locates it exactly, else the bit that
// leaves an interrogator's code in the last seven; -1 (message unchanged) when neither holds.
int repairAllCall(ModeSMessage& message) {
  const int exact = modes::fixSingleBitError(message.bytes, message.bits);
  if (exact >= 0) return exact;
  uint8_t received[ModeSMessage::BYTES];
  std::memcpy(received, message.bytes, sizeof received);
  const int bit = modes::fixSingleBitError(message.bytes, message.bits, INTERROGATOR_CODE_BITS);
  if (bit < 0 || isInterrogatorCode(messageSyndrome(message))) return bit;
  std::memcpy(message.bytes, received, sizeof received);
  return -1;
}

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
  const uint32_t syndrome = messageSyndrome(message);
  message.crcOk = df == 11 ? isInterrogatorCode(syndrome) : syndrome == 0;
  if (df != 11 && df != 17) return recoverAddress(message, nowSeconds);
  if (message.crcOk) {
    recent.add(message.address, nowSeconds);
    return;
  }
  if (switches.crcCheck) repair(message);
}

void ModeSDecoder::repair(ModeSMessage& message) {
  if (switches.singleBitRepair) {
    message.repairedBits = message.downlinkFormat == 11 ? repairAllCall(message)
                                                         : modes::fixSingleBitError(message.bytes, message.bits);
  }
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
