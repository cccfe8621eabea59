#ifndef VANTREL_IRAWSOURCE_H
#define VANTREL_IRAWSOURCE_H

#include "GPS_Data.h"
#include "matrix.h"

#include <vector3d.h>

#include <poll.h>

#include <string>
#include <vector>

class ThreadInfo;
class WakeSignal;

// One consistent set of raw samples per fusion pass, and the way back for calibration results.
// The fusion thread calls receiveAndLockData once per pass before any getter and unLock after the
// last. Vectors are in the device frame (x pitch axis, y up when level, z roll axis); accelerations
// in m/s², angular rates in rad/s. A getter with a reference argument returns true only when what it
// reports is valid; with false the argument must not be used. Delta-matrix times are seconds of getSecs.
class IRawSource {
 public:
  // nowMs: the current getMilliSecs stamp.
  virtual void receiveAndLockData(ThreadInfo* thread, unsigned int nowMs) = 0;
  virtual void unLock() = 0;
  // False once the source found that its device cannot deliver usable data.
  virtual bool getCompatibility() = 0;
  virtual bool getAcc(irr::core::vector3d<double>& acc) = 0;
  virtual bool getGyro(irr::core::vector3d<double>& gyro) = 0;
  // Calibrated by the source.
  virtual bool getMag(irr::core::vector3d<double>& mag) = 0;
  // Before calibration: the input of the fusion's own magnetometer calibration.
  virtual bool getUnCalibratedMag(irr::core::vector3d<double>& mag) = 0;
  // A copy of the newest fix; true when the source has one to offer.
  virtual bool getGPS(GPS_Data& gps) = 0;
  // The attitude the source keeps itself.
  virtual bool getIntegratedMatrix(Matrix3x3& m) = 0;
  virtual bool getTemperature(double& temperature) { return false; }
  // Inside (cabin) pressure.
  virtual bool getPressure(double& pressure) { return false; }
  // Static and total pressure of a pitot-static system.
  virtual bool getStaticPressure(double& pressure) { return false; }
  virtual bool getTotalPressure(double& pressure) { return false; }
  // Outside air temperature.
  virtual bool getOAT(double& temperature) { return false; }
  virtual bool getSamplePeriod(double& seconds) { return false; }
  // Whether the fusion calibrates this source's magnetometer and hands it the offsets.
  virtual bool shallCalibrateMagnetometer() const { return true; }
  // The rotation the source's gyroscope accumulated between the times t0 and t1.
  virtual bool getDeltaMatrix(Matrix3x3& delta, double& t0, double& t1) = 0;
  // The NMEA text received in this pass (empty when none).
  virtual std::string getRawNMEA() = 0;
  // The fusion's attitude handed back.
  virtual void setInterpolatedMatrix(ThreadInfo* thread, const Matrix3x3& m) = 0;
  // Gyroscope bias (three axes) and a fourth calibration value.
  virtual void setCalibrationBias(ThreadInfo* thread, double x, double y, double z, double w) = 0;
  // Magnetometer offsets.
  virtual void setMagCalibration(ThreadInfo* thread, double x, double y, double z) = 0;
  virtual void setCalibrationMatrix(ThreadInfo* thread, const Matrix3x3& m) = 0;
  // Acceleration before the source's own corrections.
  virtual bool receiveUnCorrectedAcc(ThreadInfo* thread, irr::core::vector3d<double>& acc) = 0;
  // Whether the source is connected now.
  virtual bool getConnectivity() = 0;
  virtual std::string getName() = 0;
  // The fusion sleeps between passes until something is new: a source fed by another thread
  // signals this handle with each sample it takes (and each change of its connection). The
  // handle stays valid until dropDataSignal with it; dropping another one changes nothing.
  virtual void setDataSignal(WakeSignal*) {}
  virtual void dropDataSignal(WakeSignal*) {}
  // A source that the fusion thread reads itself (a link pumped in the pass) has no other thread to
  // signal: the fusion sleeps on these poll entries too, which turn ready when it has input.
  virtual void addWaitHandles(std::vector<pollfd>&) {}
  // The longest the fusion may sleep from nowMs (ms) before it must look at the source although
  // it signalled nothing (a connection attempt due, a link with a step due); -1: no limit.
  virtual int lookAgainWithinMs(unsigned int) { return -1; }
  // The fusion thread deletes the sources it created; a source given from outside stays with its owner.
  virtual ~IRawSource() = default;
};

#endif
