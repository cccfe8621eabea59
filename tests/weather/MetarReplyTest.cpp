#include "AMetarTafBase.h"
#include "MetarTafSource.h"
#include "metarReply.h"

#include <gtest/gtest.h>

namespace {

std::list<std::unique_ptr<IChartElementReport>> split(const std::string& text) {
  return splitMetarReply(text.data(), text.size());
}

const ReportLines& linesOf(const std::unique_ptr<IChartElementReport>& report) {
  return static_cast<const AMetarTafBase&>(*report).getTokens();
}

TEST(MetarReply, BlankLinesSeparateReportsAndTheFirstWordDecidesTheKind) {
  const auto reports = split("EDDF 121150Z 27015KT\r\n\r\nTAF EDDF 121100Z 1212/1318 27015KT\r\n   FM121500 30010KT\r\n");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports.front()->getType(), IChartElementReport::METAR);
  EXPECT_EQ(linesOf(reports.front()), ReportLines({{"EDDF", "121150Z", "27015KT"}, {}}));
  EXPECT_EQ(reports.back()->getType(), IChartElementReport::TAF);
  EXPECT_EQ(linesOf(reports.back()),
            ReportLines({{"TAF", "EDDF", "121100Z", "1212/1318", "27015KT"}, {"FM121500", "30010KT"}, {}}));
}

TEST(MetarReply, EdgesOfTheText) {
  EXPECT_TRUE(split("").empty());
  EXPECT_TRUE(split("\n \t\r\n\n").empty());
  // Text without a blank line is one report; a last word without a line end still counts.
  const auto one = split("EDDF 121150Z\nEDDM 121150Z");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(linesOf(one.front()), ReportLines({{"EDDF", "121150Z"}, {"EDDM", "121150Z"}, {}}));
  // A line of blanks only separates reports too.
  EXPECT_EQ(split("EDDF 121150Z\n   \nEDDM 121150Z\n").size(), 2u);
  // A reply that is no METAR text still gives reports; the manager drops what it did not ask for.
  EXPECT_EQ(split("<html>\n<body>error</body>\n\n</html>").size(), 2u);
}

TEST(MetarReply, RequestPathEncodesTheIdentifiersInOrder) {
  EXPECT_EQ(MetarTafSource::requestPath({{"EDDM", 1}, {"EDDF", 2}}),
            "/cgi-bin/data/metar.php?ids=EDDF%2CEDDM&hours=0&order=id%2C-obs&sep=true&taf=true");
  EXPECT_EQ(MetarTafSource::requestPath({{"eddf", 1}}),
            "/cgi-bin/data/metar.php?ids=EDDF&hours=0&order=id%2C-obs&sep=true&taf=true");
  // Route airport names with blanks, ampersands and other bytes cannot leave their parameter.
  EXPECT_EQ(MetarTafSource::requestPath({{"A&B=C D", 1}}),
            "/cgi-bin/data/metar.php?ids=A%26B%3DC%20D&hours=0&order=id%2C-obs&sep=true&taf=true");
}

}  // namespace
