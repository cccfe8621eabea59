#ifndef VANTREL_DELTAROTATIONLIST_H
#define VANTREL_DELTAROTATIONLIST_H

#include "DeltaRotation.h"

#include <list>

// The history of gyro rotation steps, oldest first, with which an estimator carries an older
// reference attitude forward to the present. Entries that ended more than maxAge seconds before the
// newest entry's start are discarded.
class DeltaRotationList {
 public:
  explicit DeltaRotationList(double maxAge) : maxAge(maxAge) {}

  void addSample(const DeltaRotation& sample);
  // The newest entry; the list must not be empty.
  const DeltaRotation& getLast() const { return samples.back(); }
  bool empty() const { return samples.empty(); }
  size_t size() const { return samples.size(); }
  // The product (oldest on the left) of the entries within [from, to], 1 ms tolerance each side;
  // entries that ended before dropBefore are discarded on the way.
  Matrix3x3 integrate(double from, double to, double dropBefore);
  // The same product, discarding nothing.
  Matrix3x3 integrate(double from, double to) const;

 private:
  double maxAge;
  std::list<DeltaRotation> samples;
};

#endif
