/*
 * Builds small value trees by hand and compares the text the writer makes of them with exact
 * expected strings, covering structure, numbers, string escapes and member names. Most checks go
 * through one helper that frees the tree once the text exists. Two tests also feed the text back
 * to the parser, so writer and reader must agree. The last test swaps the process-wide locale for
 * its duration, which a scoped object undoes.
 */
#include "IRPCValue.h"
#include "JSONParser.h"
#include "JSONWriter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <locale>
#include <memory>
#include <string>

namespace {

// Takes ownership of the value, so callers can pass a fresh `new` expression and must not use or
// delete the tree afterwards.
std::string write(IRPCValue* value, bool escape = true, unsigned char precision = 0) {
  std::unique_ptr<IRPCValue> owned(value);
  return convertRPCValueToJSONString(*owned, escape, precision);
}

// Reports a type number that the writer is expected to have no case for, to reach its fallback,
// which gives null.
class UnknownValue : public IRPCValue {
 public:
  Type getType() const override { return static_cast<Type>(9); }
};

}  // namespace

TEST(JSONWriter, CompactStructure) {
  auto* object = new ObjectValue();
  auto* array = new ArrayValue();
  array->values = {new IntegerValue(1), new DoubleValue(2.5), new BoolValue(false)};
  object->values["x"] = array;
  EXPECT_EQ(write(object), "{\"x\":[1,2.5,false]}");
  EXPECT_EQ(write(new ArrayValue()), "[]");
  EXPECT_EQ(write(new ObjectValue()), "{}");
  EXPECT_EQ(write(new NULLValue()), "null");
  EXPECT_EQ(write(new UnknownValue()), "null");
  // A null element pointer must still hold its place in the array, written as null.
  auto* withHole = new ArrayValue();
  withHole->values = {nullptr, new BoolValue(true)};
  EXPECT_EQ(write(withHole), "[null,true]");
}

TEST(JSONWriter, NumberForms) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {1.0, "1.0"},
      {100.0, "100.0"},
      {-0.0, "-0.0"},
      {0.5, "0.5"},
      {47.123456789, "47.1235"},
      {1234567.0, "1.23457e+06"},
      {1e20, "1e+20"},
      {0.00001, "1e-05"},
      {std::numeric_limits<double>::infinity(), "\"inf\""},
      {-std::numeric_limits<double>::infinity(), "\"-inf\""},
      {std::nan(""), "\"nan\""},
      {-std::nan(""), "\"-nan\""},
  };
  // With precision 0 the expected texts have six significant digits: 47.123456789 gives 47.1235.
  // Whole numbers written without an exponent gain ".0", so that they read back as doubles, while
  // infinities and NaN become quoted strings.
  for (const Case& c : cases) EXPECT_EQ(write(new DoubleValue(c.value)), c.text) << c.text;
  EXPECT_EQ(write(new DoubleValue(47.123456789), true, 9), "47.1234568");
  EXPECT_EQ(write(new IntegerValue(-42)), "-42");
  EXPECT_EQ(write(new IntegerValue(LONG_MAX)), "9223372036854775807");
}

TEST(JSONWriter, StringEscapes) {
  struct Case {
    std::string text;
    bool escape;
    std::string written;
  } cases[] = {
      {"a\tb", true, "\"a\\u0009b\""},
      {"a\tb", false, "\"a\tb\""},
      {std::string("\x1f\0", 2), true, "\"\\u001f\\u0000\""},
      {"say \"hi\" \\o/", true, "\"say \\\"hi\\\" \\\\o/\""},
      {"caf\xC3\xA9 \x7F \xFF", true, "\"caf\xC3\xA9 \x7F \xFF\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(escapeAndQuoteJSONString(c.text, c.escape), c.written) << c.written;
    EXPECT_EQ(write(new StringValue(c.text), c.escape), c.written) << c.written;
  }
}

TEST(JSONWriter, MemberNamesAreEscapedSoTheTextStaysJSON) {
  auto* object = new ObjectValue();
  // Written raw, this name would close its own quotes and pass for a member "a" followed by
  // another name.
  const std::string hostile = "a\":1,\"b\\\n";
  object->values[hostile] = new IntegerValue(2);
  const std::string text = write(object);
  EXPECT_EQ(text, "{\"a\\\":1,\\\"b\\\\\\u000a\":2}");

  JSONParser parser;
  ASSERT_EQ(parser.parse(text), 0);
  std::unique_ptr<IRPCValue> back(parser.stealResult());
  auto* member = getObjectField(static_cast<ObjectValue*>(back.get()), hostile, IRPCValue::TYPE_INTEGER);
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(static_cast<IntegerValue*>(member)->value, 2);
}

namespace {

// Decimal comma and grouped thousands, as many national locales have.
class CommaDecimals : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character with value 3 groups digits by threes, so a stream using this locale would print
  // 1234567 as 1.234.567.
  std::string do_grouping() const override { return "\3"; }
};

// Makes a locale with a decimal comma the program's locale while it exists.
class CommaLocale {
 public:
  // Setting the global locale returns the one it replaces, kept for the destructor. The new locale
  // owns the facet and deletes it.
  CommaLocale() : previous(std::locale::global(std::locale(std::locale::classic(), new CommaDecimals))) {}
  ~CommaLocale() { std::locale::global(previous); }

 private:
  std::locale previous;
};

}  // namespace

TEST(JSONWriter, NumbersKeepTheirNotationInAnyLocale) {
  CommaLocale comma;
  auto* array = new ArrayValue();
  array->values = {new IntegerValue(1234567), new DoubleValue(2.5), new DoubleValue(1234567.5)};
  // Nine digits are enough for 1234567.5, which needs eight; the default would round it to
  // 1.23457e+06.
  const std::string text = convertRPCValueToJSONString(*array, true, 9);
  delete array;
  EXPECT_EQ(text, "[1234567,2.5,1234567.5]");

  JSONParser parser;
  ASSERT_EQ(parser.parse(text), 0);
  std::unique_ptr<IRPCValue> back(parser.stealResult());
  EXPECT_EQ(convertRPCValueToJSONString(*back, true, 9), text);
  EXPECT_EQ(write(new DoubleValue(1234567.0)), "1.23457e+06");
}
