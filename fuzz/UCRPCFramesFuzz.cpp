// The USB sensor unit's call protocol: the bytes arrive in pieces (the first byte gives the piece
// length) at an end with three calls pending; every registered function reads its payload with the
// procedure readers and returns it. A decoded payload never exceeds a package. What the end sends is
// read back with the frame decoder: whole frames with sound checksums only; calls only the three
// pending ones, each at most as often as a call goes out; results only the payloads returned, in
// their order; and no more answers than frames arrived (each needs a delimiter).
#include "UCRPC.h"
#include "ucrpcFrames.h"
#include "unitProcedures.h"

#include "FuzzClock.h"
#include "FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

class FuzzEndpoint : public ICommunicationEndpoint {
 public:
  FuzzEndpoint(const uint8_t* data_, size_t size_, size_t piece_) : data(data_), size(size_), piece(piece_) {}
  int recv(char* buffer, unsigned capacity) override {
    const size_t n = std::min({piece, size - at, static_cast<size_t>(capacity)});
    std::memcpy(buffer, data + at, n);
    at += n;
    return static_cast<int>(n);
  }
  bool send(const char* bytes, unsigned length) override {
    sent.insert(sent.end(), bytes, bytes + length);
    return true;
  }

  std::vector<uint8_t> sent;

 private:
  const uint8_t* data;
  size_t size;
  size_t piece;
  size_t at = 0;
};

class FuzzReceiver : public UCRPC::IUCRemoteProcedureCallReceiver, public UCRPC::IUCRemoteProcedureCaller {
 public:
  void callProcedure(UCRPC::IUCRPC* rpc, uint16_t id, const uint8_t* payload, uint16_t length) override {
    check(payload, length);
    if (length < unitproc::minimumPayload(id)) {
      rpc->returnError(BAD_PAYLOAD);
      return;
    }
    unitproc::IMUSample imu;
    unitproc::MagSample mag;
    unitproc::EnvironmentSample environment;
    unitproc::PressureSample pressure;
    unitproc::AnalogInputs analog;
    unitproc::Thermocouples thermocouples;
    unitproc::CounterSample counter;
    int16_t temperature;
    unitproc::readIMUSample(payload, length, imu);
    unitproc::readMagSample(payload, length, mag);
    unitproc::readEnvironment(payload, length, environment);
    unitproc::readPressureSample(payload, length, pressure);
    unitproc::readAnalogInputs(payload, length, analog);
    unitproc::readThermocouples(payload, length, thermocouples);
    unitproc::readCounter(payload, length, counter);
    unitproc::readTemperature(payload, length, temperature);
    if (unitproc::readText(payload, length).size() > 256) fuzzFailure("text longer than 256");
    if (unitproc::readCANMessages(payload, length).size() > 15) fuzzFailure("more than 15 CAN messages");
    if (rpc->expectsReturnValue()) returned.emplace_back(payload, payload + length);
    rpc->returnValue(payload, length);
  }
  void OnProcedureResult(const uint8_t* payload, uint16_t length, uint16_t) override {
    check(payload, length);
    unitproc::HardwareInfo info;
    unitproc::readHardwareInfo(payload, length, info);
  }
  void OnProcedureError(ProcedureError, uint16_t) override {}

  std::vector<std::vector<uint8_t>> returned;

 private:
  static void check(const uint8_t* payload, uint16_t length) {
    if (length > ucrpcframe::MAX_PAYLOAD) fuzzFailure("payload longer than a package");
    if (length > 0) (void)(payload[0] + payload[length - 1]);
  }
};

const uint16_t kUCRPCFuzzCalls[] = {10, 11, 27};

// The frames of what was sent, one after the other, each between its own two delimiters.
void checkSent(std::vector<uint8_t> sent, const std::vector<std::vector<uint8_t>>& returned, size_t delimitersReceived) {
  size_t calls = 0, answers = 0, nextReturned = 0;
  for (size_t start = 0; start < sent.size();) {
    const auto end = std::find(sent.begin() + static_cast<std::ptrdiff_t>(start) + 1, sent.end(), ucrpcframe::DELIMITER);
    if (sent[start] != ucrpcframe::DELIMITER || end == sent.end()) fuzzFailure("sent bytes outside a frame");
    const size_t length = static_cast<size_t>(end - sent.begin()) + 1 - start;
    ucrpcframe::Package package;
    if (ucrpcframe::decodeFrame(&sent[start], length, package) != ucrpcframe::Decoded::PACKAGE)
      fuzzFailure("a sent frame does not decode");
    start += length;
    const std::vector<uint8_t> payload(package.payload, package.payload + package.length);
    if ((package.functionId & (ucrpcframe::RESULT_BIT | ucrpcframe::ERROR_BIT)) == 0) {
      ++calls;
      if (std::find(std::begin(kUCRPCFuzzCalls), std::end(kUCRPCFuzzCalls), package.functionId) == std::end(kUCRPCFuzzCalls) ||
          payload != std::vector<uint8_t>{0})
        fuzzFailure("a call sent that was never made");
      continue;
    }
    ++answers;
    if ((package.functionId & ucrpcframe::ERROR_BIT) != 0) continue;
    while (nextReturned < returned.size() && returned[nextReturned] != payload) ++nextReturned;
    if (nextReturned == returned.size()) fuzzFailure("a result sent that was not returned, or out of order");
    ++nextReturned;
  }
  if (calls > std::size(kUCRPCFuzzCalls) * UCRPC::UCRPC::MAX_TRANSMISSIONS) fuzzFailure("calls sent more often than allowed");
  if (answers > delimitersReceived) fuzzFailure("more answers sent than frames arrived");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  FuzzClock clock;
  const size_t piece = data[0] == 0 ? size : data[0];
  FuzzEndpoint endpoint(data + 1, size - 1, piece);
  FuzzReceiver receiver;
  std::vector<UCRPC::RegisteredFunction> table;
  for (uint16_t id : unitproc::INCOMING) table.push_back({id, &receiver});
  UCRPC::UCRPC rpc(&endpoint, table);
  const uint8_t zero = 0;
  for (uint16_t id : kUCRPCFuzzCalls) rpc.callRemoteProcedure(id, &zero, 1, &receiver);
  while (rpc.update()) clock.advanceMs(1);
  // Whatever still waits goes out with the next flush.
  clock.advanceMs(UCRPC::UCRPC::FLUSH_PERIOD_MS + 1);
  rpc.update();
  checkSent(endpoint.sent, receiver.returned, static_cast<size_t>(std::count(data + 1, data + size, ucrpcframe::DELIMITER)));
  return 0;
}
