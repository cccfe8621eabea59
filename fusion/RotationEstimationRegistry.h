#ifndef VANTREL_ROTATIONESTIMATIONREGISTRY_H
#define VANTREL_ROTATIONESTIMATIONREGISTRY_H

#include "IRotationEstimationFactory.h"

#include <memory>
#include <vector>

class IRotationEstimation;

// The thirteen estimator factories, each at the position of its type, from which a fusion's
// estimator array is made.
class RotationEstimationRegistry {
 public:
  RotationEstimationRegistry();
  ~RotationEstimationRegistry();
  RotationEstimationRegistry(const RotationEstimationRegistry&) = delete;
  RotationEstimationRegistry& operator=(const RotationEstimationRegistry&) = delete;

  int getCount() const { return static_cast<int>(factories.size()); }
  // The factory at a position from 0 to getCount() - 1; null outside.
  IRotationEstimationFactory* get(int i) const;
  // One new estimator of every factory, filed under its type; the caller owns them.
  void createAll(IRotationEstimation* (&estimators)[IRotationEstimationFactory::TYPE_COUNT]) const;

 private:
  std::vector<std::unique_ptr<IRotationEstimationFactory>> factories;
};

#endif
