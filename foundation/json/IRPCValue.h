#ifndef VANTREL_IRPCVALUE_H
#define VANTREL_IRPCVALUE_H

// JSON value trees: parameters, results and error data of every remote procedure call.
// Every node is created with new and destroyed through an IRPCValue pointer; a container owns its
// children, so deleting the root deletes the whole tree. The nodes' memory comes from RPCValuePool.

#include "RPCMembers.h"
#include "RPCPooledList.h"
#include "RPCValuePool.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class IRPCValue {
 public:
  // Nodes come from the pool, and are deleted through this base like any other object.
  static void* operator new(size_t size) { return RPCValuePool::allocate(size); }
  static void operator delete(void* node, size_t size) noexcept { RPCValuePool::release(node, size); }
  // In memory the caller took from the pool (see RPCValuePool::allocatePlain).
  static void* operator new(size_t, void* memory) noexcept { return memory; }
  static void operator delete(void*, void*) noexcept {}

  enum Type {
    TYPE_NULL = 0,
    TYPE_BOOL = 1,
    TYPE_DOUBLE = 2,
    TYPE_INTEGER = 3,
    TYPE_STRING = 4,
    TYPE_ARRAY = 5,
    TYPE_OBJECT = 6,
    // Only a wanted type for getObjectField: matches every node.
    TYPE_ANY = 7
  };

  virtual Type getType() const = 0;
  virtual ~IRPCValue() = default;
  // Frees the node as delete does. Containers free their children through this call: the nodes that
  // own nothing beyond themselves share one function for it, where each type has a destructor of its
  // own, so the processor foresees the call's target more often.
  virtual void destroy() noexcept { delete this; }

 protected:
  // How many children ahead a container's destructor fetches.
  static constexpr size_t kFreeAhead = 16;

  // Frees a container's children in order, each handed over with the child kFreeAhead after it (null
  // past the end). A child that owns nothing is given back without being read; the subtrees of the
  // others ahead are fetched while one is freed, since a large tree is freed from memory the caches no
  // longer hold.
  class ChildrenFreer {
   public:
    void free(IRPCValue* child, const IRPCValue* ahead) {
      if (ahead && !RPCValuePool::isPlain(ahead)) {
        prefetchSubtree(fetched ? fetched : ahead, ahead);
        fetched = ahead;
      }
      if (child && !RPCValuePool::releaseIfPlain(child)) child->destroy();
    }

   private:
    // The last child fetched: the subtree of the next one lies after it.
    const IRPCValue* fetched = nullptr;
  };

  // Fetches the memory of the subtree under node, a child that follows previous. A whole text is read
  // depth first and each container cut from the pool after its contents, with its members right
  // behind it: the subtree lies between the two nodes. Walking it node by node waits on the memory
  // at every level, which costs a large tree's freeing more than all else. Only a hint: nodes made
  // otherwise are fetched as far as the window reaches.
  static void prefetchSubtree(const IRPCValue* previous, const IRPCValue* node) {
    constexpr uintptr_t before = 4096, after = 512, line = 64;
    const uintptr_t at = reinterpret_cast<uintptr_t>(node);
    const uintptr_t start = reinterpret_cast<uintptr_t>(previous);
    uintptr_t from = start > at ? at : at - start < before ? start : at - before;
    for (; from < at + after; from += line) __builtin_prefetch(reinterpret_cast<const void*>(from));
  }
};

// A node that owns nothing beyond its memory in the pool (null, a boolean, a number): destroy gives
// that back, and its destructor, which has nothing to do, is not run.
class APlainValue : public IRPCValue {
 public:
  // From the pool's plain blocks; the delete is declared beside the new it pairs with, as compilers
  // check that they match.
  static void* operator new(size_t size) { return RPCValuePool::allocatePlain(size); }
  static void operator delete(void* node, size_t size) noexcept { RPCValuePool::release(node, size); }
  // What every such node takes of the pool.
  static constexpr size_t nodeBytes = RPCValuePool::alignment;
  void destroy() noexcept final { RPCValuePool::release(this, nodeBytes); }
};

