#include "JSONDocumentReader.h"

#include "IJSONParser.h"
#include "IRPCValue.h"
#include "JSONNumberParser.h"
#include "JSONParser.h"
#include "JSONStringParser.h"
#include "JSONValueStack.h"
#include "findAnyOf.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// One of 64 bits for a member name, chosen by its length and outer bytes.
uint64_t memberNameBit(std::string_view name) {
  if (name.empty()) return 1;
  const unsigned mix = static_cast<unsigned>(name.size()) * 7 + static_cast<unsigned char>(name.front()) +
                       static_cast<unsigned char>(name.back()) * 3;
  return uint64_t{1} << (mix % 64);
}

}  // namespace

IRPCValue* JSONDocumentReader::read(const char*& p, const char* textEnd) {
  end = textEnd;
  depth = 0;
  // Even an empty deque takes a while to clear.
  if (!escapedNames.empty()) escapedNames.clear();
  const Read read = *p == '[' ? readArray(p) : readObject(p);
  if (read.value) p = read.next;
  return read.value;
}

void JSONDocumentReader::trim() {
  if (elements.capacity() > keptElements) std::vector<IRPCValue*>().swap(elements);
  if (members.capacity() > JSONValueStack::keptElements) std::vector<PendingMember>().swap(members);
}

const char* JSONDocumentReader::skipSpaceRun(const char* p) const {
  while (p < end && isJSONWhitespace(*p)) ++p;
  return p < end ? p : nullptr;
}

const char* JSONDocumentReader::afterSeparatorRun(const char* p, char separator) const {
  p = skipSpace(p);
  if (!p || *p != separator) return nullptr;
  return skipSpace(p + 1);
}

// p is on the value's first character. Tested in turn, most frequent first: a table of jumps
// costs a mispredicted jump on most values.
JSONDocumentReader::Read JSONDocumentReader::readValue(const char* p) {
  const char c = *p;
  if (c == '"') return readString(p);
  // A number at the end of the text is no loss: the container around it cannot close.
  if (isJSONDigit(c) || c == '-' || c == '.') {
    IRPCValue* value = number.readWhole(p, end);
    return {p, value};
  }
  if (c == '{') return readObject(p);
  if (c == '[') return readArray(p);
  return readToken(p);
}

// Inline: most strings lie whole in the text without an escape, and a call costs as much as them.
inline const char* JSONDocumentReader::readText(const char* p, std::string_view& text) {
  const char* first = p + 1;
  const char* special = findAnyOf<'"', '\\'>(first, end);
  if (special == end || *special != '"') return readEscapedText(p, text);
  text = std::string_view(first, static_cast<size_t>(special - first));
  return special + 1;
}

// Given up also when an escape hides a quote, so that the value ends where its brackets do.
const char* JSONDocumentReader::readEscapedText(const char* p, std::string_view& text) {
  const char* after = string.readWhole(p + 1, end);
  if (after) text = string.text();
  return after;
}

JSONDocumentReader::Read JSONDocumentReader::readString(const char* p) {
  std::string_view text;
  const char* next = readText(p, text);
  if (!next) return {p, nullptr};
  if (text.size() > kPaddedTextBytes || !inText(text, p) || !paddedReadable(text))
    return {next, new StringValue(std::in_place, text.data(), text.size())};
  // The string keeps so short a text in itself: the node owns nothing beyond its memory.
  void* memory = RPCValuePool::allocatePlain(sizeof(StringValue));
  auto* node = new (memory) StringValue(std::in_place, text.data(), kPaddedTextBytes);
  node->value.erase(text.size());
  return {next, node};
}

JSONDocumentReader::Read JSONDocumentReader::readToken(const char* p) {
  const size_t left = static_cast<size_t>(end - p);
  if (left >= 4 && std::memcmp(p, "null", 4) == 0) return {p + 4, new NULLValue()};
  if (left >= 4 && std::memcmp(p, "true", 4) == 0) return {p + 4, new BoolValue(true)};
  if (left >= 5 && std::memcmp(p, "false", 5) == 0) return {p + 5, new BoolValue(false)};
  return {p, nullptr};
}

