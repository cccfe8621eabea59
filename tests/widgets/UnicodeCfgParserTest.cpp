#include "CaseName.h"
#include "DiagnosticsCapture.h"
#include "TempDir.h"
#include "UnicodeCfgParser.h"
#include "WidgetHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace irr;

namespace {

using Records = std::vector<std::vector<std::wstring>>;

Records parse(const std::wstring& text, unsigned fields) {
  UnicodeCfgParser parser(fields);
  parser.parse(text);
  return Records(parser.getResult().begin(), parser.getResult().end());
}

struct RecordCase {
  const wchar_t* text;
  unsigned fields;
  Records expected;
};

void PrintTo(const RecordCase& c, std::ostream* out) {
  printCaseName(out, c.text);
  *out << '_' << c.fields;
}

class RecordSyntaxTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordSyntaxTest, ReadsRecordsAndFields) {
  DiagnosticsCapture quiet;
  EXPECT_EQ(parse(GetParam().text, GetParam().fields), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordSyntaxTest,
    ::testing::Values(
        RecordCase{L"a,b;", 2, {{L"a", L"b"}}}, RecordCase{L"a,b;c,d;", 2, {{L"a", L"b"}, {L"c", L"d"}}},
        // Text after the last separator is lost; a record with a "," keeps what it has.
        RecordCase{L"a,b", 2, {{L"a", L""}}}, RecordCase{L"a,b;c", 2, {{L"a", L"b"}}}, RecordCase{L"abc", 2, {}},
        RecordCase{L"", 2, {}},
        // Blanks go at the start of a field only.
        RecordCase{L" a , b ;", 2, {{L"a ", L"b "}}}, RecordCase{L"\t a\tb,c;", 2, {{L"a\tb", L"c"}}},
        RecordCase{L"a\\,b,c;", 2, {{L"a,b", L"c"}}}, RecordCase{L"x\\\\y,z;", 2, {{L"x\\y", L"z"}}},
        RecordCase{L"l1\\nl2,z;", 2, {{L"l1\nl2", L"z"}}}, RecordCase{L"a\\;b,c\\d;", 2, {{L"a;b", L"cd"}}},
        // Line breaks are layout only, also inside a field; an escaped one is kept.
        RecordCase{L"a,\n  b;", 2, {{L"a", L"b"}}}, RecordCase{L"a\r\nb,c;", 2, {{L"ab", L"c"}}},
        RecordCase{L"a\\\nb,c;", 2, {{L"a\nb", L"c"}}},
        RecordCase{L"a;", 4, {{L"a", L"", L"", L""}}}, RecordCase{L";;", 2, {{L"", L""}, {L"", L""}}},
        // An escaped blank is stored and ends the trimming.
        RecordCase{L"\\ a,b;", 2, {{L" a", L"b"}}},
        RecordCase{L"flavor,Flavor:,Normal\\;Hovering\\;Turnable,ONE_OF;", 4,
                   {{L"flavor", L"Flavor:", L"Normal;Hovering;Turnable", L"ONE_OF"}}}));

TEST(RecordSyntax, SurplusFieldsAreDroppedWithOneLineEach) {
  DiagnosticsCapture messages;
  EXPECT_EQ(parse(L"a,b,c;", 2), (Records{{L"a", L"b"}}));
  EXPECT_EQ(messages.take(), "Parser Error: Too many tokens in line: a,b\n");
  EXPECT_EQ(parse(L"ä,b,c,d;e,f;", 2), (Records{{L"ä", L"b"}, {L"e", L"f"}}));
  EXPECT_EQ(messages.take(),
            "Parser Error: Too many tokens in line: \xC3\xA4,b\nParser Error: Too many tokens in line: \xC3\xA4,b\n");
  // The fields as stored so far.
  EXPECT_EQ(parse(L"a,,x,y;", 3), (Records{{L"a", L"", L"x"}}));
  EXPECT_EQ(messages.take(), "Parser Error: Too many tokens in line: a,,x\n");
}

TEST(RecordSyntax, EscapedTextReadsBackAsItself) {
  const std::wstring texts[] = {L"plain", L"a;b,c\\d\ne", L"", L"\\\\;;,,\n\n", L"tail blank ", L"ünïcödé ✈"};
  for (const std::wstring& text : texts) {
    const std::wstring escaped = escapeForUnicodeCfgParser(text);
    EXPECT_EQ(parse(escaped + L";", 1), (Records{{text}})) << escaped.size();
  }
  EXPECT_EQ(escapeForUnicodeCfgParser(L"a;b,c\\d\ne"), L"a\\;b\\,c\\\\d\\ne");
  // What is not escaped does not survive: blanks at the start, carriage returns.
  EXPECT_EQ(parse(escapeForUnicodeCfgParser(L"  x\r") + L";", 1), (Records{{L"x"}}));
}

class RecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = createNullDevice(64, 64);
    ASSERT_NE(device, nullptr);
  }
  void TearDown() override { device->drop(); }
  Records read(const std::string& bytes) {
    UnicodeCfgParser parser(2);
    EXPECT_TRUE(parser.parseFromUTF8File(device->getFileSystem(), tmp.write("file.cfg", bytes).c_str()));
    return Records(parser.getResult().begin(), parser.getResult().end());
  }

  IrrlichtDevice* device = nullptr;
  TempDir tmp;
};

TEST_F(RecordFileTest, DecodesUtf8) {
  EXPECT_EQ(read("de,Deutsch;fr,Fran\xC3\xA7" "ais;"), (Records{{L"de", L"Deutsch"}, {L"fr", L"Français"}}));
  // A byte-order mark stays the first character of the first field.
  EXPECT_EQ(read("\xEF\xBB\xBFk,v;"), (Records{{L"\uFEFFk", L"v"}}));
  // A lead byte without its continuation is one "?"; the next byte is read on its own.
  EXPECT_EQ(read("a\xC3" "b,c;"), (Records{{L"a?b", L"c"}}));
  // A zero byte ends the text.
  EXPECT_EQ(read(std::string("a,b;\0c,d;", 9)), (Records{{L"a", L"b"}}));
}

TEST_F(RecordFileTest, MissingFileKeepsTheLastResult) {
  UnicodeCfgParser parser(2);
  EXPECT_FALSE(parser.parseFromUTF8File(device->getFileSystem(), tmp.file("missing").c_str()));
  EXPECT_TRUE(parser.getResult().empty());
  parser.parse(L"a,b;");
  EXPECT_FALSE(parser.parseFromUTF8File(device->getFileSystem(), tmp.file("missing").c_str()));
  EXPECT_EQ(parser.getResult().size(), 1u);
}

}  // namespace
