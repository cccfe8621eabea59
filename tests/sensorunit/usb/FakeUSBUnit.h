#ifndef VANTREL_TEST_FAKEUSBUNIT_H
#define VANTREL_TEST_FAKEUSBUNIT_H

#include "IUnitEndpointFactory.h"
#include "MemoryPipe.h"
#include "UCRPC.h"
#include "WakeSignal.h"
#include "unitProcedures.h"

#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// A second-generation sensor unit at the other end of an in-memory pipe, speaking the framed call
// protocol: it answers the set-up, hardware and command procedures, records every call it got and
// sends samples, texts and raw calls of its own. Unplugged, the program's end reads nothing and
// whatever the program sends is lost. The program's end may be used from another thread (the
// fusion's) than the fake's own calls; its wait handle is readable while bytes wait for it, as a
// device's would be.
class FakeUSBUnit : public IUnitEndpointFactory,
                    public UCRPC::IUCRemoteProcedureCallReceiver,
                    public UCRPC::IUCRemoteProcedureCaller {
 public:
  using Bytes = std::vector<uint8_t>;
  using Call = std::pair<uint16_t, Bytes>;

  FakeUSBUnit() : rpc(&unitSide, registeredFunctions()) {
    unitSide.connectTo(&programSide);
    programSide.connectTo(&unitSide);
  }

  // The program's end of the pipe; the fake keeps the pipe itself.
  std::unique_ptr<ICommunicationEndpoint> openUnitEndpoint() override {
    ++opened;
    return std::make_unique<ProgramEnd>(*this);
  }

  // An opener for an owner that takes it over (a sensor's factory); the fake stays the test's.
  std::unique_ptr<IUnitEndpointFactory> opener() { return std::make_unique<Opener>(*this); }

  // Handles what the program sent.
  void pump() {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    while (rpc.update()) {
    }
    tellProgram();
  }
  void setPlugged(bool on) {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    plugged = on;
    tellProgram();
  }

  // Calls without an answer (uid 0), as the unit sends its data.
  void send(uint16_t functionId, const Bytes& payload) {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    rpc.callRemoteProcedure(functionId, payload, nullptr);
    tellProgram();
  }
  // A call that wants an answer: its error comes back in errors.
  void call(uint16_t functionId, const Bytes& payload) {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    rpc.callRemoteProcedure(functionId, payload, this);
    tellProgram();
  }
  // Sends what waits, behind an empty call of a function that only keeps the link alive.
  void flush() {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    rpc.writeFunctionPackage(17, 0, nullptr, 0, true);
    tellProgram();
  }
  void sendText(uint16_t functionId, const std::string& text) { send(functionId, unitproc::packText(text)); }
  void sendIMU(int16_t accX, int16_t accY, int16_t accZ, int16_t gyroX, int16_t gyroY, int16_t gyroZ,
               uint32_t timeUs) {
    Bytes payload(1, 0);
    for (int16_t v : {gyroZ, gyroX, gyroY, accZ, accX, accY}) appendNumber(payload, v);
    appendNumber(payload, timeUs);
    send(unitproc::SEND_IMU_SAMPLE, payload);
  }
  void sendPressure(uint8_t index, uint32_t pascal, uint32_t timeUs) {
    Bytes payload(1, index);
    appendNumber(payload, pascal);
    appendNumber(payload, uint16_t{0});
    appendNumber(payload, timeUs);
    send(unitproc::SEND_PRESSURE_SAMPLE, payload);
  }

  // Ids of the calls received so far, which are then forgotten.
  std::vector<uint16_t> takeCallIds() {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    std::vector<uint16_t> ids;
    for (const Call& c : calls) ids.push_back(c.first);
    calls.clear();
    return ids;
  }

  void callProcedure(UCRPC::IUCRPC* link, uint16_t functionId, const uint8_t* payload, uint16_t length) override {
    calls.push_back({functionId, Bytes(payload, payload + length)});
    switch (functionId) {
      case unitproc::GET_HARDWARE_INFO:
        return link->returnValue(hardwareInfo.data(), static_cast<uint16_t>(hardwareInfo.size()));
      case unitproc::GET_ACCESSORY_HARDWARE_INFO:
        return link->returnValue(accessoryInfo.data(), static_cast<uint16_t>(accessoryInfo.size()));
      case unitproc::GET_SETUP_STATE:
        return link->returnValue(setupState.data(), static_cast<uint16_t>(setupState.size()));
      default: {
        const int answer = answerOf ? answerOf(functionId, calls.back().second) : 1;
        if (answer < 0) return;
        const uint8_t result = static_cast<uint8_t>(answer);
        return link->returnValue(&result, 1);
      }
    }
  }
  void OnProcedureResult(const uint8_t*, uint16_t, uint16_t) override {}
  void OnProcedureError(ProcedureError code, uint16_t functionId) override { errors.push_back({functionId, code}); }

  // The boolean answer to the other calls (1 when unset); below 0 the unit stays silent.
  std::function<int(uint16_t functionId, const Bytes& payload)> answerOf;
  Bytes hardwareInfo = {0x78, 0x56, 0x34, 0x12, 2, 1};
  Bytes accessoryInfo = {0x21, 0x43, 0, 0, 1, 1};
  Bytes setupState = {1, 1, 1, 1, 1};
  std::vector<Call> calls;
  std::vector<std::pair<uint16_t, int>> errors;
  int opened = 0;

 private:
  class Opener : public IUnitEndpointFactory {
   public:
    explicit Opener(FakeUSBUnit& unit_) : unit(unit_) {}
    std::unique_ptr<ICommunicationEndpoint> openUnitEndpoint() override { return unit.openUnitEndpoint(); }

   private:
    FakeUSBUnit& unit;
  };

  class ProgramEnd : public ICommunicationEndpoint {
   public:
    explicit ProgramEnd(FakeUSBUnit& unit_) : unit(unit_) {}
    int recv(char* buffer, unsigned size) override {
      std::lock_guard<std::recursive_mutex> lock(unit.mutex);
      const int received = unit.plugged ? unit.programSide.recv(buffer, size) : -1;
      if (!unit.plugged || unit.programSide.inbox.empty()) unit.arrival.clear();
      return received;
    }
    bool send(const char* data, unsigned size) override {
      std::lock_guard<std::recursive_mutex> lock(unit.mutex);
      return unit.plugged && unit.programSide.send(data, size);
    }
    void addWaitHandles(std::vector<pollfd>& handles) override { handles.push_back({unit.arrival.handle(), POLLIN, 0}); }

   private:
    FakeUSBUnit& unit;
  };

  template <typename T>
  static void appendNumber(Bytes& out, T value) {
    uint8_t raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    out.insert(out.end(), raw, raw + sizeof value);
  }

  std::vector<UCRPC::RegisteredFunction> registeredFunctions() {
    std::vector<UCRPC::RegisteredFunction> table;
    for (uint16_t id : {0, 2, 4, 10, 11, 20, 26, 27, 28, 38, 42}) table.push_back({id, this});
    return table;
  }

  // With the lock held.
  void tellProgram() {
    if (plugged && !programSide.inbox.empty()) arrival.signal();
  }

  std::recursive_mutex mutex;
  WakeSignal arrival;
  MemoryPipe unitSide;
  MemoryPipe programSide;
  UCRPC::UCRPC rpc;
  bool plugged = true;
};

#endif
