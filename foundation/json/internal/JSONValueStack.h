#ifndef VANTREL_JSONVALUESTACK_H
#define VANTREL_JSONVALUESTACK_H

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

class IRPCValue;
class ObjectValue;

// The arrays and objects that are open, outermost first, with what each has collected so far.
// Its levels are kept from one text to the next, so steady parsing allocates only the values.
// An array's elements wait in its level until it closes; an object exists from its opening
// brace on and receives each member as soon as the member's value is complete.
class JSONValueStack {
 public:
  // Buffers beyond this many elements are given back by clear rather than kept for the next text.
  static constexpr size_t keptElements = 8 * 1024;
  // Up to this many members a new name is compared with every earlier one.
  static constexpr size_t searchedMembers = 32;
  // Room made for the members of an object at its first: most objects fit, in one allocation.
  static constexpr size_t firstMemberRoom = 8;

  JSONValueStack() = default;
  JSONValueStack(const JSONValueStack&) = delete;
  JSONValueStack& operator=(const JSONValueStack&) = delete;
  ~JSONValueStack();

  bool empty() const { return depth == 0; }
  bool inObject() const { return levels[depth - 1].object != nullptr; }

  // Both open nothing and answer false when JSONParser::maxDepth levels are open already.
  bool openArray();
  bool openObject();
  void append(IRPCValue* element);
  // The name under which the innermost object stores its next member.
  std::string& memberName() { return levels[depth - 1].name; }
  // Stores the value under memberName(); false, deleting the value, when the name is taken.
  bool addMember(IRPCValue* value);
  // Closes the innermost level; the caller owns the container.
  IRPCValue* close();

  // The outermost container while it is an object, else null; it stays owned here.
  ObjectValue* rootObject() const;
  // Hands the outermost object over to the caller and deletes everything else.
  ObjectValue* takeRootObject();
  // Deletes everything collected and gives back buffers grown by unusually large texts.
  void clear();

 private:
  struct Level {
    ObjectValue* object = nullptr;  // null for an array
    std::vector<IRPCValue*> elements;
    std::string name;
    // The names of an object with many members, so that each new one is checked in constant time.
    std::unordered_set<std::string> names;
  };

  static bool isNewName(Level& level);

  Level& open();

  std::vector<Level> levels;
  size_t depth = 0;
};

#endif
