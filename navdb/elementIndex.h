#ifndef VANTREL_ELEMENTINDEX_H
#define VANTREL_ELEMENTINDEX_H

// An element index names one element for the running program. A non-negative index holds the
// record number within its data set in bits 0 to 22 and the data set's number among the current
// vendor's data sets in bits 23 to 30; custom elements have the indexes -1, -2, ...
// Indexes stored inside a data set's own files are record numbers with the data-set bits zero.

constexpr unsigned int RECORD_NUMBER_MASK = 0x7FFFFFu;
constexpr unsigned int DATA_SET_MASK = 0x7F800000u;
constexpr int RECORD_NUMBER_BITS = 23;
// How many records one data set and how many data sets one vendor can hold.
constexpr unsigned int MAX_RECORDS_PER_DATA_SET = 0x800000u;
constexpr int MAX_DATA_SETS_PER_VENDOR = 256;

// Unsigned arithmetic throughout: any input gives an index, never an overflow.
inline int makeElementIndex(int dataSet, int record) {
  return static_cast<int>((static_cast<unsigned int>(record) & RECORD_NUMBER_MASK) |
                          ((static_cast<unsigned int>(dataSet) << RECORD_NUMBER_BITS) & DATA_SET_MASK));
}

// For non-negative indexes.
inline int dataSetOfIndex(int index) { return static_cast<int>(static_cast<unsigned int>(index) / MAX_RECORDS_PER_DATA_SET); }
inline int recordOfIndex(int index) { return static_cast<int>(static_cast<unsigned int>(index) & RECORD_NUMBER_MASK); }

#endif
