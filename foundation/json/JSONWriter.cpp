#include "JSONWriter.h"

#include "IRPCValue.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace {

// JSON has one number notation: the classic locale's, whatever locale the program runs in.
std::string formatDouble(double value, unsigned char precision) {
  std::ostringstream stream;
  stream.imbue(std::locale::classic());
  stream.precision(precision ? precision : 6);
  stream << value;
  // Not-a-number and infinities have no JSON form: they travel as strings.
  if (!std::isfinite(value)) return "\"" + stream.str() + "\"";
  std::string text = stream.str();
  // An integral double must read back as a double.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

void writeValue(std::ostringstream& out, const IRPCValue* value, bool escape, unsigned char precision);

void writeArray(std::ostringstream& out, const ArrayValue& array, bool escape, unsigned char precision) {
  out << '[';
  const char* separator = "";
  for (const IRPCValue* element : array.values) {
    out << separator;
    writeValue(out, element, escape, precision);
    separator = ",";
  }
  out << ']';
}

void writeObject(std::ostringstream& out, const ObjectValue& object, bool escape, unsigned char precision) {
  out << '{';
  const char* separator = "";
  for (const auto& member : object.values) {
    // Names come from peers too: they are escaped like any string so the text stays JSON.
    out << separator << escapeAndQuoteJSONString(member.first, escape) << ':';
    writeValue(out, member.second, escape, precision);
    separator = ",";
  }
  out << '}';
}

// A missing child is written as null rather than taking the writer down.
void writeValue(std::ostringstream& out, const IRPCValue* node, bool escape, unsigned char precision) {
  if (!node) {
    out << "null";
    return;
  }
  const IRPCValue& value = *node;
  switch (value.getType()) {
    case IRPCValue::TYPE_BOOL:
      out << (static_cast<const BoolValue&>(value).value ? "true" : "false");
      break;
    case IRPCValue::TYPE_DOUBLE:
      out << formatDouble(static_cast<const DoubleValue&>(value).value, precision);
      break;
    case IRPCValue::TYPE_INTEGER:
      out << std::to_string(static_cast<const IntegerValue&>(value).value);
      break;
    case IRPCValue::TYPE_STRING:
      out << escapeAndQuoteJSONString(static_cast<const StringValue&>(value).value, escape);
      break;
    case IRPCValue::TYPE_ARRAY:
      writeArray(out, static_cast<const ArrayValue&>(value), escape, precision);
      break;
    case IRPCValue::TYPE_OBJECT:
      writeObject(out, static_cast<const ObjectValue&>(value), escape, precision);
      break;
    default:
      out << "null";
  }
}

}  // namespace

std::string convertRPCValueToJSONString(const IRPCValue& value, bool escapeControlCharacters, unsigned char precision) {
  std::ostringstream out;
  writeValue(out, &value, escapeControlCharacters, precision);
  return out.str();
}

std::string escapeAndQuoteJSONString(std::string_view text, bool escapeControlCharacters) {
  static const char hexDigits[] = "0123456789abcdef";
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.push_back('"');
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted.push_back('\\');
      quoted.push_back(c);
    } else if (byte < 32 && escapeControlCharacters) {
      quoted += "\\u00";
      quoted.push_back(hexDigits[byte >> 4]);
      quoted.push_back(hexDigits[byte & 15]);
    } else {
      quoted.push_back(c);
    }
  }
  quoted.push_back('"');
  return quoted;
}
