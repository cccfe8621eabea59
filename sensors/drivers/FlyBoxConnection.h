#ifndef VANTREL_FLYBOXCONNECTION_H
#define VANTREL_FLYBOXCONNECTION_H

#include "AutopilotSentences.h"
#include "EfficientLowPassFilter.h"
#include "FlyBoxData.h"
#include "FlyBoxParser.h"
#include "NMEAParser.h"
#include "WakeSignal.h"
#include "units.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ISocket;

// The link to a Flybox box over TCP, kept by a worker thread: it connects to the first box that
// answers (again every 2 s while none does, dropping a box silent for 4 s or gone), sends the
// autopilot sentences the sensor leaves for it, and turns the box's sentences into records, which
// it hands to the sensor under the one mutex. The box's own sentences give attitude, heading, turn
// rate, air data and acceleration; its GGA, GSA and RMC sentences give the fix.
//
// Nothing runs on a timer: the worker sleeps until the box sends, the sensor hands it sentences or
// stops it, or the sensor's side finds the next attempt or the silence limit due; and it tells the
// sensor's side of new records and of the link coming and going through a handle the main loop
// sleeps on.
class FlyBoxConnection {
 public:
  using Packages = std::array<std::string, autopilot::SENTENCE_COUNT>;

  // Where boxes are looked for: the addresses (IPv4 texts) in the order tried, on one TCP port.
  struct Peers {
    std::vector<std::string> addresses;
    uint16_t port = 9876;
  };

  static constexpr int64_t RETRY_MS = 2000;
  static constexpr int64_t SILENCE_MS = 4000;
  static constexpr unsigned CONNECT_TIMEOUT_MS = 1000;
  // The pace of the worker only when the system gives no wake handle.
  static constexpr int FALLBACK_PASS_MS = 10;
  static constexpr size_t RECEIVE_BUFFER_SIZE = 65536;

  explicit FlyBoxConnection(Peers peers);
  // Wakes the worker, which stops at the start of its next pass, and waits for it.
  ~FlyBoxConnection();
  FlyBoxConnection(const FlyBoxConnection&) = delete;
  FlyBoxConnection& operator=(const FlyBoxConnection&) = delete;

  // Starts the worker, which runs a pass whenever it is woken until the connection is destroyed.
  void start();
  // One pass of the worker: takes the sensor's sentences, serves the box or tries to connect, and
  // hands the records over. False once the connection is to end. Tests drive passes themselves
  // instead of starting.
  bool runPass();
  // Takes bytes the box sent, as a pass does, at the time `nowMs`.
  void takeBytes(const char* bytes, int count, int64_t nowMs);

  // The sensor's side, each under the mutex. New records move into `own` (true when any did);
  // `connected` and `seaLevelPressure` receive what the worker last said. Wakes the worker when
  // its next attempt or the silence limit is due.
  bool collect(FlyBoxData& own, bool& connected, double& seaLevelPressure);
  // The sensor's packages go to the worker, and whatever the worker has not sent comes back.
  void exchangePackages(Packages& packages);
  // Readable while the worker has told something the sensor has not collected: for the main loop
  // to sleep on (ISensor::addInputHandles); -1 without one.
  int announcementHandle() const { return announcement.handle(); }

 private:
  void waitForWork();
  bool takePackages();
  void reportToSensor();
  void serveBox(int64_t now);
  bool boxHasGone() const;
  void connect();
  void handleSample(int64_t now);
  void handleFix();
  void updateTurnRate(double rawHeading, int64_t now, uint32_t stamp);

  const Peers peers;
  std::thread worker;

  // Shared with the sensor, under the mutex.
  std::mutex mutex;
  bool exitRequested = false;
  // When the worker next has something to do without being woken (time base milliseconds).
  int64_t sharedDueMs = 0;
  FlyBoxData shared;
  double sharedSeaLevelPressure = units::STANDARD_PRESSURE_HECTOPASCAL;
  Packages sharedPackages;
  bool sharedConnected = false;
  WakeSignal wake;
  WakeSignal announcement;

  // The worker's own.
  std::unique_ptr<ISocket> socket;
  std::vector<char> receiveBuffer;
  FlyBoxParser flyBoxParser;
  NMEAParser nmeaParser{NMEAParser::NMEA_ANY_TALKER, 5000};
  int64_t lastAttemptMs;
  int64_t lastDataMs;
  FlyBoxData own;
  Packages packages;
  // Headings in degrees as the box gives them, and the track of the last fix they are turned to.
  double previousRawHeading = 0;
  bool hasPreviousHeading = false;
  double rawHeadingAtFix = 0;
  double trackAtFix = 0;
  EfficientLowPassFilter<double, double> turnRateFilter;
};

#endif
