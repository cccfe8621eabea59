#include "DeltaRotationList.h"

#include <iterator>

namespace {

// Tolerance of the interval ends, seconds.
constexpr double EDGE = 0.001;

bool isInside(const DeltaRotation& entry, double from, double to) {
  return entry.startTime >= from - EDGE && entry.endTime <= to + EDGE;
}

}  // namespace

void DeltaRotationList::addSample(const DeltaRotation& sample) {
  samples.push_back(sample);
  const double cutoff = sample.startTime - maxAge - EDGE;
  // An entry that straddles the cut-off stays; the walk ends at the first that starts after it.
  for (auto it = samples.begin(); it != samples.end();) {
    if (cutoff > it->endTime) {
      it = samples.erase(it);
    } else if (it->startTime > cutoff) {
      break;
    } else {
      ++it;
    }
  }
}

Matrix3x3 DeltaRotationList::integrate(double from, double to, double dropBefore) {
  Matrix3x3 product;
  for (auto it = samples.begin(); it != samples.end();) {
    if (isInside(*it, from, to)) product = product * it->rotation;
    it = dropBefore > it->endTime ? samples.erase(it) : std::next(it);
  }
  return product;
}

Matrix3x3 DeltaRotationList::integrate(double from, double to) const {
  Matrix3x3 product;
  for (const DeltaRotation& entry : samples) {
    if (isInside(entry, from, to)) {
      product = product * entry.rotation;
    } else if (entry.startTime >= to + 2 * EDGE) {
      break;
    }
  }
  return product;
}
