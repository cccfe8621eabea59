/*
 * Checks how UATUplinkMessage takes an uplink package apart and writes it out as text. Most tests
 * build frames with the uplinkbuilder helpers, pack them with uplinkPackage(), decode them into a
 * fresh message and compare its fields or its dump. The dump is tested at three levels: describe()
 * for the whole message, describeFisbFrame() for one APDU and describeGenericData() for plain
 * bytes. The expected texts are compared to the blank, so a change of the dump's layout has to be
 * made here as well.
 */
#include "UATUplinkMessage.h"
#include "UplinkBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using uplinkbuilder::uplinkPackage;

namespace {

// The letters A to P and a NUL: a full row and a short one of the byte dump.
std::vector<uint8_t> sixteenLettersAndNul() {
  std::vector<uint8_t> bytes;
  for (uint8_t c = 'A'; c <= 'P'; ++c) bytes.push_back(c);
  bytes.push_back(0);
  return bytes;
}

// The second row starts with 20 blanks, the width of the " Data:" label, and pads its 15 missing
// bytes with three blanks each, so that the dot for the NUL stands under the A.
const char kSixteenLettersAndNulDump[] =
    " Data:              41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 ABCDEFGHIJKLMNOP\n"
    "                    00                                              .\n";

// The size is checked first because decode() gets only a pointer. A failed ASSERT leaves just this
// helper, so the calling test goes on with a message that was not decoded.
void decodeUplinkPackage(UATUplinkMessage& message, const UATUplinkPackage& package) {
  ASSERT_GE(package.data.size(), UATUplinkMessage::DATA_BYTES);
  message.decode(package.data.data());
}

}  // namespace

// Three reports of a generic text product (the last two without a time, the last without a type),
// a developmental frame of bytes, and a FIS-B frame too short for its time option, which is dumped
// as bytes.
TEST(UATUplinkMessage, DecodesAndDumpsTheStationAndItsFrames) {
  // 0x1d separates the reports. The 46 characters at six bits each fill 35 bytes, which with the
  // 4-byte APDU header make the 39 bytes expected below. The second report ends with its time
  // word, which is therefore expected as text.
  const std::string reports = std::string("METAR KSEA 121853Z AUTO") + '\x1d' + "SPECI KBFI 121900Z" + '\x1d' + "NIL";
  // Time option 3 announces month, day and seconds, which do not fit in five bytes. The frame
  // keeps its type 0 but must not be taken for FIS-B.
  std::vector<uint8_t> shortApdu = uplinkbuilder::apduHeader(8, 3);
  shortApdu.resize(5);
  const UATUplinkPackage package = uplinkPackage(
      {{0, uplinkbuilder::textFrame(413, reports)}, {1, sixteenLettersAndNul()}, {0, shortApdu}});
  UATUplinkMessage message;
  decodeUplinkPackage(message, package);

  ASSERT_EQ(message.frames.size(), 3u);
  EXPECT_TRUE(message.frames[0].isFisb);
  EXPECT_EQ(message.frames[0].apdu.product_id, 413);
  EXPECT_FALSE(message.frames[1].isFisb);
  EXPECT_EQ(message.frames[1].data[0], 'A');
  EXPECT_FALSE(message.frames[2].isFisb);
  EXPECT_EQ(message.frames[2].length, 5);

  const std::string expected = std::string(
      "UPLINK:\n"
      " Site Latitude:     +45.0000\n"
      " Site Longitude:    +10.0000\n"
      " UTC coupled:       no\n"
      " Slot ID:           5\n"
      " TIS-B Site ID:     3\n"
      "INFORMATION FRAME:\n"
      " Length:            39 bytes\n"
      " Type:              0 (FIS-B APDU)\n"
      "FIS-B:\n"
      " Flags:             \n"
      " Product ID:        413 (Generic Textual Data Product APDU Payload Format Type 2) - Text (DLAC)\n"
      " Product time:      13:45\n"
      " Report type:       METAR\n"
      " Report location:   KSEA\n"
      " Report time:       121853Z\n"
      " Text:\nAUTO\n"
      " Report type:       SPECI\n"
      " Report location:   KBFI\n"
      " Text:\n121900Z\n"
      " Text:\nNIL\n"
      "INFORMATION FRAME:\n"
      " Length:            17 bytes\n"
      " Type:              1 (Reserved for Developmental Use)\n") +
      kSixteenLettersAndNulDump +
      "INFORMATION FRAME:\n"
      " Length:            5 bytes\n"
      " Type:              0 (FIS-B APDU)\n"
      " Data:              " +
      [&] {
        // Five bytes take 15 characters, and the 11 missing ones are padded with 33 blanks. The
        // character column after them is left out of `expected`, which is why only the start of
        // the text is compared.
        char row[80];
        std::snprintf(row, sizeof row, "%02X %02X %02X %02X %02X ", shortApdu[0], shortApdu[1], shortApdu[2],
                      shortApdu[3], shortApdu[4]);
        return std::string(row) + std::string(11 * 3, ' ');
      }();
  const std::string text = message.describe();
  ASSERT_EQ(text.substr(0, expected.size()), expected) << text;
  EXPECT_EQ(text.back(), '\n');
}

