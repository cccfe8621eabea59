/*
 * Looks members up in a parsed object it does not own, which must outlive the reader. The typed
 * reads go through one type check that clears a shared flag on a mismatch; nothing sets it again,
 * so callers can read everything first and ask isWellFormed once at the end.
 */
#include "JSONObjectReader.h"

#include "IRPCValue.h"

#include <limits>

namespace {

// Going through the unsigned type keeps the value modulo 2^32: with a 64-bit long, 4294967295
// becomes -1.
int32_t low32(long value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

}  // namespace

// Converting a double beyond the float range is undefined, so it is clamped first; NaN fails both
// comparisons and stays NaN.
float JSONObjectReader::toFloat(double value) {
  constexpr double largest = std::numeric_limits<float>::max();
  if (value > largest) return std::numeric_limits<float>::max();
  if (value < -largest) return -std::numeric_limits<float>::max();
  return static_cast<float>(value);
}

JSONObjectReader::JSONObjectReader(const IRPCValue* object)
    : source(object && object->getType() == IRPCValue::TYPE_OBJECT ? static_cast<const ObjectValue*>(object) : nullptr),
      wellFormed(source != nullptr) {}

const IRPCValue* JSONObjectReader::member(const char* key) const {
  if (!source) return nullptr;
  const auto it = source->values.find(key);
  return it != source->values.end() ? it->second : nullptr;
}

// A missing member returns null without touching the flag. The check here is what makes the
// callers' static_casts valid.
const IRPCValue* JSONObjectReader::typed(const char* key, int type) {
  const IRPCValue* value = member(key);
  if (value == nullptr || value->getType() == type) return value;
  wellFormed = false;
  return nullptr;
}

double JSONObjectReader::real(const char* key, double fallback) {
  const auto* value = static_cast<const DoubleValue*>(typed(key, IRPCValue::TYPE_DOUBLE));
  return value ? value->value : fallback;
}

int32_t JSONObjectReader::integer(const char* key, int32_t fallback) {
  const auto* value = static_cast<const IntegerValue*>(typed(key, IRPCValue::TYPE_INTEGER));
  return value ? low32(value->value) : fallback;
}

std::string JSONObjectReader::text(const char* key, const std::string& fallback) {
  const auto* value = static_cast<const StringValue*>(typed(key, IRPCValue::TYPE_STRING));
  return value ? value->value : fallback;
}

std::vector<double> JSONObjectReader::reals(const char* key, const std::vector<double>& fallback) {
  const ArrayValue* values = array(key);
  if (values == nullptr) return fallback;
  std::vector<double> result;
  for (const IRPCValue* element : values->values) {
    // One wrong element discards the whole list: [1.5, 2] gives the fallback because 2 is an
    // integer. An empty array gives an empty list, not the fallback.
    if (element == nullptr || element->getType() != IRPCValue::TYPE_DOUBLE) {
      wellFormed = false;
      return fallback;
    }
    result.push_back(static_cast<const DoubleValue*>(element)->value);
  }
  return result;
}

std::vector<int32_t> JSONObjectReader::integers(const char* key, const std::vector<int32_t>& fallback) {
  const ArrayValue* values = array(key);
  if (values == nullptr) return fallback;
  std::vector<int32_t> result;
  for (const IRPCValue* element : values->values) {
    if (element == nullptr || element->getType() != IRPCValue::TYPE_INTEGER) {
      wellFormed = false;
      return fallback;
    }
    result.push_back(low32(static_cast<const IntegerValue*>(element)->value));
  }
  return result;
}

const ObjectValue* JSONObjectReader::object(const char* key) {
  return static_cast<const ObjectValue*>(typed(key, IRPCValue::TYPE_OBJECT));
}

const ArrayValue* JSONObjectReader::array(const char* key) {
  return static_cast<const ArrayValue*>(typed(key, IRPCValue::TYPE_ARRAY));
}
