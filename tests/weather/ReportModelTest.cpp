/*
 * Checks that reports built from lines of words strip stray separators, find their station and
 * survive a trip through an RPC value. Reading such a value back cleans the words again and must
 * cope with null, with a value of another type and with array items of the wrong kind.
 */
#include "IRPCValue.h"
#include "Metar.h"
#include "Taf.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ReportModel, TokensAreCleanedAtBothEndsOnly) {
  // Only the ends lose such characters: the underscore inside A_B stays. A word made of nothing
  // else, such as ==, becomes an empty word and keeps its place in the line.
  const Metar metar(ReportLines{{"=ABCD;", "==", "A_B", "\t121150Z_"}, {}});
  EXPECT_EQ(metar.getTokens(), ReportLines({{"ABCD", "", "A_B", "121150Z"}, {}}));
  EXPECT_EQ(Taf(ReportLines{{"ABCD", "121150Z"}, {"TEMPO", "4000"}}).tokenToString(), "ABCD 121150Z\nTEMPO 4000");
}

TEST(ReportModel, IdentifierIsTheFirstStationWordOfTheFirstLine) {
  EXPECT_EQ(Taf(ReportLines{{"TAF", "COR", "ABCD", "121100Z", "1212/1312"}}).getIdentifier(), "ABCD");
  // The station stands on the second line here, and since only the first line is searched, the
  // identifier stays empty.
  EXPECT_EQ(Taf(ReportLines{{"TAF", "AMD"}, {"ABCD", "121100Z"}}).getIdentifier(), "");
  EXPECT_EQ(Metar(ReportLines{{"EDDF", "121150Z"}}).getIdentifier(), "EDDF");
  EXPECT_EQ(Metar(ReportLines()).getIdentifier(), "");
}

TEST(ReportModel, JSONFormRoundTripsAndOddValuesGiveEmptyReports) {
  const Taf taf(ReportLines{{"TAF", "ABCD"}, {"TEMPO", "4000"}});
  std::unique_ptr<IRPCValue> tafValue(taf.createRPCValue());
  auto* object = static_cast<ObjectValue*>(tafValue.get());
  EXPECT_EQ(static_cast<StringValue*>(getObjectField(object, "type", IRPCValue::TYPE_STRING))->value, "taf");

  const Metar metar(ReportLines{{"ABCD=", "121150Z"}, {"NOSIG"}});
  std::unique_ptr<IRPCValue> value(metar.createRPCValue());
  EXPECT_EQ(static_cast<StringValue*>(getObjectField(static_cast<ObjectValue*>(value.get()), "type",
                                                     IRPCValue::TYPE_STRING))
                ->value,
            "metar");
  EXPECT_EQ(Metar(value.get()).getTokens(), metar.getTokens());

  ObjectValue dirty;
  dirty.values.append("token", ArrayValue::create(ReportLines({{"=ABCD=", "12/08;"}})));
  EXPECT_EQ(Metar(&dirty).getTokens(), ReportLines({{"ABCD", "12/08"}}));

  StringValue notAnObject("x");
  EXPECT_TRUE(Metar(&notAnObject).getTokens().empty());
  EXPECT_TRUE(Metar(static_cast<IRPCValue*>(nullptr)).getTokens().empty());
  ObjectValue wrongItems;
  wrongItems.values.append("token", ArrayValue::create(std::list<std::string>({"ABCD"})));
  EXPECT_EQ(Metar(&wrongItems).getTokens(), ReportLines({{}}));
}

}  // namespace
