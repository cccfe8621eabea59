#ifndef VANTREL_FUSIONESTIMATORS_H
#define VANTREL_FUSIONESTIMATORS_H

#include "EfficientLowPassFilter.h"
#include "IRotationEstimationFactory.h"
#include "RotationDerivative.h"
#include "SpeedAndGyrAndAccRotationEstimation.h"

#include <memory>
#include <vector>

class FusionExchange;
class IRotationEstimation;

// The fusion thread's estimators: the owner's thirteen (by type, null where absent) and the
// airspeed bank of eleven airspeed-variant estimators it makes itself, each with a companion that
// judges how steady its reference is.
class FusionEstimators {
 public:
  using Vector = irr::core::vector3d<double>;
  static constexpr int BANK_SIZE = 11;
  // The one bank member that writes diagnostics.
  static constexpr int BANK_DIAGNOSTIC_MEMBER = 5;

  struct Companion {
    Companion();
    RotationDerivative derivative;
    // The reference's rotation rate, averaged (decay ln(4/3) per second).
    EfficientLowPassFilter<Vector, double> averageRate;
    std::stringstream* debug = nullptr;
    // The reliability factor held at its minimum for 2 s.
    double hold = 1.0;
    double holdTime = 0;
  };

  explicit FusionEstimators(FusionExchange& exchange);

  IRotationEstimation* get(int type) const { return byType[type]; }
  Companion& companion(int type) { return companions[type]; }
  // Every estimator present, in type order.
  template <typename Call>
  void forEach(Call call) const {
    for (IRotationEstimation* e : present) call(*e);
  }
  SpeedAndGyrAndAccRotationEstimation& bankMember(int i) { return *bank[i]; }
  Companion& bankCompanion(int i) { return bankCompanions[i]; }
  // A fresh diagnostic stream for the pass: every estimator and the diagnostic bank member.
  void setDebugStream(std::stringstream* stream);

 private:
  IRotationEstimation* byType[IRotationEstimationFactory::TYPE_COUNT];
  std::vector<IRotationEstimation*> present;
  Companion companions[IRotationEstimationFactory::TYPE_COUNT];
  std::unique_ptr<SpeedAndGyrAndAccRotationEstimation> bank[BANK_SIZE];
  Companion bankCompanions[BANK_SIZE];
};

#endif
