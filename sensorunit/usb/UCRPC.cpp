/*
 * Runs one end of the call protocol: bytes from the endpoint gather in the input buffer, whole
 * frames are cut out and decoded, and each goes either to the pending call it answers or to the
 * receiver registered for its function. Outgoing frames gather in the output buffer and leave
 * together. The owner must call update() regularly, since reading, resending and the timed flush
 * happen only there. Callers and receivers are called back from inside these methods and may place
 * new calls from there.
 */
#include "UCRPC.h"

#include "diagnostics.h"
#include "timing.h"

#include <algorithm>
#include <cstring>

namespace UCRPC {

using ucrpcframe::BUFFER_SIZE;
using ucrpcframe::DELIMITER;

namespace {

uint32_t ucrpcNowMs() { return static_cast<uint32_t>(getMilliSecs()); }

bool ucrpcSliceLeft(uint64_t startUs) { return getMicroSecs() - startUs < UCRPC::TIME_SLICE_US; }

}  // namespace

UCRPC::UCRPC(ICommunicationEndpoint* endpoint_, std::vector<RegisteredFunction> functions_)
    : endpoint(endpoint_), functions(std::move(functions_)) {
  // Each record is in pending exactly once from here on; later steps only swap the pointers, so no
  // record is lost or used twice.
  for (unsigned i = 0; i < CALL_POOL; ++i) pending[i] = &pool[i];
  // handleCall looks functions up by binary search and relies on this order.
  std::sort(functions.begin(), functions.end(),
            [](const RegisteredFunction& a, const RegisteredFunction& b) { return a.functionId < b.functionId; });
}

bool UCRPC::update() {
  const bool delivered = receive();
  resendDueCalls(getMicroSecs());
  periodicFlush();
  return delivered;
}

bool UCRPC::receive() {
  const uint64_t startUs = getMicroSecs();
  bool delivered = false;
  do {
    const int n = endpoint->recv(reinterpret_cast<char*>(input.data()) + inputFill,
                                 static_cast<unsigned>(BUFFER_SIZE - inputFill));
    delivered = n > 0;
    if (!delivered) break;
    inputFill = static_cast<uint16_t>(inputFill + std::min<int>(n, static_cast<int>(BUFFER_SIZE - inputFill)));
    // Reset before the frames are handled, so the replies they cause start with a full send
    // budget.
    sentSinceReception = 0;
    scanInput();
  } while (ucrpcSliceLeft(startUs));
  return delivered;
}

// Handles each complete frame in the input and leaves at most one unfinished frame, moved to the
// start of the buffer for the next read to continue. Bytes before the first delimiter are
// discarded.
void UCRPC::scanInput() {
  uint8_t* const begin = input.data();
  uint8_t* const end = begin + inputFill;
  uint8_t* cursor = begin;
  for (;;) {
    uint8_t* start = std::find(cursor, end, DELIMITER);
    if (start == end) {
      inputFill = 0;
      return;
    }
    uint8_t* stop = std::find(start + 1, end, DELIMITER);
    if (stop == end) {
      const size_t waiting = static_cast<size_t>(end - start);
      // The frame fills the whole buffer without an end, so no read could add to it. Had it
      // started later, moving it to the front would make room instead.
      if (start == begin && waiting == BUFFER_SIZE) {
        ++dropped;
        refused.refuse("a frame longer than %zu bytes", BUFFER_SIZE);
        inputFill = 0;
        return;
      }
      std::memmove(begin, start, waiting);
      inputFill = static_cast<uint16_t>(waiting);
      return;
    }
    if (stop == start + 1) {  // two delimiters in a row: the second starts the frame
      cursor = stop;
      continue;
    }
    handlePackage(start, static_cast<uint16_t>(stop - start + 1));
    cursor = stop + 1;
  }
}

void UCRPC::handlePackage(uint8_t* frame, uint16_t length) {
  ucrpcframe::Package package;
  switch (ucrpcframe::decodeFrame(frame, length, package)) {
    case ucrpcframe::Decoded::IGNORED:
      return;
    case ucrpcframe::Decoded::BAD_LENGTH:
      ++dropped;
      refused.refuse("a package whose length does not match its frame");
      return;
    case ucrpcframe::Decoded::TOO_LONG:
      ++dropped;
      refused.refuse("a package longer than %u bytes", unsigned{ucrpcframe::MAX_PAYLOAD});
      return;
    case ucrpcframe::Decoded::BAD_CRC:
      ++dropped;
      refused.refuse("a package of function %u with a bad CRC", unsigned{package.functionId});
      return;
    case ucrpcframe::Decoded::PACKAGE:
      break;
  }
  // returnValue and returnError take the function and uid of their reply from here, so a receiver
  // has to answer before the next package is handled.
  answeringId = package.functionId;
  answeringUid = package.uid;
  if (package.functionId & (ucrpcframe::RESULT_BIT | ucrpcframe::ERROR_BIT)) {
    handleAnswer(package);
    return;
  }
  handleCall(package);
}

void UCRPC::handleAnswer(const ucrpcframe::Package& package) {
  const bool isResult = (package.functionId & ucrpcframe::RESULT_BIT) != 0;
  const int position = findPending(package.uid);
  // A call that was sent twice can be answered twice; the second result finds no pending uid and
  // is dropped silently.
  if (position < 0) {
    if (!isResult) diag("uid not found\n");
    return;
  }
  // The call stays pending, so it is sent again or ends in NO_ANSWER.
  if (!isResult && package.length == 0) {
    diag("Error code missing in error package.\n");
    return;
  }
  // The caller is fetched first because removal puts another record at this position. Removing
  // before the callback frees the slot for a call placed from inside it.
  IUCRemoteProcedureCaller* caller = pending[static_cast<unsigned>(position)]->caller;
  removePending(static_cast<unsigned>(position));
  if (isResult) {
    caller->OnProcedureResult(package.payload, package.length,
                              static_cast<uint16_t>(package.functionId & ~ucrpcframe::RESULT_BIT));
    return;
  }
  caller->OnProcedureError(static_cast<IUCRemoteProcedureCaller::ProcedureError>(package.payload[0]),
                           static_cast<uint16_t>(package.functionId & ~ucrpcframe::ERROR_BIT));
}

void UCRPC::handleCall(const ucrpcframe::Package& package) {
  returnPending = true;
  const auto found = std::lower_bound(
      functions.begin(), functions.end(), package.functionId,
      [](const RegisteredFunction& entry, uint16_t id) { return entry.functionId < id; });
  if (found == functions.end() || found->functionId != package.functionId) {
    returnError(IUCRemoteProcedureCaller::UNKNOWN_FUNCTION);
  } else {
    found->receiver->callProcedure(this, package.functionId, package.payload, package.length);
  }
  // Closes the call even if the receiver gave no answer, so that a late returnValue cannot reply
  // to it.
  returnPending = false;
}

void UCRPC::resendDueCalls(uint64_t startUs) {
  const uint32_t now = ucrpcNowMs();
  for (unsigned position = 0; position < pendingCount && ucrpcSliceLeft(startUs); ++position) {
    // An entry moved into a removed call's place waits for the next update.
    if (now - pending[position]->lastTransmission >= resendDelay(position)) resendCall(position, now);
  }
}

int UCRPC::msUntilDue(uint32_t nowMs) const {
  int64_t soonest = -1;
  const auto take = [&soonest, nowMs](uint32_t since, uint32_t after) {
    const uint32_t passed = nowMs - since;
    // Checking passed first keeps the unsigned difference from wrapping. The call at position 3 is
    // due after 200 + 8 = 208 ms, so 150 ms after its transmission 58 are left.
    const int64_t left = passed >= after ? 0 : int64_t{after - passed};
    if (soonest < 0 || left < soonest) soonest = left;
  };
  for (unsigned position = 0; position < pendingCount; ++position) {
    take(pending[position]->lastTransmission, resendDelay(position));
  }
  // periodicFlush waits until more than FLUSH_PERIOD_MS have passed, hence the extra millisecond;
  // without it the owner would wake once for nothing.
  if (outputFill > 0) take(lastFlushMs, FLUSH_PERIOD_MS + 1);
  return static_cast<int>(soonest);
}

void UCRPC::periodicFlush() {
  if (outputFill == 0) return;
  const uint32_t now = ucrpcNowMs();
  if (outputFill <= FLUSH_THRESHOLD && now - lastFlushMs <= FLUSH_PERIOD_MS) return;
  sendOutputWithinBudget();
  lastFlushMs = now;
}

void UCRPC::callRemoteProcedure(uint16_t functionId, const uint8_t* payload, uint16_t length,
                                IUCRemoteProcedureCaller* caller) {
  if (!caller) {
    writeFunctionPackage(functionId, 0, payload, length, false);
    return;
  }
  // Refusals reach the caller before this method returns, so it must be ready for OnProcedureError
  // while still placing the call.
  if (pendingCount >= CALL_POOL) {
    caller->OnProcedureError(IUCRemoteProcedureCaller::NO_FREE_CALL_SLOT, functionId);
    return;
  }
  if (length > ucrpcframe::MAX_PAYLOAD) {
    caller->OnProcedureError(IUCRemoteProcedureCaller::PACKAGE_TOO_LARGE, functionId);
    return;
  }
  Call* call = pending[pendingCount];
  call->functionId = functionId;
  // The record keeps its own copy for the later transmissions, so the caller's buffer is needed
  // only during this method.
  if (length) std::memcpy(call->payload.data(), payload, length);
  call->length = length;
  call->transmissions = 0;
  call->caller = caller;
  call->uid = freshUid();
  ++pendingCount;
  resendCall(pendingCount - 1, ucrpcNowMs());
}

// Counts 1 to 255 and round again, so 255 is followed by 1; 0 is left out because it marks a call
// that wants no answer. With at most 200 calls pending a free uid always turns up.
uint8_t UCRPC::freshUid() {
  do {
    nextUid = static_cast<uint8_t>(nextUid == 255 ? 1 : nextUid + 1);
  } while (findPending(nextUid) >= 0);
  return nextUid;
}

void UCRPC::resendCall(unsigned position, uint32_t nowMs) {
  Call* call = pending[position];
  // Reached one delay after the last permitted transmission: with a limit of ten, the tenth still
  // gets its full time to be answered before the call fails.
  if (call->transmissions >= maxTransmissions) {
    IUCRemoteProcedureCaller* caller = call->caller;
    const uint16_t functionId = call->functionId;
    // Caller and function are copied out beforehand, since the callback may place a call that
    // takes over this record.
    removePending(position);
    caller->OnProcedureError(IUCRemoteProcedureCaller::NO_ANSWER, functionId);
    return;
  }
  ++call->transmissions;
  call->lastTransmission = nowMs;
  appendFrame(call->functionId, call->uid, call->payload.data(), call->length);
  // Calls with a caller go out at once and take along whatever was batched before them.
  sendOutput();
}

int UCRPC::findPending(uint8_t uid) const {
  for (unsigned i = 0; i < pendingCount; ++i) {
    if (pending[i]->uid == uid) return static_cast<int>(i);
  }
  return -1;
}

// Swaps the record with the last pending one, which keeps the pending calls in front without
// shifting. With five pending, removing position 1 moves the call from 4 to 1 and makes 4 the
// first free record. The moved call also takes on the resend delay of its new position.
void UCRPC::removePending(unsigned position) {
  Call* removed = pending[position];
  --pendingCount;
  pending[position] = pending[pendingCount];
  pending[pendingCount] = removed;
}

bool UCRPC::writeFunctionPackage(uint16_t functionId, uint8_t uid, const uint8_t* payload, uint16_t length,
                                 bool flush) {
  if (ucrpcframe::worstCaseSize(length) > BUFFER_SIZE) return false;
  appendFrame(functionId, uid, payload, length);
  if (flush || outputFill > FLUSH_THRESHOLD) sendOutput();
  return true;
}

bool UCRPC::expectsReturnValue() const { return returnPending && answeringUid != 0; }

void UCRPC::returnValue(const uint8_t* payload, uint16_t length) {
  if (!expectsReturnValue()) return;
  if (!writeFunctionPackage(static_cast<uint16_t>(answeringId | ucrpcframe::RESULT_BIT), answeringUid, payload,
                            length, false)) {
    // returnPending must still be set here, or returnError would send nothing.
    returnError(IUCRemoteProcedureCaller::PACKAGE_TOO_LARGE);
  }
  // A second answer to the same call is ignored from here on.
  returnPending = false;
}

void UCRPC::returnError(IUCRemoteProcedureCaller::ProcedureError code) {
  if (!expectsReturnValue()) return;
  const uint8_t payload = code;
  const uint16_t id = static_cast<uint16_t>(answeringId | ucrpcframe::ERROR_BIT);
  appendFrame(id, answeringUid, &payload, 1);
  if (outputFill > FLUSH_THRESHOLD) sendOutputWithinBudget();
  returnPending = false;
}

void UCRPC::appendFrame(uint16_t functionId, uint8_t uid, const uint8_t* payload, uint16_t length) {
  if (BUFFER_SIZE - outputFill < ucrpcframe::worstCaseSize(length)) sendOutput();
  outputFill = static_cast<uint16_t>(outputFill + ucrpcframe::writeFrame(output.data() + outputFill,
                                                                         BUFFER_SIZE - outputFill, functionId,
                                                                         uid, payload, length));
}

void UCRPC::sendOutput() {
  if (outputFill == 0) return;
  endpoint->send(reinterpret_cast<const char*>(output.data()), outputFill);
  sentSinceReception += outputFill;
  outputFill = 0;
}

// Sends the waiting output if the budget since the last reception still covers it, and otherwise
// discards all of it, so that a silent other side is not flooded. With 1000 bytes sent, 24 remain,
// and 30 waiting bytes are thrown away.
void UCRPC::sendOutputWithinBudget() {
  // sendOutput also counts bytes sent outside the budget, so the sum can exceed it; std::min keeps
  // the subtraction from wrapping.
  if (outputFill <= SEND_BUDGET - std::min(sentSinceReception, SEND_BUDGET)) {
    sendOutput();
    return;
  }
  outputFill = 0;
}

}  // namespace UCRPC
