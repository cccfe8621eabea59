#ifndef VANTREL_IBATTERYSTATUS_H
#define VANTREL_IBATTERYSTATUS_H

// The device's battery as the hub measures it.
class IBatteryStatus {
 public:
  virtual ~IBatteryStatus() = default;
  // A BatteryMonitor::State.
  virtual int getBatteryState() const = 0;
  virtual double getBatteryFill() const = 0;
  // False while no charge speed was measured yet.
  virtual bool getBatteryChargeSpeed(double& rate) = 0;
  // Seconds of the program clock.
  virtual double getLastChargeSpeedMeasurementTime() const = 0;
};

#endif
