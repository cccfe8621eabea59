/*
 * Builds the containers of a value tree while they are open, one level for each nesting depth.
 * Opening takes the next level, values go to the innermost, and close hands over the finished
 * container without attaching it to the level below. Levels past depth stay allocated so that
 * their buffers serve again. Whatever is still held in open levels belongs to the stack, and clear
 * frees it.
 */
#include "JSONValueStack.h"

#include "IRPCValue.h"
#include "JSONParser.h"

namespace {

// A name buffer beyond this is given back by clear rather than kept for the next text.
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

bool JSONValueStack::isNewName(Level& level) {
  const RPCMembers& members = level.object->values;
  if (members.size() < searchedMembers) return members.find(level.name) == members.end();
  // The set is filled when the object holds searchedMembers names and alone decides from then on.
  // The insert below also records the name, so after a true result the member has to be added.
  if (members.size() == searchedMembers)
    for (const auto& member : members) level.names.emplace(member.first);
  return level.names.insert(level.name).second;
}

bool JSONValueStack::addMember(IRPCValue* value) {
  Level& level = levels[depth - 1];
  if (isNewName(level)) {
    if (level.object->values.empty()) level.object->values.reserve(firstMemberRoom);
    level.object->values.append(level.name, value);
    return true;
  }
  // The first value of a repeated name stays; the later one is freed here, not by the caller.
  delete value;
  return false;
}

IRPCValue* JSONValueStack::close() {
  Level& level = levels[--depth];
  if (level.object) {
    ObjectValue* object = level.object;
    level.object = nullptr;
    level.names.clear();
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
  // Detached first, or clear would delete it. Containers open above it are not attached to it yet
  // and are freed.
  if (object) levels[0].object = nullptr;
  clear();
  return object;
}

void JSONValueStack::clear() {
  for (size_t i = 0; i < depth; ++i) {
    Level& level = levels[i];
    delete level.object;
    level.object = nullptr;
    level.names.clear();
    for (IRPCValue* element : level.elements) delete element;
    level.elements.clear();
  }
  depth = 0;
  for (Level& level : levels) {
    if (level.elements.capacity() > keptElements) std::vector<IRPCValue*>().swap(level.elements);
    if (level.name.capacity() > keptNameBytes) std::string().swap(level.name);
    if (level.names.bucket_count() > keptElements) std::unordered_set<std::string>().swap(level.names);
  }
}
