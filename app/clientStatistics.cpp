/*
 * Issues two remote calls through IRPC, one whose answer is ignored and one that blocks until its
 * answer arrives. Both pass a caller object that receives the result or the error and deletes the
 * value handed to it. The ignored call uses a static object that outlives it; the blocking one
 * uses an object on the stack, which has to be unregistered before the function returns.
 */
#include "clientStatistics.h"

#include "IRPC.h"
#include "IRPCValue.h"
#include "IRemoteProcedureCaller.h"
#include "timing.h"

namespace {

constexpr unsigned int CLIENT_STATS_CALL = 9;
constexpr unsigned int FEEDBACK_CALL = 10;

std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
  // The search resumes behind the inserted text, so a replacement is not itself searched again.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

// Keeps the one answer of a blocking call.
class AnswerWaiter : public IRemoteProcedureCaller {
 public:
  void OnProcedureResult(IRPCValue* value, unsigned int userValue) override { answer(userValue, true, value); }
  void OnProcedureError(int, const std::string&, IRPCValue* data, unsigned int userValue) override {
    answer(userValue, false, data);
  }
  bool answered = false;
  bool succeeded = false;

 private:
  void answer(unsigned int userValue, bool result, IRPCValue* value) {
    // The value is deleted before the call number is compared, so the answer to a different call
    // is freed as well; deleting null does nothing.
    delete value;
    if (userValue != FEEDBACK_CALL) return;
    answered = true;
    succeeded = result;
  }
};

// Takes the answers nobody waits for. One object for the whole program, not one per call: a call
// still unanswered when the program ends (as at a stop signal during the start) leaves nothing behind.
class IgnoredAnswer : public IRemoteProcedureCaller {
 public:
  void OnProcedureResult(IRPCValue* value, unsigned int) override { delete value; }
  void OnProcedureError(int, const std::string&, IRPCValue* data, unsigned int) override { delete data; }
};

}  // namespace

void sendClientStats(IRPC* rpc, const DeviceFacts& facts) {
  static IgnoredAnswer ignored;
  auto* stats = new ObjectValue();
  stats->values["deviceID"] = new StringValue(facts.deviceId);
  stats->values["os"] = new StringValue("Linux");
  stats->values["memory"] = new IntegerValue(facts.memoryBytes);
  stats->values["cpuCount"] = new IntegerValue(facts.cpuCount);
  rpc->callRemoteProcedure("sendClientStats", {stats}, &ignored, CLIENT_STATS_CALL, true);
}

std::string feedbackText(const std::string& accountId, const std::string& userText) {
  // User text "a:b;c" becomes "a  b,c"; the account is inserted unchanged.
  return "Account\n" + accountId + "\nFeedback\n" + replaceAll(replaceAll(userText, ":", "  "), ";", ",");
}

bool sendFeedback(IRPC* rpc, const std::string& accountId, const std::string& userText,
                  const std::function<void()>& perFrame) {
  AnswerWaiter waiter;
  rpc->callRemoteProcedure("sendFeedback", {new StringValue(feedbackText(accountId, userText))}, &waiter,
                           FEEDBACK_CALL, true);
  // answered changes only in the waiter's callbacks, so the client has to be pumped here for the
  // loop to end.
  while (!waiter.answered) {
    rpc->update();
    // Leaves at once when update brought the answer, without one more frame or pause.
    if (waiter.answered) break;
    if (perFrame) {
      perFrame();
    } else {
      delay(5);
    }
  }
  // The waiter is destroyed on return, so the client must not keep its address.
  rpc->removeProcedureCaller(&waiter);
  return waiter.succeeded;
}
