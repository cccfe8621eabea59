#ifndef VANTREL_FLYBOXDATA_H
#define VANTREL_FLYBOXDATA_H

#include "ISensorData.h"

#include <array>
#include <memory>

// One set of the Flybox sensor's records, one per type it serves, each with a flag that says the
// record is new. The connection's worker fills a set of its own and hands new records on to the
// sensor by swapping them with the records of the next set, so neither side copies a record or
// touches one the other side holds.
class FlyBoxData {
 public:
  // Records of the types the Flybox serves, in their starting state; the outside pressure reads
  // -300 (none) until the box names one.
  FlyBoxData();
  FlyBoxData(const FlyBoxData&) = delete;
  FlyBoxData& operator=(const FlyBoxData&) = delete;

  // Null for a type without a record (or outside 0 to 24).
  ISensorData* get(ISensorData::Type type) const;
  template <typename Record>
  Record& record(ISensorData::Type type) const {
    return *static_cast<Record*>(records[static_cast<size_t>(type)].get());
  }
  // The record was written.
  void markNew(ISensorData::Type type) { fresh[static_cast<size_t>(type)] = true; }
  bool isNew(ISensorData::Type type) const;
  void clearNew() { fresh.fill(false); }
  // Swaps every new record with `to`'s record of the type, whose flag is set and this set's
  // cleared; true when any record was handed on.
  bool handOverNewTo(FlyBoxData& to);

 private:
  std::array<std::unique_ptr<ISensorData>, ISensorData::TYPE_COUNT> records;
  std::array<bool, ISensorData::TYPE_COUNT> fresh{};
};

#endif
