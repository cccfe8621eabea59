/*
 * Looks up messages by name and decides which of two frames supplies a value. The list owns the
 * messages and byName points into its nodes, which stay put while others come and go, so a change
 * to one must be matched in the other. A read goes from find through chooseFrame and hasTimedOut
 * to valueOf, and updates stamps on the way.
 */
#include "CanMessageList.h"

#include "timing.h"

#include <limits>

const CanMessage* CanMessageList::find(const std::string& name) const {
  const auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

void CanMessageList::clear() {
  messages.clear();
  byName.clear();
}

void CanMessageList::append(const CanMessage& message) {
  messages.push_back(message);
  byName[message.name] = &messages.back();
}

void CanMessageList::replace(const std::string& oldName, const CanMessage& message) {
  const auto it = byName.find(oldName);
  if (it == byName.end()) {
    append(message);
    return;
  }
  CanMessage* entry = it->second;
  // The old key goes first: if the name is unchanged, erasing it after the new entry was set would
  // drop the message from the index.
  byName.erase(it);
  *entry = message;
  byName[entry->name] = entry;
}

bool CanMessageList::remove(const std::string& name) {
  const auto it = byName.find(name);
  if (it == byName.end()) return false;
  const CanMessage* entry = it->second;
  byName.erase(it);
  // Compared by address, so another message with the same name stays in the list.
  messages.remove_if([entry](const CanMessage& message) { return &message == entry; });
  return true;
}

std::string CanMessageList::freeName() const {
  std::string candidate = "new";
  for (int counter = 2; find(candidate); ++counter) candidate = "new" + std::to_string(counter);
  return candidate;
}

bool CanMessageList::hasTimedOut(uint32_t id, const CAN_Data::Data& frame, double timeout) {
  const double now = getSecs();
  const auto it = stamps.find(id);
  if (it == stamps.end()) {
    stamps.emplace(id, std::make_pair(frame.timeStamp, now));
    return false;
  }
  // The age counts from the first look at this stamp: with a timeout of 2, a stamp first seen at
  // 10.0 is still fresh at 12.0 and lost at 12.1.
  if (it->second.first == frame.timeStamp) return now - it->second.second > timeout;
  it->second = {frame.timeStamp, now};
  return false;
}

// The frame of the identifier while it is fresh, else the other lane's.
const CAN_Data::Data* CanMessageList::chooseFrame(const CAN_Data& data, const CanMessage& message, uint32_t& chosen) {
  const auto primary = data.frames.find(message.id);
  // Without an alternative the primary frame is returned untested, and getValue does the time-out
  // test.
  if (primary != data.frames.end() &&
      !(message.altId >= 0 && hasTimedOut(message.id, primary->second, message.timeout))) {
    chosen = message.id;
    return &primary->second;
  }
  if (message.altId < 0) return nullptr;
  const auto alternative = data.frames.find(static_cast<uint32_t>(message.altId));
  if (alternative == data.frames.end()) return nullptr;
  chosen = static_cast<uint32_t>(message.altId);
  return &alternative->second;
}

double CanMessageList::getValue(const CAN_Data* data, const std::string& name, const std::wstring** indicatedName) {
  constexpr double none = std::numeric_limits<double>::quiet_NaN();
  const CanMessage* message = find(name);
  if (!data || !message) return none;
  uint32_t chosen = 0;
  const CAN_Data::Data* frame = chooseFrame(*data, *message, chosen);
  if (!frame || hasTimedOut(chosen, *frame, message->timeout) || frame->length != CAN_Data::MAX_LENGTH) return none;
  if (indicatedName) *indicatedName = &message->wideIndicatedName;
  return message->valueOf(*frame);
}
