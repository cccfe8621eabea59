#ifndef VANTREL_JSONFUZZSUPPORT_H
#define VANTREL_JSONFUZZSUPPORT_H

#include "IRPCValue.h"
#include "JSONParser.h"

#include <string>
#include <vector>

// Value trees equal in type, content and shape (object members in any order).
inline bool sameRPCValue(const IRPCValue* a, const IRPCValue* b) {
  if (!a || !b) return a == b;
  if (a->getType() != b->getType()) return false;
  switch (a->getType()) {
    case IRPCValue::TYPE_BOOL:
      return static_cast<const BoolValue*>(a)->value == static_cast<const BoolValue*>(b)->value;
    case IRPCValue::TYPE_DOUBLE:
      return static_cast<const DoubleValue*>(a)->value == static_cast<const DoubleValue*>(b)->value;
    case IRPCValue::TYPE_INTEGER:
      return static_cast<const IntegerValue*>(a)->value == static_cast<const IntegerValue*>(b)->value;
    case IRPCValue::TYPE_STRING:
      return static_cast<const StringValue*>(a)->value == static_cast<const StringValue*>(b)->value;
    case IRPCValue::TYPE_ARRAY: {
      const auto& x = static_cast<const ArrayValue*>(a)->values;
      const auto& y = static_cast<const ArrayValue*>(b)->values;
      if (x.size() != y.size()) return false;
      for (size_t i = 0; i < x.size(); ++i)
        if (!sameRPCValue(x[i], y[i])) return false;
      return true;
    }
    case IRPCValue::TYPE_OBJECT: {
      const auto& x = static_cast<const ObjectValue*>(a)->values;
      const auto& y = static_cast<const ObjectValue*>(b)->values;
      if (x.size() != y.size()) return false;
      for (const auto& member : x) {
        const auto other = y.find(member.first);
        if (other == y.end() || !sameRPCValue(member.second, other->second)) return false;
      }
      return true;
    }
    default:
      return true;
  }
}

// The values of a text read one after another through the character interface, each character
// with its true successor; what fails to parse is skipped. The caller owns the values.
// A byte that cannot begin a value leaves the parser idle, so only a value begun needs a reset (which
// costs as much as the deepest nesting the parser has met).
inline std::vector<IRPCValue*> readJSONValues(const std::string& text) {
  std::vector<IRPCValue*> values;
  JSONParser parser;
  bool begun = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const int code = parser.parse(text[i], i + 1 < text.size() ? text[i + 1] : '\0');
    if (code == IJSONParser::MORE) {
      begun = begun || !isJSONWhitespace(text[i]);
      continue;
    }
    if (code == IJSONParser::COMPLETE) values.push_back(parser.stealResult());
    if (code == IJSONParser::COMPLETE || begun) parser.reset();
    begun = false;
  }
  return values;
}

inline void deleteValues(std::vector<IRPCValue*>& values) {
  for (IRPCValue* value : values) delete value;
  values.clear();
}

#endif
