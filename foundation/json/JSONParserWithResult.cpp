/*
 * Owns a parser's single result: replacing or deleting it frees the node, while stealing it leaves
 * that to the caller and null here.
 */
#include "JSONParserWithResult.h"

#include "IRPCValue.h"

JSONParserWithResult::~JSONParserWithResult() { delete result; }

void JSONParserWithResult::reset() { deleteResult(); }

IRPCValue* JSONParserWithResult::stealResult() {
  IRPCValue* value = result;
  result = nullptr;
  return value;
}

IRPCValue* JSONParserWithResult::getResult() { return result; }

void JSONParserWithResult::deleteResult() {
  delete result;
  result = nullptr;
}

void JSONParserWithResult::setResult(IRPCValue* value) {
  delete result;
  result = value;
}
