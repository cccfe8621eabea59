// CAN frames as the sensor unit forwards them, read through a profile's CAN messages as the engine
// gauges read them. The first two bytes give the length of the profile text that follows (a
// section A0 with its engine set link and CAN sections, as a profiles file or an import holds it;
// one without a link gets the standard engine set), the rest are the frames. A value comes only
// from a frame of eight bytes on the message's identifier or the other lane's, as that frame's
// value; and it depends on the four data bytes alone: the frames with their first four bytes
// changed, read through a second copy of the profile, give the same values.
#include "Aircraft.h"
#include "CAN_Data.h"
#include "FuzzClock.h"
#include "FuzzSupport.h"
#include "IniFile.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Bit for bit, NaN equal to NaN.
bool sameCanValue(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

double laneValue(const CAN_Data& frames, const CanMessage& message, int64_t id) {
  const auto it = id >= 0 ? frames.frames.find(static_cast<uint32_t>(id)) : frames.frames.end();
  if (it == frames.frames.end() || it->second.length != CAN_Data::MAX_LENGTH) return std::nan("");
  return message.valueOf(it->second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // Frozen: freshness then depends on the frames alone, the same for both copies.
  FuzzClock clock;
  const size_t textLength = std::min<size_t>(size - 2, data[0] | data[1] << 8);
  IniFile file;
  file.setFromString(reinterpret_cast<const char*>(data + 2), textLength);
  Aircraft profile(file, "A0");
  Aircraft copy(file, "A0");
  CAN_Data frames;
  frames.deserialize(data + 2 + textLength, static_cast<int>(size - 2 - textLength));
  CAN_Data changed = frames;
  for (auto& [id, frame] : changed.frames)
    for (int i = 0; i < 4; ++i) frame.data[i] = static_cast<uint8_t>(~frame.data[i]);

  for (const CanMessage& listed : profile.getCanMessages().getMessages()) {
    const std::wstring* label = nullptr;
    const double value = profile.getCANValue(&frames, listed.name, &label);
    if (!sameCanValue(value, copy.getCANValue(&changed, listed.name, nullptr)))
      fuzzFailure("a value depends on other bytes than the four data bytes: " + listed.name);
    if (std::isnan(value)) continue;
    const CanMessage& message = *profile.getCanMessages().find(listed.name);
    if (!sameCanValue(value, laneValue(frames, message, message.id)) &&
        !sameCanValue(value, laneValue(frames, message, message.altId)))
      fuzzFailure("a value that is no eight-byte frame's value on either lane of " + listed.name);
    if (label != &message.wideIndicatedName) fuzzFailure("a value under another label than its message's");
  }
  return 0;
}
