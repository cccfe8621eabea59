#include "IRPCValue.h"
#include "JSONParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

std::unique_ptr<ObjectValue> sampleObject() {
  auto object = std::make_unique<ObjectValue>();
  object->values["int"] = new IntegerValue(5);
  object->values["null"] = new NULLValue();
  object->values["text"] = new StringValue("x");
  object->values[std::string("a\0b", 3)] = new BoolValue(true);
  return object;
}

}  // namespace

TEST(RPCValue, GetObjectFieldMatchesNameAndWantedType) {
  auto object = sampleObject();
  struct Case {
    std::string name;
    IRPCValue::Type wanted;
    IRPCValue* expected;
  } cases[] = {
      {"int", IRPCValue::TYPE_INTEGER, object->values["int"]},
      {"int", IRPCValue::TYPE_DOUBLE, nullptr},  // a number, but not a double
      {"int", IRPCValue::TYPE_ANY, object->values["int"]},
      {"null", IRPCValue::TYPE_ANY, object->values["null"]},
      {"null", IRPCValue::TYPE_NULL, object->values["null"]},
      {"Int", IRPCValue::TYPE_ANY, nullptr},  // names are case-sensitive
      {"a", IRPCValue::TYPE_ANY, nullptr},    // an embedded NUL is part of the name
      {std::string("a\0b", 3), IRPCValue::TYPE_BOOL, object->values[std::string("a\0b", 3)]},
      {"missing", IRPCValue::TYPE_ANY, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(getObjectField(object.get(), c.name, c.wanted), c.expected) << c.name;
  EXPECT_EQ(getObjectField(nullptr, "int", IRPCValue::TYPE_ANY), nullptr);
}

TEST(RPCValue, StealObjectFieldHandsOverOwnership) {
  auto object = sampleObject();
  EXPECT_EQ(stealObjectField(object.get(), "missing"), nullptr);
  EXPECT_EQ(object->values.size(), 4u);

  std::unique_ptr<IRPCValue> stolen(stealObjectField(object.get(), "text"));
  ASSERT_NE(stolen, nullptr);
  EXPECT_EQ(static_cast<StringValue*>(stolen.get())->value, "x");
  EXPECT_EQ(object->values.count("text"), 0u);
  object.reset();  // must not delete the stolen node (the sanitizer would catch a double delete)
  EXPECT_EQ(stolen->getType(), IRPCValue::TYPE_STRING);
}

// Members keep their order and their values while the block that holds them grows (from the pool,
// then beyond its size from the heap) and members leave from the front, the middle and the end.
TEST(RPCValue, MembersKeepOrderWhileTheirBlockGrowsAndMembersLeave) {
  ObjectValue object;
  std::vector<std::pair<std::string, long>> expected;
  for (long i = 0; i < 70; ++i) {
    expected.emplace_back((i % 2 ? "a name longer than a string keeps in itself " : "m") + std::to_string(i), i);
    object.values.append(expected.back().first, new IntegerValue(i));
  }
  for (size_t leaving : {69, 35, 0}) {
    delete stealObjectField(&object, expected[leaving].first);
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(leaving));
  }
  ASSERT_EQ(object.values.size(), expected.size());
  size_t index = 0;
  for (const auto& member : object.values) {
    EXPECT_EQ(member.first, expected[index].first);
    EXPECT_EQ(static_cast<IntegerValue*>(member.second)->value, expected[index].second);
    ++index;
  }
}

// Elements keep their order while the block grows past the pool's share into the heap, and a list
// of new ones replaces them; an element appended from the list itself survives the block's move.
TEST(RPCValue, ElementsKeepOrderWhileTheirBlockGrowsAndIsReplaced) {
  ArrayValue array;
  const size_t count = 2 * RPCPooledList<IRPCValue*>::pooledBytes / sizeof(IRPCValue*);
  for (size_t i = 0; i < count; ++i) array.values.push_back(new IntegerValue(static_cast<long>(i)));
  ASSERT_EQ(array.values.size(), count);
  for (size_t i = 0; i < count; ++i) EXPECT_EQ(static_cast<IntegerValue*>(array.values[i])->value, static_cast<long>(i));

  for (IRPCValue* element : array.values) delete element;
  array.values = {new StringValue("a"), new NULLValue()};
  ASSERT_EQ(array.values.size(), 2u);
  EXPECT_EQ(array.values[0]->getType(), IRPCValue::TYPE_STRING);
  EXPECT_EQ(array.values.back()->getType(), IRPCValue::TYPE_NULL);

  RPCPooledList<std::string> texts{"first text, longer than a string keeps in itself", "b", "c", "d"};
  texts.push_back(texts[0]);
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts.back(), texts[0]);
}

