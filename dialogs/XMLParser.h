#ifndef VANTREL_XMLPARSER_H
#define VANTREL_XMLPARSER_H

#include "IIntermediateCharacterFilter.h"
#include "XMLTag.h"

#include <memory>
#include <sstream>
#include <string>

class IParsingCallback;

// A forgiving XML reader fed one character at a time. It reports every element to its callback
// when the start tag is complete and again when it closes, and keeps only the chain of open
// elements. It knows no entities, no document types and no namespaces, and never fails: unknown
// constructs become elements, stray closing tags close the innermost element (or nothing). Comments
// and processing instructions are skipped; a CDATA section goes unfiltered into the enclosing
// element's text. Bytes pass through unchanged, so UTF-8 stays UTF-8.
class XMLParser {
 public:
  // callback: not owned; must outlive the parser.
  explicit XMLParser(IParsingCallback* callback);
  ~XMLParser();
  XMLParser(const XMLParser&) = delete;
  XMLParser& operator=(const XMLParser&) = delete;

  void parse(char c);
  // The innermost open element; inside OnCloseTag the one being closed.
  XMLTag* getCurrentDOM() const { return currentTag; }
  // Closes the innermost open element.
  void domBack();
  // Line feeds consumed so far: the 0-based line of the next character.
  int getCurrentLine() const { return lineCount; }
  // Takes ownership; null changes nothing.
  void setIntermediateCharacterFilter(IIntermediateCharacterFilter* filter);
  void OnFinishFile();
  void OnFinishAll();

 private:
  enum State {
    TEXT,
    TAG_START,
    TAG_NAME,
    IN_TAG,
    ATTRIBUTE_NAME,
    BEFORE_VALUE,
    ATTRIBUTE_VALUE,
    SELF_CLOSE,
    CLOSE_START,
    CLOSE_NAME,
    SKIP,
    SKIP_END,
    BANG,
    BANG_DASH,
    BRACKET,
    CDATA,
    CDATA_BRACKET,
    CDATA_BRACKETS
  };

  void startToken(const std::string& start);
  void openTag();
  void selfClose();
  void closeTag();
  // Text of a CDATA section belongs to the element around it.
  void appendCData(const std::string& text);
  void inText(char c);
  void inTagStart(char c);
  void inTagName(char c);
  void inTag(char c);
  void inAttributeName(char c);
  void inCloseName(char c);
  void inSkipEnd(char c);
  void inBang(char c);
  void inBracket(char c);
  void inCData(char c);
  void inCDataBracket(char c);
  void inCDataBrackets(char c);

  XMLTag* currentTag = nullptr;
  State state = TEXT;
  std::string token;
  std::string attributeName;
  IParsingCallback* callback;
  int lineCount = 0;
  std::unique_ptr<IIntermediateCharacterFilter> filter;
};

// Feeds every byte of the file, then tells the callback the file is finished. A file that cannot
// be opened feeds nothing.
void parseFile(XMLParser* parser, const std::string& path);

#endif
