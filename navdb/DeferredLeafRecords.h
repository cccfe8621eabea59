#ifndef VANTREL_DEFERREDLEAFRECORDS_H
#define VANTREL_DEFERREDLEAFRECORDS_H

#include "PageBuffer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class AreaTable;
class LeafEntries;

// The records of data sets' leaf list files (AreaLeafes.dat) and summary files (AreaLeafesAcc.dat)
// as read. They are checked when they arrive, so that damage is found and told at once; what they
// give leaves already made is applied at once, the rest goes to the area table's flat table only
// when that is first looked into. Opening a data set then costs little more than reading its files.
class DeferredLeafRecords {
 public:
  // Takes a leaf list file's records (what follows its version byte, `bytes` bytes as words) of
  // data set setNumber, up to the first malformed record. False when there is one.
  bool addLeafLists(PageBuffer words, uint64_t bytes, int setNumber, const AreaTable& areas);
  // Takes a summary file's records (what follows its version, `size` bytes), up to the first
  // malformed record. False when there is one.
  bool addSummaries(PageBuffer bytes, uint64_t size, const AreaTable& areas);

  bool empty() const { return files.empty(); }
  // Whether applying what waits leaves every leaf with as many summaries more as entries more: each
  // summary file lists, record by record, the leaves and counts of the leaf list file taken just
  // before it.
  bool isBalanced() const { return unmatched == 0 && !mismatch; }
  // Applies what waits, in the order it came, to the flat table, and forgets it. The table's leaves
  // must be those made when the records came.
  void applyTo(const AreaTable& areas, LeafEntries& entries);

 private:
  struct File {
    bool summaries;
    // The records: leaf lists as words, summaries as bytes.
    PageBuffer contents;
    const int32_t* words() const { return contents.as<int32_t>(); }
    const uint8_t* bytes() const { return contents.as<uint8_t>(); }
    // The length of the sound records, in words or bytes, and their number.
    size_t end;
    size_t records;
    int setNumber;
    // Leaf lists: a summary file mirrored them.
    bool matched;
    // Leaf lists not yet mirrored: the word each sound record starts at.
    PageBuffer starts;
  };

  static void applyLeafLists(const File& file, const AreaTable& areas, LeafEntries& entries);
  static void applySummaries(const File& file, const AreaTable& areas, LeafEntries& entries);

  std::vector<File> files;
  // Leaf list files with records that no summary file has mirrored (only the last one may still be).
  int unmatched = 0;
  // A summary file with records mirrored no leaf list file.
  bool mismatch = false;
};

#endif
