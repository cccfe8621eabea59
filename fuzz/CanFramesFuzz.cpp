// CAN frames as the sensor unit forwards them, on any bytes, read through the standard engine
// messages: a value only from a frame of eight bytes on the message's or the other lane's
// identifier, and then the scaled four data bytes.
#include "CanMessageList.h"
#include "FuzzSupport.h"
#include "standardProfiles.h"

#include <cmath>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CAN_Data frames;
  frames.deserialize(data, static_cast<int>(size));
  static CanMessageList messages = [] {
    CanMessageList list;
    const IniFile& set = standardEngineSensorSet();
    for (int i = 0; set.isSectionAvailable("CAN" + std::to_string(i)); ++i)
      list.append(CanMessage(set, "CAN" + std::to_string(i)));
    return list;
  }();
  for (const CanMessage& message : messages.getMessages()) {
    const double value = messages.getValue(&frames, message.name, nullptr);
    if (std::isnan(value)) continue;
    const auto eight = [&frames](uint32_t id) {
      const auto it = frames.frames.find(id);
      return it != frames.frames.end() && it->second.length == CAN_Data::MAX_LENGTH;
    };
    if (!eight(message.id) && !(message.altId >= 0 && eight(static_cast<uint32_t>(message.altId))))
      fuzzFailure("a value without a frame of eight bytes for " + message.name);
  }
  return 0;
}
