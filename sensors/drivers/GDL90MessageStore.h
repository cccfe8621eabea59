#ifndef VANTREL_GDL90MESSAGESTORE_H
#define VANTREL_GDL90MESSAGESTORE_H

#include "IGDL90Message.h"

#include <array>
#include <memory>

// The newest accepted message of every kind and when it was accepted. A kept message is used only
// while younger than its kind's time-out. Talos messages are checked against repetitions (the
// device sends each over two ports) and smoothed against the kept one.
class GDL90MessageStore {
 public:
  // Seconds a message of each kind stays usable.
  static const std::array<double, IGDL90Message::KIND_COUNT> gdl90PacketTimeout;

  // The kept message of the kind when it is younger than the kind's time-out, else null.
  const IGDL90Message* getMsgIfValid(IGDL90Message::Type kind, double now) const;
  template <typename Message>
  const Message* fresh(IGDL90Message::Type kind, double now) const {
    return static_cast<const Message*>(getMsgIfValid(kind, now));
  }
  // When the kept message of the kind stops being usable (its acceptance plus its time-out).
  double expiry(IGDL90Message::Type kind) const;

  // Keeps a message of kinds 0 to 19 in place of the kept one, smoothed; an invalid message and a
  // Talos repetition are dropped. True when the message was kept: `message` then holds the message
  // it replaced (null for the first of its kind), for the caller to decode the next one into.
  bool offer(std::unique_ptr<IGDL90Message>& message, double now);

 private:
  bool isRepetition(const IGDL90Message& message, double now) const;

  std::array<std::unique_ptr<IGDL90Message>, IGDL90Message::KIND_COUNT> kept;
  std::array<double, IGDL90Message::KIND_COUNT> acceptedAt{};
};

#endif
