#include "JSONValueStack.h"

#include "IRPCValue.h"
#include "JSONParser.h"

namespace {

// Buffers beyond these are given back by clear rather than kept for the next text.
const size_t keptElements = 8 * 1024;
const size_t keptNameBytes = 64 * 1024;

}  // namespace

JSONValueStack::~JSONValueStack() { clear(); }

JSONValueStack::Level& JSONValueStack::open() {
  if (levels.size() == depth) levels.emplace_back();
  return levels[depth++];
}

bool JSONValueStack::openArray() {
  if (depth >= static_cast<size_t>(JSONParser::maxDepth)) return false;
  open().object = nullptr;
  return true;
}

bool JSONValueStack::openObject() {
  if (depth >= static_cast<size_t>(JSONParser::maxDepth)) return false;
  open().object = new ObjectValue();
  return true;
}

void JSONValueStack::append(IRPCValue* element) { levels[depth - 1].elements.push_back(element); }

bool JSONValueStack::addMember(IRPCValue* value) {
  Level& level = levels[depth - 1];
  if (level.object->values.try_emplace(level.name, value).second) return true;
  delete value;
  return false;
}

IRPCValue* JSONValueStack::close() {
  Level& level = levels[--depth];
  if (level.object) {
    ObjectValue* object = level.object;
    level.object = nullptr;
    return object;
  }
  ArrayValue* array = new ArrayValue();
  array->values.assign(level.elements.begin(), level.elements.end());
  level.elements.clear();
  return array;
}

ObjectValue* JSONValueStack::rootObject() const { return depth ? levels[0].object : nullptr; }

ObjectValue* JSONValueStack::takeRootObject() {
  ObjectValue* object = rootObject();
  if (object) levels[0].object = nullptr;
  clear();
  return object;
}

void JSONValueStack::clear() {
  for (size_t i = 0; i < depth; ++i) {
    Level& level = levels[i];
    delete level.object;
    level.object = nullptr;
    for (IRPCValue* element : level.elements) delete element;
    level.elements.clear();
  }
  depth = 0;
  for (Level& level : levels) {
    if (level.elements.capacity() > keptElements) std::vector<IRPCValue*>().swap(level.elements);
    if (level.name.capacity() > keptNameBytes) std::string().swap(level.name);
  }
}
