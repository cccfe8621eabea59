#ifndef VANTREL_UCRPC_H
#define VANTREL_UCRPC_H

#include "ICommunicationEndpoint.h"
#include "IUCRPC.h"
#include "IUCRemoteProcedureCallReceiver.h"
#include "IUCRemoteProcedureCaller.h"
#include "RefusedInputReport.h"
#include "ucrpcFrames.h"

#include <array>
#include <cstdint>
#include <vector>

namespace UCRPC {

// One end of the sensor unit's framed call protocol over a byte stream: each side calls numbered
// functions of the other. Calls that want an answer wait in a fixed pool of 200 and are sent again
// every 200 ms and a bit (up to ten times); small packages are batched. No lock of its own: the owner
// serialises every use. Nothing is allocated after construction.
class UCRPC : public IUCRPC {
 public:
  static constexpr unsigned CALL_POOL = 200;
  static constexpr unsigned MAX_TRANSMISSIONS = 10;
  static constexpr unsigned RESEND_INTERVAL_MS = 200;
  // Output is sent as soon as more than this is waiting ...
  static constexpr unsigned FLUSH_THRESHOLD = 16;
  // ... or once this long has passed since the last flush.
  static constexpr unsigned FLUSH_PERIOD_MS = 10;
  // What periodic flushes and error replies may send between two receptions.
  static constexpr unsigned SEND_BUDGET = 1024;
  // Each receive loop and the resend loop of one update stop after this long.
  static constexpr unsigned TIME_SLICE_US = 3333;

  UCRPC(ICommunicationEndpoint* endpoint, std::vector<RegisteredFunction> functions);

  // Reads and handles what arrived, sends calls that are due again and flushes; true when the last
  // read delivered bytes (the owner calls again while it does).
  bool update();

  // With a caller the call is pooled, sent again until answered and ends in exactly one result or
  // error; without one it is sent once with uid 0 and nothing comes back.
  void callRemoteProcedure(uint16_t functionId, const uint8_t* payload, uint16_t length,
                           IUCRemoteProcedureCaller* caller);
  void callRemoteProcedure(uint16_t functionId, const std::vector<uint8_t>& payload,
                           IUCRemoteProcedureCaller* caller) {
    callRemoteProcedure(functionId, payload.data(), static_cast<uint16_t>(payload.size()), caller);
  }
  // Appends one frame to the output; false when the package cannot be built.
  bool writeFunctionPackage(uint16_t functionId, uint8_t uid, const uint8_t* payload, uint16_t length, bool flush);

  bool expectsReturnValue() const override;
  void returnValue(const uint8_t* payload, uint16_t length) override;
  void returnError(IUCRemoteProcedureCaller::ProcedureError code) override;

  // How often a call goes out before it fails with NO_ANSWER, and the base time between two goes.
  void setRetryPolicy(unsigned maxTransmissions_, unsigned resendIntervalMs_) {
    maxTransmissions = maxTransmissions_;
    resendIntervalMs = resendIntervalMs_;
  }

  unsigned pendingCalls() const { return pendingCount; }
  // How long from nowMs (getMilliSecs) until an update has something to do without new input: a
  // call to send again or to give up, or output to flush (ms; -1 when nothing is waiting).
  int msUntilDue(uint32_t nowMs) const;
  // Frames thrown away: too long, cut off by a full buffer, or with a wrong length or CRC.
  unsigned droppedFrames() const { return dropped; }

 private:
  struct Call {
    uint16_t functionId = 0;
    uint8_t uid = 0;
    IUCRemoteProcedureCaller* caller = nullptr;
    std::array<uint8_t, ucrpcframe::MAX_PAYLOAD> payload{};
    uint16_t length = 0;
    uint32_t lastTransmission = 0;
    uint8_t transmissions = 0;
  };

  bool receive();
  void scanInput();
  void handlePackage(uint8_t* frame, uint16_t length);
  void handleAnswer(const ucrpcframe::Package& package);
  void handleCall(const ucrpcframe::Package& package);
  void resendDueCalls(uint64_t startUs);
  // The time after its last transmission at which the call at the position goes out again.
  uint32_t resendDelay(unsigned position) const { return resendIntervalMs + (1u << (position % 6)); }
  void periodicFlush();
  void resendCall(unsigned position, uint32_t nowMs);
  int findPending(uint8_t uid) const;
  void removePending(unsigned position);
  uint8_t freshUid();
  // Sends what is waiting first when the frame might not fit behind it.
  void appendFrame(uint16_t functionId, uint8_t uid, const uint8_t* payload, uint16_t length);
  void sendOutput();
  void sendOutputWithinBudget();

  ICommunicationEndpoint* endpoint;
  std::vector<RegisteredFunction> functions;
  std::array<uint8_t, ucrpcframe::BUFFER_SIZE> output{};
  uint16_t outputFill = 0;
  std::array<uint8_t, ucrpcframe::BUFFER_SIZE> input{};
  uint16_t inputFill = 0;
  std::array<Call, CALL_POOL> pool{};
  // The first pendingCount entries are the pending calls, the rest the free records.
  std::array<Call*, CALL_POOL> pending{};
  unsigned pendingCount = 0;
  unsigned sentSinceReception = 0;
  uint8_t nextUid = 0;
  bool returnPending = false;
  uint16_t answeringId = 0;
  uint8_t answeringUid = 0;
  uint32_t lastFlushMs = 0;
  unsigned dropped = 0;
  RefusedInputReport refused{"Sensor unit calls"};
  unsigned maxTransmissions = MAX_TRANSMISSIONS;
  unsigned resendIntervalMs = RESEND_INTERVAL_MS;
};

}  // namespace UCRPC

#endif
