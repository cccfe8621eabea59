// What a peer sends to a JSON-RPC client: values framed from the byte stream and dispatched against
// calls waiting for their answers and receivers of calls, some of which call or unregister in turn.
// Every waiting call must be told exactly once (by its answer, by an error, or by the final failure
// of all), a removed caller never, and every reply for the peer must read as one JSON-RPC response.
#include "FuzzSupport.h"
#include "IRemoteProcedureCaller.h"
#include "JSONFuzzSupport.h"
#include "JSONRPCDispatcher.h"
#include "JSONStreamFramer.h"
#include "LambdaCallReceiver.h"
#include "PendingRPCCalls.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <list>
#include <map>
#include <string>

namespace {

// Counts how often each of its calls (by user value) is told; until stopped, every second answer
// issues a new call, as a caller may from inside its callback.
class CountingCaller : public IRemoteProcedureCaller {
 public:
  CountingCaller(PendingRPCCalls& p, unsigned& next) : pending(p), nextUserValue(next) {}

  unsigned call() {
    const unsigned userValue = nextUserValue++;
    pending.add(this, userValue);
    told[userValue] = 0;
    return userValue;
  }
  void OnProcedureResult(IRPCValue* result, unsigned userValue) override {
    delete result;
    tell(userValue);
  }
  void OnProcedureError(int, const std::string&, IRPCValue* data, unsigned userValue) override {
    delete data;
    tell(userValue);
  }

  std::map<unsigned, int> told;
  bool stopped = false;

 private:
  void tell(unsigned userValue) {
    if (!told.count(userValue)) fuzzFailure("a call told that was never made");
    if (++told[userValue] == 1 && userValue % 2 == 0 && !stopped) call();
  }

  PendingRPCCalls& pending;
  unsigned& nextUserValue;
};

void checkReply(const std::string& text) {
  std::vector<IRPCValue*> values = readJSONValues(text);
  ObjectValue* reply =
      values.size() == 1 && values[0]->getType() == IRPCValue::TYPE_OBJECT ? static_cast<ObjectValue*>(values[0]) : nullptr;
  auto* version = static_cast<StringValue*>(getObjectField(reply, "jsonrpc", IRPCValue::TYPE_STRING));
  const bool hasResult = getObjectField(reply, "result", IRPCValue::TYPE_ANY) != nullptr;
  const bool hasError = getObjectField(reply, "error", IRPCValue::TYPE_OBJECT) != nullptr;
  if (!version || version->value != "2.0" || !getObjectField(reply, "id", IRPCValue::TYPE_INTEGER) ||
      hasResult == hasError)
    fuzzFailure("a reply that is no JSON-RPC response: " + text);
  deleteValues(values);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const uint8_t setup = input.ConsumeIntegral<uint8_t>();
  const uint16_t removedCalls = input.ConsumeIntegral<uint16_t>();
  const std::string stream = input.ConsumeRemainingBytesAsString();

  PendingRPCCalls pending(setup & 1 ? 2 : 0, setup & 2 ? PendingRPCCalls::OLDEST_FREE_ID_FIRST
                                                       : PendingRPCCalls::NEWEST_FREE_ID_FIRST);
  unsigned nextUserValue = 0;
  CountingCaller kept(pending, nextUserValue);
  CountingCaller removed(pending, nextUserValue);
  for (int i = 0; i < (setup >> 4); ++i) (removedCalls >> i & 1 ? removed : kept).call();
  pending.removeCaller(&removed);

  std::list<std::string> outgoing;
  JSONRPCDispatcher dispatcher(nullptr, pending, outgoing, (setup & 4) != 0);
  LambdaCallReceiver count([](const std::string&, const std::vector<IRPCValue*>& params) -> IRPCValue* {
    return new IntegerValue(static_cast<long>(params.size()));
  });
  LambdaCallReceiver silent([](const std::string&, const std::vector<IRPCValue*>&) -> IRPCValue* { return nullptr; });
  LambdaCallReceiver caller([&kept](const std::string& method, const std::vector<IRPCValue*>&) -> IRPCValue* {
    kept.call();
    return new StringValue(method);
  });
  LambdaCallReceiver leaver([&dispatcher](const std::string& method, const std::vector<IRPCValue*>&) -> IRPCValue* {
    dispatcher.unregisterCallReceiver(method, nullptr);
    return new BoolValue(true);
  });
  dispatcher.registerCallReceiver("count", &count);
  dispatcher.registerCallReceiver("silent", &silent);
  dispatcher.registerCallReceiver("call", &caller);
  dispatcher.registerCallReceiver("leave", &leaver);

  JSONStreamFramer framer([&dispatcher](IRPCValue* value) { dispatcher.dispatch(value); });
  framer.feed(stream.data(), stream.size());
  // Calls issued while all fail keep waiting, for the next failure of all.
  pending.failAll("end of the stream");
  kept.stopped = true;
  pending.failAll("end of the stream");

  for (const auto& call : kept.told)
    if (call.second != 1) fuzzFailure("a call told " + std::to_string(call.second) + " times");
  for (const auto& call : removed.told)
    if (call.second != 0) fuzzFailure("a removed caller told");
  for (const std::string& reply : outgoing) checkReply(reply);
  return 0;
}
