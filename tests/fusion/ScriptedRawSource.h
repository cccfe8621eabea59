#ifndef VANTREL_TEST_SCRIPTEDRAWSOURCE_H
#define VANTREL_TEST_SCRIPTEDRAWSOURCE_H

// A raw-sample source driven by a test, standing in for a device's own sensors: it hands out the
// sample set the test last gave it, integrates the gyro into its attitude (as a platform does) and
// takes the fusion's attitude back, and records the calibrations it is given. In lockstep, each
// receiveAndLockData waits until the test releases the next set, so that the fusion thread runs
// exactly one pass per set. Every new set (and change of connection) signals the fusion.

#include "IRawSource.h"
#include "Quaternion.h"
#include "WakeSignal.h"
#include "timing.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

struct SampleSet {
  irr::core::vector3d<double> acc{0, -9.81, 0}, gyro{0, 0, 0}, mag{0, 0.8, -0.5};
  bool hasAcc = true, hasGyro = true, hasMag = true;
  GPS_Data fix;
  bool hasFix = false;
  std::string nmea;
  bool hasPitotStatic = false;
  double staticPressure = 1013.25, totalPressure = 1013.25;
  bool hasInsidePressure = false, hasTemperature = false, hasOAT = false;
  double insidePressure = 1013.25, temperature = 20, oat = 15;
};

class ScriptedRawSource : public IRawSource {
 public:
  using Vector = irr::core::vector3d<double>;

  explicit ScriptedRawSource(std::string name = "Scripted source") : name(std::move(name)) {}

