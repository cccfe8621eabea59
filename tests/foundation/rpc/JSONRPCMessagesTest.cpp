/*
 * Pins the exact text of JSON-RPC requests, results and errors, including spaces and closing
 * newlines, and then the default behaviour that the RPC interfaces give to classes that leave some
 * methods out. The message tests call the writing functions directly and compare whole strings.
 * The interface test uses two minimal classes that implement just what they must, so that what it
 * observes comes from the base classes.
 */
#include "IMinimalRPCClient.h"
#include "IRPCValue.h"
#include "IRemoteProcedureCaller.h"
#include "JSONRPCMessages.h"
#include "LambdaCallReceiver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

TEST(JSONRPCMessages, RequestsAndNotifications) {
  unsigned id = 0;
  EXPECT_EQ(jsonPingRequest, "{\"jsonrpc\": \"2.0\", \"method\": \"rc:ping\", \"params\": [], \"id\": 0}\n");
  EXPECT_EQ(jsonPingRequest.size(), jsonPingSize);
  // The ready-made ping must be the same text the general writer produces for id 0. With a null id
  // pointer the id field is left out altogether, which makes the message a notification.
  EXPECT_EQ(makeJSONRPCRequest("rc:ping", {}, &id, true), jsonPingRequest);
  EXPECT_EQ(jsonPingAnswer.size(), 43u);
  EXPECT_EQ(makeJSONRPCRequest("a", {}, nullptr, true), "{\"jsonrpc\": \"2.0\", \"method\": \"a\", \"params\": []}\n");

  // The test keeps ownership of the values and passes one of them twice, so the writer must not
  // free its parameters.
  std::unique_ptr<IRPCValue> one(new IntegerValue(1)), x(new StringValue("x"));
  // The largest 32-bit unsigned value; written as a signed number it would come out as -1.
  id = 4294967295u;
  EXPECT_EQ(makeJSONRPCRequest("a", {one.get(), x.get()}, nullptr, true),
            "{\"jsonrpc\": \"2.0\", \"method\": \"a\", \"params\": [1,\"x\"]}\n");
  EXPECT_EQ(makeJSONRPCRequest("a", {one.get()}, &id, true),
            "{\"jsonrpc\": \"2.0\", \"method\": \"a\", \"params\": [1], \"id\": 4294967295}\n");
}

TEST(JSONRPCMessages, MethodNamesAreEscaped) {
  EXPECT_EQ(makeJSONRPCRequest("q\"b\\\tt", {}, nullptr, false),
            "{\"jsonrpc\": \"2.0\", \"method\": \"q\\\"b\\\\\tt\", \"params\": []}\n");
  EXPECT_EQ(makeJSONRPCRequest("q\"b\\\tt", {}, nullptr, true),
            "{\"jsonrpc\": \"2.0\", \"method\": \"q\\\"b\\\\\\u0009t\", \"params\": []}\n");
}

// 4294967301 is 2^32 + 5, so an id cut to 32 bits would come back as 5. Results end with a
// newline, the method-not-found error does not.
TEST(JSONRPCMessages, AnswersEchoTheFullId) {
  NULLValue null;
  EXPECT_EQ(convertRPCValueToJSONResult(null, 7, true), "{\"jsonrpc\": \"2.0\", \"result\": null, \"id\": 7}\n");
  EXPECT_EQ(convertRPCValueToJSONResult(StringValue("\t"), 4294967301L, true),
            "{\"jsonrpc\": \"2.0\", \"result\": \"\\u0009\", \"id\": 4294967301}\n");
  EXPECT_EQ(convertRPCValueToJSONResult(null, -3, true), "{\"jsonrpc\": \"2.0\", \"result\": null, \"id\": -3}\n");
  EXPECT_EQ(makeJSONRPCMethodNotFound("x", 7, true),
            "{\"jsonrpc\": \"2.0\", \"error\": {\"code\":-32601, \"message\": \"Method not found\", \"data\": \"x\"}, "
            "\"id\": 7}");
  EXPECT_EQ(makeJSONRPCMethodNotFound("a\"b", -4294967301L, true),
            "{\"jsonrpc\": \"2.0\", \"error\": {\"code\":-32601, \"message\": \"Method not found\", \"data\": "
            "\"a\\\"b\"}, \"id\": -4294967301}");
}

namespace {

// Leaves OnProcedureError to the interface, whose default must free the data it is given.
class ResultOnlyCaller : public IRemoteProcedureCaller {
 public:
  void OnProcedureResult(IRPCValue* result, unsigned) override { delete result; }
};

// Reports a state chosen by the test; isConnected is inherited and has to derive its answer from
// getState.
class FixedStateClient : public IMinimalRPCClient {
 public:
  explicit FixedStateClient(int s) : state(s) {}
  bool callRemoteProcedure(const std::string&, const std::vector<IRPCValue*>&, IRemoteProcedureCaller*, unsigned,
                           bool) override {
    return false;
  }
  void registerCallReceiver(const std::string&, IRemoteProcedureCallReceiver*) override {}
  void unregisterCallReceiver(const std::string&, IRemoteProcedureCallReceiver*) override {}
  void removeProcedureCaller(IRemoteProcedureCaller*) override {}
  void update() override {}
  int getState() const override { return state; }
  void disconnect() override {}

 private:
  int state;
};

}  // namespace

TEST(JSONRPCInterfaces, Defaults) {
  ResultOnlyCaller caller;
  caller.OnProcedureError(1, "m", new StringValue("freed by the default"), 0);  // the leak checker watches
  caller.OnProcedureError(1, "m", nullptr, 0);

  // Indexed by state: 1 and 2 count as connected, 0 and 3 do not.
  const bool connected[] = {false, true, true, false};
  for (int state = 0; state < 4; ++state) EXPECT_EQ(FixedStateClient(state).isConnected(), connected[state]) << state;

  LambdaCallReceiver receiver([](const std::string& method, const std::vector<IRPCValue*>& params) -> IRPCValue* {
    return new StringValue(method + std::to_string(params.size()));
  });
  // The lambda only counts its parameters, so null ones do no harm: "m" and two parameters give
  // "m2". The returned value belongs to whoever called.
  std::unique_ptr<IRPCValue> r(receiver.callProcedure("m", {nullptr, nullptr}));
  EXPECT_EQ(static_cast<StringValue*>(r.get())->value, "m2");
}
