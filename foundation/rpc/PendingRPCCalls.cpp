/*
 * Matches answers to waiting calls by request id. add records a call under a new or reused id;
 * deliver, fail and failAll all end it through take, which copies the entry out, erases it and
 * frees the id before a callback runs. Removing a caller only clears the pointer in its entries,
 * so they still absorb the late answer.
 */
#include "PendingRPCCalls.h"
#include "diagnostics.h"

#include "IRPCValue.h"
#include "IRemoteProcedureCaller.h"
#include "JSONRPCMessages.h"

#include <vector>

PendingRPCCalls::PendingRPCCalls(uint32_t firstId, Order o) : nextId(firstId), order(o) {}

uint32_t PendingRPCCalls::add(IRemoteProcedureCaller* caller, uint32_t userValue) {
  uint32_t id = nextId;
  // The counter grows only when no freed id is left: with ids 1 and 2 given out and 1 answered,
  // the next call gets 1, not 3.
  if (freeIds.empty()) {
    ++nextId;
  } else if (order == NEWEST_FREE_ID_FIRST) {
    // Freed ids are appended at the back, so after 3 and then 5 are freed this takes 5, while the
    // other order takes 3.
    id = freeIds.back();
    freeIds.pop_back();
  } else {
    id = freeIds.front();
    freeIds.pop_front();
  }
  calls[id] = Call{caller, userValue};
  return id;
}

void PendingRPCCalls::removeCaller(IRemoteProcedureCaller* caller) {
  for (auto& entry : calls)
    if (entry.second.caller == caller) entry.second.caller = nullptr;
}

void PendingRPCCalls::freeId(uint32_t id) { freeIds.push_back(id); }

bool PendingRPCCalls::take(long id, Call& call) {
  // Checked before the narrowing cast, which would turn 4294967297 into 1 and end the wait of an
  // unrelated call.
  if (id < 0 || id > static_cast<long>(UINT32_MAX)) return false;
  auto it = calls.find(static_cast<uint32_t>(id));
  if (it == calls.end()) return false;
  call = it->second;
  calls.erase(it);
  freeId(static_cast<uint32_t>(id));
  return true;
}

void PendingRPCCalls::tellFailure(const Call& call, const char* message) {
  if (call.caller) call.caller->OnProcedureError(jsonRPCInternalError, message, nullptr, call.userValue);
}

PendingRPCCalls::Outcome PendingRPCCalls::deliver(ObjectValue* answer, long id) {
  Call call{};
  if (!take(id, call)) {
    // Answers to our pings carry id 0 and are expected to find nobody.
    if (id != 0) diag("Error: No RPC caller with json id: %lld found.\n", static_cast<long long>(id));
    return NO_CALLER;
  }
  IRPCValue* result = getObjectField(answer, "result", IRPCValue::TYPE_ANY);
  auto* error = static_cast<ObjectValue*>(getObjectField(answer, "error", IRPCValue::TYPE_OBJECT));
  auto* code = static_cast<IntegerValue*>(getObjectField(error, "code", IRPCValue::TYPE_INTEGER));
  auto* message = static_cast<StringValue*>(getObjectField(error, "message", IRPCValue::TYPE_STRING));
  Outcome outcome = DELIVERED;
  // Without a result, the error needs both an integer code and a string message; its data may be
  // missing.
  if (result && error) {
    outcome = RESULT_AND_ERROR;
  } else if (!result && !(code && message)) {
    outcome = INCOMPLETE_ERROR;
  }
  if (outcome != DELIVERED) {
    tellFailure(call, jsonRPCInvalidAnswerMessage);
    return outcome;
  }
  // The answer of a removed caller ends here.
  if (!call.caller) return outcome;
  if (result) {
    // Taken out of the answer because the dispatcher deletes the answer afterwards, while the
    // caller keeps the result.
    call.caller->OnProcedureResult(stealObjectField(answer, "result"), call.userValue);
  } else {
    // Going through uint32_t keeps the low 32 bits: -32601 becomes 4294934695 and then -32601
    // again.
    call.caller->OnProcedureError(static_cast<int32_t>(static_cast<uint32_t>(code->value)), message->value,
                                  stealObjectField(error, "data"), call.userValue);
  }
  return outcome;
}

void PendingRPCCalls::fail(long id, const char* message) {
  Call call{};
  if (take(id, call)) tellFailure(call, message);
}

void PendingRPCCalls::failAll(const char* message) {
  // Only the calls waiting now: a callback may issue new ones, which keep waiting. Such a call can
  // only reuse an id that has been dealt with already.
  std::vector<uint32_t> ids;
  for (const auto& entry : calls) ids.push_back(entry.first);
  // Looping over the copied ids stays valid while fail erases entries and callbacks add some; an
  // id no longer waiting is skipped.
  for (uint32_t id : ids) fail(id, message);
}

// The ids of the forgotten calls do not become free, so later calls never get them.
void PendingRPCCalls::clear() { calls.clear(); }