TEST(UATUplinkMessage, StationFieldsWestLongitudesAndDoubtfulPositions) {
  UATUplinkPackage package = uplinkPackage({{0, uplinkbuilder::textFrame(413, "NIL")}});
  uplinkbuilder::BitWriter place;
  // One step is 360 / 2^24 degrees. Adding 2^23, or 180 degrees, keeps the value positive for the
  // unsigned cast, so -33.5 is sent as 146.5 and must come back as -33.5. Likewise 200 degrees
  // east must come back as -160. The cast cuts off less than one step, about 0.00002 degrees, well
  // within the tolerance.
  place.put(static_cast<uint32_t>(-33.5 / 360.0 * 16777216 + 8388608), 23)
      .put(static_cast<uint32_t>(200 / 360.0 * 16777216), 24)
      .put(0, 1)   // position not valid
      .put(1, 1)   // UTC coupled
      .put(0, 1)
      .put(0, 1)   // no application data
      .put(31, 5)
      .put(15, 4);
  // Only the station header at the front is overwritten. The text frame is still in the package,
  // so the empty frame list below is due to the application data bit alone.
  std::copy(place.bytes.begin(), place.bytes.end(), package.data.begin());
  UATUplinkMessage message;
  decodeUplinkPackage(message, package);
  EXPECT_NEAR(message.latitude, -33.5, 1e-4);
  EXPECT_NEAR(message.longitude, -160.0, 1e-4);
  EXPECT_FALSE(message.positionValid);
  EXPECT_TRUE(message.utcCoupled);
  EXPECT_EQ(message.slotId, 31);
  EXPECT_EQ(message.tisbSiteId, 15);
  EXPECT_TRUE(message.frames.empty());
  EXPECT_EQ(message.describe(),
            "UPLINK:\n"
            " Site Latitude:     -33.5000 (possibly invalid)\n"
            " Site Longitude:    -160.0000 (possibly invalid)\n"
            " UTC coupled:       yes\n"
            " Slot ID:           31\n"
            " TIS-B Site ID:     15\n");
}

