#ifndef VANTREL_FLIGHTGEARSENSOR_H
#define VANTREL_FLIGHTGEARSENSOR_H

#include "ASimulatorSensor.h"
#include "FlightGearData.h"
#include "FlightGearSocket.h"
#include "SampleList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Flies with the FlightGear flight simulator: every datagram it sends (one per simulation step)
// becomes GPS, attitude, heading, position, altitude, speed, acceleration, pressure and temperature
// records; the turn rate is derived from the heading. The first update tells the pilot that what
// is shown is simulated. Main thread only; the socket is read without waiting.
class FlightGearSensor : public ASimulatorSensor {
 public:
  static const std::vector<ISensorData::Type> supportedTypes;

  // `notice` may be null (no screen): the notice then goes to the diagnostics. Only datagrams from
  // senderAddress are read ("0.0.0.0" any). `taken` is shared with the sensors made before and after
  // this one (see TakenPortNotice).
  FlightGearSensor(const SensorDriverServices& hub, IUserNotice* notice, int port, const std::string& senderAddress,
                   std::shared_ptr<TakenPortNotice> taken = nullptr);

  std::string getName() override { return "FlightGearSensor"; }
  // Reads every waiting datagram; true when one arrived.
  bool Update() override;
  std::wstring getSensorDetails() override { return L"Useful in combination with the FlightGear flight simulator."; }
  // The socket announces every datagram, so the main loop sleeps on it instead of polling.
  bool pollsForInput() override { return false; }
  void addInputHandles(std::vector<int>& handles) override { socket.addHandleTo(handles); }

  // Writes the records of one datagram, taken at t (milliseconds) and s (seconds).
  void apply(const FlightGearData& data, uint32_t t, double s);
  bool isUsable() const { return socket.isUsable(); }

 private:
  FlightGearSocket socket;
  // Headings (degrees, folded differences) and, chained to them, their rates (degrees per second).
  SampleList<double> headings;
};

#endif
