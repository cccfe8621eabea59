/*
 * Checks that JSONStreamFramer cuts a byte stream into JSON values however the bytes are chunked,
 * and that it finds its way back after broken or oversized input. A Collector feeds the framer and
 * keeps each value it hands over as compact text. Rejected values show up as one diagnostic line
 * each, so the tests compare both the collected texts and the captured lines.
 */
#include "DiagnosticsCapture.h"
#include "IRPCValue.h"
#include "JSONStreamFramer.h"
#include "JSONWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects every framed value as compact JSON text.
struct Collector {
  std::vector<std::string> values;
  // Its callback holds a pointer to this Collector and owns the value it receives, so a Collector
  // must not be copied or moved.
  JSONStreamFramer framer;

  explicit Collector(size_t maxBytes = JSONStreamFramer::defaultMaxValueBytes)
      : framer(
            [this](IRPCValue* v) {
              values.push_back(convertRPCValueToJSONString(*v, true));
              delete v;
            },
            maxBytes) {}

  void feed(const std::string& bytes) { framer.feed(bytes.data(), bytes.size()); }
};

}  // namespace

TEST(JSONStreamFramer, FindsValuesWhateverTheChunking) {
  // Mixes junk between values with closers, escaped quotes and escaped backslashes inside strings.
  // The last piece needs its length of 7, as it contains a NUL at which a plain C string would
  // end.
  const std::string stream =
      "junk {\"a\": [\"}]\\\"\", [12, -3.5]]}\r\n  [\"\\\\\", {}]{\"c\":\"\\\\\"}x[]\n" + std::string("[\"N\0L\"]", 7);
  const std::vector<std::string> expected{"{\"a\":[\"}]\\\"\",[12,-3.5]]}", "[\"\\\\\",{}]", "{\"c\":\"\\\\\"}", "[]",
                                          "[\"N\\u0000L\"]"};
  Collector whole;
  whole.feed(stream);
  EXPECT_EQ(whole.values, expected);

  // Cuts the stream at every position, so also in the middle of an escape or a number.
  for (size_t split = 1; split < stream.size(); ++split) {
    Collector twoParts;
    twoParts.feed(stream.substr(0, split));
    twoParts.feed(stream.substr(split));
    EXPECT_EQ(twoParts.values, expected) << "split at " << split;
  }
}

TEST(JSONStreamFramer, RecoversFromBrokenInput) {
  struct Case {
    const char* name;
    std::string input;
    int errors;
  } cases[] = {
      {"mismatched closer", "{]}", 1},
      {"closer of the outer kind", "[{]", 1},
      {"rejected but balanced value is read to its end", "{\"a\": x, \"b\": {\"c\": 1}}", 1},
      {"duplicate member", "{\"a\":1,\"a\":2}", 1},
      {"nesting beyond the parser's limit", std::string(JSONParser::maxDepth + 1, '[') + "]", 1},
      {"invalid UTF-8 is carried, not judged", "{\"\xFF\": \"\xC3(\"}", 0},
      {"a quote among the digits of a \\u escape still ends the string", "{\"a\":\"\\u00\"}\"}", 1},
  };
  for (const Case& c : cases) {
    Collector collector;
    DiagnosticsCapture captured;
    collector.feed(c.input + "\n{\"ok\":1}");
    const std::string errors = captured.take();
    ASSERT_FALSE(collector.values.empty()) << c.name;
    EXPECT_EQ(collector.values.back(), "{\"ok\":1}") << c.name;
    EXPECT_EQ(collector.values.size(), c.errors ? 1u : 2u) << c.name;
    std::string expectedErrors;
    for (int i = 0; i < c.errors; ++i) expectedErrors += "Error while parsing JSON.\n";
    EXPECT_EQ(errors, expectedErrors) << c.name;
  }
}

TEST(JSONStreamFramer, OversizedValueIsDroppedWithoutBeingKept) {
  // The first value takes 10011 bytes, the second 53. The end of the dropped one must still be
  // found, or the second would be lost with it.
  Collector collector(64);
  DiagnosticsCapture captured;
  collector.feed("{\"big\": \"" + std::string(10000, 'x') + "\"}{\"small\": \"" + std::string(40, 'y') + "\"}");
  EXPECT_EQ(captured.take(), "Error while parsing JSON.\n");
  ASSERT_EQ(collector.values.size(), 1u);
  EXPECT_EQ(collector.values[0].substr(0, 10), "{\"small\":\"");
}

TEST(JSONStreamFramer, SizeLimitCountsEveryByteOfTheValue) {
  const std::string value = "{\"k\": [1, 2, \"three\"]}";
  for (size_t chunk : {size_t(1), size_t(5), value.size()}) {
    Collector fits(value.size());
    // The value has 22 bytes, so a limit of 22 accepts it and 21 does not. Its three spaces count
    // too: the compact form would have only 19.
    Collector tooLong(value.size() - 1);
    DiagnosticsCapture captured;
    for (size_t at = 0; at < value.size(); at += chunk) {
      fits.feed(value.substr(at, chunk));
      tooLong.feed(value.substr(at, chunk));
    }
    EXPECT_EQ(fits.values.size(), 1u) << "chunks of " << chunk;
    EXPECT_TRUE(tooLong.values.empty()) << "chunks of " << chunk;
    // Both collectors write to the same capture, so the single line is that of tooLong.
    EXPECT_EQ(captured.take(), "Error while parsing JSON.\n") << "chunks of " << chunk;
  }
}

TEST(JSONStreamFramer, ResetForgetsAHalfReadValue) {
  Collector collector;
  collector.feed("{\"a\": [1, \"unfinished");
  // Without this the next bytes would continue the open string.
  collector.framer.reset();
  collector.feed("{\"b\":2}");
  EXPECT_EQ(collector.values, std::vector<std::string>{"{\"b\":2}"});
}
