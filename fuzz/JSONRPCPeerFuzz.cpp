// The JSON-RPC peer over one stream, as its network thread receives: calls wait for their answers,
// then the stream's bytes arrive in pieces, and once they are used up the peer goes away. Every
// call must be told exactly once (by its answer, an error, or the end of the connection), every
// ping the stream holds answered once, and the client must come back to idle.
#include "FuzzSupport.h"
#include "ICommunicationEndpoint.h"
#include "IRPCValue.h"
#include "IRemoteProcedureCaller.h"
#include "JSONRPC2Client.h"
#include "JSONRPCMessages.h"
#include "JSONStreamFramer.h"
#include "LambdaCallReceiver.h"
#include "timing.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

// What crosses the link, kept beyond the endpoint, which the client deletes when the link ends.
struct Wire {
  std::atomic<bool> released{false};
  std::mutex mutex;
  std::string sent;

  std::string sentText() {
    std::lock_guard<std::mutex> lock(mutex);
    return sent;
  }
};

// Holds the stream until the wire is released, then hands it out in pieces; after the last piece
// it answers "nothing" for one more pass of the network thread (so that what that pass owes is
// sent) and then reports the peer gone.
class StreamEndpoint : public ICommunicationEndpoint {
 public:
  StreamEndpoint(Wire& wire, std::string bytes, PiecePlan plan) : wire(wire), bytes(std::move(bytes)), plan(plan) {}

  int recv(char* buffer, unsigned size) override {
    if (!wire.released) return 0;
    if (at == bytes.size()) return ++emptyReads < 2 ? 0 : -1;
    const size_t n = std::min({static_cast<size_t>(size), plan.next().size, bytes.size() - at});
    std::memcpy(buffer, bytes.data() + at, n);
    at += n;
    return static_cast<int>(n);
  }
  bool send(const char* data, unsigned size) override {
    std::lock_guard<std::mutex> lock(wire.mutex);
    wire.sent.append(data, size);
    return true;
  }

 private:
  Wire& wire;
  const std::string bytes;
  PiecePlan plan;
  size_t at = 0;
  int emptyReads = 0;
};

class CountingCaller : public IRemoteProcedureCaller {
 public:
  void OnProcedureResult(IRPCValue* result, unsigned userValue) override {
    delete result;
    ++told[userValue];
  }
  void OnProcedureError(int, const std::string&, IRPCValue* data, unsigned userValue) override {
    delete data;
    ++told[userValue];
  }
  std::map<unsigned, int> told;
};

bool isPing(IRPCValue* value) {
  auto* object = value->getType() == IRPCValue::TYPE_OBJECT ? static_cast<ObjectValue*>(value) : nullptr;
  auto* method = static_cast<StringValue*>(getObjectField(object, "method", IRPCValue::TYPE_STRING));
  auto* id = static_cast<IntegerValue*>(getObjectField(object, "id", IRPCValue::TYPE_INTEGER));
  return method && method->value == "rc:ping" && id && id->value == 0;
}

size_t pingsIn(const std::string& stream) {
  size_t pings = 0;
  JSONStreamFramer framer([&pings](IRPCValue* value) {
    pings += isPing(value);
    delete value;
  });
  framer.feed(stream.data(), stream.size());
  return pings;
}

size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// Pumps the client until it reports the state; a few seconds are far more than any input needs.
void pumpUntil(JSONRPC2Client& client, int state, const char* what) {
  const double end = getSecs() + 5.0;
  for (client.update(); client.getState() != state; client.update()) {
    if (getSecs() > end) fuzzFailure(what);
    delay(1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const uint8_t calls = input.ConsumeIntegral<uint8_t>() % 8;
  const PiecePlan plan(input.ConsumeIntegral<uint64_t>());
  const std::string stream = input.ConsumeRemainingBytesAsString();

  Wire wire;
  CountingCaller caller;
  LambdaCallReceiver count([](const std::string&, const std::vector<IRPCValue*>& params) -> IRPCValue* {
    return new IntegerValue(static_cast<long>(params.size()));
  });
  JSONRPC2Client client(false, false);
  client.registerCallReceiver("count", &count);
  const unsigned noPings = 0xFFFFFFFFu;
  if (!client.useSocket(new StreamEndpoint(wire, stream, plan), 60000, noPings)) fuzzFailure("an endpoint refused");
  pumpUntil(client, IRPCClient::STATE_CONNECTED, "the client never connected");
  for (unsigned call = 0; call < calls; ++call)
    if (!client.callRemoteProcedure("m", {}, &caller, call, true)) fuzzFailure("a call refused while connected");
  client.update();
  // The calls go out before the peer answers, as over a real link.
  for (const double end = getSecs() + 5.0; occurrences(wire.sentText(), "\"method\": \"m\"") < calls; delay(1))
    if (getSecs() > end) fuzzFailure("the calls were never sent");
  wire.released = true;
  pumpUntil(client, IRPCClient::STATE_IDLE, "the connection never ended");
  client.update();

  for (unsigned call = 0; call < calls; ++call)
    if (caller.told[call] != 1) fuzzFailure("a call told " + std::to_string(caller.told[call]) + " times");
  if (caller.told.size() != calls) fuzzFailure("a call told that was never made");
  if (occurrences(wire.sentText(), jsonPingAnswer) != pingsIn(stream)) fuzzFailure("pings not answered once each");
  return 0;
}
