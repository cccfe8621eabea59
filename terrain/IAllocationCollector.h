#ifndef VANTREL_IALLOCATIONCOLLECTOR_H
#define VANTREL_IALLOCATIONCOLLECTOR_H

// A store of large allocations given back for reuse instead of being freed.
template <typename T>
class IAllocationCollector {
 public:
  // Frees everything given back so far.
  virtual void clear() = 0;
  virtual ~IAllocationCollector() = default;
};

#endif
