/*
 * Feeds JSON texts, as the update service would answer them, to the functions that turn them into
 * package lists, program versions, messages and display texts. serviceJSON parses a text into a
 * value tree, and the reader under test takes that tree by plain pointer while a unique_ptr in the
 * test keeps it alive. Records that lack a field or hold the wrong type are mixed with complete
 * ones, to show that a bad record is dropped without its neighbours.
 */
#include "IRPCValue.h"
#include "JSONParser.h"
#include "serviceAnswers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The parser is gone when this returns, so the tree is taken out of it with stealResult and freed
// by the caller's unique_ptr.
std::unique_ptr<IRPCValue> serviceJSON(const std::string& text) {
  JSONParser parser;
  parser.parse(text);
  return std::unique_ptr<IRPCValue>(parser.stealResult());
}

std::vector<std::string> namesOfPackages(const std::vector<SubscriptionDataElement>& packages) {
  std::vector<std::string> names;
  for (const SubscriptionDataElement& package : packages) names.push_back(package.name);
  return names;
}

}  // namespace

TEST(ServiceAnswers, HostilePackageNamesAreRefused) {
  for (const char* name : {"", "../etc/passwd", "a/b", "a\\b", "..", ".hidden", "x..y", "line\nbreak"}) {
    EXPECT_FALSE(isSafePackageName(name)) << name;
  }
  for (const char* name : {"DataEU", "OSM_Alps-2", "Terrain EU", "a.b"}) EXPECT_TRUE(isSafePackageName(name)) << name;

  // One record of four stays: the first has a path for a name, OSM1 has no content, and the last
  // has a number for a name.
  const auto files = serviceJSON(R"([{"name":"../../remList","content":"x"},{"name":"DataEU","content":"Name=DataEU"},
                                     {"name":"OSM1"},{"name":7,"content":"x"}])");
  const std::vector<ReceivedFile> received = readReceivedFiles(files.get());
  ASSERT_EQ(1u, received.size());
  EXPECT_EQ("DataEU", received[0].name);
}

TEST(ServiceAnswers, OfferKeepsCompleteRecordsAndOffersWhatIsNewer) {
  // D gives its version as a string and E has no spaceReq, so A, B and C remain, in the order of
  // the answer.
  const auto answer = serviceJSON(R"([{"name":"A","version":3,"spaceReq":1500000000},{"name":"B","version":1,"spaceReq":5},
                                      {"name":"C","version":1,"spaceReq":5},{"name":"D","version":"2","spaceReq":5},
                                      {"name":"E","version":2}])");
  const std::vector<SubscriptionDataElement> received = readSubscriptionData(answer.get());
  EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), namesOfPackages(received));
  EXPECT_EQ(1500000000u, received[0].spaceReq);

  // A is offered as 3 over the installed 2 and counts as an update. B is not installed, so it is
  // offered but not counted. C is installed in the same version 1 and drops out.
  const std::vector<SubscriptionDataElement> installed = {{"A", 2, 0}, {"C", 1, 0}};
  unsigned updates = 0;
  const std::vector<SubscriptionDataElement> offered = offeredPackagesOf(received, installed, updates);
  EXPECT_EQ((std::vector<std::string>{"A", "B"}), namesOfPackages(offered));
  EXPECT_EQ(1u, updates);
  EXPECT_TRUE(mustPreselectPackage(offered[0], installed));
  EXPECT_FALSE(mustPreselectPackage(offered[1], installed));
  EXPECT_TRUE(readSubscriptionData(serviceJSON("{}").get()).empty());
}

// The groups come as Data, OSM, Terrain and then the rest, so Alpha ends last although its name
// sorts first. Within Data the digit of Data2 sorts before the letter of DataA.
TEST(ServiceAnswers, PackagesSortByGroupThenName) {
  std::vector<SubscriptionDataElement> packages = {{"Alpha"}, {"Terrain_EU"}, {"OSM1"}, {"DataA"}, {"Data2"}};
  sortPackagesByGroup(packages);
  EXPECT_EQ((std::vector<std::string>{"Data2", "DataA", "OSM1", "Terrain_EU", "Alpha"}), namesOfPackages(packages));
}

TEST(ServiceAnswers, TheLastUpdateIsADayInUTC) {
  // Zero stands for no update so far and gives a dash, while 1 is already a real time and gives a
  // date.
  EXPECT_EQ("Last Update: -", lastUpdateText(0));
  EXPECT_EQ("Last Update: 2024/03/07", lastUpdateText(1709855999));  // 23:59:59 UTC
  EXPECT_EQ("Last Update: 2024/03/08", lastUpdateText(1709856000));
  EXPECT_EQ("Last Update: 1970/01/01", lastUpdateText(1));
}

TEST(ServiceAnswers, SizesVersionsAndGlobalSettings) {
  // The unit follows the byte count and not the rounded text: 99999999 rounds to 100.00 but stays
  // in MB, and one byte more switches to GB.
  EXPECT_EQ("100.00MB", packageSizeText(99999999));
  EXPECT_EQ("0.10GB", packageSizeText(100000000));
  EXPECT_EQ("1.50GB", packageSizeText(1500000000));
  EXPECT_EQ("0.35MB", packageSizeText(350000));

  // The major number decides before the minor, so 4.0 is newer than 3.12. An answer without a url
  // is not read at all, and its newer value is then not looked at.
  const struct {
    const char* answer;
    bool read, newer;
  } versions[] = {
      {R"({"major":3,"minor":12,"url":"u"})", true, false},
      {R"({"major":3,"minor":13,"url":"u"})", true, true},
      {R"({"major":4,"minor":0,"url":"u"})", true, true},
      {R"({"major":4,"minor":0})", false, false},
  };
  for (const auto& v : versions) {
    UpgradeInfo info;
    EXPECT_EQ(v.read, readUpgradeInfo(serviceJSON(v.answer).get(), info)) << v.answer;
    if (v.read) {
      EXPECT_EQ(v.newer, isNewerProgram(info)) << v.answer;
    }
  }

  // In the raw string the JSON holds an escaped backslash and an n, so the parsed text has those
  // two characters; globalMessageOf makes them a line break and trims the outer spaces.
  const auto features = serviceJSON(R"({"Default.msg":" Hello\\nWorld ","Default.createAccountInApp":"1"})");
  EXPECT_EQ("Hello\nWorld", globalMessageOf(features.get()));
  EXPECT_TRUE(createsAccountInApp(features.get()));
  const auto none = serviceJSON(R"({"Default.createAccountInApp":"0"})");
  EXPECT_EQ("", globalMessageOf(none.get()));
  EXPECT_FALSE(createsAccountInApp(none.get()));
}
