/*
 * Checks the reading of UAT uplink packages from the outside in: the package header, the walk over
 * the information frames, the FIS-B header inside a frame, and the text within. Packages are
 * assembled by the helpers of uplinkbuilder, so a case states field values and lengths instead of
 * raw bytes. The frame offsets follow from an 8-byte package header and a 2-byte header before
 * each frame's content.
 */
#include "DiagnosticsCapture.h"
#include "UplinkBuilder.h"
#include "uatUplinkFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using uplinkbuilder::uplinkPackage;

TEST(UATUplinkFrames, ReadsTheHeaderWithLongitudesKeptPositive) {
  UATUplinkPackage package = uplinkPackage({});
  UATUplinkHeader header = readUATUplinkHeader(package);
  EXPECT_TRUE(header.positionValid);
  EXPECT_FALSE(header.utcCoupled);
  EXPECT_TRUE(header.appDataValid);
  EXPECT_EQ(header.slotId, 5);
  EXPECT_EQ(header.tisbSiteId, 3);
  EXPECT_NEAR(header.sitePos.latitude, 45.0, 1e-6);
  EXPECT_NEAR(header.sitePos.longitude, 10.0, 1e-4);

  // 100° of latitude reads -80, 200° of longitude stays 200.
  uplinkbuilder::BitWriter w;
  // Both angles count in steps of 360/2^24 degrees, about 0.00002, so cutting the fraction stays
  // well within the tolerance of 1e-4. Latitude has one bit less, which still holds 100° as
  // 4660337.
  w.put(static_cast<uint32_t>(100 / 360.0 * 16777216), 23).put(static_cast<uint32_t>(200 / 360.0 * 16777216), 24);
  std::copy(w.bytes.begin(), w.bytes.end(), package.data.begin());
  header = readUATUplinkHeader(package);
  EXPECT_NEAR(header.sitePos.latitude, -80.0, 1e-4);
  EXPECT_NEAR(header.sitePos.longitude, 200.0, 1e-4);
}

// A frame of 10 bytes at offset 8 puts the next at 8 + 2 + 10 = 20. The padding behind the last
// frame must not show up as a further offset.
TEST(UATUplinkFrames, WalksTheFramesAndStopsAtTheEnd) {
  struct Case {
    const char* what;
    UATUplinkPackage package;
    std::vector<unsigned> offsets;
  } cases[] = {
      {"two frames, then padding", uplinkPackage({{0, std::vector<uint8_t>(10, 1)}, {2, std::vector<uint8_t>(4, 1)}}), {8, 20}},
      {"first frame empty", uplinkPackage({{0, {}}, {0, std::vector<uint8_t>(4, 1)}}), {}},
      {"only the header", uplinkPackage({}, true), {}},
      {"last frame runs past the end", uplinkPackage({{0, std::vector<uint8_t>(5, 1)}, {0, std::vector<uint8_t>(5, 1)}}, true), {8, 15}},
  };
  // The second frame would end at 15 + 2 + 5 = 22; the cut leaves 20 bytes. The walk still lists
  // its offset, and it is reading its header that fails below.
  cases[3].package.data.resize(cases[3].package.data.size() - 2);
  for (Case& c : cases) {
    std::vector<unsigned> offsets;
    const unsigned length = static_cast<unsigned>(c.package.data.size());
    // The loop records an offset before looking at the frame there, so an empty first frame has to
    // be caught up front.
    if (length > UAT_FIRST_IFRAME && getUATIFrameLength(UAT_FIRST_IFRAME, c.package) != 0) {
      for (unsigned offset = UAT_FIRST_IFRAME; offset < length; offset = getNextUATIFrameOffset(offset, c.package)) {
        offsets.push_back(offset);
      }
    }
    EXPECT_EQ(offsets, c.offsets) << c.what;
  }
  EXPECT_EQ(getUATIFrameLength(431, cases[0].package), 0u);
  EXPECT_EQ(getUATIFrameType(431, cases[0].package), 1u);
  EXPECT_EQ(getUATIFrameType(20, cases[0].package), 2u);

  DiagnosticsCapture diagnostics;
  UATFISBHeader header;
  EXPECT_FALSE(readUATFISBHeader(header, 15, cases[3].package));
  EXPECT_EQ(diagnostics.take(), "IFrame length > remaining uat uplink package length.\n");
}

