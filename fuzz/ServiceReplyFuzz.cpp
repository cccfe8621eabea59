// Replies of the online service, as its request-based client reads them: the device statistics,
// waiting calls of every kind and the feedback call (which waits for its answer) go out in one
// request, and the input is the service's response (the first byte chooses how the sending ends
// and how often it is tried). Every call must be answered exactly once, whatever the response
// holds, so the feedback wait ends; the statistics call's adapter deletes itself once told.
#include "FuzzSupport.h"
#include "IRPCValue.h"
#include "IRemoteProcedureCaller.h"
#include "IRequestSender.h"
#include "RequestBasedJSONRPC2Client.h"
#include "clientStatistics.h"
#include "timing.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <functional>
#include <map>
#include <string>

namespace {

class ScriptedSender : public IRequestSender {
 public:
  ScriptedSender(int result, std::string response) : result(result), response(std::move(response)) {}
  int sendRequest(const std::string&, std::string& answer) override {
    answer = response;
    return result;
  }

 private:
  const int result;
  const std::string response;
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

// A few seconds are far more than any response needs.
std::function<void()> deadline(const char* what) {
  const double end = getSecs() + 5.0;
  return [end, what] {
    if (getSecs() > end) fuzzFailure(what);
    delay(1);
  };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const uint8_t selector = input.ConsumeIntegral<uint8_t>();
  // Success, not sent, not JSON, and a code of no meaning.
  const int results[] = {0, 1, 2, 7};
  ScriptedSender sender(results[selector % 4], input.ConsumeRemainingBytesAsString());
  CountingCaller caller;
  const unsigned calls = (selector >> 4) % 4;
  {
    RequestBasedJSONRPC2Client rpc(&sender, (selector >> 2) % 3, true);
    sendClientStats(&rpc, DeviceFacts{"device", 1 << 30, 4});
    for (unsigned call = 0; call < calls; ++call)
      rpc.callRemoteProcedure("m", {new IntegerValue(call)}, &caller, call, true);
    rpc.callRemoteProcedure("note", {}, nullptr, 0, true);
    sendFeedback(&rpc, "account", "text", deadline("the feedback call was never answered"));
    const std::function<void()> wait = deadline("a call was never answered");
    while (caller.told.size() < calls) {
      rpc.update();
      wait();
    }
  }
  for (const auto& call : caller.told)
    if (call.first >= calls || call.second != 1) fuzzFailure("a call told " + std::to_string(call.second) + " times");
  return 0;
}
