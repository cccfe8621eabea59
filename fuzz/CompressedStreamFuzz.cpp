// The compressed peer stream, receiving side, over an endpoint that hands out what it holds in
// pieces of 1 to 16 bytes. Selector bit 0 clear: any bytes as the compressed stream, read with
// buffers of every size; reading must end once the bytes are used up and never fill more than it
// is given. Bit 0 set: messages sent through a compressing stream at any level and buffer size
// into the same endpoint, each drained before the next: every message must come out exactly and
// at once (each send ends on a flush point), and a level the compressor refuses must send nothing.
#include "FuzzSupport.h"
#include "ICommunicationEndpoint.h"
#include "ZSocket.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// What is sent lands in the endpoint; reads take it back out in pieces of the plan's sizes.
class PieceEndpoint : public ICommunicationEndpoint {
 public:
  explicit PieceEndpoint(PiecePlan plan) : plan(plan) {}

  int recv(char* buffer, unsigned size) override {
    const size_t n = std::min({static_cast<size_t>(size), plan.next().size, held.size() - taken});
    std::memcpy(buffer, held.data() + taken, n);
    taken += n;
    return static_cast<int>(n);
  }
  bool send(const char* data, unsigned size) override {
    held.append(data, size);
    return true;
  }
  bool drained() const { return taken == held.size(); }
  size_t size() const { return held.size(); }

 private:
  PiecePlan plan;
  std::string held;
  size_t taken = 0;
};

// Reads until the endpoint is used up and nothing more comes out, in buffers of the plan's sizes
// (the second kind 64 times larger). A call takes a piece (at least one of the bytes held), or
// gives bytes, or finds that a full buffer was all there was; so the calls are bounded.
std::string drain(ZSocket& stream, PieceEndpoint& endpoint, PiecePlan& sizes) {
  std::string out;
  std::vector<char> buffer(16 * 64);
  for (size_t calls = 0;; ++calls) {
    if (calls > endpoint.size() + 2 * out.size() + 2) fuzzFailure("reading the compressed stream does not end");
    const PiecePlan::Piece piece = sizes.next();
    const unsigned size = static_cast<unsigned>(piece.size * (piece.secondKind ? 64 : 1));
    const int n = stream.recv(buffer.data(), size);
    if (n < 0 || static_cast<unsigned>(n) > size) fuzzFailure("a read outside its buffer: " + std::to_string(n));
    if (n > 0) {
      out.append(buffer.data(), static_cast<size_t>(n));
      continue;
    }
    if (endpoint.drained()) return out;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const uint8_t selector = input.ConsumeIntegral<uint8_t>();
  PiecePlan readSizes(input.ConsumeIntegral<uint64_t>());
  PieceEndpoint endpoint{PiecePlan(input.ConsumeIntegral<uint64_t>())};
  const unsigned receiveBuffer = input.ConsumeIntegralInRange<unsigned>(1, 300);
  ZSocket receiver(&endpoint, 64, receiveBuffer, 9, false);

  if (!(selector & 1)) {
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    endpoint.send(bytes.data(), static_cast<unsigned>(bytes.size()));
    drain(receiver, endpoint, readSizes);
    return 0;
  }

  const unsigned level = input.ConsumeIntegralInRange<unsigned>(0, 10);
  const unsigned sendBuffer = input.ConsumeIntegralInRange<unsigned>(1, 300);
  ZSocket sender(&endpoint, sendBuffer, 64, level, false);
  while (input.remaining_bytes() > 0) {
    const std::string message = input.ConsumeRandomLengthString(4096);
    const size_t before = endpoint.size();
    const bool sent = sender.send(message.data(), static_cast<unsigned>(message.size()));
    if (level > 9) {
      if (sent && !message.empty()) fuzzFailure("a refused level reported a send");
      if (endpoint.size() != before) fuzzFailure("a refused level sent bytes");
      continue;
    }
    if (!sent) fuzzFailure("a send into a willing endpoint failed");
    if (drain(receiver, endpoint, readSizes) != message) fuzzFailure("a message did not come out as sent");
  }
  return 0;
}
