// The JSON parser as a peer's bytes reach it: in pieces, each through the character interface (with
// the true next byte as look-ahead) or through the text interface (which sees a NUL after the piece),
// the parser reset after every complete or broken value. Then the whole text once more through the
// character interface: every value read must be written out and read back as the same value. The
// whole text through the text interface must read as it does through the character interface.
#include "FuzzSupport.h"
#include "JSONFuzzSupport.h"
#include "JSONParser.h"
#include "JSONWriter.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

namespace {

// Takes what the parser completed and makes it ready for the next value. A byte that cannot begin a
// value leaves the parser idle and needs no reset; after a piece of text one cannot tell.
class Feeder {
 public:
  void feed(char c, char next) {
    const int code = parser.parse(c, next);
    if (code == IJSONParser::MORE) {
      begun = begun || !isJSONWhitespace(c);
      return;
    }
    finish(code, begun);
  }
  void feed(const std::string& piece) {
    const int code = parser.parse(piece);
    if (code == IJSONParser::MORE) {
      begun = true;
      return;
    }
    finish(code, true);
  }

 private:
  void finish(int code, bool valueBegun) {
    if (code == IJSONParser::COMPLETE) {
      if (!parser.getResult()) fuzzFailure("complete without a value");
      delete parser.stealResult();
      if (parser.stealResult()) fuzzFailure("a value stolen twice");
    }
    if (code == IJSONParser::COMPLETE || valueBegun) parser.reset();
    begun = false;
  }

  JSONParser parser;
  bool begun = false;
};

void feedInPieces(const std::string& text, PiecePlan plan) {
  Feeder feeder;
  for (size_t at = 0; at < text.size();) {
    const PiecePlan::Piece piece = plan.next();
    const size_t end = std::min(text.size(), at + piece.size);
    if (piece.secondKind) {
      feeder.feed(text.substr(at, end - at));
    } else {
      for (size_t i = at; i < end; ++i) feeder.feed(text[i], i + 1 < text.size() ? text[i + 1] : '\0');
    }
    at = end;
  }
}

// The whole text given at once ends with the code and the value of its characters given one by one.
void checkWholeTextReadsAsItsSteps(const std::string& text) {
  if (text.empty()) return;
  JSONParser steps;
  int code = IJSONParser::MORE;
  for (size_t i = 0; i < text.size(); ++i) code = steps.parse(text[i], i + 1 < text.size() ? text[i + 1] : '\0');
  JSONParser whole;
  if (whole.parse(text.data(), text.size()) != code) fuzzFailure("the whole text ends with another code than its steps");
  const IRPCValue* stepped = steps.getResult();
  const IRPCValue* read = whole.getResult();
  if ((stepped == nullptr) != (read == nullptr) || (stepped && !sameRPCValue(stepped, read)))
    fuzzFailure("the whole text reads another value than its steps");
}

// Seventeen digits read back as the same double.
void checkWrittenValuesReadBack(const std::string& text) {
  std::vector<IRPCValue*> values = readJSONValues(text);
  for (const IRPCValue* value : values) {
    const std::string written = convertRPCValueToJSONString(*value, false, 17);
    std::vector<IRPCValue*> again = readJSONValues(written);
    if (again.size() != 1 || !sameRPCValue(value, again[0])) fuzzFailure("written value reads back differently: " + written);
    deleteValues(again);
  }
  deleteValues(values);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const PiecePlan plan(input.ConsumeIntegral<uint64_t>());
  const std::string text = input.ConsumeRemainingBytesAsString();
  feedInPieces(text, plan);
  checkWholeTextReadsAsItsSteps(text);
  checkWrittenValuesReadBack(text);
  return 0;
}
