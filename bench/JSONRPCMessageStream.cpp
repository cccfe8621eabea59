/*
 * Builds JSON-RPC text in one buffer and notes where each message lies in it. A message is put
 * together from fixed tables by helpers that append to one string and call each other for nested
 * values. Every choice draws from the same generator state, so adding or dropping a single draw
 * can change all the text after it. The draws give the table sizes as plain numbers, which must
 * follow the tables.
 */
#include "JSONRPCMessageStream.h"

#include <cstdio>

namespace {

const char* const methods[] = {"position.update", "map.setCenter", "route.addWaypoint", "sensors.read",
                               "traffic.report",  "logbook.append", "weather.fetch",    "status"};
const char* const memberNames[] = {"lat",  "lon",   "alt",   "name", "speed", "heading", "ids",  "flags",
                                   "time", "track", "label", "note", "unit",  "source",  "count", "points"};
const char* const words[] = {"Zurich", "runway", "north", "QNH", "gate", "ridge", "valley", "tower",
                             "approach", "Cafe", "holding", "fix", "beacon", "lake", "pass", "field"};
// Escapes as a peer writes them, \u sequences included (a surrogate pair among them).
const char* const escapes[] = {"\\\"", "\\\\", "\\/", "\\n", "\\t", "\\u00e9", "\\u20ac", "\\ud83d\\ude00", "\\r"};

const size_t shortest = 100;
const size_t longest = 400;

}  // namespace

JSONRPCMessageStream::JSONRPCMessageStream(size_t count, uint64_t seed) : randomState(seed) {
  spans.reserve(count);
  // The extra byte per message holds its line feed: 60,000 messages reserve 24,060,000 bytes, so
  // the buffer need not grow while it fills.
  bytes.reserve(count * (longest + 1));
  for (size_t i = 0; i < count; ++i) {
    std::string message = makeMessage(static_cast<long>(i) + 1);
    // Redraw until the size is realistic; the draws are deterministic, so is the result.
    while (message.size() < shortest || message.size() > longest) message = makeMessage(static_cast<long>(i) + 1);
    // The offset is the buffer's size before the message goes in, so this must precede the
    // appends.
    spans.push_back({bytes.size(), message.size()});
    bytes += message;
    bytes += '\n';
  }
}

// splitmix64: small, fast and the same on every platform, unlike the standard distributions.
uint64_t JSONRPCMessageStream::nextRandom() {
  // Only this addition changes the state; the mixing works on a copy, so a seed of 0 serves too.
  uint64_t z = (randomState += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Gives 0 to n - 1; n must be positive, as 0 would divide by zero.
int JSONRPCMessageStream::below(int n) { return static_cast<int>(nextRandom() % static_cast<uint64_t>(n)); }

std::string JSONRPCMessageStream::makeMessage(long id) {
  std::string out = "{\"jsonrpc\":\"2.0\",";
  const int kind = below(10);
  if (kind < 4) {  // request
    out += "\"id\":" + std::to_string(id) + ",\"method\":\"" + methods[below(8)] + "\",\"params\":";
    appendParams(out);
  } else if (kind < 7) {  // answer
    out += "\"id\":" + std::to_string(id) + ",\"result\":";
    appendValue(out, 1);
  } else if (kind < 8) {  // error answer
    // The drawn digit completes the code, from -32600 to -32603.
    out += "\"id\":" + std::to_string(id) + ",\"error\":{\"code\":-3260" + std::to_string(below(4)) +
           ",\"message\":";
    appendString(out);
    out += ",\"data\":";
    appendValue(out, 2);
    out += '}';
  } else {  // notification
    out += "\"method\":\"" + std::string(methods[below(8)]) + "\",\"params\":";
    appendParams(out);
  }
  out += '}';
  return out;
}

void JSONRPCMessageStream::appendParams(std::string& out) {
  if (below(3) == 0) {
    appendArray(out, 1);
  } else {
    appendObject(out, 1);
  }
}

void JSONRPCMessageStream::appendValue(std::string& out, int depth) {
  // From depth 3 on only the seven scalar cases can be drawn, which ends the recursion; each
  // nested container adds one to the depth.
  const int pick = below(depth < 3 ? 10 : 7);
  switch (pick) {
    case 0: case 1: appendString(out); return;
    case 2: case 3: appendInteger(out); return;
    case 4: case 5: appendDouble(out); return;
    case 6: out += below(3) == 0 ? "null" : (below(2) ? "true" : "false"); return;
    case 7: case 8: appendObject(out, depth + 1); return;
    default: appendArray(out, depth + 1); return;
  }
}

void JSONRPCMessageStream::appendObject(std::string& out, int depth) {
  // Member names are distinct: a start and a step coprime to the table size.
  const int count = (depth <= 1 ? 2 : 1) + below(5);
  const int first = below(16);
  // The step is odd and so shares no factor with 16: first 14 and step 5 give members 14, 3, 8,
  // and at most six are taken.
  const int step = 1 + 2 * below(8);
  out += '{';
  for (int i = 0; i < count; ++i) {
    if (i) out += ',';
    out += '"';
    out += memberNames[(first + i * step) % 16];
    out += "\":";
    appendValue(out, depth);
  }
  out += '}';
}

void JSONRPCMessageStream::appendArray(std::string& out, int depth) {
  const int count = below(6);
  out += '[';
  for (int i = 0; i < count; ++i) {
    if (i) out += ',';
    appendValue(out, depth);
  }
  out += ']';
}

void JSONRPCMessageStream::appendString(std::string& out) {
  out += '"';
  const int count = 1 + below(5);
  for (int i = 0; i < count; ++i) {
    if (i) out += ' ';
    out += words[below(16)];
    // The escapes are already in JSON form and go in unchanged.
    if (below(4) == 0) out += escapes[below(9)];
  }
  out += '"';
}

void JSONRPCMessageStream::appendInteger(std::string& out) {
  // The last range exceeds 32 bits, so some integers need 64.
  static const int64_t ranges[] = {10, 1000, 100000, 10000000000LL};
  const int64_t value = static_cast<int64_t>(nextRandom() % static_cast<uint64_t>(ranges[below(4)]));
  out += std::to_string(below(4) == 0 ? -value : value);
}

void JSONRPCMessageStream::appendDouble(std::string& out) {
  static const char* const formats[] = {"%.6f", "%.2f", "%.17g", "%.3e"};
  // The top 53 bits become a fraction from 0 to below 1, then a value from -600 to about 1400. A
  // fraction of 0.5 gives 400, printed as 400.000000, 400.00, 400 or 4.000e+02.
  const double value = (static_cast<double>(nextRandom() >> 11) / 9007199254740992.0 - 0.3) * 2000.0;
  char text[40];
  std::snprintf(text, sizeof text, formats[below(4)], value);
  out += text;
}
