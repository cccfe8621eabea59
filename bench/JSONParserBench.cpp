// Throughput of the JSON parser on JSON-RPC traffic, beside RapidJSON on the same bytes, and on a
// large whole document: an array of 18,771 airport objects (about 11 MB), parsed alone and parsed
// and freed (counter x_parse: the time of both over that of parsing).
// The airport list comes from the test sample_airports_build, or from VANTREL_AIRPORT_LIST.
#include "AirportListDocument.h"
#include "IRPCValue.h"
#include "JSONParser.h"
#include "JSONRPCMessageStream.h"
#include "JSONStreamFramer.h"
#include "ThroughputReporter.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

const size_t messageCount = 60000;
// A network read brings this many bytes at a time.
const size_t chunkBytes = 4096;

const size_t airportCount = 18771;

const JSONRPCMessageStream& messages() {
  static const JSONRPCMessageStream stream(messageCount);
  return stream;
}

const AirportListDocument& airports() {
  const char* path = std::getenv("VANTREL_AIRPORT_LIST");
  static const AirportListDocument document(path ? path : VANTREL_AIRPORT_LIST, airportCount);
  return document;
}

void countBytes(benchmark::State& state, size_t bytesPerPass) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytesPerPass));
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Parses the whole document, then frees what it made; each timed apart. The iteration's time is
// that of both.
template <typename Parse>
void measureDocument(benchmark::State& state, Parse parse) {
  const std::string& text = airports().text();
  if (text.empty()) return state.SkipWithError(airports().problem().c_str());
  double parsing = 0, freeing = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto freeTree = parse(text);
    const double parsed = secondsSince(start);
    if (!freeTree) return state.SkipWithError("the document did not parse");
    const auto freeStart = std::chrono::steady_clock::now();
    freeTree();
    const double freed = secondsSince(freeStart);
    state.SetIterationTime(parsed + freed);
    parsing += parsed;
    freeing += freed;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["parse_ms"] = parsing / n * 1e3;
  state.counters["free_ms"] = freeing / n * 1e3;
  state.counters["x_parse"] = (parsing + freeing) / parsing;
  countBytes(state, text.size());
}

// Every message handed over whole, as the stream framer hands over what it has read.
void JSONParserMessages(benchmark::State& state) {
  const JSONRPCMessageStream& stream = messages();
  JSONParser parser;
  for (auto _ : state) {
    for (const JSONRPCMessageStream::Message& m : stream.messages()) {
      parser.reset();
      if (parser.parse(stream.text().data() + m.offset, m.length) != IJSONParser::COMPLETE)
        return state.SkipWithError("a message did not parse");
      delete parser.stealResult();
    }
  }
  countBytes(state, stream.messageBytes());
}

// Every message fed one character at a time with its successor.
void JSONParserCharByChar(benchmark::State& state) {
  const JSONRPCMessageStream& stream = messages();
  JSONParser parser;
  for (auto _ : state) {
    for (const JSONRPCMessageStream::Message& m : stream.messages()) {
      const char* text = stream.text().data() + m.offset;
      parser.reset();
      int code = 1;
      for (size_t i = 0; i < m.length; ++i) code = parser.parse(text[i], i + 1 < m.length ? text[i + 1] : '\0');
      if (code != IJSONParser::COMPLETE) return state.SkipWithError("a message did not parse");
      delete parser.stealResult();
    }
  }
  countBytes(state, stream.messageBytes());
}

// The whole stream in network-sized pieces through the framer, which owns and frees each value.
void JSONStreamFramerChunks(benchmark::State& state) {
  const JSONRPCMessageStream& stream = messages();
  size_t values = 0;
  JSONStreamFramer framer([&values](IRPCValue* value) {
    ++values;
    delete value;
  });
  for (auto _ : state) {
    const std::string& text = stream.text();
    for (size_t at = 0; at < text.size(); at += chunkBytes)
      framer.feed(text.data() + at, std::min(chunkBytes, text.size() - at));
  }
  if (values != stream.messages().size() * static_cast<size_t>(state.iterations()))
    return state.SkipWithError("the framer lost messages");
  countBytes(state, stream.text().size());
}

// The yardstick: each message parsed into its own document, which frees it.
void RapidJSONDocument(benchmark::State& state) {
  const JSONRPCMessageStream& stream = messages();
  for (auto _ : state) {
    for (const JSONRPCMessageStream::Message& m : stream.messages()) {
      rapidjson::Document document;
      document.Parse(stream.text().data() + m.offset, m.length);
      if (document.HasParseError()) return state.SkipWithError("RapidJSON rejected a message");
      benchmark::DoNotOptimize(document);
    }
  }
  countBytes(state, stream.messageBytes());
}

// The airport array through the parser's text interface; the tree is deleted as a whole.
void JSONParserAirportList(benchmark::State& state) {
  JSONParser parser;
  measureDocument(state, [&parser](const std::string& text) {
    parser.reset();
    IRPCValue* tree = parser.parse(text.data(), text.size()) == IJSONParser::COMPLETE ? parser.stealResult() : nullptr;
    return tree ? std::function<void()>([tree] { delete tree; }) : std::function<void()>();
  });
}

void RapidJSONAirportList(benchmark::State& state) {
  measureDocument(state, [](const std::string& text) {
    auto document = std::make_shared<rapidjson::Document>();
    document->Parse(text.data(), text.size());
    if (document->HasParseError()) return std::function<void()>();
    return std::function<void()>([document]() mutable { document.reset(); });
  });
}

}  // namespace

BENCHMARK(JSONParserMessages)->Unit(benchmark::kMillisecond);
BENCHMARK(JSONParserCharByChar)->Unit(benchmark::kMillisecond);
BENCHMARK(JSONStreamFramerChunks)->Unit(benchmark::kMillisecond);
BENCHMARK(RapidJSONDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(JSONParserAirportList)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RapidJSONAirportList)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  messages();  // generated once, before any timing
  airports();
  ThroughputReporter reporter("RapidJSONDocument");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.failed() ? 1 : 0;
}
