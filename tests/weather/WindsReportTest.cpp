/*
 * Feeds winds products to WindsReport as lists of words and compares the decoded winds, both
 * translations and the raw text. The words come from splitting at whitespace, so line breaks in
 * the raw text are the report's own. A report must also give the same translations after a trip
 * through its RPC value or newCopy.
 */
#include "IRPCValue.h"
#include "WindsReport.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

std::list<std::string> windsWords(const std::string& text) {
  std::list<std::string> out;
  std::istringstream in(text);
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// The degree sign in UTF-8, kept apart from the literals: written directly before the C of a
// temperature, the hex escape would take that C as another digit.
const std::string deg = "\xC2\xB0";

TEST(WindsReport, GroupsDecodeToDirectionSpeedAndTemperature) {
  // A direction code raised by 50 adds a hundred knots: 7325-52 gives 73 - 50 = 23, so 230
  // degrees, and 25 + 100 = 125 knots. A temperature without a sign is below zero, as the 60 in
  // 731960. 9900 has no direction but may carry a temperature.
  const struct {
    const char* group;
    int direction;
    int speed;
    int temperature;
  } cases[] = {
      {"2714", 270, 14, WindsReport::WindVector::noTemperature},
      {"9900", WindsReport::WindVector::noWind, 0, WindsReport::WindVector::noTemperature},
      {"7325-52", 230, 125, -52},
      {"731960", 230, 119, -60},
      {"2725+04", 270, 25, 4},
      {"9900+05", WindsReport::WindVector::noWind, 0, 5},
  };
  for (const auto& c : cases) {
    const WindsReport report("KABC", windsWords(std::string("WINDS ABC 050905Z FT 3000 ") + c.group));
    ASSERT_TRUE(report.isValid()) << c.group;
    const WindsReport::WindVector wind = report.getWinds().at(3000);
    EXPECT_EQ(wind.direction, c.direction) << c.group;
    EXPECT_EQ(wind.speed, c.speed) << c.group;
    EXPECT_EQ(wind.temperature, c.temperature) << c.group;
  }
}

TEST(WindsReport, TranslationsListAltitudesInAscendingOrder) {
  // 6000 stands twice and its later group, 3010+02, replaces 2725+04. At 9000 there is no wind, so
  // only the temperature is written. Speeds are rounded: 14 kt * 1.852 = 25.9, shown as 26 km/h.
  const WindsReport report("KABC", windsWords("WINDS ABC 050905Z FT 6000 3000 6000 9000 2725+04 2714 3010+02 9900+05"));
  ASSERT_TRUE(report.isValid());
  EXPECT_EQ(report.calcHTITranslation(false),
            "\\T\"Wind direction, speed, temperature (from day 5 at 09:05):\n"
            "3000ft: 270" + deg + ", 14kts (26km/h)\n"
            "6000ft: 300" + deg + ", 10kts (19km/h), 2" + deg + "C\n"
            "9000ft: 5" + deg + "C\n\"\\n");
  EXPECT_EQ(report.calcAMLTranslation("", false),
            "<text>Wind direction, speed, temperature (from day 5 at 09:05):</text>"
            "<text>3000ft: 270" + deg + ", 14kts (26km/h)</text>"
            "<text>6000ft: 300" + deg + ", 10kts (19km/h), 2" + deg + "C</text>"
            "<text>9000ft: 5" + deg + "C</text>");
  EXPECT_EQ(report.getText(), "WINDS ABC 050905Z FT\n6000 3000 6000 9000 \n2725+04 2714 3010+02 9900+05 ");
  EXPECT_EQ(report.calcAMLTranslation("", true),
            "<text><![CDATA[WINDS ABC 050905Z FT]]></text><text><![CDATA[6000 3000 6000 9000 ]]></text>"
            "<text><![CDATA[2725+04 2714 3010+02 9900+05 ]]></text>");

  // No altitudes and no groups still match in number, so the report is valid and shows its heading
  // alone.
  const WindsReport empty("KABC", windsWords("WINDS ABC 050905Z FT"));
  EXPECT_TRUE(empty.isValid());
  EXPECT_EQ(empty.calcAMLTranslation("", false), "<text>Wind direction, speed, temperature (from day 5 at 09:05):</text>");
}

TEST(WindsReport, MalformedProductsAreInvalidAndShowNothing) {
  // Each product breaks one rule, such as the length of a group, one group per altitude, or a
  // six-digit time.
  for (const char* text : {"WINDS ABC 050905Z FT 3000 27145", "WINDS ABC 050905Z FT 3000 27", "WINDS ABC 050905Z FT 3000 3",
                           "WINDS ABC 050905Z FT 3000 6000 2714", "WINDS ABC 0509Z FT 3000 2714",
                           "WINDS ABC 050905Z XX 3000 2714", "WINDS ABC", "WINDS ABC 050905Z FT 3000 AB14",
                           "WINDS ABC 050905Z FT 3000 2714*05"}) {
    const WindsReport report("KABC", windsWords(text));
    EXPECT_FALSE(report.isValid()) << text;
    EXPECT_EQ(report.calcHTITranslation(false), "") << text;
    EXPECT_EQ(report.calcAMLTranslation("", true), "") << text;
  }
  // An invalid product keeps its words for getText, but on a single line.
  EXPECT_EQ(WindsReport("KABC", windsWords("WINDS ABC 050905Z FT 3000 27")).getText(), "WINDS ABC 050905Z FT 3000 27 ");
}

TEST(WindsReport, JSONFormRoundTripsAndCopiesAreDeep) {
  const WindsReport report("KABC", windsWords("WINDS ABC 050905Z FT 3000 2714"));
  std::unique_ptr<IRPCValue> value(report.createRPCValue());
  const WindsReport back(value.get());
  EXPECT_EQ(back.getIdentifier(), "KABC");
  EXPECT_EQ(back.calcAMLTranslation("", false), report.calcAMLTranslation("", false));
  std::unique_ptr<IChartElementReport> copy(report.newCopy());
  EXPECT_EQ(copy->calcHTITranslation(false), report.calcHTITranslation(false));

  ObjectValue missing;
  missing.values.append("identifier", new StringValue("KABC"));
  EXPECT_FALSE(WindsReport(&missing).isValid());
}

}  // namespace
