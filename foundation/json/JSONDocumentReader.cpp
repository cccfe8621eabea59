#include "JSONDocumentReader.h"

#include "IJSONParser.h"
#include "IRPCValue.h"
#include "JSONNumberParser.h"
#include "JSONParser.h"
#include "JSONSpecialTokenParser.h"
#include "JSONStringParser.h"
#include "JSONValueStack.h"

IRPCValue* JSONDocumentReader::read(const char*& p, const char* textEnd) {
  end = textEnd;
  depth = 0;
  escapedNames.clear();
  const char* at = p;
  IRPCValue* value = *at == '[' ? readArray(at) : readObject(at);
  if (value) p = at;
  return value;
}

void JSONDocumentReader::trim() {
  for (Level& level : levels)
    if (level.elements.capacity() > JSONValueStack::keptElements) std::vector<IRPCValue*>().swap(level.elements);
  if (escapedNames.capacity() > JSONValueStack::keptElements) std::string().swap(escapedNames);
}

bool JSONDocumentReader::skipSpace(const char*& p) const {
  while (p < end && isJSONWhitespace(*p)) ++p;
  return p < end;
}

// p is on the value's first character.
IRPCValue* JSONDocumentReader::readValue(const char*& p) {
  switch (*p) {
    case '"': return readString(p);
    case 't': case 'f': case 'n': return readToken(p);
    case '[': return readArray(p);
    case '{': return readObject(p);
    case '-': case '.': return readNumber(p);
    default: return isJSONDigit(*p) ? readNumber(p) : nullptr;
  }
}

IRPCValue* JSONDocumentReader::readString(const char*& p) {
  string.begin();
  p = string.parse(p + 1, end);
  return string.done() ? new StringValue(std::string(string.text())) : nullptr;
}

// A number at the end of the text is no loss: the container around it cannot close.
IRPCValue* JSONDocumentReader::readNumber(const char*& p) { return number.readWhole(p, end); }

IRPCValue* JSONDocumentReader::readToken(const char*& p) {
  token.begin(*p);
  int code = IJSONParser::MORE;
  while (code == IJSONParser::MORE && p < end) code = token.parse(*p++);
  return code == IJSONParser::COMPLETE ? token.makeValue() : nullptr;
}

// The elements wait in the list of their depth, so the array gets a block of its exact size.
IRPCValue* JSONDocumentReader::readArray(const char*& p) {
  if (depth >= static_cast<size_t>(JSONParser::maxDepth)) return nullptr;
  const size_t level = depth++;
  if (levels.size() <= level) levels.resize(level + 1);
  const bool closed = readElements(++p, level);
  --depth;
  std::vector<IRPCValue*>& list = levels[level].elements;
  ArrayValue* array = nullptr;
  if (closed) {
    array = new ArrayValue();
    array->values.assign(list.begin(), list.end());
  } else {
    for (IRPCValue* element : list) delete element;
  }
  list.clear();
  return array;
}

bool JSONDocumentReader::readElements(const char*& p, size_t level) {
  if (!skipSpace(p)) return false;
  if (*p == ']') {
    ++p;
    return true;
  }
  for (;;) {
    IRPCValue* element = readValue(p);
    if (!element) return false;
    levels[level].elements.push_back(element);
    if (!skipSpace(p)) return false;
    const char c = *p++;
    if (c == ']') return true;
    if (c != ',' || !skipSpace(p)) return false;
  }
}

// The members wait in the list of their depth too, with their names in the text.
IRPCValue* JSONDocumentReader::readObject(const char*& p) {
  if (depth >= static_cast<size_t>(JSONParser::maxDepth)) return nullptr;
  const size_t level = depth++;
  if (levels.size() <= level) levels.resize(level + 1);
  const bool closed = readMembers(++p, level);
  --depth;
  std::vector<PendingMember>& list = levels[level].members;
  ObjectValue* object = nullptr;
  if (closed) {
    object = new ObjectValue();
    object->values.reserve(list.size());
    for (const PendingMember& member : list) object->values.append(nameOf(member), member.value);
  } else {
    for (const PendingMember& member : list) delete member.value;
  }
  list.clear();
  return object;
}

void JSONDocumentReader::keepName(const char* quote, PendingMember& member) {
  const std::string_view name = string.text();
  member.length = name.size();
  if (name.data() > quote && name.data() <= end) {
    member.inText = name.data();
    return;
  }
  member.inText = nullptr;
  member.at = escapedNames.size();
  escapedNames.append(name);
}

// A name given twice, or more members than the stack compares one by one, leave the object to the
// state machine.
bool JSONDocumentReader::readMembers(const char*& p, size_t level) {
  if (!skipSpace(p)) return false;
  if (*p == '}') {
    ++p;
    return true;
  }
  for (;;) {
    std::vector<PendingMember>& list = levels[level].members;
    if (*p != '"' || list.size() >= JSONValueStack::searchedMembers) return false;
    const char* quote = p;
    string.begin();
    p = string.parse(p + 1, end);
    if (!string.done()) return false;
    const std::string_view name = string.text();
    for (const PendingMember& member : list)
      if (nameOf(member) == name) return false;
    // Written in place: a member copied in whole right after its fields are written stalls.
    keepName(quote, list.emplace_back());
    if (!skipSpace(p) || *p++ != ':' || !skipSpace(p)) return false;
    IRPCValue* value = readValue(p);
    if (!value) return false;
    // A nested container may have grown the levels.
    levels[level].members.back().value = value;
    if (!skipSpace(p)) return false;
    const char c = *p++;
    if (c == '}') return true;
    if (c != ',' || !skipSpace(p)) return false;
  }
}
