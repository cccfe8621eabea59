#ifndef VANTREL_CANMESSAGELIST_H
#define VANTREL_CANMESSAGELIST_H

#include "CanMessage.h"

#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

// A profile's CAN messages in their stored order, found by name (the one entered last where two
// share a name), and the freshness of the frames they read: a value counts as lost once the same
// frame (the same stamp) has been seen for longer than its message's time-out; the other lane's
// frame then stands in. Time comes from getSecs(). Main thread only.
class CanMessageList {
 public:
  const std::list<CanMessage>& getMessages() const { return messages; }
  size_t size() const { return messages.size(); }
  // Null when no message has the name.
  const CanMessage* find(const std::string& name) const;
  void clear();
  // Appended at the end, found under its name.
  void append(const CanMessage& message);
  // The message found under oldName takes the new fields in its place and is found under the new
  // name only; appended when oldName finds none.
  void replace(const std::string& oldName, const CanMessage& message);
  // False when no message has the name.
  bool remove(const std::string& name);
  // The first of "new", "new2", "new3", ... that no message has.
  std::string freeName() const;

  // The value of the named message in the record, or NaN when it has none (no such message, no
  // frame, a lost frame, not 8 bytes). indicatedName, when not null, gets the message's wide
  // indicated name when a value is given.
  double getValue(const CAN_Data* data, const std::string& name, const std::wstring** indicatedName);
  // Whether the frame of the identifier has stood unchanged for more than timeout seconds; a frame
  // first seen, or with a new stamp, is fresh.
  bool hasTimedOut(uint32_t id, const CAN_Data::Data& frame, double timeout);

 private:
  const CAN_Data::Data* chooseFrame(const CAN_Data& data, const CanMessage& message, uint32_t& chosen);

  std::list<CanMessage> messages;
  std::unordered_map<std::string, CanMessage*> byName;
  // Per identifier: the stamp last seen and when it was first seen.
  std::map<uint32_t, std::pair<uint32_t, double>> stamps;
};

#endif
