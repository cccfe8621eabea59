#include "DeltaRotationList.h"

#include <algorithm>

namespace {

// Tolerance of the interval ends, seconds.
constexpr double EDGE = 0.001;
// The products are started afresh after this many entries beyond a few lengths of the list.
constexpr size_t REANCHOR_SLACK = 1000;

bool isInside(const DeltaRotation& entry, double from, double to) {
  return entry.startTime >= from - EDGE && entry.endTime <= to + EDGE;
}

bool follows(const DeltaRotation& earlier, const DeltaRotation& later) {
  return later.startTime >= earlier.startTime && later.endTime >= earlier.endTime;
}

}  // namespace

void DeltaRotationList::addSample(const DeltaRotation& sample) {
  Entry entry{sample, Matrix3x3(), sample.rotation, true};
  if (!samples.empty()) {
    entry.inOrder = follows(samples.back().step, sample);
    entry.before = samples.back().after;
    entry.after = entry.before * sample.rotation;
  }
  if (!entry.inOrder) ++disorder;
  samples.push_back(entry);
  const double cutoff = sample.startTime - maxAge - EDGE;
  // An entry that straddles the cut-off stays; the walk ends at the first that starts after it.
  for (auto it = samples.begin(); it != samples.end();) {
    if (cutoff > it->step.endTime) {
      it = erase(it);
    } else if (it->step.startTime > cutoff) {
      break;
    } else {
      ++it;
    }
  }
  if (gapped || ++sinceAnchor > REANCHOR_SLACK + 4 * samples.size()) reanchor();
}

SlidingWindow<DeltaRotationList::Entry>::iterator DeltaRotationList::erase(SlidingWindow<Entry>::iterator entry) {
  // A gap inside the list would leave the erased step in the products of the entries after it.
  if (entry != samples.begin()) gapped = true;
  if (!entry->inOrder) --disorder;
  entry = samples.erase(entry);
  if (entry == samples.end()) return entry;
  const bool ordered = entry == samples.begin() || follows((entry - 1)->step, entry->step);
  if (ordered != entry->inOrder) disorder += ordered ? -1 : 1;
  entry->inOrder = ordered;
  return entry;
}

void DeltaRotationList::reanchor() {
  sinceAnchor = 0;
  gapped = false;
  Matrix3x3 product;
  for (Entry& entry : samples) {
    entry.before = product;
    product = product * entry.step.rotation;
    entry.after = product;
  }
}

Matrix3x3 DeltaRotationList::productOf(size_t first, size_t last) const {
  return samples[first].before.getTranspose() * samples[last].after;
}

bool DeltaRotationList::findInterval(double from, double to, size_t& first, size_t& last) const {
  const auto begin = std::lower_bound(samples.begin(), samples.end(), from - EDGE,
                                      [](const Entry& e, double t) { return e.step.startTime < t; });
  const auto end = std::upper_bound(samples.begin(), samples.end(), to + EDGE,
                                    [](double t, const Entry& e) { return t < e.step.endTime; });
  if (begin >= end) return false;
  first = static_cast<size_t>(begin - samples.begin());
  last = static_cast<size_t>(end - samples.begin()) - 1;
  return true;
}

Matrix3x3 DeltaRotationList::walkProduct(double from, double to) const {
  Matrix3x3 product;
  for (const Entry& entry : samples) {
    if (isInside(entry.step, from, to)) {
      product = product * entry.step.rotation;
    } else if (entry.step.startTime >= to + 2 * EDGE) {
      break;
    }
  }
  return product;
}

Matrix3x3 DeltaRotationList::integrate(double from, double to, double dropBefore) {
  Matrix3x3 product;
  size_t first = 0, last = 0;
  if (disorder == 0) {
    if (findInterval(from, to, first, last)) product = productOf(first, last);
  } else {
    for (const Entry& entry : samples)
      if (isInside(entry.step, from, to)) product = product * entry.step.rotation;
  }
  for (auto it = samples.begin(); it != samples.end();) {
    if (dropBefore > it->step.endTime) {
      it = erase(it);
    } else if (disorder == 0) {
      break;  // ends are in order: no later entry ended earlier
    } else {
      ++it;
    }
  }
  if (gapped) reanchor();
  return product;
}

Matrix3x3 DeltaRotationList::integrate(double from, double to) const {
  if (disorder != 0) return walkProduct(from, to);
  size_t first = 0, last = 0;
  return findInterval(from, to, first, last) ? productOf(first, last) : Matrix3x3();
}