// A node that owns more (a string's text, a container's children), of the final type Node: destroy
// runs its destructor directly.
template <typename Node>
class AOwningValue : public IRPCValue {
 public:
  void destroy() noexcept final { delete static_cast<Node*>(this); }
};

class NULLValue final : public APlainValue {
 public:
  Type getType() const override { return TYPE_NULL; }
};

template <typename T, IRPCValue::Type code>
class ScalarValue final : public std::conditional_t<std::is_trivially_destructible_v<T>, APlainValue,
                                                    AOwningValue<ScalarValue<T, code>>> {
 public:
  explicit ScalarValue(const T& v) : value(v) {}
  explicit ScalarValue(T&& v) : value(std::move(v)) {}
  // The value made from these arguments in the node itself, without a temporary to move from.
  template <typename... Args>
  explicit ScalarValue(std::in_place_t, Args&&... args) : value(std::forward<Args>(args)...) {}
  IRPCValue::Type getType() const override { return code; }

  T value;
};

using BoolValue = ScalarValue<bool, IRPCValue::TYPE_BOOL>;
using DoubleValue = ScalarValue<double, IRPCValue::TYPE_DOUBLE>;
using IntegerValue = ScalarValue<long, IRPCValue::TYPE_INTEGER>;
// A parser may cut the node of a text that the string keeps in itself from the pool's plain nodes,
// which containers free without running their destructor: such a text is never made longer in place.
using StringValue = ScalarValue<std::string, IRPCValue::TYPE_STRING>;

static_assert(sizeof(NULLValue) <= APlainValue::nodeBytes && sizeof(BoolValue) <= APlainValue::nodeBytes &&
                  sizeof(DoubleValue) <= APlainValue::nodeBytes && sizeof(IntegerValue) <= APlainValue::nodeBytes,
              "a plain node gives back what the pool cut for it");

template <typename T>
IRPCValue* createRPCValue(const T& value);

template <>
inline IRPCValue* createRPCValue<std::string>(const std::string& value) {
  return new StringValue(value);
}

namespace rpcvalue {

template <typename T, typename = void>
struct IsContainer : std::false_type {};
template <typename T>
struct IsContainer<T, std::void_t<typename T::value_type, decltype(std::declval<const T&>().begin())>>
    : std::true_type {};

template <typename T, typename = void>
struct HasCreateNative : std::false_type {};
template <typename T>
struct HasCreateNative<T, std::void_t<decltype(T::template createNative<T>(std::declval<IRPCValue*>()))>>
    : std::true_type {};

template <typename Node>
const Node* as(const IRPCValue* value, IRPCValue::Type type) {
  return value && value->getType() == type ? static_cast<const Node*>(value) : nullptr;
}

// A peer may send any type where the protocol fixes one: mismatches read as the item's default
// (integers and doubles convert into each other), so positions in a list stay aligned.
// A double read as an int: truncated when it fits, else 0 (the cast alone would be undefined).
inline int doubleToInt(double d) {
  return d > -2147483649.0 && d < 2147483648.0 ? static_cast<int>(d) : 0;
}

template <typename T>
T readNumber(const IRPCValue* value) {
  if (const DoubleValue* d = as<DoubleValue>(value, IRPCValue::TYPE_DOUBLE)) {
    if constexpr (std::is_same_v<T, int>) {
      return doubleToInt(d->value);
    } else {
      return static_cast<T>(d->value);
    }
  }
  if (const IntegerValue* i = as<IntegerValue>(value, IRPCValue::TYPE_INTEGER)) {
    // Only the low 32 bits of an integer fit an int; keep them, as the peers expect.
    if constexpr (std::is_same_v<T, int>) return static_cast<int>(static_cast<uint32_t>(i->value));
    return static_cast<T>(i->value);
  }
  return T();
}

}  // namespace rpcvalue

class ObjectValue;