TEST(UATUplinkMessage, FrameWalkStopsAtPaddingOverrunsAndSeventyFrames) {
  // Each frame costs two header bytes out of 424 bytes of application data. So 422 bytes of
  // content just fit, 423 do not, and after 421 a single byte is left, too little for another
  // header. The 71 empty frames take only 142 bytes, so there it is the limit of 70 that ends the
  // walk, not the space.
  std::vector<std::pair<int, std::vector<uint8_t>>> seventyOne(71, {2, {}});
  std::vector<std::pair<int, std::vector<uint8_t>>> emptyThenData{{5, {}}, {1, {7, 7}}};
  struct Case {
    const char* what;
    UATUplinkPackage package;
    // The content lengths of the frames that must be found, in order; an empty list means that no
    // frame is accepted.
    std::vector<unsigned> lengths;
  } cases[] = {
      {"71 empty frames of type 2: the first 70", uplinkPackage(seventyOne), std::vector<unsigned>(70, 0)},
      {"an empty frame of a non-zero type is no padding", uplinkPackage(emptyThenData), {0, 2}},
      {"a frame filling the application data", uplinkPackage({{1, std::vector<uint8_t>(422, 1)}}), {422}},
      {"a frame one byte longer than the application data", uplinkPackage({{1, std::vector<uint8_t>(423, 1)}}), {}},
      {"a frame after one filling all but a byte", uplinkPackage({{1, std::vector<uint8_t>(421, 1)}, {1, {}}}), {421}},
  };
  for (const Case& c : cases) {
    UATUplinkMessage message;
    decodeUplinkPackage(message, c.package);
    std::vector<unsigned> lengths;
    for (const UATUplinkMessage::InfoFrame& frame : message.frames) lengths.push_back(frame.length);
    EXPECT_EQ(lengths, c.lengths) << c.what;
  }
}

