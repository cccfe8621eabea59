#ifndef VANTREL_XPLANESENSOR_H
#define VANTREL_XPLANESENSOR_H

#include "ASimulatorSensor.h"
#include "RefusedInputReport.h"
#include "SampleList.h"
#include "XPlanePositionStack.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SenderCheckedUDPSocket;
class Traffic_Data;

// Flies with the X-Plane flight simulator: its UDP data output (a "DATA" header and records of a
// group index and eight floats) becomes position, altitude, speed, attitude, heading, turn rate,
// vertical speed, air data, localizer and glideslope records and the traffic of the simulator's
// other aircraft. The first update tells the pilot that what is shown is simulated. Main thread
// only; the socket is read without waiting.
class XPlaneSensor : public ASimulatorSensor {
 public:
  static constexpr int HEADER_SIZE = 5;
  static constexpr int RECORD_SIZE = 36;
  static constexpr int TRAFFIC_TARGETS = 8;
  // The simulator's highest data output rate, datagrams a second: the receive buffer holds a second
  // of them, so that a slow frame loses none.
  static constexpr unsigned MOST_DATAGRAMS_PER_SECOND = 100;

  // Records for the types listed; only datagrams from senderAddress are read ("0.0.0.0" any).
  // `notice` may be null (no screen): the notice then goes to the diagnostics. `taken` is shared
  // with the sensors made before and after this one (see TakenPortNotice).
  XPlaneSensor(const std::vector<ISensorData::Type>& types, const SensorDriverServices& hub, IUserNotice* notice,
               WarningLevel level, int port, int bufferSize, const std::string& senderAddress,
               std::shared_ptr<TakenPortNotice> taken = nullptr);
  ~XPlaneSensor() override;
  XPlaneSensor(const XPlaneSensor&) = delete;
  XPlaneSensor& operator=(const XPlaneSensor&) = delete;

  std::string getName() override { return "XPlane Flight Simulator"; }
  // Reads every waiting datagram; true when one of them was a data datagram.
  bool Update() override;
  std::wstring getSensorDetails() override { return L"Receives sensor data from the XPlane flight simulator."; }
  // The socket announces every datagram, so the main loop sleeps on it instead of polling.
  bool pollsForInput() override { return false; }
  void addInputHandles(std::vector<int>& handles) override;

  // Decodes one datagram taken at `now` (milliseconds) and `nowSecs`; false, and nothing written,
  // when it is no data datagram (header, or a length that is no whole number of records).
  bool processDatagram(const unsigned char* data, int length, uint32_t now, double nowSecs);

 private:
  void decodeRecord(int32_t group, const float x[8], uint32_t now, double nowSecs);
  void takeTime(float hours, uint32_t now);
  void takeSpeeds(const float x[8], uint32_t now);
  void takeAirData(const float x[8], uint32_t now);
  void takeYawRate(float radiansPerSecond, uint32_t now, double nowSecs);
  void takeAttitude(const float x[8], uint32_t now);
  void takeSideslip(float degrees, uint32_t now);
  void takePosition(const float x[8], uint32_t now);
  void takeNavigationRadios(const float x[8], uint32_t now);
  void takeTraffic(int32_t group, const float x[8], uint32_t now, double nowSecs);
  void hlp_calcTrafficHeading(int target, double time, Traffic_Data* traffic);
  void stamp(ISensorData::Type type, uint32_t now) { records.stamp(type, warningLevel, now); }

  std::vector<unsigned char> receiveBuffer;
  RefusedInputReport refused{"XPlaneSensor"};
  std::unique_ptr<SenderCheckedUDPSocket> socket;
  std::array<XPlanePositionStack, TRAFFIC_TARGETS> trafficPositions;
  std::vector<std::unique_ptr<SampleList<double>>> trafficHeadings;
  SampleList<double> turnRateSeries;
};

#endif
