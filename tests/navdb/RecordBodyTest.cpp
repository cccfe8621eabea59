/*
 * Checks the layer beneath the chart records: element indexes packed from a data set and a record
 * number, strings and numbers read from unaligned bytes, and the type words and default operations
 * of IChartElement. The string tests write bytes with writeUnalignedString and read them back with
 * readUnalignedString, which moves an offset held by the caller from one field to the next. A read
 * that fails has to leave both the offset and the target as they were.
 */
#include "IChartElement.h"
#include "SamplePointElement.h"
#include "elementIndex.h"
#include "recordBody.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string recordBytesOf(const std::string& text) {
  std::ostringstream out;
  writeUnalignedString(out, text);
  return out.str();
}

}  // namespace

TEST(ElementIndex, DataSetAndRecordBits) {
  struct Case {
    int index;
    int dataSet;
    int record;
  };
  // The data set number starts at bit 23, so 3 * 0x800000 + 5 splits into data set 3 and record 5.
  // The last row is 0x7FFFFFFF, the largest index that is still positive.
  const Case cases[] = {
      {3 * 0x800000 + 5, 3, 5},
      {0x7FFFFF, 0, 0x7FFFFF},
      {0x800000, 1, 0},
      {255 * 0x800000 + 0x7FFFFF, 255, 0x7FFFFF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dataSetOfIndex(c.index), c.dataSet) << c.index;
    EXPECT_EQ(recordOfIndex(c.index), c.record) << c.index;
    EXPECT_EQ(makeElementIndex(c.dataSet, c.record), c.index) << c.index;
  }
  // Bits beyond their fields are dropped: the record keeps 23 bits, the data set 8, bit 31 stays clear.
  EXPECT_EQ(makeElementIndex(2, 5 | 0x800000), 2 * 0x800000 + 5);
  EXPECT_EQ(makeElementIndex(256 + 1, 9), 0x800000 + 9);
  EXPECT_GE(makeElementIndex(-1, -1), 0);
}

TEST(RecordBody, StringsTakeTheirLengthAndFourBytes) {
  const std::string body = recordBytesOf("AB") + recordBytesOf("");
  ASSERT_EQ(body.size(), 10u);
  std::string first = "old";
  std::string second = "old";
  unsigned int offset = 0;
  ASSERT_TRUE(readUnalignedString(first, body.data(), body.size(), offset));
  EXPECT_EQ(first, "AB");
  EXPECT_EQ(offset, 6u);
  ASSERT_TRUE(readUnalignedString(second, body.data(), body.size(), offset));
  EXPECT_EQ(second, "");
  EXPECT_EQ(offset, 10u);
}

TEST(RecordBody, ReadsNeverPassTheBody) {
  struct Case {
    const char* what;
    std::string body;
    unsigned int offset;
  };
  const std::string negative("\xFF\xFF\xFF\xFF", 4);
  // "ABCDEF" is written as 10 bytes; cut to 8, its length still says 6 while 4 characters remain.
  // Offset 9 in a 5-byte body matters because an unsigned 5 - 9 would wrap to a huge remainder.
  const Case cases[] = {
      {"length beyond the body", recordBytesOf("ABCDEF").substr(0, 8), 0},
      {"negative length", negative + "xyz", 0},
      {"length field cut short", std::string("\x02\x00", 2), 0},
      {"offset at the end", recordBytesOf("A"), 5},
      {"offset past the end", recordBytesOf("A"), 9},
  };
  for (const Case& c : cases) {
    std::string out = "kept";
    unsigned int offset = c.offset;
    EXPECT_FALSE(readUnalignedString(out, c.body.data(), c.body.size(), offset)) << c.what;
    EXPECT_EQ(offset, c.offset) << c.what;
    EXPECT_EQ(out, "kept") << c.what;
  }
  int32_t number = 0;
  unsigned int offset = 1;
  EXPECT_FALSE(readUnaligned(number, "abcd", 4, offset));
  EXPECT_EQ(offset, 1u);
}

TEST(ChartElementType, DescriptorWords) {
  // Indexed by the number of the type, so the order has to follow IChartElement::Type. A new type
  // needs its word here, or the loop reads past the array.
  const char* words[] = {"AIRSPACE", "AIRWAY_SEGMENT", "OBSTRUCTION", "WAYPOINT", "MARK",
                         "NDB",      "VOR",            "AIRPORT",     "GROUNDGEOMETRY", "POI"};
  for (int t = 0; t < IChartElement::TYPE_COUNT; ++t) {
    EXPECT_TRUE(IChartElement::isType(t));
    EXPECT_EQ(IChartElement::getDescriptorWord(t), words[t]);
  }
  for (const int value : {10, -1, 63}) {
    EXPECT_FALSE(IChartElement::isType(value)) << value;
    EXPECT_EQ(IChartElement::getDescriptorWord(value), "") << value;
  }
}

TEST(ChartElementType, DefaultsOfTheOptionalOperations) {
  SamplePointElement element(IChartElement::VOR, "KLO", {{8.5, 47.4}});
  SamplePointElement other(IChartElement::VOR, "KLO", {{8.5, 47.4}});
  EXPECT_EQ(element.getAccuracy(), 0);
  EXPECT_TRUE(element.isLowAltitudeRelevant());
  EXPECT_TRUE(element.isHighAltitudeRelevant());
  // Equal type, name and position are not enough: the default equals() still answers false.
  EXPECT_FALSE(element.equals(&other));
  element.merge(&other);
  EXPECT_EQ(element.getName(), "KLO");
  EXPECT_TRUE(element.getComFrequencies().empty());
  EXPECT_TRUE(element.getNavFrequencies().empty());
  EXPECT_EQ(element.createAML(nullptr, "size=\"1\""), "<empty />");
}
