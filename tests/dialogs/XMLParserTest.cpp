/*
 * Feeds text to XMLParser one character at a time and compares the callbacks it makes, written
 * down as strings, with the expected sequence. The parser accepts a loose subset of XML, and the
 * cases pin down its particular behaviour, including mismatched tags, early comment ends and input
 * that yields no calls. Warnings are checked through DiagnosticsCapture, and files go through
 * parseFile(), which adds a final finish call.
 */
#include "DiagnosticsCapture.h"
#include "IParsingCallback.h"
#include "TempDir.h"
#include "XMLParser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Writes down every call as text: "open name a=1 b=2", "close name [text]".
class ParseRecorder : public IParsingCallback {
 public:
  void OnOpenTag(XMLParser* parser) override {
    XMLTag* tag = parser->getCurrentDOM();
    std::string line = "open " + tag->name;
    for (const auto& a : tag->attributes) line += " " + a.first + "=" + a.second;
    calls.push_back(line);
  }
  void OnCloseTag(XMLParser* parser) override {
    // There is no current element when a closing tag arrives with nothing open, so the pointer
    // must be tested before use.
    XMLTag* tag = parser->getCurrentDOM();
    calls.push_back(tag ? "close " + tag->name + " [" + tag->text.str() + "]" : "close nothing");
  }
  void OnFinishFile(XMLParser*) override { calls.push_back("finish"); }
  std::vector<std::string> calls;
};

// Returns a copy of the calls made while parsing; it is taken before the parser is destroyed, so
// nothing its destructor does can show up in it.
std::vector<std::string> parse(const std::string& text, int* lines = nullptr) {
  ParseRecorder recorder;
  XMLParser parser(&recorder);
  for (char c : text) parser.parse(c);
  if (lines) *lines = parser.getCurrentLine();
  return recorder.calls;
}

using Calls = std::vector<std::string>;

TEST(XMLParser, ElementsAttributesAndText) {
  const struct {
    const char* input;
    Calls calls;
  } cases[] = {
      {"<a x=\"1\" x=\"2\">t</a>", {"open a x=2", "close a [t]"}},
      {"<a  x = \"1\"  y=\"v w\"></a>", {"open a x=1 y=v w", "close a []"}},
      {"<br/>", {"open br", "close br []"}},
      {"<img src=\"p.png\" />", {"open img src=p.png", "close img []"}},
      {"<a>t<b>u</b>v</a>", {"open a", "open b", "close b [u]", "close a [tv]"}},
      // Line feeds are dropped from text but kept in values and character data.
      {"<a v=\"1\n2\">x\ny\r</a>", {"open a v=1\n2", "close a [xy]"}},
      {"<a>x<![CDATA[<b>\n & ]]>y</a>", {"open a", "close a [x<b>\n & y]"}},
      {"<a><![CDATA[p] q]] r]]]>]></a>", {"open a", "close a [p]q]]r]>]"}},
      // No entities, no single quotes; an unquoted value waits for the next double quote.
      {"<a v='x' w=&amp;>&lt;</a>", {}},
      {"<a>&amp;</a>", {"open a", "close a [&amp;]"}},
      {"text outside<a/>more", {"open a", "close a []"}},
      {"<?xml version=\"1.0\"?><!-- c --><a/>", {"open a", "close a []"}},
      {"<!DOCTYPE><a/>", {"open !DOCTYPE", "open a", "close a []"}},
      // A bare word in a start tag swallows everything into an attribute name.
      {"<!DOCTYPE html><a/>", {}},
      {"<![CDATA[lost]]><a>k</a>", {"open a", "close a [k]"}},
  };
  for (const auto& c : cases) EXPECT_EQ(parse(c.input), c.calls) << c.input;
}

TEST(XMLParser, CommentEndsAtFirstDashBeforeGreaterThan) {
  // The arrow after x already ends the comment, so the rest, including the real end mark, becomes
  // text of the element.
  EXPECT_EQ(parse("<a><!-- x -> y -->z</a>"), (Calls{"open a", "close a [ y -->z]"}));
}

TEST(XMLParser, ClosingTagsCloseTheInnermostElementWhateverTheirName) {
  DiagnosticsCapture diagnostics;
  EXPECT_EQ(parse("<a>\n<b>x</c></a>"), (Calls{"open a", "open b", "close b [x]", "close a []"}));
  // The tag </c> closes b although the names differ and only a warning results. The following </a>
  // then closes a as usual.
  EXPECT_EQ(diagnostics.take(), "WARNING: Closing tag </c> closes <b> line: 2\n  See inheritance: b->a\n");
  EXPECT_EQ(parse("</a>"), (Calls{"close nothing"}));
  EXPECT_EQ(diagnostics.take(), "domBack without dom\n");
}

TEST(XMLParser, CountsLinesAndReleasesWhatIsStillOpen) {
  int lines = 0;
  EXPECT_EQ(parse("<a>\n<b>\n<c", &lines), (Calls{"open a", "open b"}));
  EXPECT_EQ(lines, 2);
}

TEST(XMLParser, FilterAndInheritance) {
  struct DigitsOnly : IIntermediateCharacterFilter {
    bool useIntermediateChar(char c) override { return c >= '0' && c <= '9'; }
  };
  ParseRecorder recorder;
  XMLParser parser(&recorder);
  parser.setIntermediateCharacterFilter(new DigitsOnly);
  // Passing null does not remove the filter: the text a1b2 still arrives as 12 below. Tag names
  // are not filtered.
  parser.setIntermediateCharacterFilter(nullptr);
  for (char c : std::string("<outer><inner>a1b2")) parser.parse(c);
  EXPECT_EQ(parser.getCurrentDOM()->getInheritance(), "inner->outer");
  for (char c : std::string("</inner></outer>")) parser.parse(c);
  EXPECT_EQ(recorder.calls.back(), "close outer []");
  EXPECT_EQ(recorder.calls[recorder.calls.size() - 2], "close inner [12]");
}

TEST(XMLParser, ParsesFilesByteForByte) {
  TempDir dir;
  const std::string path = dir.path() + "/page.aml";
  // The temporary stream is closed at the end of this statement, so the file is complete before it
  // is parsed. Binary mode keeps the bytes as written.
  std::ofstream(path, std::ios::binary) << "<t>\xc3\xa4\xe2\x82\xac</t>";
  ParseRecorder recorder;
  XMLParser parser(&recorder);
  parseFile(&parser, path);
  EXPECT_EQ(recorder.calls, (Calls{"open t", "close t [\xc3\xa4\xe2\x82\xac]", "finish"}));
  ParseRecorder missing;
  XMLParser other(&missing);
  parseFile(&other, dir.path() + "/none.aml");
  // A file that cannot be opened still reports finish, so that call alone does not mean anything
  // was read.
  EXPECT_EQ(missing.calls, (Calls{"finish"}));
}

}  // namespace