// The elements wait at the end of the shared list, so the array gets a block of its exact size.
JSONDocumentReader::Read JSONDocumentReader::readArray(const char* p) {
  if (depth >= static_cast<size_t>(JSONParser::maxDepth)) return {p, nullptr};
  const size_t first = elements.size();
  ++depth;
  const char* next = readElements(p + 1);
  --depth;
  ArrayValue* array = nullptr;
  if (next) {
    array = new ArrayValue();
    array->values.assign(elements.begin() + static_cast<std::ptrdiff_t>(first), elements.end());
  } else {
    for (size_t i = first; i < elements.size(); ++i) delete elements[i];
  }
  elements.resize(first);
  return {next, array};
}

const char* JSONDocumentReader::readElements(const char* p) {
  p = skipSpace(p);
  if (!p) return nullptr;
  if (*p == ']') return p + 1;
  for (;;) {
    const Read element = readValue(p);
    if (!element.value) return nullptr;
    elements.push_back(element.value);
    p = afterSeparator(element.next, ',');
    if (p) continue;
    p = skipSpace(element.next);
    if (!p) return nullptr;
    const char c = *p++;
    if (c == ']') return p;
    if (c != ',') return nullptr;
    p = skipSpace(p);
    if (!p) return nullptr;
  }
}

// The members wait at the end of their shared list too, with their names in the text.
JSONDocumentReader::Read JSONDocumentReader::readObject(const char* p) {
  if (depth >= static_cast<size_t>(JSONParser::maxDepth)) return {p, nullptr};
  const size_t first = members.size();
  ++depth;
  const char* next = readMembers(p + 1, first);
  --depth;
  // Walked by pointers kept aside: the list's own fields would be read again after every store.
  const PendingMember* const from = members.data() + first;
  const PendingMember* const to = members.data() + members.size();
  ObjectValue* object = nullptr;
  if (next) {
    object = new ObjectValue();
    object->values.reserve(static_cast<size_t>(to - from));
    for (const PendingMember* member = from; member != to; ++member) {
      if (paddedReadable(member->first)) {
        object->values.appendPadded(member->first, member->second);
      } else {
        object->values.append(member->first, member->second);
      }
    }
  } else {
    for (const PendingMember* member = from; member != to; ++member) delete member->second;
  }
  members.resize(first);
  return {next, object};
}

std::string_view JSONDocumentReader::keepName(std::string_view name) {
  std::string& kept = escapedNames.emplace_back(name);
  if (kept.size() < kPaddedTextBytes) kept.resize(kPaddedTextBytes);
  return {kept.data(), name.size()};
}

// A name given twice, or more members than the stack compares one by one, leave the object to the
// state machine.
const char* JSONDocumentReader::readMembers(const char* p, size_t first) {
  p = skipSpace(p);
  if (!p) return nullptr;
  if (*p == '}') return p + 1;
  // The bits of the names read: a name whose bit is not set yet is new without a comparison.
  uint64_t namesSeen = 0;
  for (size_t count = 0;; ++count) {
    if (*p != '"' || count >= JSONValueStack::searchedMembers) return nullptr;
    const char* quote = p;
    std::string_view name;
    p = readText(p, name);
    if (!p) return nullptr;
    const uint64_t nameBit = memberNameBit(name);
    if (namesSeen & nameBit) {
      for (size_t i = first; i < members.size(); ++i)
        if (members[i].first == name) return nullptr;
    }
    namesSeen |= nameBit;
    // The value is not known yet: a null one is deleted harmlessly should the object give up.
    // A name with escapes lies in the string reader's buffer, which the next string takes over: it
    // is kept.
    members.emplace_back(inText(name, quote) ? name : keepName(name), nullptr);
    const char* colon = p;
    p = afterSeparator(colon, ':');
    if (!p) p = afterSeparatorRun(colon, ':');
    if (!p) return nullptr;
    const Read value = readValue(p);
    if (!value.value) return nullptr;
    // A nested object may have moved the list.
    members[first + count].second = value.value;
    p = afterSeparator(value.next, ',');
    if (p) continue;
    p = skipSpace(value.next);
    if (!p) return nullptr;
    const char c = *p++;
    if (c == '}') return p;
    if (c != ',') return nullptr;
    p = skipSpace(p);
    if (!p) return nullptr;
  }
}