TEST(UATUplinkMessage, FisbFrameHeaderTimeAndPayload) {
  struct Case {
    const char* what;
    int product;
    int option;
    uint8_t flags;  // bits 7..5 of the first byte: A, G, P
    bool sFlag;
    std::string header;
  } cases[] = {
      {"NOTAM, all flags, month/day and seconds", 8, 3, 0xE0, true,
       " Flags:             AGPS\n"
       " Product ID:        8 (NOTAM (Including TFRs) and Service Status) - Text/Graphic\n"
       " Product time:      12/24 13:45:59\n"},
      {"AIRMET, seconds only", 4, 1, 0x40, false,
       " Flags:             G\n"
       " Product ID:        4 (AIRMET) - Text\n"
       " Product time:      13:45:59\n"},
      {"an unknown product with month and day", 1500, 2, 0, false,
       " Flags:             \n"
       " Product ID:        1500 (unknown) - unknown\n"
       " Product time:      12/24 13:45\n"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> frame = uplinkbuilder::apduHeader(c.product, c.option);
    // The product ID's eleven bits follow the three flags, five in this byte and six at the top of
    // the next. Bit 1 there is the S flag, so neither OR touches the ID or the time option.
    frame[0] |= c.flags;
    if (c.sFlag) frame[1] |= 0x02;
    const std::vector<uint8_t> payload = sixteenLettersAndNul();
    frame.insert(frame.end(), payload.begin(), payload.end());
    UATUplinkMessage message;
    decodeUplinkPackage(message, uplinkPackage({{0, frame}}));
    ASSERT_EQ(message.frames.size(), 1u) << c.what;
    ASSERT_TRUE(message.frames[0].isFisb) << c.what;
    EXPECT_EQ(UATUplinkMessage::describeFisbFrame(message.frames[0].apdu),
              "FIS-B:\n" + c.header + kSixteenLettersAndNulDump)
        << c.what;
  }
}

// Tab escapes expand the text of a short frame far beyond what the dump keeps.
TEST(UATUplinkMessage, DlacReportsAreBoundedAndEmptyOnesLeftOut) {
  // Code 28 is the tab escape and the code after it the number of blanks: 40 pairs of 28 and 63
  // make 2520 blanks out of 80 codes. The X comes last, so it shows up only if the text is not
  // cut.
  std::vector<int> codes;
  for (int k = 0; k < 40; ++k) codes.insert(codes.end(), {28, 63});
  codes.push_back('X' - 'A' + 1);
  std::vector<uint8_t> frame = uplinkbuilder::apduHeader(413, 0);
  const std::vector<uint8_t> text = uplinkbuilder::dlacBytes(codes);
  frame.insert(frame.end(), text.begin(), text.end());
  UATUplinkMessage message;
  decodeUplinkPackage(message, uplinkPackage({{0, frame}}));
  ASSERT_EQ(message.frames.size(), 1u);
  // None of the label lines holds a capital X, so the search below can only hit the report's text.
  const std::string dump = UATUplinkMessage::describeFisbFrame(message.frames[0].apdu);
  // 2520 blanks and an X, cut at 1023 characters.
  EXPECT_EQ(dump.find('X'), std::string::npos);
  EXPECT_GE(std::count(dump.begin(), dump.end(), ' '), static_cast<long>(DLAC_TEXT_LIMIT) - 3);
  EXPECT_LT(dump.size(), DLAC_TEXT_LIMIT + 400) << dump;

  // Separators, then end-of-text codes: no report at all.
  std::vector<uint8_t> blank = uplinkbuilder::apduHeader(413, 0);
  // 29 is the report separator and 0 the end of text. Eight codes of six bits fill exactly six
  // bytes, so no padding bits add a further code.
  const std::vector<uint8_t> separators = uplinkbuilder::dlacBytes({29, 29, 0, 0, 0, 0, 0, 0});
  blank.insert(blank.end(), separators.begin(), separators.end());
  UATUplinkMessage nothing;
  decodeUplinkPackage(nothing, uplinkPackage({{0, blank}}));
  ASSERT_EQ(nothing.frames.size(), 1u);
  const std::string empty = UATUplinkMessage::describeFisbFrame(nothing.frames[0].apdu);
  EXPECT_EQ(empty.substr(empty.find(" Product time:")), " Product time:      13:45\n");
}

TEST(UATUplinkMessage, GenericDataRows) {
  const unsigned char none[1] = {0};
  EXPECT_EQ(UATUplinkMessage::describeGenericData(none, 0), " Data:              \n");
  const std::vector<uint8_t> bytes = sixteenLettersAndNul();
  EXPECT_EQ(UATUplinkMessage::describeGenericData(bytes.data(), 16),
            " Data:              41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 ABCDEFGHIJKLMNOP\n");
  // The bytes around the upper and lower ends of printable ASCII: 0x1f and 0x7f must become dots,
  // while 0x7e is still shown as a tilde.
  const unsigned char odd[3] = {0x1f, 0x7e, 0x7f};
  EXPECT_EQ(UATUplinkMessage::describeGenericData(odd, 3),
            " Data:              1F 7E 7F " + std::string(13 * 3, ' ') + ".~.\n");
}

TEST(UATUplinkMessage, RadarBlocksAreDumpedAsBytesAndAsBins) {
  std::vector<uint8_t> frame = uplinkbuilder::apduHeader(64, 0);
  // In the last byte the upper five bits hold the run length less one and the lower three the
  // level: 0x0c is 00001 100, two bins of level 4.
  frame.insert(frame.end(), {0x80, 0x00, 0x00, 0x0c});  // block 0, a run of two bins of 4
  UATUplinkMessage message;
  decodeUplinkPackage(message, uplinkPackage({{0, frame}}));
  ASSERT_EQ(message.frames.size(), 1u);
  const std::string dump = UATUplinkMessage::describeFisbFrame(message.frames[0].apdu);
  // The run covers two of the block's 128 bins; the other 126 are expected as 0.
  const std::string bins = "NEXRAD CONUS 13:45 0 4 0 4 48 44" + std::string(126, '0') + "\n";
  // The bins line comes last, so it is compared from the end. Without this check the unsigned
  // subtraction below would wrap for a shorter dump.
  ASSERT_GE(dump.size(), bins.size());
  EXPECT_EQ(dump.substr(dump.size() - bins.size()), bins) << dump;
  EXPECT_NE(dump.find(" Data:              80 00 00 0C "), std::string::npos) << dump;
}
