/*
 * Builds a fixed list of estimator factories and fills estimator arrays from it on request. The
 * constructor sets the order, get looks a factory up by position, and createAll files new
 * estimators by the type their factory reports. The two ways of indexing agree only while a
 * factory's position equals its type, so a factory inserted in the middle needs a matching change
 * of the type values.
 */
#include "RotationEstimationRegistry.h"

#include "AccAndMagAt0VelocityRotationEstimationFactory.h"
#include "DeltaRotationEstimationFactory.h"
#include "DeltaRotationParticleEstimationFactory.h"
#include "FixedVelocityDeltaRotationEstimationFactory.h"
#include "GPSAccDeltaRotationEstimationFactory.h"
#include "GPSAccHighVelLowSDRotationEstimationFactory.h"
#include "GPSAccHighVelNoBlurRotationEstimationFactory.h"
#include "GpsAndAccAtHighVelocitiesRotationEstimationFactory.h"
#include "GyroAccMagAtVnoRotationEstimationFactory.h"
#include "NoDeltaRotationEstimationFactory.h"
#include "SpeedAndGyrAndAccRotationEstimationFactory.h"
#include "UnitMatrixRotationEstimationFactory.h"

#include <algorithm>

RotationEstimationRegistry::RotationEstimationRegistry() {
  factories.emplace_back(new AccAndMagAt0VelocityRotationEstimationFactory);
  factories.emplace_back(new GpsAndAccAtHighVelocitiesRotationEstimationFactory);
  factories.emplace_back(new GyroAccMagAtVnoRotationEstimationFactory);
  factories.emplace_back(new GPSAccHighVelNoBlurRotationEstimationFactory);
  factories.emplace_back(new DeltaRotationEstimationFactory);
  factories.emplace_back(new GPSAccHighVelLowSDRotationEstimationFactory);
  factories.emplace_back(new GPSAccDeltaRotationEstimationFactory);
  factories.emplace_back(new FixedVelocityDeltaRotationEstimationFactory);
  factories.emplace_back(new DeltaRotationParticleEstimationFactory);
  factories.emplace_back(new NoDeltaRotationEstimationFactory);
  factories.emplace_back(new UnitMatrixRotationEstimationFactory);
  factories.emplace_back(new SpeedAndGyrAndAccRotationEstimationFactory(true));
  factories.emplace_back(new SpeedAndGyrAndAccRotationEstimationFactory(false));
}

RotationEstimationRegistry::~RotationEstimationRegistry() = default;

// The registry keeps ownership: the caller must not delete the factory or use it after the
// registry is gone.
IRotationEstimationFactory* RotationEstimationRegistry::get(int i) const {
  return i >= 0 && i < getCount() ? factories[i].get() : nullptr;
}

// Old entries are overwritten without being deleted, so the caller has to release earlier
// estimators first. Types without a factory stay null.
void RotationEstimationRegistry::createAll(
    IRotationEstimation* (&estimators)[IRotationEstimationFactory::TYPE_COUNT]) const {
  std::fill(std::begin(estimators), std::end(estimators), nullptr);
  // Two factories of one type would leave only the later estimator reachable.
  for (const auto& factory : factories) estimators[factory->getType()] = factory->create();
}
