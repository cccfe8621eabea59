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
  const char* at = p;
  IRPCValue* value = *at == '[' ? readArray(at) : readObject(at);
  if (value) p = at;
  return value;
}

void JSONDocumentReader::trim() {
  for (std::vector<IRPCValue*>& list : elements)
    if (list.capacity() > JSONValueStack::keptElements) std::vector<IRPCValue*>().swap(list);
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
  if (elements.size() <= level) elements.resize(level + 1);
  const bool closed = readElements(++p, level);
  --depth;
  std::vector<IRPCValue*>& list = elements[level];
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
    elements[level].push_back(element);
    if (!skipSpace(p)) return false;
    const char c = *p++;
    if (c == ']') return true;
    if (c != ',' || !skipSpace(p)) return false;
  }
}

IRPCValue* JSONDocumentReader::readObject(const char*& p) {
  if (depth >= static_cast<size_t>(JSONParser::maxDepth)) return nullptr;
  ++depth;
  ObjectValue* object = new ObjectValue();
  const bool closed = readMembers(++p, object->values);
  --depth;
  if (closed) return object;
  delete object;
  return nullptr;
}

// A member is added with its name and given its value once that is read. A name given twice, or
// more members than the stack compares one by one, leave the object to the state machine.
bool JSONDocumentReader::readMembers(const char*& p, RPCMembers& members) {
  if (!skipSpace(p)) return false;
  if (*p == '}') {
    ++p;
    return true;
  }
  for (;;) {
    if (*p != '"' || members.size() >= JSONValueStack::searchedMembers) return false;
    string.begin();
    p = string.parse(p + 1, end);
    if (!string.done() || members.find(string.text()) != members.end()) return false;
    if (members.empty()) members.reserve(JSONValueStack::firstMemberRoom);
    members.append(string.text(), nullptr);
    if (!skipSpace(p) || *p++ != ':' || !skipSpace(p)) return false;
    IRPCValue* value = readValue(p);
    if (!value) return false;
    (members.end() - 1)->second = value;
    if (!skipSpace(p)) return false;
    const char c = *p++;
    if (c == '}') return true;
    if (c != ',' || !skipSpace(p)) return false;
  }
}
