/*
 * Routes each parsed message by its members: one with a result or an error object ends a waiting
 * call, and another is run as a call by the receiver registered for its method. dispatch deletes
 * the message tree after the handlers return, so receivers only borrow their parameters from it.
 * Replies are not sent here but appended to the client's outgoing list, which, like the pending
 * calls, is held by reference and must outlive the dispatcher.
 */
#include "JSONRPCDispatcher.h"
#include "diagnostics.h"

#include "IRPCValue.h"
#include "IRemoteProcedureCallReceiver.h"
#include "JSONRPCMessages.h"
#include "JSONWriter.h"
#include "PendingRPCCalls.h"

#include <vector>

JSONRPCDispatcher::JSONRPCDispatcher(IRPC* r, PendingRPCCalls& p, std::list<std::string>& out, bool escape)
    : rpc(r), pending(p), outgoing(out), escapeControlCharacters(escape) {}

void JSONRPCDispatcher::registerCallReceiver(const std::string& method, IRemoteProcedureCallReceiver* receiver) {
  // A second registration for the same method replaces the first.
  receivers[method] = receiver;
}

void JSONRPCDispatcher::unregisterCallReceiver(const std::string& method, IRemoteProcedureCallReceiver* receiver) {
  auto it = receivers.find(method);
  // Comparing the receiver keeps one that has been replaced from removing its successor's
  // registration.
  if (it != receivers.end() && (!receiver || it->second == receiver)) receivers.erase(it);
}

void JSONRPCDispatcher::clearCallReceivers() { receivers.clear(); }

void JSONRPCDispatcher::reportInvalid(const IRPCValue& value) {
  diagText("Error: Invalid / unsupported JSON-RPC: " + convertRPCValueToJSONString(value, true) + "\n");
}

void JSONRPCDispatcher::dispatch(IRPCValue* value) {
  if (!value) return;
  if (value->getType() == IRPCValue::TYPE_ARRAY) {
    // A batch: each element is dispatched, and owned, on its own.
    auto* batch = static_cast<ArrayValue*>(value);
    const std::vector<IRPCValue*> elements(batch->values.begin(), batch->values.end());
    // The elements must leave the batch before it is deleted, because each dispatch below deletes
    // its own element.
    batch->values.clear();
    delete batch;
    for (IRPCValue* element : elements) dispatch(element);
    return;
  }
  if (value->getType() == IRPCValue::TYPE_OBJECT) {
    dispatchObject(static_cast<ObjectValue*>(value));
  } else {
    reportInvalid(*value);
  }
  delete value;
}

void JSONRPCDispatcher::dispatchObject(ObjectValue* object) {
  auto* version = static_cast<StringValue*>(getObjectField(object, "jsonrpc", IRPCValue::TYPE_STRING));
  auto* id = static_cast<IntegerValue*>(getObjectField(object, "id", IRPCValue::TYPE_INTEGER));
  // An "error" that is not an object, such as a null beside a result, does not count as an error.
  const bool isAnswer =
      getObjectField(object, "result", IRPCValue::TYPE_ANY) || getObjectField(object, "error", IRPCValue::TYPE_OBJECT);
  if (!version || version->value != "2.0") {
    // An answer we cannot accept still ends the wait of its call.
    if (isAnswer && id) pending.fail(id->value, jsonRPCInvalidAnswerMessage);
    reportInvalid(*object);
  } else if (isAnswer) {
    handleAnswer(object, id);
  } else {
    handleCall(object, id);
  }
}

void JSONRPCDispatcher::handleAnswer(ObjectValue* object, const IntegerValue* id) {
  if (!id) return reportInvalid(*object);
  const PendingRPCCalls::Outcome outcome = pending.deliver(object, id->value);
  // NO_CALLER is left out because deliver prints its own message for it.
  if (outcome == PendingRPCCalls::RESULT_AND_ERROR || outcome == PendingRPCCalls::INCOMPLETE_ERROR)
    reportInvalid(*object);
}

void JSONRPCDispatcher::handleCall(ObjectValue* object, const IntegerValue* id) {
  auto* method = static_cast<StringValue*>(getObjectField(object, "method", IRPCValue::TYPE_STRING));
  if (!method) return reportInvalid(*object);
  auto it = receivers.find(method->value);
  if (it == receivers.end()) {
    // A notification must not be answered, so an unknown method is only reported; a request gets
    // an error reply.
    if (!id) return reportInvalid(*object);
    outgoing.push_back(makeJSONRPCMethodNotFound(method->value, id->value, escapeControlCharacters));
    return;
  }
  // Taken out of the map before the call, since a receiver that unregisters itself in
  // callProcedure invalidates the iterator.
  IRemoteProcedureCallReceiver* receiver = it->second;
  auto* params = static_cast<ArrayValue*>(getObjectField(object, "params", IRPCValue::TYPE_ARRAY));
  // Receivers take the parameters as a list of their own; they stay owned by the call's tree.
  std::vector<IRPCValue*> arguments;
  if (params) arguments.assign(params->values.begin(), params->values.end());
  receiver->OnSetRPC(rpc);
  IRPCValue* result = receiver->callProcedure(method->value, arguments);
  if (id) {
    // A request needs an answer even when the receiver returns null, so it then gets "result":
    // null.
    const NULLValue none;
    const IRPCValue& answer = result ? *result : static_cast<const IRPCValue&>(none);
    outgoing.push_back(convertRPCValueToJSONResult(answer, id->value, escapeControlCharacters));
  }
  delete result;
}
