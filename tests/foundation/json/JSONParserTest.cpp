#include "IRPCValue.h"
#include "JSONParser.h"
#include "JSONWriter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstring>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Parses a whole text with a fresh parser; the result is null unless the text is complete.
struct Parsed {
  int code;
  std::unique_ptr<IRPCValue> value;
};

Parsed parseText(const std::string& text) {
  JSONParser parser;
  Parsed p{parser.parse(text), nullptr};
  if (p.code == 0) p.value.reset(parser.stealResult());
  return p;
}

long integerOf(const IRPCValue* v) {
  EXPECT_EQ(v->getType(), IRPCValue::TYPE_INTEGER);
  return static_cast<const IntegerValue*>(v)->value;
}

double doubleOf(const IRPCValue* v) {
  EXPECT_EQ(v->getType(), IRPCValue::TYPE_DOUBLE);
  return static_cast<const DoubleValue*>(v)->value;
}

std::string stringOf(const IRPCValue* v) {
  EXPECT_EQ(v->getType(), IRPCValue::TYPE_STRING);
  return static_cast<const StringValue*>(v)->value;
}

}  // namespace

TEST(JSONParser, ParsesANestedDocument) {
  Parsed p = parseText("  {\"a\": [1, 2.5, -3e2, \"x\\u00e9\", true, null]}  ");
  ASSERT_EQ(p.code, 0);
  auto* object = static_cast<ObjectValue*>(p.value.get());
  auto* array = static_cast<ArrayValue*>(getObjectField(object, "a", IRPCValue::TYPE_ARRAY));
  ASSERT_NE(array, nullptr);
  ASSERT_EQ(array->values.size(), 6u);
  EXPECT_EQ(integerOf(array->values[0]), 1);
  EXPECT_EQ(doubleOf(array->values[1]), 2.5);
  EXPECT_EQ(doubleOf(array->values[2]), -300.0);
  EXPECT_EQ(stringOf(array->values[3]), "x\xC3\xA9");
  ASSERT_EQ(array->values[4]->getType(), IRPCValue::TYPE_BOOL);
  EXPECT_TRUE(static_cast<BoolValue*>(array->values[4])->value);
  EXPECT_EQ(array->values[5]->getType(), IRPCValue::TYPE_NULL);
}

TEST(JSONParser, NumberEndsOnlyByItsSuccessor) {
  JSONParser parser;
  EXPECT_EQ(parser.parse('1', '2'), 1);
  EXPECT_EQ(parser.parse('2', '3'), 1);
  EXPECT_EQ(parser.parse('3', '4'), 1);
  EXPECT_EQ(parser.getResult(), nullptr);

  JSONParser ended;
  ended.parse('1', '2');
  ended.parse('2', '3');
  EXPECT_EQ(ended.parse('3', '\0'), 0);
  std::unique_ptr<IRPCValue> v(ended.stealResult());
  EXPECT_EQ(integerOf(v.get()), 123);
  EXPECT_EQ(ended.stealResult(), nullptr);
}

TEST(JSONParser, NumberForms) {
  struct Case {
    const char* text;
    bool floating;
    double expected;
  } cases[] = {
      {"1.0", true, 1.0},   {"1e2", true, 100.0},     {"10", false, 10},      {"-0", false, 0},
      {"007", false, 7},    {".5", true, 0.5},        {"-", false, 0},        {".", true, 0},
      {"-.", true, 0},      {"1e", true, 0},          {"1E+2", true, 100.0},  {"2.5e-1", true, 0.25},
      {"1e999", true, DBL_MAX}, {"-1e999", true, -DBL_MAX},
  };
  for (const Case& c : cases) {
    Parsed p = parseText(c.text);
    ASSERT_EQ(p.code, 0) << c.text;
    if (c.floating) {
      EXPECT_EQ(doubleOf(p.value.get()), c.expected) << c.text;
    } else {
      EXPECT_EQ(integerOf(p.value.get()), static_cast<long>(c.expected)) << c.text;
    }
  }
  EXPECT_EQ(integerOf(parseText("9223372036854775808").value.get()), LONG_MAX);
  EXPECT_EQ(integerOf(parseText("-9223372036854775809").value.get()), LONG_MIN);
  Parsed lone = parseText("[-]");
  ASSERT_EQ(lone.code, 0);
  EXPECT_EQ(integerOf(static_cast<ArrayValue*>(lone.value.get())->values[0]), 0);
}