// The time option decides the header's size: 4 bytes for hours and minutes, 5 with seconds or with
// month and day, 6 with both. A frame one byte shorter is refused. With option 2, a 7-byte frame
// leaves 7 - 5 = 2 bytes of payload.
TEST(UATUplinkFrames, ApduHeadersByTimeOption) {
  struct Case {
    int option;
    size_t frameLength;
    bool read;
    int month, day, seconds;
    unsigned payload;
  } cases[] = {
      {0, 4, true, 0, 0, 0, 0},    {1, 4, false, 0, 0, 0, 0},   {2, 4, false, 0, 0, 0, 0},
      {1, 5, true, 0, 0, 59, 0},   {2, 7, true, 12, 24, 0, 2},  {3, 5, false, 0, 0, 0, 0},
      {3, 6, true, 12, 24, 59, 0}, {0, 3, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> frame = uplinkbuilder::apduHeader(413, c.option);
    // Cuts the header short or appends filler as payload, depending on the length.
    frame.resize(c.frameLength, 0xAA);
    const UATUplinkPackage package = uplinkPackage({{0, frame}});
    UATFISBHeader header;
    ASSERT_EQ(readUATFISBHeader(header, UAT_FIRST_IFRAME, package), c.read) << c.option << "/" << c.frameLength;
    if (!c.read) continue;
    EXPECT_EQ(header.product_id, 413);
    EXPECT_EQ(header.hours, 13);
    EXPECT_EQ(header.minutes, 45);
    EXPECT_EQ(header.month, c.month);
    EXPECT_EQ(header.day, c.day);
    EXPECT_EQ(header.seconds, c.seconds);
    EXPECT_EQ(header.monthday_valid, c.option >= 2);
    EXPECT_EQ(header.seconds_valid, c.option == 1 || c.option == 3);
    EXPECT_EQ(header.length, c.payload);
    // The payload points into the package's own bytes, so it is valid only while the package lives
    // and its data is not resized.
    EXPECT_EQ(header.payload, package.data.data() + UAT_FIRST_IFRAME + 2 + (c.frameLength - c.payload));
  }
}

// Products 0 and 20 share a name but differ in format, so one can't be derived from the other.
// Numbers in the gaps between known products give the text "unknown", not a null pointer.
TEST(UATUplinkFrames, ProductNamesAndFormats) {
  struct Case {
    int id;
    FISBFormat format;
    const char* name;
  } cases[] = {
      {0, FISB_TEXT, "METAR and SPECI"},
      {20, FISB_TEXT_DLAC, "METAR and SPECI"},
      {27, FISB_TEXT_DLAC, "Winds and Temperatures Aloft"},
      {411, FISB_TEXT_DLAC, "Generic Textual Data Product APDU Payload Format Type 1"},
      {413, FISB_TEXT_DLAC, "Generic Textual Data Product APDU Payload Format Type 2"},
      {412, FISB_GRAPHIC_DLAC, "Generic Symbolic Product APDU Payload Format Type 1"},
      {63, FISB_GRAPHIC, "Global Block Representation - Regional NEXRAD, Type 4 \xE2\x80\x93 8 level"},
      {2002, FISB_DEVELOPMENTAL, "FAA/FIS-B Product 3 \xE2\x80\x93 Developmental"},
      {2004, FISB_PROPRIETARY, "WSI Products - Proprietary Encoding"},
      {14, FISB_UNKNOWN, "unknown"},
      {19, FISB_UNKNOWN, "unknown"},
      {28, FISB_UNKNOWN, "unknown"},
      {50, FISB_UNKNOWN, "unknown"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(getFISBProductFormat(c.id), c.format) << c.id;
    EXPECT_STREQ(getFISBProductName(c.id), c.name) << c.id;
  }
}

// Code 28 is an escape: the code after it is a count of blanks, so 28, 5 gives five and 28, 0
// gives none. Code 30 breaks the line, while 0, 27 and 29 each come out as one blank.
TEST(UATUplinkFrames, DlacTextWithBlankRunsAndABound) {
  struct Case {
    std::vector<int> codes;
    std::string text;
  } cases[] = {
      {{1, 28, 5, 2}, "A     B"},
      {{1, 28, 0, 2}, "AB"},
      {{13, 30, 20, 0, 29, 27}, "M\nT   "},
      {{}, ""},
      {{48, 57, 32, 33, 63}, "09 !?"},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = uplinkbuilder::dlacBytes(c.codes);
    EXPECT_EQ(decodeDlac(bytes.data(), bytes.size(), dlacAlphabetClean), c.text);
  }
  // 100 escapes of 63 blanks would be 6300 characters: the text is cut at its limit.
  std::vector<int> blanks;
  for (int k = 0; k < 100; ++k) blanks.insert(blanks.end(), {28, 63});
  blanks.push_back(1);
  const std::vector<uint8_t> bytes = uplinkbuilder::dlacBytes(blanks);
  // The A behind the runs must be missing too: the limit ends the whole text, not just the run
  // that reaches it.
  EXPECT_EQ(decodeDlac(bytes.data(), bytes.size(), dlacAlphabetClean), std::string(DLAC_TEXT_LIMIT, ' '));
}
