#ifndef VANTREL_EXTERNALRAWDATASOURCE_H
#define VANTREL_EXTERNALRAWDATASOURCE_H

#include "IRawSource.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ConcurrentComSocket;
class IComSocket;
class NMEAParser;
struct BluetoothDevice;

// An external GNSS receiver that sends NMEA 0183 over a Bluetooth serial link. Each pass connects
// (retrying every second; a link the platform cannot connect is tried once, and the fusion then
// sleeps until it is stopped or built anew), reads what arrived and parses it. A connected device that completes no
// sentence for longer than the data time-out (once the link is older than the time-out plus 10 s)
// is dropped; if it never completed one it counts as incompatible from then on.
class ExternalRawDataSource : public IRawSource {
 public:
  // The link is a Bluetooth serial socket to the device's address.
  ExternalRawDataSource(const BluetoothDevice& device, ThreadInfo* thread, int receiveBufferSize, int dataTimeoutMs,
                        int parserTimeoutMs);
  // The same over the given link (owned).
  ExternalRawDataSource(const BluetoothDevice& device, std::unique_ptr<IComSocket> link, int receiveBufferSize,
                        int dataTimeoutMs, int parserTimeoutMs);
  ~ExternalRawDataSource() override;
  ExternalRawDataSource(const ExternalRawDataSource&) = delete;
  ExternalRawDataSource& operator=(const ExternalRawDataSource&) = delete;

  void receiveAndLockData(ThreadInfo* thread, unsigned int nowMs) override;
  void unLock() override;
  bool getCompatibility() override { return compatibility != INCOMPATIBLE; }
  bool getAcc(irr::core::vector3d<double>&) override { return false; }
  bool getGyro(irr::core::vector3d<double>&) override { return false; }
  bool getMag(irr::core::vector3d<double>&) override { return false; }
  bool getUnCalibratedMag(irr::core::vector3d<double>&) override { return false; }
  // The newest fix; after a loss of the link still the last one.
  bool getGPS(GPS_Data& fix) override;
  bool getIntegratedMatrix(Matrix3x3&) override { return false; }
  bool getDeltaMatrix(Matrix3x3&, double&, double&) override { return false; }
  std::string getRawNMEA() override { return rawNMEA; }
  void setInterpolatedMatrix(ThreadInfo*, const Matrix3x3&) override {}
  void setCalibrationBias(ThreadInfo*, double, double, double, double) override {}
  void setMagCalibration(ThreadInfo*, double, double, double) override {}
  void setCalibrationMatrix(ThreadInfo*, const Matrix3x3&) override {}
  bool receiveUnCorrectedAcc(ThreadInfo*, irr::core::vector3d<double>&) override { return false; }
  bool getConnectivity() override { return linkState == CONNECTED; }
  // "Bluetooth device: <name> | <address>"
  std::string getName() override { return name; }
  // The next attempt while not connected (none for a link that cannot connect); the link's pace
  // while connected.
  int lookAgainWithinMs(unsigned int nowMs) override;

 private:
  enum LinkState { NOT_TRIED = 0, CONNECTED = 1, WAITING = 2 };
  enum Compatibility { COMPATIBLE = 0, INCOMPATIBLE = 1, UNKNOWN = 2 };

  static constexpr unsigned int RETRY_INTERVAL_MS = 1000;
  // A new link gets this much more time than the data time-out before silence drops it.
  static constexpr unsigned int CONNECT_GRACE_MS = 10000;
  // The link gives no handle to wait on: while connected it is read this often.
  static constexpr int RECEIVE_PACE_MS = 10;

  void connect(unsigned int now);
  void receive(unsigned int now);
  void dropWhenSilent(unsigned int now);
  // Waiting for another attempt, on a link that can connect at all.
  bool retriesPay() const;

  // Declared in this order so that the link's worker, which closes the socket when it stops, ends
  // before the socket goes.
  std::unique_ptr<IComSocket> comSocket;
  std::unique_ptr<ConcurrentComSocket> linkSocket;
  const unsigned int dataTimeoutMs;
  std::vector<char> receiveBuffer;
  LinkState linkState = NOT_TRIED;
  unsigned int connectTime = 0;
  unsigned int lastDataTime = 0;
  unsigned int lastAttemptTime;
  std::string deviceAddress;
  std::string name;
  std::unique_ptr<NMEAParser> parser;
  std::mutex mutex;
  Compatibility compatibility = UNKNOWN;
  std::string rawNMEA;
  GPS_Data gps;
  bool hasGPS = false;
};

#endif
