/*
 * Turns XML characters, fed one at a time, into open and close callbacks, keeping in memory just
 * the chain of elements from the current one up to the root. parse() picks a handler by state, and
 * token carries the name or value being read from one call to the next. A '<' pushes an element
 * before its kind is known, so closing tags, comments and CDATA must pop that placeholder again
 * with domBack(). parseFile() feeds in one file and then reports its end.
 */
#include "XMLParser.h"

#include "IParsingCallback.h"
#include "diagnostics.h"

#include <fstream>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

XMLParser::XMLParser(IParsingCallback* parsingCallback)
    : callback(parsingCallback), filter(std::make_unique<IIntermediateCharacterFilter>()) {}

// Input can end with elements still open; they are freed from the innermost outwards.
XMLParser::~XMLParser() {
  while (currentTag) {
    XMLTag* parent = currentTag->parent;
    delete currentTag;
    currentTag = parent;
  }
}

// Takes ownership of the filter; null keeps the present one.
void XMLParser::setIntermediateCharacterFilter(IIntermediateCharacterFilter* newFilter) {
  if (newFilter) filter.reset(newFilter);
}

void XMLParser::OnFinishFile() { callback->OnFinishFile(this); }

void XMLParser::OnFinishAll() { callback->OnFinishAll(this); }

void XMLParser::domBack() {
  if (!currentTag) {
    diagText("domBack without dom\n");
    return;
  }
  XMLTag* parent = currentTag->parent;
  delete currentTag;
  currentTag = parent;
}

void XMLParser::startToken(const std::string& start) { token = start; }

void XMLParser::openTag() {
  state = TEXT;
  callback->OnOpenTag(this);
}

// The element stays current through both callbacks and is freed only afterwards, so callbacks must
// not keep a pointer to it.
void XMLParser::selfClose() {
  state = TEXT;
  callback->OnOpenTag(this);
  callback->OnCloseTag(this);
  domBack();
}

// For "</b>" in "<a><b>" the chain is a, b, placeholder: the first pop exposes b for the name
// check and the callback, the second leaves a.
void XMLParser::closeTag() {
  // The element pushed at "<" was only a placeholder.
  domBack();
  // A wrong name only warns; the innermost open element is closed regardless.
  if (currentTag && currentTag->name != token) {
    diag("WARNING: Closing tag </%s> closes <%s> line: %i\n  See inheritance: ", token.c_str(),
         currentTag->name.c_str(), lineCount + 1);
    currentTag->printInheritance();
  }
  state = TEXT;
  callback->OnCloseTag(this);
  domBack();
}

// The current element is the placeholder here, so the text belongs to its parent; without a parent
// it is dropped. The character filter is not applied.
void XMLParser::appendCData(const std::string& text) {
  if (currentTag && currentTag->parent) currentTag->parent->text << text;
}

void XMLParser::parse(char c) {
  if (c == '\n') ++lineCount;
  switch (state) {
    case TEXT: return inText(c);
    case TAG_START: return inTagStart(c);
    case TAG_NAME: return inTagName(c);
    case IN_TAG: return inTag(c);
    case ATTRIBUTE_NAME: return inAttributeName(c);
    case BEFORE_VALUE:
      if (c == '"') {
        token.clear();
        state = ATTRIBUTE_VALUE;
      }
      return;
    case ATTRIBUTE_VALUE:
      if (c != '"') {
        token += c;
        return;
      }
      currentTag->attributes[attributeName] = token;
      state = IN_TAG;
      return;
    // A '/' not followed by '>' is dropped and the next character starts an attribute name.
    case SELF_CLOSE:
      if (isBlank(c)) return;
      if (c == '>') return selfClose();
      startToken(std::string(1, c));
      state = ATTRIBUTE_NAME;
      return;
    case CLOSE_START:
      if (isBlank(c)) return;
      startToken(std::string(1, c));
      state = CLOSE_NAME;
      return;
    case CLOSE_NAME: return inCloseName(c);
    case SKIP:
      if (c == '?' || c == '-') state = SKIP_END;
      return;
    case SKIP_END: return inSkipEnd(c);
    case BANG: return inBang(c);
    case BANG_DASH:
      if (c == '-') {
        state = SKIP;
        return;
      }
      startToken(std::string("!-") + c);
      state = TAG_NAME;
      return;
    case BRACKET: return inBracket(c);
    case CDATA: return inCData(c);
    case CDATA_BRACKET: return inCDataBracket(c);
    case CDATA_BRACKETS: return inCDataBrackets(c);
  }
}