  // Free running: every pass takes this set.
  void set(const SampleSet& s) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      next = s;
    }
    tell();
  }
  void setConnected(bool value) {
    connected = value;
    tell();
  }
  void enableLockstep() {
    std::lock_guard<std::mutex> lock(stepMutex);
    lockstep = true;
  }
  // Waits until the fusion thread waits for the next set: the pass before it is complete.
  void waitUntilWaiting() {
    std::unique_lock<std::mutex> lock(stepMutex);
    stepChanged.wait(lock, [this] { return waiting; });
  }
  void release(const SampleSet& s) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      next = s;
    }
    std::lock_guard<std::mutex> lock(stepMutex);
    waiting = false;
    released = true;
    stepChanged.notify_all();
    tell();
  }
  // Ends the lockstep: from now on nothing waits.
  void finish() {
    std::lock_guard<std::mutex> lock(stepMutex);
    lockstep = false;
    stepChanged.notify_all();
  }

  void receiveAndLockData(ThreadInfo*, unsigned int nowMs) override {
    waitForRelease();
    mutex.lock();
    lastNowMs = nowMs;
    // The pass's own time: the clock may already stand at the next pass's.
    take(nowMs / 1000.0);
  }
  void unLock() override { mutex.unlock(); }
  bool getCompatibility() override { return true; }
  bool getAcc(Vector& v) override { return hand(v, current.acc, current.hasAcc); }
  bool getGyro(Vector& v) override { return hand(v, current.gyro + gyroBias, current.hasGyro); }
  bool getMag(Vector& v) override { return hand(v, current.mag, current.hasMag); }
  bool getUnCalibratedMag(Vector& v) override { return getMag(v); }
  bool getGPS(GPS_Data& fix) override { return hand(fix, current.fix, current.hasFix); }
  bool getIntegratedMatrix(Matrix3x3& m) override { return hand(m, integrated, current.hasGyro); }
  bool getStaticPressure(double& p) override { return hand(p, current.staticPressure, current.hasPitotStatic); }
  bool getTotalPressure(double& p) override { return hand(p, current.totalPressure, current.hasPitotStatic); }
  bool getPressure(double& p) override { return hand(p, current.insidePressure, current.hasInsidePressure); }
  bool getTemperature(double& t) override { return hand(t, current.temperature, current.hasTemperature); }
  bool getOAT(double& t) override { return hand(t, current.oat, current.hasOAT); }
  bool shallCalibrateMagnetometer() const override { return false; }
  bool getDeltaMatrix(Matrix3x3& d, double& t0, double& t1) override {
    d = delta;
    t0 = deltaStart;
    t1 = deltaEnd;
    delta = Matrix3x3();
    deltaStart = deltaEnd;
    return current.hasGyro;
  }
  std::string getRawNMEA() override { return current.nmea; }
  void setInterpolatedMatrix(ThreadInfo*, const Matrix3x3& m) override {
    integrated = m;
    ++interpolations;
  }
  // Called while the source is not locked, as the fusion does.
  void setCalibrationBias(ThreadInfo*, double x, double y, double z, double w) override {
    {
      std::lock_guard<std::mutex> lock(mutex);
      gyroBias = Vector(x, y, z);
    }
    std::lock_guard<std::mutex> lock(recordMutex);
    biases.push_back(Vector(x, y, z));
    accLenBiases.push_back(w);
  }
  void setMagCalibration(ThreadInfo*, double, double, double) override {
    if (onSetMagCalibration) onSetMagCalibration();
  }
  void setCalibrationMatrix(ThreadInfo*, const Matrix3x3& m) override {
    std::lock_guard<std::mutex> lock(recordMutex);
    calibrationMatrices.push_back(m);
  }
  bool receiveUnCorrectedAcc(ThreadInfo*, Vector& v) override { return getAcc(v); }
  bool getConnectivity() override { return connected; }
  std::string getName() override { return name; }
  void setDataSignal(WakeSignal* signal) override {
    std::lock_guard<std::mutex> lock(signalMutex);
    dataSignal = signal;
  }
  void dropDataSignal(WakeSignal* signal) override {
    std::lock_guard<std::mutex> lock(signalMutex);
    if (dataSignal == signal) dataSignal = nullptr;
  }

  std::vector<Matrix3x3> calibrationMatricesSeen() {
    std::lock_guard<std::mutex> lock(recordMutex);
    return calibrationMatrices;
  }
  std::vector<Vector> biasesSeen() {
    std::lock_guard<std::mutex> lock(recordMutex);
    return biases;
  }

  std::function<void()> onSetMagCalibration;
  // Read between passes only.
  Matrix3x3 integrated;
  int interpolations = 0;
  unsigned int lastNowMs = 0;

 private:
  // A getter's answer: the value goes out, whether it holds is returned.
  template <typename T>
  static bool hand(T& out, const T& value, bool holds) {
    out = value;
    return holds;
  }

  void tell() {
    std::lock_guard<std::mutex> lock(signalMutex);
    if (dataSignal) dataSignal->signal();
  }

  void waitForRelease() {
    std::unique_lock<std::mutex> lock(stepMutex);
    if (!lockstep) return;
    waiting = true;
    stepChanged.notify_all();
    stepChanged.wait(lock, [this] { return released || !lockstep; });
    released = false;
    waiting = false;
  }

  // The gyro turns the attitude over the time since the last set.
  void take(double now) {
    current = next;
    const double dt = started ? now - lastTime : 0;
    started = true;
    lastTime = now;
    deltaEnd = now;
    const Vector rate = current.gyro + gyroBias;
    if (!current.hasGyro || rate.getLength() == 0 || dt <= 0) return;
    const Vector axis = rate / rate.getLength();
    const Matrix3x3 step = Quaternion().fromAngleAxis(axis.X, axis.Y, axis.Z, rate.getLength() * dt).toMatrix();
    integrated = integrated * step;
    delta = delta * step;
  }

  std::string name;
  std::mutex mutex;
  SampleSet next, current;
  std::atomic<bool> connected{true};
  bool started = false;
  double lastTime = 0;
  Matrix3x3 delta;
  double deltaStart = 0, deltaEnd = 0;
  Vector gyroBias{0, 0, 0};

  std::mutex stepMutex;
  std::condition_variable stepChanged;
  bool lockstep = false, waiting = false, released = false;

  std::mutex signalMutex;
  WakeSignal* dataSignal = nullptr;

  std::mutex recordMutex;
  std::vector<Matrix3x3> calibrationMatrices;
  std::vector<Vector> biases;
  std::vector<double> accLenBiases;
};

#endif
