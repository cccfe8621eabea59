#include "amlEscape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What a page reader takes as the content of a section-wrapped text: the sections' insides.
std::string contentOf(const std::string& escaped) {
  std::string content;
  const std::string start = "<![CDATA[", end = "]]>";
  size_t at = 0;
  while ((at = escaped.find(start, at)) != std::string::npos) {
    at += start.size();
    const size_t stop = escaped.find(end, at);
    if (stop == std::string::npos) return "unterminated";
    content += escaped.substr(at, stop - at);
    at = stop + end.size();
  }
  return content;
}

}  // namespace

TEST(AmlEscape, OutsideTextStaysTextWhateverItHolds) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"EDDF Frankfurt/Main", "EDDF Frankfurt/Main"},
      {"<execute function=\"quit\"/>", "<execute function=\"quit\"/>"},
      {"<img src=\"../../etc/passwd\"/>", "<img src=\"../../etc/passwd\"/>"},
      {"a]]>b", "a]]>b"},
      {"]]>]]>", "]]>]]>"},
      {"line one\r\nline two", "line oneline two"},
      {"", ""},
  };
  for (const auto& c : cases) {
    const std::string escaped = amlText(c.text);
    EXPECT_EQ(contentOf(escaped), c.shown) << c.text;
    // Outside every section nothing is left that a reader could take as a tag.
    std::string outside = escaped;
    for (size_t at; (at = outside.find("<![CDATA[")) != std::string::npos;) {
      outside.erase(at, outside.find("]]>", at) + 3 - at);
    }
    EXPECT_EQ(outside, "") << c.text;
  }
}

TEST(AmlEscape, AttributeValuesCannotEndTheirQuotes) {
  EXPECT_EQ(amlAttribute("https://example.org/a?b=1"), "https://example.org/a?b=1");
  EXPECT_EQ(amlAttribute("x\" action=\"quit"), "x action=quit");
  EXPECT_EQ(amlAttribute("<a>\n\tb\x7f"), "ab");
}
