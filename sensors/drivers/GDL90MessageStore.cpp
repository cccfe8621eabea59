/*
 * Holds one message per kind with its acceptance time, and filters what may replace it. A message
 * passed to offer is tested, blended in place with the kept one of its kind, then swapped in;
 * getMsgIfValid later returns it until its time-out has passed. Every `now` must come from the
 * same clock, in seconds.
 */
#include "GDL90MessageStore.h"

#include "TalosAccMessage.h"
#include "TalosAoAMessage.h"
#include "TalosAttitudeMessage.h"
#include "TalosCompassMessage.h"
#include "TalosGyroMessage.h"
#include "TalosPressureMessage.h"
#include "TalosTemperatureMessage.h"
#include "mathUtils.h"

#include <cmath>

namespace {

// The kept value is itself a blend, so older input fades by 0.7 per message: kept 100 and new 110
// give 103, and another 110 gives 105.1.
constexpr double NEW_WEIGHT = 0.3;

void blend(float& value, float keptValue) { value = static_cast<float>(NEW_WEIGHT * value + (1 - NEW_WEIGHT) * keptValue); }

// Angles in degrees blend the short way round; the result lies in [-180, 180].
double blendedAngle(double value, double keptValue) {
  value = std::fmod(value, 360.0);
  // Both remainders lie within one turn, so a single correction brings the difference into (-180,
  // 180]. New 350 and kept 10: -340 becomes 20, the blend is 0.3 * 350 + 0.7 * 370 = 364, and
  // folding gives 4.
  double difference = std::fmod(keptValue - value, 360.0);
  if (difference > 180) difference -= 360;
  if (difference <= -180) difference += 360;
  return fold180(NEW_WEIGHT * value + (1 - NEW_WEIGHT) * (value + difference));
}

void blendAngle(float& value, float keptValue) { value = static_cast<float>(blendedAngle(value, keptValue)); }

void blendRadians(float& value, float keptValue) {
  value = static_cast<float>(blendedAngle(value * DEGREES_PER_RADIAN, keptValue * DEGREES_PER_RADIAN) / DEGREES_PER_RADIAN);
}

void blendHeading(float& value, float keptValue) { value = static_cast<float>(wrap360(blendedAngle(value, keptValue))); }

template <typename Message>
void smoothWith(IGDL90Message& message, const IGDL90Message& keptMessage,
                void (*smooth)(Message& message, const Message& kept)) {
  // The casts are unchecked: both messages must be of the class that belongs to the kind. offer
  // ensures this by taking the kept message from the new one's own slot.
  smooth(static_cast<Message&>(message), static_cast<const Message&>(keptMessage));
}

// Talos values are noisy: each new one is blended with the kept one. The satellite fix is not.
void smooth(IGDL90Message& message, const IGDL90Message& keptMessage) {
  switch (message.getType()) {
    case IGDL90Message::TALOS_PRESSURE:
      return smoothWith<TalosPressureMessage>(message, keptMessage, [](auto& m, const auto& k) {
        blend(m.staticPressure, k.staticPressure);
        blend(m.pitotPressure, k.pitotPressure);
        blend(m.airspeed, k.airspeed);
      });
    case IGDL90Message::TALOS_TEMPERATURE:
      return smoothWith<TalosTemperatureMessage>(message, keptMessage,
                                                 [](auto& m, const auto& k) { blend(m.temperature, k.temperature); });
    case IGDL90Message::TALOS_GYRO:
      return smoothWith<TalosGyroMessage>(message, keptMessage, [](auto& m, const auto& k) {
        blend(m.gyroX, k.gyroX);
        blend(m.gyroY, k.gyroY);
        blend(m.gyroZ, k.gyroZ);
      });
    case IGDL90Message::TALOS_ACC:
      return smoothWith<TalosAccMessage>(message, keptMessage, [](auto& m, const auto& k) {
        blend(m.accX, k.accX);
        blend(m.accY, k.accY);
        blend(m.accZ, k.accZ);
      });
    case IGDL90Message::TALOS_AOA:
      return smoothWith<TalosAoAMessage>(message, keptMessage, [](auto& m, const auto& k) {
        blendAngle(m.AoA, k.AoA);
        blendAngle(m.cleanAoA, k.cleanAoA);
        blendAngle(m.dirtyAoA, k.dirtyAoA);
      });
    case IGDL90Message::TALOS_ATTITUDE:
      return smoothWith<TalosAttitudeMessage>(message, keptMessage, [](auto& m, const auto& k) {
        blendRadians(m.roll, k.roll);
        blendRadians(m.pitch, k.pitch);
        blendRadians(m.yaw, k.yaw);
      });
    case IGDL90Message::TALOS_COMPASS:
      return smoothWith<TalosCompassMessage>(message, keptMessage, [](auto& m, const auto& k) {
        blendHeading(m.heading, k.heading);
        blendHeading(m.trueHeading, k.trueHeading);
      });
    default:
      return;
  }
}

// Guards every index into the arrays; UNKNOWN fails it.
bool isStoredKind(int kind) { return kind >= 0 && kind < IGDL90Message::KIND_COUNT; }

}  // namespace

// Indexed by the kind's number, so the order must follow the enumeration.
const std::array<double, IGDL90Message::KIND_COUNT> GDL90MessageStore::gdl90PacketTimeout = {
    2.0, 20.0, 3.25, 3.25, 20.0, 1.0, 20.0, 2.0, 1.0, 20.0, 3.0, 3.0, 3.5, 3.0, 3.0, 3.0, 3.0, 3.0, 3.0, 3.5};

const IGDL90Message* GDL90MessageStore::getMsgIfValid(IGDL90Message::Type kind, double now) const {
  // acceptedAt starts at 0, so without the null test a kind never received could pass as fresh
  // while the clock is still low.
  if (!isStoredKind(kind) || !kept[kind]) return nullptr;
  return now - acceptedAt[kind] < gdl90PacketTimeout[kind] ? kept[kind].get() : nullptr;
}

double GDL90MessageStore::expiry(IGDL90Message::Type kind) const {
  return isStoredKind(kind) ? acceptedAt[kind] + gdl90PacketTimeout[kind] : 0;
}

bool GDL90MessageStore::isRepetition(const IGDL90Message& message, double now) const {
  const IGDL90Message* previous = kept[message.getType()].get();
  if (!message.isTimeStampAvail() || previous == nullptr) return false;
  // Within half the time-out (1.5 s of 3 s) only a later time stamp passes; an equal one is a
  // repetition. After that any stamp is accepted, so a device whose clock jumped back is not shut
  // out for good.
  return now - acceptedAt[message.getType()] <= 0.5 * gdl90PacketTimeout[message.getType()] &&
         !(message.getTimeStampIfAvail() > previous->getTimeStampIfAvail());
}

bool GDL90MessageStore::offer(std::unique_ptr<IGDL90Message>& message, double now) {
  const int kind = message ? message->getType() : IGDL90Message::UNKNOWN;
  // The kind is tested first: a null message counts as UNKNOWN and stops here before it is
  // dereferenced. A dropped message stays with the caller and does not renew acceptedAt.
  if (!isStoredKind(kind) || !message->isValidMsg() || isRepetition(*message, now)) return false;
  if (kept[kind]) smooth(*message, *kept[kind]);
  // Must follow the smoothing, which still reads the old message. Pointers from getMsgIfValid
  // should not be held across this call, as the caller now owns the message they point to.
  kept[kind].swap(message);
  acceptedAt[kind] = now;
  return true;
}
