#include "RotationEstimationRegistry.h"

#include "Acc_And_Mag_At_0_Velocity_RotationEstimationFactory.h"
#include "DeltaRotationEstimationFactory.h"
#include "DeltaRotationParticleEstimationFactory.h"
#include "FixedVelocityDeltaRotationEstimationFactory.h"
#include "GPSAccDelta_RotationEstimationFactory.h"
#include "GPSAccHighVelLowSD_RotationEstimationFactory.h"
#include "GPSAccHighVelNoBlur_RotationEstimationFactory.h"
#include "Gps_and_Acc_at_high_velocities_RotationEstimationFactory.h"
#include "Gyro_acc_mag_at_Vno_RotationEstimationFactory.h"
#include "NoDeltaRotationEstimationFactory.h"
#include "SpeedAndGyrAndAccRotationEstimationFactory.h"
#include "UnitMatrix_RotationEstimationFactory.h"

#include <algorithm>

RotationEstimationRegistry::RotationEstimationRegistry() {
  factories.emplace_back(new Acc_And_Mag_At_0_Velocity_RotationEstimationFactory);
  factories.emplace_back(new Gps_and_Acc_at_high_velocities_RotationEstimationFactory);
  factories.emplace_back(new Gyro_acc_mag_at_Vno_RotationEstimationFactory);
  factories.emplace_back(new GPSAccHighVelNoBlur_RotationEstimationFactory);
  factories.emplace_back(new DeltaRotationEstimationFactory);
  factories.emplace_back(new GPSAccHighVelLowSD_RotationEstimationFactory);
  factories.emplace_back(new GPSAccDelta_RotationEstimationFactory);
  factories.emplace_back(new FixedVelocityDeltaRotationEstimationFactory);
  factories.emplace_back(new DeltaRotationParticleEstimationFactory);
  factories.emplace_back(new NoDeltaRotationEstimationFactory);
  factories.emplace_back(new UnitMatrix_RotationEstimationFactory);
  factories.emplace_back(new SpeedAndGyrAndAccRotationEstimationFactory(true));
  factories.emplace_back(new SpeedAndGyrAndAccRotationEstimationFactory(false));
}

RotationEstimationRegistry::~RotationEstimationRegistry() = default;

IRotationEstimationFactory* RotationEstimationRegistry::get(int i) const {
  return i >= 0 && i < getCount() ? factories[i].get() : nullptr;
}

void RotationEstimationRegistry::createAll(
    IRotationEstimation* (&estimators)[IRotationEstimationFactory::TYPE_COUNT]) const {
  std::fill(std::begin(estimators), std::end(estimators), nullptr);
  for (const auto& factory : factories) estimators[factory->getType()] = factory->create();
}
