#ifndef VANTREL_CANMESSAGE_H
#define VANTREL_CANMESSAGE_H

#include "CAN_Data.h"
#include "IniFile.h"

#include <cstdint>
#include <string>

// One engine value carried on the CAN bus: the identifier of the frame that carries it (and of
// the other lane's frame), how its four data bytes 4 to 7 are read (big-endian, as a single
// precision number or an unsigned integer), a straight line through two points that scales them,
// and how long an unchanged frame stays fresh. Stored in the section <link>.CAN<i> of the profile.
struct CanMessage {
  enum Type { FLOAT = 0, ULONG = 1 };
  static const char* const typeNames[2];

  CanMessage() = default;
  CanMessage(const IniFile& file, const std::string& section) { load(file, section); }

  // Every field from the section (a missing section reads as an empty one): name and indicated
  // name "n/A", altId -1, timeout 2, type FLOAT (an unknown text keeps the type), iv0 and ov0 0,
  // iv1 and ov1 10, id 0 when missing.
  void load(const IniFile& file, const std::string& section);
  // Every field into the section, other keys of it kept.
  void save(IniFile& file, const std::string& section) const;
  void setName(const std::string& text);
  void setIndicatedName(const std::string& text);
  // The scaled value of a frame of 8 bytes; NaN for any other length.
  double valueOf(const CAN_Data::Data& frame) const;

  std::string name;
  std::wstring wideName;
  // Shown on a gauge; may carry the unit in brackets.
  std::string indicatedName;
  std::wstring wideIndicatedName;
  uint32_t id = 0;
  // Below 0: none.
  int32_t altId = -1;
  Type type = FLOAT;
  double iv0 = 0;
  double ov0 = 0;
  double iv1 = 1;
  double ov1 = 1;
  // (ov1 - ov0) / (iv1 - iv0), or 1 where the two inputs are one.
  double factor = 1;
  // Seconds.
  double timeout = 2;
};

#endif
