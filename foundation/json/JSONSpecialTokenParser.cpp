/*
 * Matches true, false or null, chosen by the first letter; that letter must still be given to
 * parse after begin.
 */
#include "JSONSpecialTokenParser.h"

#include "IJSONParser.h"
#include "IRPCValue.h"

void JSONSpecialTokenParser::begin(char first) {
  token = first == 't' ? "true" : first == 'f' ? "false" : "null";
  matched = 0;
}

int JSONSpecialTokenParser::parse(char c) {
  if (c != token[matched]) return IJSONParser::FAILED;
  ++matched;
  // The literal's closing NUL marks its end.
  return token[matched] ? IJSONParser::MORE : IJSONParser::COMPLETE;
}

IRPCValue* JSONSpecialTokenParser::makeValue() const {
  if (token[0] == 'n') return new NULLValue();
  return new BoolValue(token[0] == 't');
}
