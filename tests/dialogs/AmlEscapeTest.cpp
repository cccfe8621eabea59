/*
 * Escapes texts, puts each in a text tag and reads that page with the XML parser to see whether it
 * comes back as text. The parser takes one character at a time and calls TextReader, which keeps
 * the text and counts other tags.
 */
#include "IParsingCallback.h"
#include "XMLParser.h"
#include "amlEscape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the page reader gives a text tag holding the escaped text, and whether any other tag opened.
struct Reading {
  std::string content;
  int otherTags = 0;
};

class TextReader : public IParsingCallback {
 public:
  void OnOpenTag(XMLParser* parser) override {
    if (parser->getCurrentDOM()->name != "text") ++reading.otherTags;
  }
  void OnCloseTag(XMLParser* parser) override {
    // There may be no current tag here, so the pointer is checked before its name.
    XMLTag* tag = parser->getCurrentDOM();
    if (tag && tag->name == "text") reading.content = tag->text.str();
  }
  Reading reading;
};

Reading read(const std::string& page) {
  TextReader reader;
  XMLParser parser(&reader);
  for (char c : page) parser.parse(c);
  return reader.reading;
}

}  // namespace

TEST(AmlEscape, OutsideTextStaysTextWhateverItHolds) {
  // Tag-like text, CDATA ends and entities come back as they went in. Line breaks are the
  // exception and drop out.
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"EDDF Frankfurt/Main", "EDDF Frankfurt/Main"},
      {"<execute function=\"quit\"/>", "<execute function=\"quit\"/>"},
      {"</text><img src=\"../../etc/passwd\"/><text>", "</text><img src=\"../../etc/passwd\"/><text>"},
      {"a]]>b", "a]]>b"},
      {"]]>]]>", "]]>]]>"},
      {"] ] ]] x ]]] <!-- <?", "] ] ]] x ]]] <!-- <?"},
      {"line one\r\nline two", "line oneline two"},
      {"\xc3\xa4 & &amp;", "\xc3\xa4 & &amp;"},
      {"", ""},
  };
  for (const auto& c : cases) {
    const Reading reading = read("<text>" + amlText(c.text) + "</text>");
    EXPECT_EQ(reading.content, c.shown) << c.text;
    EXPECT_EQ(reading.otherTags, 0) << c.text;
  }
}
