/*
 * Moves a message definition between its profile section and memory, and turns received frames
 * into scaled numbers. Loading also derives the slope and the wide copies of both names, none of
 * which is saved. Code that changes iv0, ov0, iv1 or ov1 directly must therefore renew factor
 * before valueOf is used, and names must go through their setters.
 */
#include "CanMessage.h"

#include "convertTo.h"
#include "iniSection.h"
#include "utf8.h"

#include <cmath>
#include <cstring>
#include <limits>

const char* const CanMessage::typeNames[2] = {"FLOAT", "ULONG"};

namespace {

constexpr double sameInput = 0.000001;

}  // namespace

void CanMessage::setName(const std::string& text) {
  name = text;
  wideName = convertUtf8ToWString(text);
}

void CanMessage::setIndicatedName(const std::string& text) {
  indicatedName = text;
  wideIndicatedName = convertUtf8ToWString(text);
}

void CanMessage::load(const IniFile& file, const std::string& section) {
  const IniFile::Section& keys = file.getSection(section);
  setName(getFromIniSection(keys, "name", std::string("n/A")));
  setIndicatedName(getFromIniSection(keys, "indName", std::string("n/A")));
  altId = getFromIniSection(keys, "altId", -1);
  timeout = getFromIniSection(keys, "timeout", 2.0);
  const std::string typeText = getFromIniSection(keys, "type", std::string(typeNames[FLOAT]));
  if (typeText == typeNames[FLOAT]) type = FLOAT;
  if (typeText == typeNames[ULONG]) type = ULONG;
  iv0 = getFromIniSection(keys, "iv0", 0.0);
  ov0 = getFromIniSection(keys, "ov0", 0.0);
  iv1 = getFromIniSection(keys, "iv1", 10.0);
  ov1 = getFromIniSection(keys, "ov1", 10.0);
  // Stored unsigned: identifiers of 2^31 and above come back too.
  id = static_cast<uint32_t>(getFromIniSection(keys, "id", 0LL));
  // Two inputs closer than sameInput would divide by almost zero, so the slope becomes 1 and
  // valueOf only shifts by ov0 - iv0. With all four keys missing, (10 - 0) / (10 - 0) also gives
  // 1.
  factor = std::fabs(iv1 - iv0) > sameInput ? (ov1 - ov0) / (iv1 - iv0) : 1.0;
}

void CanMessage::save(IniFile& file, const std::string& section) const {
  file.set(section, "name", name);
  file.set(section, "indName", indicatedName);
  file.set(section, "altId", convertToString(altId));
  file.set(section, "timeout", convertToString(timeout));
  file.set(section, "id", convertToString(id));
  file.set(section, "type", typeNames[type]);
  file.set(section, "iv0", convertToString(iv0));
  file.set(section, "ov0", convertToString(ov0));
  file.set(section, "iv1", convertToString(iv1));
  file.set(section, "ov1", convertToString(ov1));
}

// An unsigned value is taken as the integer it is: through a float it would lose its low bits
// above 2^24.
double CanMessage::valueOf(const CAN_Data::Data& frame) const {
  if (frame.length != CAN_Data::MAX_LENGTH) return std::numeric_limits<double>::quiet_NaN();
  // Shifts make the result independent of the host's byte order. Bytes 43 96 00 00 (hex) give
  // 300.0 as FLOAT; with iv0 0, ov0 -273.15 and factor 1 the result is 26.85.
  const uint32_t raw = (uint32_t(frame.data[4]) << 24) | (uint32_t(frame.data[5]) << 16) |
                       (uint32_t(frame.data[6]) << 8) | uint32_t(frame.data[7]);
  double x = raw;
  if (type == FLOAT) {
    float single;
    std::memcpy(&single, &raw, sizeof single);
    x = single;
  }
  return (x - iv0) * factor + ov0;
}
