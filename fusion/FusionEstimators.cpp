/*
 * Collects the exchange's estimators as borrowed pointers, by type and in a list without gaps for
 * forEach(), and creates the bank members, which it owns.
 */
#include "FusionEstimators.h"

#include "FusionExchange.h"
#include "IRotationEstimation.h"

namespace {

constexpr double AVERAGE_RATE_DECAY = 0.2876820724517809;
constexpr double AVERAGE_RATE_STEP = 0.0001;

}  // namespace

FusionEstimators::Companion::Companion() : averageRate(AVERAGE_RATE_DECAY, AVERAGE_RATE_STEP) {}

FusionEstimators::FusionEstimators(FusionExchange& exchange) {
  for (int type = 0; type < IRotationEstimationFactory::TYPE_COUNT; ++type) {
    byType[type] = exchange.getEstimator(type);
    if (byType[type]) present.push_back(byType[type]);
  }
  for (auto& member : bank) member.reset(new SpeedAndGyrAndAccRotationEstimation(true));
}

// The raw pointer is kept, so the stream must live as long as it is in use. Companions of absent
// types receive it too.
void FusionEstimators::setDebugStream(std::stringstream* stream) {
  for (int type = 0; type < IRotationEstimationFactory::TYPE_COUNT; ++type) {
    companions[type].debug = stream;
    if (byType[type]) byType[type]->setDebugStream(stream);
  }
  bank[BANK_DIAGNOSTIC_MEMBER]->setDebugStream(stream);
  bankCompanions[BANK_DIAGNOSTIC_MEMBER].debug = stream;
}