// Containers free every kind of child: the leak checker sees the texts and nested containers, and a
// node type made elsewhere still has its destructor run.
TEST(RPCValue, ContainersFreeEveryKindOfChild) {
  struct CountedValue : IRPCValue {
    explicit CountedValue(int& destroyed) : destroyed(destroyed) {}
    ~CountedValue() override { ++destroyed; }
    Type getType() const override { return TYPE_NULL; }
    int& destroyed;
  };
  int destroyed = 0;
  auto* array = new ArrayValue();
  array->values = {new NULLValue(), new BoolValue(true), new DoubleValue(0.5), new IntegerValue(7),
                   new StringValue(std::string(40, 's')), new CountedValue(destroyed), nullptr};
  auto* object = new ObjectValue();
  object->values["list"] = array;
  object->values["text"] = new StringValue(std::string(40, 't'));
  object->values["inner"] = new ObjectValue();
  object->values["counted"] = new CountedValue(destroyed);
  object->destroy();
  EXPECT_EQ(destroyed, 2);
}

TEST(RPCValue, ArraySkipsNullElementsWhenDestroyed) {
  auto* array = new ArrayValue();
  array->values = {new IntegerValue(1), nullptr, new StringValue("leaks if skipped")};
  delete array;  // the leak checker verifies both real elements are freed
}

TEST(RPCValue, ContainersRoundTripThroughArrays) {
  const std::vector<std::string> strings{"a", "", "c"};
  std::unique_ptr<ArrayValue> array(ArrayValue::create(strings));
  ASSERT_EQ(array->values.size(), 3u);
  EXPECT_EQ(array->values[1]->getType(), IRPCValue::TYPE_STRING);
  EXPECT_EQ(ArrayValue::createNative<std::vector<std::string>>(array.get()), strings);

  const std::list<std::list<std::string>> nested{{"x", "y"}, {}, {"z"}};
  std::unique_ptr<ArrayValue> nestedArray(ArrayValue::create(nested));
  EXPECT_EQ(nestedArray->values[0]->getType(), IRPCValue::TYPE_ARRAY);
  EXPECT_EQ(ArrayValue::createNative<std::list<std::list<std::string>>>(nestedArray.get()), nested);

  std::unique_ptr<ArrayValue> empty(ArrayValue::create(std::list<std::string>()));
  EXPECT_TRUE(empty->values.empty());
  EXPECT_TRUE(ArrayValue::createNative<std::vector<double>>(empty.get()).empty());
  EXPECT_TRUE(ArrayValue::createNative<std::vector<double>>(nullptr).empty());

  std::unique_ptr<IRPCValue> single(createRPCValue(std::string("s")));
  EXPECT_EQ(static_cast<StringValue*>(single.get())->value, "s");
}

TEST(RPCValue, NumbersAreReadByTheItemType) {
  ArrayValue array;
  array.values = {new DoubleValue(0.1), new IntegerValue(0x1FFFFFFFFL), new IntegerValue(-7),
                  new StringValue("not a number"), new NULLValue()};
  // Integers beyond 32 bits keep their low 32 bits; mismatched elements read as 0.
  EXPECT_EQ(ArrayValue::createNative<std::vector<int>>(&array), (std::vector<int>{0, -1, -7, 0, 0}));
  EXPECT_EQ(ArrayValue::createNative<std::vector<double>>(&array),
            (std::vector<double>{0.1, 8589934591.0, -7.0, 0.0, 0.0}));
  EXPECT_EQ(ArrayValue::createNative<std::vector<float>>(&array)[0], 0.1f);
  EXPECT_EQ(ArrayValue::createNative<std::vector<std::string>>(&array),
            (std::vector<std::string>{"", "", "", "not a number", ""}));

  // A double that no int can hold reads as 0 instead of overflowing the conversion.
  ArrayValue doubles;
  doubles.values = {new DoubleValue(-2.9), new DoubleValue(1e20), new DoubleValue(-1e20), new DoubleValue(std::nan(""))};
  EXPECT_EQ(ArrayValue::createNative<std::vector<int>>(&doubles), (std::vector<int>{-2, 0, 0, 0}));
}

namespace {

struct Waypoint {
  std::string name;
  double lat = 0;

  template <typename T>
  static T createNative(IRPCValue* value) {
    T result;
    ObjectValue* object = value && value->getType() == IRPCValue::TYPE_OBJECT ? static_cast<ObjectValue*>(value) : nullptr;
    if (auto* n = static_cast<StringValue*>(getObjectField(object, "name", IRPCValue::TYPE_STRING))) result.name = n->value;
    if (auto* l = static_cast<DoubleValue*>(getObjectField(object, "lat", IRPCValue::TYPE_DOUBLE))) result.lat = l->value;
    return result;
  }
};

}  // namespace

