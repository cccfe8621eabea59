#include "JSONSpecialTokenParser.h"

#include <utility>

JSONSpecialTokenParser::JSONSpecialTokenParser(const std::string& t, std::function<IRPCValue*()> f)
    : token(t), factory(std::move(f)) {}

void JSONSpecialTokenParser::reset() {
  JSONParserWithResult::reset();
  matched = 0;
}

int JSONSpecialTokenParser::fail() {
  matched = -1;
  deleteResult();
  return FAILED;
}

int JSONSpecialTokenParser::parse(char c, char /*next*/) {
  if (matched < 0) return FAILED;
  const int length = static_cast<int>(token.size());
  if (matched == length) return isJSONWhitespace(c) ? COMPLETE : fail();
  if (matched == 0 && isJSONWhitespace(c)) return MORE;
  if (c != token[matched]) return fail();
  if (++matched < length) return MORE;
  if (!result) result = factory();
  return COMPLETE;
}
