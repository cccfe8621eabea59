/*
 * Drives the CSV parser one character at a time and compares the lines it reports. Each test first
 * feeds a header line, which is swallowed and fixes how many entries the later lines have: the
 * header's field count, or a larger minimum given to the constructor, plus one spare. Tests build
 * their own parsers, but within a test the parser's state carries over from one feed() call to the
 * next.
 */
#include "CSVParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Line = std::vector<std::string>;

// Feeds the text and collects a copy of every reported line; finish() ends the input.
std::vector<Line> feed(CSVParser& parser, const std::string& text, bool finish = false) {
  std::vector<Line> lines;
  // The line is copied at the character that completes it, since the parser reuses its current
  // line for what follows.
  for (char c : text)
    if (parser.parse(c)) lines.push_back(parser.getCurrentCSVLine());
  if (finish && parser.finish()) lines.push_back(parser.getCurrentCSVLine());
  return lines;
}

}  // namespace

TEST(CSVParser, LogbookLinesWithCrLf) {
  std::string header, data;
  Line expected;
  for (int i = 0; i < 11; ++i) {
    header += (i ? "," : "") + std::string("\"Name ") + std::to_string(i) + "\"";
    data += (i ? "," : "") + std::string("\"v") + std::to_string(i) + "\"";
    expected.push_back("v" + std::to_string(i));
  }
  expected.push_back("");  // the spare entry after the header's fields
  CSVParser parser(',');
  EXPECT_TRUE(feed(parser, header + "\r\n").empty());
  // Twelve empty strings, for eleven header fields and the spare: the header's names must not stay
  // behind in the current line.
  EXPECT_EQ(parser.getCurrentCSVLine(), Line(12));
  EXPECT_EQ(feed(parser, data + "\r\n"), std::vector<Line>{expected});
}

TEST(CSVParser, QuotingRules) {
  struct Case {
    const char* name;
    std::string line;
    Line expected;
  } cases[] = {
      {"separator, line end and doubled quote inside quotes", "\"a,b\r\nc\"\"d\",x\n", {"a,b\r\nc\"d", "x", ""}},
      {"quoted and unquoted parts of one field", "a\"b\"c,d\n", {"abc", "d", ""}},
      {"empty line", "\n", {"", "", ""}},
      {"extra fields are dropped", "1,2,3,4,5\n", {"1", "2", "3"}},
      {"carriage returns outside quotes are ignored", "a\r,b\r\n", {"a", "b", ""}},
      {"quote followed by a plain character", "\"a\"b,c\n", {"ab", "c", ""}},
      {"quoted field past the last column", "1,2,3,\"4\",5\n", {"1", "2", "3"}},
  };
  // In a"b"c,d the quotes only switch the mode, so the parts join to abc. In 1,2,3,4,5 the 3 takes
  // the spare entry, and 4 and 5 have no place left.
  for (const Case& c : cases) {
    CSVParser parser(',');
    feed(parser, "h1,h2\n");  // two header fields: three entries per line
    EXPECT_EQ(feed(parser, c.line), std::vector<Line>{c.expected}) << c.name;
  }
}

TEST(CSVParser, HeaderIsNeverReported) {
  CSVParser parser(';');
  // Separators and line feeds inside quoted header names do not count.
  EXPECT_TRUE(feed(parser, "\"a;\n\"\"b\";secret\r\n").empty());
  // Two names and the spare: the one separator that counts is the one after the closing quote.
  EXPECT_EQ(parser.getCurrentCSVLine().size(), 3u);
  EXPECT_EQ(feed(parser, "1;2\n"), (std::vector<Line>{{"1", "2", ""}}));
}

TEST(CSVParser, ShortLineDoesNotKeepPreviousValues) {
  CSVParser parser(',');
  feed(parser, "a,b,c\n");
  // The line x follows 1,2,3 and must show empty entries where 2 and 3 stood.
  EXPECT_EQ(feed(parser, "1,2,3\nx\n7,8,9,10,11\n,y\n"),
            (std::vector<Line>{{"1", "2", "3", ""}, {"x", "", "", ""}, {"7", "8", "9", "10"}, {"", "y", "", ""}}));
}

TEST(CSVParser, LastLineWithoutLineFeedIsReportedAtTheEnd) {
  CSVParser parser(',');
  // The input ends inside an open quote, and finish() still reports 3 and 4 as a line.
  EXPECT_EQ(feed(parser, "a,b\n1,2\n3,\"4", true), (std::vector<Line>{{"1", "2", ""}, {"3", "4", ""}}));
  EXPECT_FALSE(parser.finish());  // nothing left

  CSVParser endsWithLineFeed(',');
  // The line feed has already completed the line, so finish() must not report it a second time.
  EXPECT_EQ(feed(endsWithLineFeed, "a\n1\r\n", true).size(), 1u);
  CSVParser headerOnly(',');
  EXPECT_TRUE(feed(headerOnly, "a,b", true).empty());
}

TEST(CSVParser, ClearStartsANewInput) {
  CSVParser parser(',');
  // Leaves the parser inside quotes with a half-read line. clear() has to drop that and the header
  // as well, so that x counts as a new header of one field.
  feed(parser, "a,b\n1,\"half");
  parser.clear();
  EXPECT_EQ(feed(parser, "x\n9\n"), (std::vector<Line>{{"9", ""}}));
}

TEST(CSVParser, WhatALineReachedDroppedOrLeftOpen) {
  CSVParser parser(',', 4);  // a header of two fields still gives four fields and the spare
  feed(parser, "h1,h2\n");
  EXPECT_EQ(parser.getCurrentCSVLine().size(), 5u);
  struct Case {
    const char* line;
    int reached;
    bool dropped;
    bool empty;
  } cases[] = {
      {"1,2\n", 2, false, false},       {"1,2,3,4,5\n", 5, false, false}, {"1,2,3,4,5,6\n", 5, true, false},
      {"1,2,3,4,5,,,\n", 5, false, false}, {"\r\n", 1, false, true},       {"\"\"\n", 1, false, false},
  };
  // The reached count stops at five, the number of entries. Empty fields beyond them lose no text,
  // so 1,2,3,4,5,,, is not marked as dropped, while a sixth field holding 6 is. A line of just ""
  // is not empty, although its field is. One parser runs through all cases, so each line must also
  // start with fresh flags.
  for (const Case& c : cases) {
    ASSERT_EQ(feed(parser, c.line).size(), 1u) << c.line;
    EXPECT_EQ(parser.getReachedCount(), c.reached) << c.line;
    EXPECT_EQ(parser.droppedText(), c.dropped) << c.line;
    EXPECT_EQ(parser.lineWasEmpty(), c.empty) << c.line;
  }
  feed(parser, "1,\"open");
  EXPECT_TRUE(parser.insideQuotes());
}