TEST(RPCValue, RecordsAndMapsAreReadFromObjects) {
  ArrayValue array;
  auto* first = new ObjectValue();
  first->values["name"] = new StringValue("EDDF");
  first->values["lat"] = new DoubleValue(50.03);
  array.values = {first, new IntegerValue(3)};
  const auto records = ArrayValue::createNative<std::vector<Waypoint>>(&array);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].name, "EDDF");
  EXPECT_DOUBLE_EQ(records[0].lat, 50.03);
  EXPECT_EQ(records[1].name, "");

  ObjectValue object;
  object.values["b"] = new StringValue("2");
  object.values["a"] = new StringValue("1");
  object.values["c"] = new IntegerValue(3);
  const auto map = ObjectValue::createNative<std::map<std::string, std::string>>(&object);
  EXPECT_EQ(map, (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}, {"c", ""}}));
}

// Trees are made on one thread and freed on another, as the peers' threads hand them over; their
// nodes' memory is counted wherever it goes.
TEST(RPCValue, TreesMayBeFreedOnAnotherThread) {
  std::vector<IRPCValue*> trees;
  std::thread maker([&trees] {
    for (int i = 0; i < 2000; ++i) {
      auto* object = new ObjectValue();
      object->values["text"] = new StringValue(std::string(40, 'x'));
      object->values["list"] = ArrayValue::create(std::vector<std::string>{"a", "b"});
      trees.push_back(object);
    }
  });
  maker.join();
  std::thread freer([&trees] {
    for (IRPCValue* tree : trees) delete tree;
  });
  freer.join();
  auto* survivor = new IntegerValue(7);  // this thread's nodes are unaffected
  EXPECT_EQ(survivor->value, 7);
  delete survivor;
}

// The pool cuts a block again from its start once all its nodes are freed, keeps a free block for
// the next one and hands frees by another thread over in bulk: through rounds of freeing on both
// threads and making anew, no live node is ever cut again (its value would change), and the leak
// checker sees every block given back.
TEST(RPCValue, LiveNodesKeepTheirMemoryWhileOthersComeAndGo) {
  std::vector<std::pair<IntegerValue*, long>> live;
  long made = 0;
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < 700; ++i, ++made) live.emplace_back(new IntegerValue(made), made);
    // By turns: every third node freed on another thread and every third here; all but a few here,
    // which leaves blocks nearly empty; all of them, on both threads.
    std::vector<IntegerValue*> elsewhere, here;
    std::vector<std::pair<IntegerValue*, long>> kept;
    for (size_t i = 0; i < live.size(); ++i) {
      const bool keep = round % 3 == 0 ? i % 3 == 2 : round % 3 == 1 && i % 300 == 299;
      if (keep) kept.push_back(live[i]);
      else if (round % 3 != 1 && i % 3 == 0) elsewhere.push_back(live[i].first);
      else here.push_back(live[i].first);
    }
    std::thread freer([&elsewhere] {
      for (IntegerValue* node : elsewhere) delete node;
    });
    for (IntegerValue* node : here) delete node;
    freer.join();
    live = kept;
    for (int i = 0; i < 300; ++i) delete new StringValue(std::string(static_cast<size_t>(i % 40), 'y'));
    for (const auto& [node, value] : live) ASSERT_EQ(node->value, value) << "round " << round;
  }
  for (const auto& node : live) delete node.first;
}

// A parsed tree keeps its numbers and short texts apart, where its containers free them without
// reading them: nodes taken out of the tree and freed one by one, and trees freed on another thread
// than the one that parsed them, keep every other value intact, and the leak checker sees every text
// given back.
TEST(RPCValue, ParsedTreesFreeTheirPlainNodesWhereverTheyGo) {
  const std::string text =
      R"([{"short":"s","number":1.5,"long":"a text longer than fifteen bytes","list":[true,null,"x",7]},)"
      R"({"a name longer than fifteen bytes":"t","nested":{"deep":[{"e":-2}]}}])";
  std::vector<IRPCValue*> trees;
  std::vector<IRPCValue*> taken;
  JSONParser parser;
  for (int i = 0; i < 600; ++i) {
    parser.reset();
    ASSERT_EQ(parser.parse(text), IJSONParser::COMPLETE);
    IRPCValue* tree = parser.stealResult();
    auto* first = static_cast<ObjectValue*>(static_cast<ArrayValue*>(tree)->values[0]);
    if (i % 2) taken.push_back(stealObjectField(first, "short"));
    if (i % 3 == 0) delete stealObjectField(first, "number");
    trees.push_back(tree);
  }
  std::thread freer([&trees] {
    for (IRPCValue* tree : trees) delete tree;
  });
  freer.join();
  for (IRPCValue* value : taken) {
    ASSERT_EQ(value->getType(), IRPCValue::TYPE_STRING);
    EXPECT_EQ(static_cast<StringValue*>(value)->value, "s");
    delete value;
  }
}
