/*
 * Checks the frequency maps that VOR and NDB records hand out, and the padded text of an NDB
 * frequency. Each map is flattened by listed() into one string, so a single comparison covers
 * keys, their order and the values under them.
 */
#include "NDBElement.h"
#include "VORElement.h"
#include "navFrequencyMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// "key: 113.450 110.0 | key: ..." in map order: each frequency as megahertz, a point, kilohertz part.
std::string listed(const FrequencyMap& map) {
  std::string text;
  for (const auto& entry : map) {
    if (!text.empty()) text += " | ";
    text += entry.first + ":";
    for (const Frequency& f : entry.second) {
      // Nothing is padded, so {110, 0} reads as 110.0.
      text += " " + std::to_string(f.megahertz) + "." + std::to_string(f.kilohertz);
    }
  }
  return text;
}

}  // namespace

TEST(NavFrequencies, VORByKind) {
  struct Case {
    int32_t vorType;
    const char* channel;
    const char* listed;
  };
  // The channel is part of the TACAN key, whose frequency is 0.0. A VORTAC fills two keys, and a
  // kind outside the list leaves the map empty.
  const Case cases[] = {
      {VORElement::PLAIN_VOR, "87X", "VOR: 113.450"},
      {VORElement::VORTAC, "87X", "TACAN: 87X: 0.0 | VOR: 113.450"},
      {VORElement::VORDME, "87X", "VOR: 113.450"},
      {VORElement::TACAN, "87X", "TACAN: 87X: 0.0"},
      {VORElement::TACAN, "", "TACAN: : 0.0"},
      {4, "87X", ""},
      {-1, "87X", ""},
  };
  for (const Case& c : cases) {
    VORElement vor;
    vor.frequency = {113, 450};
    vor.vorType = c.vorType;
    vor.tacanChannel = c.channel;
    EXPECT_EQ(listed(vor.getNavFrequencies()), c.listed) << c.vorType;
  }
  VORElement unset;
  EXPECT_EQ(listed(unset.getNavFrequencies()), "VOR: 0.0");
}

TEST(NavFrequencies, NDBKeyCarriesTheFrequency) {
  // The kilohertz go into the key unchecked, zero and negative included, while the listed
  // frequency stays 0.0.
  for (const int32_t khz : {375, 0, -5}) {
    NDBElement ndb;
    ndb.frequency = khz;
    EXPECT_EQ(listed(ndb.getNavFrequencies()), "NDB: " + std::to_string(khz) + " khz: 0.0");
  }
}

TEST(NavFrequencies, NDBFrequencyText) {
  struct Case {
    int32_t khz;
    const char* text;
  };
  // Three digits are the minimum width, not a limit. INT32_MIN is included because its magnitude
  // does not fit in int32_t.
  const Case cases[] = {{0, "000"},    {7, "007"},   {10, "010"}, {99, "099"},
                        {100, "100"},  {375, "375"}, {1750, "1750"},
                        // The sign goes before the padding, never between zeros and digits.
                        {-5, "-005"}, {-42, "-042"}, {-1234, "-1234"}, {INT32_MIN, "-2147483648"}};
  for (const Case& c : cases) {
    NDBElement ndb;
    ndb.frequency = c.khz;
    EXPECT_EQ(ndb.getFormattedFrequency(), c.text) << c.khz;
  }
}

TEST(NavFrequencies, InsertKeepsOrderOfCallsWithinAKey) {
  FrequencyMap map;
  insertInFrequencyMap(map, "VOR", {113, 450});
  insertInFrequencyMap(map, "COM", {118, 100});
  insertInFrequencyMap(map, "VOR", {113, 450});
  insertInFrequencyMap(map, "VOR", {110, 0});
  // COM comes first because keys are sorted, though it was inserted second; the repeated 113.450
  // is kept.
  EXPECT_EQ(listed(map), "COM: 118.100 | VOR: 113.450 113.450 110.0");
}