TEST(JSONParser, MalformedNumbersFail) {
  for (const char* text : {"1.2.3", "1e5e", "--1", "1-", "1e+-2", "1.5.e"}) EXPECT_EQ(parseText(text).code, 2) << text;
}

TEST(JSONParser, ResultCodesOfTokensAndTrailingText) {
  struct Case {
    const char* text;
    int code;
  } cases[] = {
      {"tru", 1}, {"trux", 2}, {"true x", 2}, {"true  ", 0}, {"false", 0}, {"nul", 1}, {"nulL", 2},
      {"", 1},    {"   ", 1},  {"\"abc", 1},  {"[1,", 1},    {"{\"a\"", 1}, {"\"a\"x", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(parseText(c.text).code, c.code) << c.text;

  // A character that cannot begin a value is rejected without spoiling a later start.
  Parsed p = parseText("x1");
  ASSERT_EQ(p.code, 0);
  EXPECT_EQ(integerOf(p.value.get()), 1);
}

TEST(JSONParser, StringEscapes) {
  struct Case {
    const char* text;
    std::string expected;
  } cases[] = {
      {"\"a\\u0000b\"", "ab"},
      {"\"\\ud83d\\ude00\"", "\xED\xA0\xBD\xED\xB8\x80"},  // each half on its own
      {"\"\\uD800\"", "?"},
      {"\"\\uFFFF\"", "?"},
      {"\"\\u20AC\"", "\xE2\x82\xAC"},
      {"\"\\u007f\\u0080\"", "\x7F\xC2\x80"},
      {"\"\\b\\f\\n\\r\\t\\\"\\\\\\/\\q\"", "\b\f\n\r\t\"\\/q"},
      {"\"line\nfeed\"", "line\nfeed"},
      {"\"\xFF\xC3(\"", "\xFF\xC3("},  // bytes that are not UTF-8 pass unchanged
      {"\"\\u\xFF\xFF\xFF\xFF\"", "?"},  // unchecked digits giving a code point beyond U+10FFFF
  };
  for (const Case& c : cases) {
    Parsed p = parseText(c.text);
    ASSERT_EQ(p.code, 0) << c.text;
    EXPECT_EQ(stringOf(p.value.get()), c.expected) << c.text;
  }
}

TEST(JSONParser, ContainerSyntax) {
  struct Case {
    const char* text;
    int code;
  } cases[] = {
      {"[]", 0},          {"[ ]", 0},           {"{}", 0},           {"{ }", 0},           {"[1,]", 2},
      {"[,1]", 2},        {"{\"a\":1,}", 2},    {"{\"a\" 1}", 2},    {"{a:1}", 2},         {"[1 2]", 2},
      {"{\"a\":1 \"b\":2}", 2}, {"[[],{},[{}]]", 0}, {"{\"a\":1,\"a\":2}", 2}, {"{\"a\":{\"a\":1}}", 0},
      {"]", 2},           {"[}", 2},            {"{]", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(parseText(c.text).code, c.code) << c.text;
}

TEST(JSONParser, DuplicateMemberFailsAtTheEndOfItsValue) {
  JSONParser parser;
  EXPECT_EQ(parser.parse("{\"a\":1,\"a\":\"long"), 1);
  EXPECT_EQ(parser.parse('"', ','), 2);
}

// Objects with many members check each new name another way than small ones.
TEST(JSONParser, MembersKeepTheirOrderAndARepeatedNameFailsInObjectsOfAnySize) {
  for (int count : {3, 31, 32, 33, 200}) {
    std::string text = "{";
    for (int i = count; i > 0; --i) text += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    Parsed whole = parseText(text.substr(0, text.size() - 1) + "}");
    ASSERT_EQ(whole.code, 0) << count;
    const RPCMembers& members = static_cast<ObjectValue*>(whole.value.get())->values;
    ASSERT_EQ(members.size(), static_cast<size_t>(count));
    EXPECT_EQ(members.begin()->first, "m" + std::to_string(count));
    EXPECT_EQ(integerOf(getObjectField(static_cast<ObjectValue*>(whole.value.get()), "m1", IRPCValue::TYPE_ANY)), 1);
    for (int repeated : {1, count}) {
      EXPECT_EQ(parseText(text + "\"m" + std::to_string(repeated) + "\":0}").code, 2) << count << " " << repeated;
    }
  }
}

TEST(JSONParser, PartialObjectIsVisibleUntilFailure) {
  JSONParser parser;
  EXPECT_EQ(parser.parse("{\"a\":"), 1);
  IRPCValue* partial = parser.getResult();
  ASSERT_NE(partial, nullptr);
  EXPECT_EQ(partial->getType(), IRPCValue::TYPE_OBJECT);
  EXPECT_TRUE(static_cast<ObjectValue*>(partial)->values.empty());
  EXPECT_EQ(parser.parse("1 x"), 2);
  EXPECT_EQ(parser.getResult(), nullptr);
  EXPECT_EQ(parser.parse("}"), 2);  // the error persists until reset

  parser.reset();
  EXPECT_EQ(parser.parse("[\"again\"]"), 0);
  std::unique_ptr<IRPCValue> v(parser.stealResult());
  EXPECT_EQ(stringOf(static_cast<ArrayValue*>(v.get())->values[0]), "again");
}

TEST(JSONParser, ResetDiscardsHalfReadValues) {
  JSONParser parser;
  EXPECT_EQ(parser.parse("[1, {\"k\": [\"v\", 2"), 1);
  parser.reset();  // the leak checker verifies the collected elements are freed
  EXPECT_EQ(parser.getResult(), nullptr);
  EXPECT_EQ(parser.parse("{\"k\":2}"), 0);
  EXPECT_EQ(integerOf(getObjectField(static_cast<ObjectValue*>(parser.getResult()), "k", IRPCValue::TYPE_ANY)), 2);
}

TEST(JSONParser, NestingDepthIsBounded) {
  const int limit = JSONParser::maxDepth;
  const std::string deepest = std::string(limit, '[') + std::string(limit, ']');
  EXPECT_EQ(parseText(deepest).code, 0);
  const std::string tooDeep = std::string(limit + 1, '[') + std::string(limit + 1, ']');
  EXPECT_EQ(parseText(tooDeep).code, 2);
  std::string objects;
  for (int i = 0; i <= limit; ++i) objects += "{\"a\":";
  EXPECT_EQ(parseText(objects).code, 2);

  // A hostile stream of openers fails quickly and stays failed.
  JSONParser parser;
  int code = 0;
  for (int i = 0; i < 200000; ++i) code = parser.parse('[', '[');
  EXPECT_EQ(code, 2);
}

namespace {

// The result as compact text with doubles in full, or "null" when there is none.
std::string describe(IRPCValue* v) { return v ? convertRPCValueToJSONString(*v, true, 17) : "null"; }

}  // namespace

namespace {

std::string manyMembers(int count) {
  std::string text = "{";
  for (int i = 0; i < count; ++i) text += (i ? ",\"" : "\"") + std::to_string(i) + "\":" + std::to_string(i);
  return text + "}";
}

}  // namespace

// The text forms read a container that lies whole in the text at once, the others step by step.
TEST(JSONParser, PiecesAndSingleCharactersAgree) {
  const std::string texts[] = {
      "{\"jsonrpc\":\"2.0\",\"id\":17,\"method\":\"a.b\",\"params\":{\"lat\":47.25,\"n\":[1,-2,3e2,true,false,null]}}",
      "  [\"x\\u00e9\\ud83d\\ude00\\n\\\"\\\\\", {\"k\" : [ ] , \"\\u0041\":{}} ,-0.5e-3 ]  ",
      "\"esc\\t\\u20ACape\"",
      "12345",
      "tru",
      "x[1]",
      "[1,]",
      "{\"a\":1,\"a\":\"dup\"}",
      "{\"a\":[1,{\"b\":2}",
      "true x",
      std::string("[\"a\0b\",\0 1]", 11),
      // Numbers in the forms peers send, and ones that break inside a container.
      "[-,.,-.,1.,.5,1e5,1E+2,-0.0e-0,007,9223372036854775808,-12]",
      "[1.2.3]",
      "[1e]",
      "[1-2]",
      "{\"a\":nul}",
      "[truex]",
      " { \"a\" : [ true , false , null ] , \"b\" : { } } ",
      manyMembers(33),
      // Names with escapes, among others and nested, and one that repeats a plain name.
      "{\"\\u0061\":1,\"b\\n\":[{\"\\u0061\":{\"c\\\"\":2,\"d\":[]}},3],\"e\":{\"\\t\":4}}",
      "{\"ab\":1,\"a\\u0062\":2}",
  };
  std::vector<std::string> all(std::begin(texts), std::end(texts));
  // Names and strings of every length around what a string keeps in itself, ending at every
  // distance from the end of the text, plain and with escapes.
  for (size_t length = 0; length <= 17; ++length) {
    const std::string plain(length, 'n');
    all.push_back("{\"" + plain + "\":\"" + plain + "\"}");
    all.push_back("[\"" + plain + "\",{\"" + plain + "\":[]}]");
    all.push_back("{\"\\t" + plain + "\":\"" + plain + "\\u00e9\"}");
  }
  for (const std::string& text : all) {
    // One character at a time, the code after each kept.
    JSONParser reference;
    std::vector<int> codes;
    for (size_t i = 0; i < text.size(); ++i)
      codes.push_back(reference.parse(text[i], i + 1 < text.size() ? text[i + 1] : '\0'));
    const std::string expected = describe(reference.getResult());

    // From a block of the text's exact size, so that reading past it shows.
    const std::unique_ptr<char[]> exact(new char[text.size()]);
    std::memcpy(exact.get(), text.data(), text.size());
    JSONParser whole;
    EXPECT_EQ(whole.parse(exact.get(), text.size()), codes.back()) << text;
    EXPECT_EQ(describe(whole.getResult()), expected) << text;

    for (size_t split = 1; split < text.size(); ++split) {
      JSONParser pieces;
      EXPECT_EQ(pieces.parse(text.data(), split, text[split]), codes[split - 1]) << text << " split at " << split;
      EXPECT_EQ(pieces.parse(text.data() + split, text.size() - split), codes.back()) << text << " split at " << split;
      EXPECT_EQ(describe(pieces.getResult()), expected) << text << " split at " << split;
    }
  }
}

TEST(JSONParser, LengthFormKeepsTheBytesAfterANul) {
  const std::string text("[\"a\0b\",\0 1]", 11);
  JSONParser parser;
  EXPECT_EQ(parser.parse(text.data(), text.size()), 0);
  std::unique_ptr<IRPCValue> v(parser.stealResult());
  auto* array = static_cast<ArrayValue*>(v.get());
  ASSERT_EQ(array->values.size(), 2u);
  EXPECT_EQ(stringOf(array->values[0]), std::string("a\0b", 3));
  EXPECT_EQ(integerOf(array->values[1]), 1);

  // The string forms end at the first NUL.
  EXPECT_EQ(parseText(text).code, 1);

  // A piece of a longer text: the number goes on in the next piece.
  JSONParser pieces;
  EXPECT_EQ(pieces.parse("12", 2, '3'), 1);
  EXPECT_EQ(pieces.parse("3", 1), 0);
  std::unique_ptr<IRPCValue> number(pieces.stealResult());
  EXPECT_EQ(integerOf(number.get()), 123);
  EXPECT_EQ(JSONParser().parse("", 0), 1);
}

// Reads a container from the front of a longer text, or nothing, leaving the bytes to parse.
TEST(JSONParser, ParseWholeReadsOnlyAContainerLyingWholeInTheText) {
  struct Case {
    std::string text;
    size_t readBytes;  // 0: nothing read
  } cases[] = {
      {"{\"a\":[1,\"x\\ty\"]}\n{\"b\":2}", 16},
      {"[[], {}]]", 8},
      {"{\"a\":[1,2]", 0},                // ends inside the value
      {"{\"a\":\"\\u00\"}\"}\n", 0},  // a quote taken as an escape's digit
      {"{\"a\":1,\"a\":2}", 0},           // an error, reported by the steps
      {"12 ", 0},
  };
  for (const Case& c : cases) {
    JSONParser parser;
    const char* end = c.text.data() + c.text.size();
    const char* after = parser.parseWhole(c.text.data(), end);
    if (!c.readBytes) {
      EXPECT_EQ(after, nullptr) << c.text;
      EXPECT_EQ(parser.getResult(), nullptr) << c.text;
      continue;
    }
    ASSERT_EQ(after, c.text.data() + c.readBytes) << c.text;
    std::unique_ptr<IRPCValue> whole(parser.stealResult());
    ASSERT_NE(whole, nullptr) << c.text;
    const Parsed alone = parseText(c.text.substr(0, c.readBytes));
    EXPECT_EQ(convertRPCValueToJSONString(*whole, true), convertRPCValueToJSONString(*alone.value, true));
  }
  // Only before the text's first byte.
  JSONParser started;
  started.parse("[", 1);
  const std::string rest = "[]]";
  EXPECT_EQ(started.parseWhole(rest.data(), rest.data() + rest.size()), nullptr);
}

// Every number text up to five characters, and longer ones as peers write them, read exactly as
// the stream extraction in the classic locale reads it: integers without point or exponent,
// doubles bit for bit. Alone and inside an array, which are read by different ways.
TEST(JSONParser, NumbersReadAsTheStreamExtractionReadsThem) {
  const std::string alphabet = "019-+.eE";
  std::vector<std::string> texts{"0.1", "0.30000000000000004", "1.7976931348623157e308", "1.8e308",
                                 "2.2250738585072014e-308", "4.9e-324", "2e-324", "1e-400", "-1e-400",
                                 "9007199254740993", "9007199254740993.0", "123456789012345678901234567890.5",
                                 "-9223372036854775808", "-9223372036854775807", "9223372036854775807",
                                 "999999999999999999", "-999999999999999999", "1000000000000000000",
                                 "00000000000000000000000000012", "-00.000e-0001", "1E+0400", "9007199254740992e22",
                                 "9007199254740993e-22", "1e22", "1e23", "1e-22", "1e-23", "0.0000000000000000000001"};
  std::vector<std::string> level{""};
  for (int length = 1; length <= 5; ++length) {
    std::vector<std::string> longer;
    for (const std::string& prefix : level)
      for (char c : alphabet) longer.push_back(prefix + c);
    texts.insert(texts.end(), longer.begin(), longer.end());
    level.swap(longer);
  }
  const char* const formats[] = {"%.6f", "%.2f", "%.17g", "%.3e", "%.15e", "%.1f"};
  double drawn = 0.1;
  for (int i = 0; i < 600; ++i) {
    drawn = drawn * 7.3 + 0.37;
    if (drawn > 1e12) drawn /= 3.3e11;
    char text[64];
    std::snprintf(text, sizeof text, formats[i % 6], i % 4 == 1 ? -drawn : drawn);
    texts.push_back(text);
  }
  int compared = 0;
  for (const std::string& text : texts) {
    Parsed alone = parseText(text);
    // Texts that fail, or whose first characters are skipped as no start of a value, are no number.
    if (alone.code != 0 || !std::strchr("019-.", text[0])) continue;
    ++compared;
    Parsed inArray = parseText("[" + text + "]");
    ASSERT_EQ(inArray.code, 0) << text;
    const ArrayValue::Elements& elements = static_cast<const ArrayValue*>(inArray.value.get())->values;
    ASSERT_EQ(elements.size(), 1u) << text;
    const IRPCValue* element = elements[0];
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    if (text.find_first_of(".eE") == std::string::npos) {
      long expected = 0;
      stream >> expected;
      EXPECT_EQ(integerOf(alone.value.get()), expected) << text;
      EXPECT_EQ(integerOf(element), expected) << text;
    } else {
      double expected = 0;
      stream >> expected;
      for (const IRPCValue* read : {static_cast<const IRPCValue*>(alone.value.get()), element}) {
        const double got = doubleOf(read);
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text << ": " << got << " instead of " << expected;
      }
    }
  }
  EXPECT_GT(compared, 1000);
}

TEST(JSONParser, StealingAPartialObjectEndsTheText) {
  JSONParser parser;
  EXPECT_EQ(parser.parse("{\"a\":1,\"b\":[2,"), 1);
  std::unique_ptr<IRPCValue> partial(parser.stealResult());
  ASSERT_NE(partial, nullptr);
  EXPECT_EQ(describe(partial.get()), "{\"a\":1}");
  EXPECT_EQ(parser.getResult(), nullptr);
  EXPECT_EQ(parser.parse("3]}"), 2);
  EXPECT_EQ(parser.stealResult(), nullptr);
}