class ArrayValue final : public AOwningValue<ArrayValue> {
 public:
  ArrayValue() = default;
  ArrayValue(const ArrayValue&) = delete;
  ArrayValue& operator=(const ArrayValue&) = delete;
  ~ArrayValue() override {
    const Elements::iterator last = values.end();
    ChildrenFreer freer;
    values.clear([last, &freer](Elements::iterator element) {
      freer.free(*element, last - element > static_cast<std::ptrdiff_t>(kFreeAhead) ? element[kFreeAhead] : nullptr);
    });
  }
  Type getType() const override { return TYPE_ARRAY; }

  template <typename C>
  static ArrayValue* create(const C& container);

  template <typename C>
  static C createNative(const ArrayValue* array);

  using Elements = RPCPooledList<IRPCValue*>;
  Elements values;
};

class ObjectValue final : public AOwningValue<ObjectValue> {
 public:
  ObjectValue() = default;
  ObjectValue(const ObjectValue&) = delete;
  ObjectValue& operator=(const ObjectValue&) = delete;
  ~ObjectValue() override {
    const RPCMembers::iterator last = values.end();
    ChildrenFreer freer;
    values.clear([last, &freer](RPCMembers::iterator member) {
      freer.free(member->second,
                 last - member > static_cast<std::ptrdiff_t>(kFreeAhead) ? member[kFreeAhead].second : nullptr);
    });
  }
  Type getType() const override { return TYPE_OBJECT; }

  template <typename C>
  static C createNative(const ObjectValue* object);

  RPCMembers values;
};

namespace rpcvalue {

template <typename T>
IRPCValue* createItem(const T& item) {
  if constexpr (std::is_same_v<T, std::string>) {
    return createRPCValue(item);
  } else {
    static_assert(IsContainer<T>::value, "items become strings or nested arrays");
    return ArrayValue::create(item);
  }
}

template <typename T>
T readItem(IRPCValue* value) {
  if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float> || std::is_same_v<T, int>) {
    return readNumber<T>(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    const StringValue* s = as<StringValue>(value, IRPCValue::TYPE_STRING);
    return s ? s->value : std::string();
  } else if constexpr (HasCreateNative<T>::value) {
    return T::template createNative<T>(value);
  } else {
    static_assert(IsContainer<T>::value, "unsupported item type");
    return ArrayValue::createNative<T>(as<ArrayValue>(value, IRPCValue::TYPE_ARRAY));
  }
}

}  // namespace rpcvalue

template <typename C>
ArrayValue* ArrayValue::create(const C& container) {
  ArrayValue* array = new ArrayValue();
  array->values.reserve(container.size());
  for (const auto& item : container) array->values.push_back(rpcvalue::createItem(item));
  return array;
}

template <typename C>
C ArrayValue::createNative(const ArrayValue* array) {
  C result;
  if (!array) return result;
  for (IRPCValue* element : array->values) result.push_back(rpcvalue::readItem<typename C::value_type>(element));
  return result;
}

template <typename C>
C ObjectValue::createNative(const ObjectValue* object) {
  C result;
  if (!object) return result;
  for (const auto& member : object->values)
    result.emplace(member.first, rpcvalue::readItem<typename C::mapped_type>(member.second));
  return result;
}

// The member of that name when it has the wanted type (any type for TYPE_ANY); the object keeps it.
inline IRPCValue* getObjectField(ObjectValue* object, const std::string& name, IRPCValue::Type wanted) {
  if (!object) return nullptr;
  auto it = object->values.find(name);
  if (it == object->values.end()) return nullptr;
  if (wanted != IRPCValue::TYPE_ANY && (!it->second || it->second->getType() != wanted)) return nullptr;
  return it->second;
}

// Takes the member out of the object without destroying it; the caller owns the result.
inline IRPCValue* stealObjectField(ObjectValue* object, const std::string& name) {
  if (!object) return nullptr;
  auto it = object->values.find(name);
  if (it == object->values.end()) return nullptr;
  IRPCValue* value = it->second;
  object->values.erase(it);
  return value;
}

#endif
