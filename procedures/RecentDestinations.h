#ifndef VANTREL_RECENTDESTINATIONS_H
#define VANTREL_RECENTDESTINATIONS_H

#include <array>
#include <string>

// The 15 destinations the pilot chose last, most recent first, as element indexes of the chart data
// installed when they were chosen; an empty entry holds EMPTY. Kept in "data/recent" as 15
// little-endian 32-bit integers in that order.
class RecentDestinations {
 public:
  static constexpr int CAPACITY = 15;
  static constexpr int EMPTY = -9999999;
  using Entries = std::array<int, CAPACITY>;

  RecentDestinations() { clear(); }

  // The entries of a file's bytes, in their order; a trailing part of an integer is ignored, more
  // than 15 integers keep the first 15, fewer leave the rest empty.
  void read(const std::string& bytes);
  // The file's bytes: always 15 integers.
  std::string bytes() const;
  // Reads the file; a missing or unreadable one leaves every entry empty.
  void load(const std::string& path);
  // Writes the file as a whole (the old one stays on failure); false when it could not be written.
  [[nodiscard]] bool save(const std::string& path) const;

  // The index becomes the most recent entry: taken from where it was, or the oldest entry dropped.
  void choose(int index);
  void clear() { entries.fill(EMPTY); }
  // Most recent first.
  const Entries& inOrder() const { return entries; }

 private:
  Entries entries;
};

#endif