void XMLParser::inText(char c) {
  if (c == '<') {
    currentTag = new XMLTag(currentTag);
    state = TAG_START;
    return;
  }
  // Text outside any element is dropped.
  if (currentTag && filter->useIntermediateChar(c)) currentTag->text << c;
}

void XMLParser::inTagStart(char c) {
  if (isBlank(c)) return;
  switch (c) {
    case '!': state = BANG; return;
    case '/': state = CLOSE_START; return;
    case '?': state = SKIP; return;
    default:
      startToken(std::string(1, c));
      state = TAG_NAME;
  }
}

// The name must be stored before openTag(), whose callback receives the parser with this element
// current.
void XMLParser::inTagName(char c) {
  if (isBlank(c)) {
    currentTag->name = token;
    state = IN_TAG;
  } else if (c == '/') {
    currentTag->name = token;
    state = SELF_CLOSE;
  } else if (c == '>') {
    currentTag->name = token;
    openTag();
  } else {
    token += c;
  }
}

void XMLParser::inTag(char c) {
  if (isBlank(c)) return;
  if (c == '/') {
    state = SELF_CLOSE;
  } else if (c == '>') {
    openTag();
  } else {
    startToken(std::string(1, c));
    state = ATTRIBUTE_NAME;
  }
}

void XMLParser::inAttributeName(char c) {
  if (c == '=') {
    attributeName = token;
    state = BEFORE_VALUE;
  } else if (!isBlank(c)) {
    token += c;
  }
}

void XMLParser::inCloseName(char c) {
  if (isBlank(c)) return;
  if (c == '>') return closeTag();
  token += c;
}

// Repeated marks stay in this state, so "-->" ends at its '>'; another character resumes skipping.
void XMLParser::inSkipEnd(char c) {
  if (c == '>') {
    state = TEXT;
    domBack();
  } else if (c != '?' && c != '-') {
    state = SKIP;
  }
}

void XMLParser::inBang(char c) {
  if (c == '-') {
    state = BANG_DASH;
  } else if (c == '[') {
    startToken("[");
    state = BRACKET;
  } else {
    startToken(std::string("!") + c);
    state = TAG_NAME;
  }
}

// Capitals are collected until a second '[' starts the data, as in "[CDATA["; any other character
// turns the token into a tag name.
void XMLParser::inBracket(char c) {
  token += c;
  if (c == '[') {
    state = CDATA;
  } else if (c < 'A' || c > 'Z') {
    state = TAG_NAME;
  }
}

void XMLParser::inCData(char c) {
  if (c == ']') {
    state = CDATA_BRACKET;
    return;
  }
  appendCData(std::string(1, c));
}

// The first ']' is held back until the next character decides: "a]b" appends "a", then "]b".
void XMLParser::inCDataBracket(char c) {
  if (c == ']') {
    state = CDATA_BRACKETS;
  } else if (c != '\t' && c != ' ') {
    appendCData(std::string("]") + c);
    state = CDATA;
  }
}

void XMLParser::inCDataBrackets(char c) {
  if (c == '>') {
    state = TEXT;
    domBack();
  } else if (c != '\t' && c != ' ' && c != ']') {
    appendCData(std::string("]]") + c);
    state = CDATA;
  }
}

// If the file can't be opened, the loop reads nothing and the end is still reported. OnFinishAll()
// is left to the caller.
void parseFile(XMLParser* parser, const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  char c;
  while (file.get(c)) parser->parse(c);
  parser->OnFinishFile();
}
