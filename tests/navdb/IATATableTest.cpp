/*
 * Checks the lookup from an IATA code to an airport identifier together with the pair list behind
 * it. Sample codes test the results, misses test the reference returned, and a walk over the list
 * looks up the first pair of each code.
 */
#include "iata2icao.h"
#include "iata2icaoPairs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace {

// Taking unsigned char matters: toupper is undefined for negative values.
std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

}  // namespace

TEST(IATATable, Lookups) {
  struct Case {
    const char* iata;
    const char* identifier;
  };
  // The airport list's identifier where the chart data file the airport under its GPS code: KHT is
  // listed as AF-0005, FSZ as rjns, JNZ under its own code.
  const Case cases[] = {
      {"LHR", "EGLL"},  {"FRA", "EDDF"},      {"JFK", "KJFK"}, {"AAD", "AAD"},    {"ALV", "AD-ALV"},
      {"KHT", "OAKS"},  {"FSZ", "RJNS"},      {"JNZ", "ZYJZ"}, {"UTK", "03N"},    {"QFX", "qfx"},
      {"TR7", "CTR7"},  {"BR-", "TUZ"},       {"HKG", "VHHH"}, {"ARX", "SBAC"},   {"DWS", "CN-0157"},
      {"PHM", "DE-0428"}, {"0", "SDDJ"},      {"lhr", "EGLL"}, {"Hkg", "VHHH"},   {"fsz", "RJNS"},
  };
  // Queries match in either case, but the result keeps the list's spelling, as qfx shows.
  for (const Case& c : cases) EXPECT_EQ(getICAOForIATACode(c.iata), c.identifier) << c.iata;
}

TEST(IATATable, MissesShareOneEmptyString) {
  const std::string& first = getICAOForIATACode("QQQ");
  EXPECT_EQ(first, "");
  for (const char* miss : {" HKG", "HKG ", "", "EGLL", "HKGX", "hkg-long-text-of-no-code"}) {
    const std::string& result = getICAOForIATACode(miss);
    // Comparing addresses shows that misses return the same object. Spaces are not trimmed, and an
    // identifier such as EGLL is not a code.
    EXPECT_EQ(&result, &first) << miss;
    EXPECT_EQ(result, "") << miss;
  }
}

TEST(IATATable, ListIsSortedByIdentifierAndTheFirstPairOfACodeCounts) {
  ASSERT_GT(iata2icaoPairCount, 5000u);
  std::set<std::string> codes;
  std::set<std::string> identifiers;
  for (size_t i = 0; i < iata2icaoPairCount; ++i) {
    const IATAPair& pair = iata2icaoPairs[i];
    // The second member is false for a duplicate, so identifiers differing just in case fail here.
    EXPECT_TRUE(identifiers.insert(upper(pair.icao)).second) << pair.icao;
    if (i > 0) {
      EXPECT_LT(upper(iata2icaoPairs[i - 1].icao), upper(pair.icao)) << i;
    }
    if (codes.insert(pair.iata).second) {
      EXPECT_EQ(getICAOForIATACode(pair.iata), pair.icao) << pair.iata;
    }
  }
  EXPECT_EQ(iata2icao.size(), codes.size());
  EXPECT_EQ(iata2icao.count("HKG"), 1u);
}
