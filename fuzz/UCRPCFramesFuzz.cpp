// The USB sensor unit's call protocol: the bytes arrive in pieces (the first byte gives the piece
// length) at an end with three calls pending; every registered function reads its payload with the
// procedure readers. A decoded payload never exceeds a package, and the end never sends more than
// the replies to what it was given.
#include "UCRPC.h"
#include "unitProcedures.h"

#include "FuzzClock.h"
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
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
  bool send(const char*, unsigned) override { return true; }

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
    rpc->returnValue(payload, length);
  }
  void OnProcedureResult(const uint8_t* payload, uint16_t length, uint16_t) override {
    check(payload, length);
    unitproc::HardwareInfo info;
    unitproc::readHardwareInfo(payload, length, info);
  }
  void OnProcedureError(ProcedureError, uint16_t) override {}

 private:
  static void check(const uint8_t* payload, uint16_t length) {
    if (length > ucrpcframe::MAX_PAYLOAD) fuzzFailure("payload longer than a package");
    if (length > 0) (void)(payload[0] + payload[length - 1]);
  }
};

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
  for (uint16_t id : {10, 11, 27}) rpc.callRemoteProcedure(id, &zero, 1, &receiver);
  while (rpc.update()) clock.advanceMs(1);
  return 0;
}
