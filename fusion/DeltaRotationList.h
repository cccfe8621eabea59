#ifndef VANTREL_DELTAROTATIONLIST_H
#define VANTREL_DELTAROTATIONLIST_H

#include "DeltaRotation.h"
#include "SlidingWindow.h"

// The history of gyro rotation steps, oldest first, with which an estimator carries an older
// reference attitude forward to the present. Entries that ended more than maxAge seconds before the
// newest entry's start are discarded. While the entries follow each other in time (as the gyro
// delivers them), each keeps the product of all entries up to it, so that the product over an
// interval takes two matrix products instead of one per entry.
class DeltaRotationList {
 public:
  explicit DeltaRotationList(double maxAge) : maxAge(maxAge) {}

  void addSample(const DeltaRotation& sample);
  // The newest entry; the list must not be empty.
  const DeltaRotation& getLast() const { return samples.back().step; }
  bool empty() const { return samples.empty(); }
  size_t size() const { return samples.size(); }
  // The product (oldest on the left) of the entries within [from, to], 1 ms tolerance each side;
  // entries that ended before dropBefore are discarded on the way.
  Matrix3x3 integrate(double from, double to, double dropBefore);
  // The same product, discarding nothing.
  Matrix3x3 integrate(double from, double to) const;

 private:
  struct Entry {
    DeltaRotation step;
    // The products of all entries since the anchor, before and including this one.
    Matrix3x3 before, after;
  };
  // An entry's interval beside it, in a block of its own: the trimming and the searches read only
  // these, so the large entries of the oldest steps are not brought back into the cache.
  struct Span {
    double start, end;
    // Starts and ends no earlier than the entry before it.
    bool inOrder;
  };

  // The product over the entries [first, last] of an ordered list.
  Matrix3x3 productOf(size_t first, size_t last) const;
  // The interval's entries of an ordered list: false when there is none.
  bool findInterval(double from, double to, size_t& first, size_t& last) const;
  Matrix3x3 walkProduct(double from, double to) const;
  // Erases the entry and judges the order of the one after it anew.
  void erase(size_t index);
  // Starts the products afresh at the oldest entry, before rounding could build up in them.
  void reanchor();

  double maxAge;
  // The entries and their spans, index for index.
  SlidingWindow<Entry> samples;
  SlidingWindow<Span> spans;
  // Entries that do not follow the one before them; while there are any, products are walked.
  int disorder = 0;
  size_t sinceAnchor = 0;
  // An entry inside the list was erased: the products need starting afresh.
  bool gapped = false;
};

#endif
