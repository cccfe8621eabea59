/*
 * Builds a batch of uplink packages in memory, lets the reader walk it once and checks what
 * reaches the intake. The intake only records each text in arrival order, so its list shows both
 * the choice and the order of the products.
 */
#include "FISBTextReader.h"
#include "IWeatherTextIntake.h"
#include "UATUplink_Data.h"
#include "UplinkBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CollectedTextProducts : public IWeatherTextIntake {
 public:
  void addTextFISData(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

}  // namespace

// Text products of every uplink, in order; graphics, other frame types, aircraft messages and
// frames that cannot hold their header are passed over.
TEST(FISBTextReader, HandsOverTheTextProductsOfEveryUplink) {
  using uplinkbuilder::textFrame;
  UATUplink_Data uplinks;
  uplinks.packages.push_back(uplinkbuilder::uplinkPackage({
      {0, textFrame(413, "METAR KSEA 151053Z 16012KT 10SM FEW020 08/04 A2992")},
      {0, textFrame(412, "NOT TEXT")},
      {3, textFrame(413, "OTHER TYPE")},
      {0, textFrame(20, "TAF KPDX 151120Z 1512/1612 17010KT P6SM BKN030")},
  }));
  UATUplinkPackage aircraft = uplinkbuilder::uplinkPackage({{0, textFrame(413, "METAR KBFI")}});
  // The frame is of a kind accepted above, so this flag alone must keep it out.
  aircraft.isDownlink = true;
  uplinks.packages.push_back(aircraft);
  uplinks.packages.push_back(uplinkbuilder::uplinkPackage({{0, {0x00, 0x00}}, {0, textFrame(411, "WINDS SEA 1512")}}));

  CollectedTextProducts intake;
  // Two texts come from the first package, none from the aircraft, one from behind the two-byte
  // frame.
  EXPECT_EQ(FISBTextReader::readTextProducts(uplinks, intake), 3);
  ASSERT_EQ(intake.texts.size(), 3u);
  // Searching back from position 0 matches only at the start, so trailing characters are
  // tolerated.
  EXPECT_EQ(intake.texts[0].rfind("METAR KSEA 151053Z 16012KT 10SM FEW020 08/04 A2992", 0), 0u) << intake.texts[0];
  EXPECT_EQ(intake.texts[1].rfind("TAF KPDX 151120Z 1512/1612", 0), 0u) << intake.texts[1];
  EXPECT_EQ(intake.texts[2].rfind("WINDS SEA 1512", 0), 0u) << intake.texts[2];
}
