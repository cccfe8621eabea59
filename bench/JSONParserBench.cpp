// Throughput of the JSON parser on JSON-RPC traffic, beside RapidJSON on the same bytes.
#include "IRPCValue.h"
#include "JSONParser.h"
#include "JSONRPCMessageStream.h"
#include "JSONStreamFramer.h"
#include "ThroughputReporter.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

const size_t messageCount = 60000;
// A network read brings this many bytes at a time.
const size_t chunkBytes = 4096;

const JSONRPCMessageStream& messages() {
  static const JSONRPCMessageStream stream(messageCount);
  return stream;
}

void countBytes(benchmark::State& state, size_t bytesPerPass) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytesPerPass));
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

}  // namespace

BENCHMARK(JSONParserMessages)->Unit(benchmark::kMillisecond);
BENCHMARK(JSONParserCharByChar)->Unit(benchmark::kMillisecond);
BENCHMARK(JSONStreamFramerChunks)->Unit(benchmark::kMillisecond);
BENCHMARK(RapidJSONDocument)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  messages();  // generated once, before any timing
  ThroughputReporter reporter("RapidJSONDocument");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.failed() ? 1 : 0;
}
