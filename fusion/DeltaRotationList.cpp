/*
 * Adding a sample extends the running products, and an interval is then answered from the products
 * at its two ends. That shortcut holds only while the entries are in time order and no step is
 * missing between them. The disorder count guards the first condition, and queries multiply the
 * steps one by one while it is not zero. The gapped flag guards the second, and both methods that
 * erase entries start the products afresh before they return if it is set.
 */
#include "DeltaRotationList.h"

#include <algorithm>
#include <cstddef>

namespace {

// Tolerance of the interval ends, seconds.
constexpr double EDGE = 0.001;
// The products are started afresh after this many entries beyond a few lengths of the list.
constexpr size_t REANCHOR_SLACK = 1000;

bool isInside(double start, double end, double from, double to) {
  return start >= from - EDGE && end <= to + EDGE;
}

bool follows(double earlierStart, double earlierEnd, double laterStart, double laterEnd) {
  return laterStart >= earlierStart && laterEnd >= earlierEnd;
}

}  // namespace

void DeltaRotationList::addSample(const DeltaRotation& sample) {
  Entry entry{sample, Matrix3x3(), sample.rotation};
  bool inOrder = true;
  if (!samples.empty()) {
    inOrder = follows(spans.back().start, spans.back().end, sample.startTime, sample.endTime);
    entry.before = samples.back().after;
    entry.after = entry.before * sample.rotation;
  }
  if (!inOrder) ++disorder;
  samples.push_back(entry);
  spans.push_back({sample.startTime, sample.endTime, inOrder});
  // The cut-off hangs on the start of the entry just added, not on its end. With maxAge 5 and a
  // sample starting at 20, entries that ended before 14.999 go.
  const double cutoff = sample.startTime - maxAge - EDGE;
  // An entry that straddles the cut-off stays; the walk ends at the first that starts after it.
  for (size_t i = 0; i < spans.size();) {
    if (cutoff > spans[i].end) {
      erase(i);
    } else if (spans[i].start > cutoff) {
      break;
    } else {
      ++i;
    }
  }
  // The limit grows with the list so that the full pass stays rare: with 200 entries it comes at
  // the 1801st sample since the last one.
  if (gapped || ++sinceAnchor > REANCHOR_SLACK + 4 * samples.size()) reanchor();
}

// Erasing the oldest entry needs no new products, because the later ones all share its step at
// their left and it cancels in productOf.
void DeltaRotationList::erase(size_t index) {
  // A gap inside the list would leave the erased step in the products of the entries after it.
  if (index != 0) gapped = true;
  if (!spans[index].inOrder) --disorder;
  samples.erase(samples.begin() + static_cast<std::ptrdiff_t>(index));
  spans.erase(spans.begin() + static_cast<std::ptrdiff_t>(index));
  if (index == spans.size()) return;
  Span& next = spans[index];
  // The entry that moved up has a new predecessor, so its flag may change either way and the count
  // must follow. The first entry has none and counts as in order.
  const bool ordered = index == 0 || follows(spans[index - 1].start, spans[index - 1].end, next.start, next.end);
  if (ordered != next.inOrder) disorder += ordered ? -1 : 1;
  next.inOrder = ordered;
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
  // The transpose of a rotation is its inverse, so the steps before first cancel: for entries 2 to
  // 3, (R0 R1)^T (R0 R1 R2 R3) leaves R2 R3.
  return samples[first].before.getTranspose() * samples[last].after;
}

bool DeltaRotationList::findInterval(double from, double to, size_t& first, size_t& last) const {
  // Both binary searches need starts and ends that never decrease, so callers check that disorder
  // is zero first.
  const auto begin =
      std::lower_bound(spans.begin(), spans.end(), from - EDGE, [](const Span& s, double t) { return s.start < t; });
  const auto end =
      std::upper_bound(spans.begin(), spans.end(), to + EDGE, [](double t, const Span& s) { return t < s.end; });
  // The bounds can cross: one entry from 0 to 10 asked for 4 to 5 gives begin 1 and end 0, which
  // means nothing lies inside.
  if (begin >= end) return false;
  first = static_cast<size_t>(begin - spans.begin());
  last = static_cast<size_t>(end - spans.begin()) - 1;
  return true;
}

Matrix3x3 DeltaRotationList::walkProduct(double from, double to) const {
  Matrix3x3 product;
  for (size_t i = 0; i < spans.size(); ++i) {
    if (isInside(spans[i].start, spans[i].end, from, to)) {
      product = product * samples[i].step.rotation;
    } else if (spans[i].start >= to + 2 * EDGE) {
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
    for (size_t i = 0; i < spans.size(); ++i)
      if (isInside(spans[i].start, spans[i].end, from, to)) product = product * samples[i].step.rotation;
  }
  // The trimming comes after the product, so dropBefore cannot take entries away from this call's
  // result.
  for (size_t i = 0; i < spans.size();) {
    if (dropBefore > spans[i].end) {
      erase(i);
    } else if (disorder == 0) {
      break;  // ends are in order: no later entry ended earlier
    } else {
      ++i;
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
