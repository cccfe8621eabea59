#include "FlyBoxConnection.h"

#include "Acceleration_Data.h"
#include "AirSpeed_Data.h"
#include "Altitude_Data.h"
#include "Attitude_Data.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "IPv4Address.h"
#include "ISocket.h"
#include "Position_Data.h"
#include "Pressure_Data.h"
#include "SimpleSockets.h"
#include "TurnRate_Data.h"
#include "VerticalSpeed_Data.h"
#include "airData.h"
#include "mathUtils.h"
#include "matrix.h"
#include "timing.h"

#include <poll.h>

#include <cmath>
#include <list>

namespace {

constexpr double STANDARD_GRAVITY = 9.81;
// The turn rate keeps a quarter of its old value after one second.
constexpr double TURN_RATE_WEIGHT = 0.25;
constexpr double TURN_RATE_SPAN_SECONDS = 1.0;
constexpr double TURN_RATE_MIN_STEP_SECONDS = 0.001;
// Below this the box names no usable sea-level pressure.
constexpr double LOWEST_SEA_LEVEL_PRESSURE = 100.0;
constexpr double NO_PRESSURE = -300.0;

int64_t nowMs() { return static_cast<int64_t>(getMilliSecs()); }

}  // namespace

FlyBoxConnection::FlyBoxConnection(Peers peers)
    : peers(std::move(peers)),
      receiveBuffer(RECEIVE_BUFFER_SIZE),
      // The first pass connects at once.
      lastAttemptMs(nowMs() - RETRY_MS - 1),
      lastDataMs(lastAttemptMs) {
  nmeaParser.setAdditionalParser(&flyBoxParser);
  turnRateFilter.setWeightParameters(TURN_RATE_WEIGHT, TURN_RATE_SPAN_SECONDS, TURN_RATE_MIN_STEP_SECONDS);
}

FlyBoxConnection::~FlyBoxConnection() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    exitRequested = true;
  }
  wake.signal();
  if (worker.joinable()) worker.join();
}

void FlyBoxConnection::start() {
  worker = std::thread([this] {
    while (runPass()) waitForWork();
  });
}

void FlyBoxConnection::waitForWork() {
  pollfd files[2] = {{wake.handle(), POLLIN, 0},
                     {socket ? socket->getSocketHandle() : -1, static_cast<short>(POLLIN | POLLRDHUP), 0}};
  // Without a wake handle nothing would end the sleep.
  const int timeoutMs = wake.handle() < 0 ? FALLBACK_PASS_MS : -1;
  poll(files, 2, timeoutMs);
  wake.clear();
}

bool FlyBoxConnection::runPass() {
  if (!takePackages()) return false;
  const int64_t now = nowMs();
  if (socket)
    serveBox(now);
  else if (now - lastAttemptMs > RETRY_MS)
    connect();
  reportToSensor();
  return true;
}

// Packages the worker could not send go back to the sensor at the next pass, which offers them
// again. False once the worker is to end.
bool FlyBoxConnection::takePackages() {
  std::lock_guard<std::mutex> lock(mutex);
  std::swap(packages, sharedPackages);
  return !exitRequested;
}

void FlyBoxConnection::reportToSensor() {
  std::lock_guard<std::mutex> lock(mutex);
  bool told = sharedConnected != (socket != nullptr);
  sharedConnected = socket != nullptr;
  if (own.handOverNewTo(shared)) {
    sharedSeaLevelPressure = flyBoxParser.seaLevelPressure;
    told = true;
  }
  sharedDueMs = socket ? lastDataMs + SILENCE_MS + 1 : lastAttemptMs + RETRY_MS + 1;
  if (told) announcement.signal();
}

bool FlyBoxConnection::collect(FlyBoxData& sensorData, bool& connected, double& seaLevelPressure) {
  std::lock_guard<std::mutex> lock(mutex);
  announcement.clear();
  // The sensor's passes keep the worker's time, so the worker sleeps without a time-out.
  if (nowMs() >= sharedDueMs) wake.signal();
  connected = sharedConnected;
  seaLevelPressure = sharedSeaLevelPressure;
  return shared.handOverNewTo(sensorData);
}

void FlyBoxConnection::exchangePackages(Packages& sensorPackages) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    std::swap(sensorPackages, sharedPackages);
  }
  wake.signal();
}

void FlyBoxConnection::serveBox(int64_t now) {
  std::string out;
  for (std::string& package : packages) {
    out += package;
    package.clear();
  }
  if (!out.empty()) socket->send(out.data(), static_cast<unsigned>(out.size()));
  const int count = socket->recv(receiveBuffer.data(), static_cast<unsigned>(receiveBuffer.size()));
  if (count > 0) {
    takeBytes(receiveBuffer.data(), count, now);
  } else if (boxHasGone() || now - lastDataMs > SILENCE_MS) {
    socket.reset();
    lastAttemptMs = now;
  }
}

// A box that closed the link (or reset it) leaves the handle readable for good, which would keep
// the worker from sleeping.
bool FlyBoxConnection::boxHasGone() const {
  pollfd file{socket->getSocketHandle(), POLLRDHUP, 0};
  return poll(&file, 1, 0) > 0 && (file.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

void FlyBoxConnection::connect() {
  std::list<IIPAddress*> addresses;
  for (const std::string& address : peers.addresses) addresses.push_back(new IPv4Address(address, peers.port));
  socket.reset(connectSocketForAddressList(addresses, CONNECT_TIMEOUT_MS));
  for (IIPAddress* address : addresses) delete address;
  lastAttemptMs = lastDataMs = nowMs();
  // A heading from before the link was lost gives no turn rate.
  hasPreviousHeading = false;
}

void FlyBoxConnection::takeBytes(const char* bytes, int count, int64_t now) {
  for (const char* end = bytes + count; bytes < end;) {
    if (!nmeaParser.parse(bytes, end, static_cast<uint64_t>(now))) continue;
    if (flyBoxParser.newSample) {
      flyBoxParser.newSample = false;
      handleSample(now);
    } else {
      handleFix();
    }
  }
  lastDataMs = now;
}

// The box's compass heading is turned by the difference between its heading at the last fix and
// that fix's ground track, so the heading follows the track of the fixes.
void FlyBoxConnection::handleSample(int64_t now) {
  const auto stamp = static_cast<uint32_t>(now);
  const FlyBoxParser& box = flyBoxParser;
  const double rawHeading = box.heading * DEGREES_PER_RADIAN;
  const double heading = wrap360(trackAtFix + fold180(rawHeading - rawHeadingAtFix));

  auto& acceleration = own.record<Acceleration_Data>(ISensorData::ACCELERATION);
  acceleration.x = STANDARD_GRAVITY * box.lateralAcceleration;
  acceleration.y = -STANDARD_GRAVITY;
  acceleration.z = 0;
  acceleration.timeStamp = stamp;
  own.record<AirSpeed_Data>(ISensorData::AIR_SPEED) = AirSpeed_Data(box.airSpeed, stamp);
  auto& attitude = own.record<Attitude_Data>(ISensorData::ATTITUDE);
  attitude.matrix = createYawMatrix(heading / DEGREES_PER_RADIAN) * createPitchMatrix(box.pitch) *
                    createRollMatrix(box.roll);
  attitude.timeStamp = stamp;
  own.record<Heading_Data>(ISensorData::HEADING) = Heading_Data(heading, stamp);
  updateTurnRate(rawHeading, now, stamp);
  own.record<VerticalSpeed_Data>(ISensorData::VERTICAL_SPEED) = VerticalSpeed_Data(box.verticalSpeed, stamp);
  double pressure = NO_PRESSURE;
  if (box.seaLevelPressure > LOWEST_SEA_LEVEL_PRESSURE) pressure = calcPressureFromAltitude(box.altitude, box.seaLevelPressure);
  // Above the standard atmosphere's top the formula gives no number.
  own.record<Pressure_Data>(ISensorData::OUTSIDE_PRESSURE) =
      Pressure_Data(std::isfinite(pressure) ? pressure : NO_PRESSURE, false, stamp);
  for (ISensorData::Type type : {ISensorData::ACCELERATION, ISensorData::AIR_SPEED, ISensorData::ATTITUDE,
                                 ISensorData::HEADING, ISensorData::TURN_RATE, ISensorData::VERTICAL_SPEED,
                                 ISensorData::OUTSIDE_PRESSURE})
    own.markNew(type);
  previousRawHeading = rawHeading;
  hasPreviousHeading = true;
}

// Degrees per second between the previous sample and this block of bytes, smoothed. Sentences of
// one block share the block's time, so only the first of them moves the filter.
void FlyBoxConnection::updateTurnRate(double rawHeading, int64_t now, uint32_t stamp) {
  const double elapsedSeconds = (now - lastDataMs) / 1000.0;
  if (hasPreviousHeading && elapsedSeconds > 0)
    turnRateFilter.update(fold180(rawHeading - previousRawHeading) / elapsedSeconds, now / 1000.0);
  own.record<TurnRate_Data>(ISensorData::TURN_RATE) = TurnRate_Data(turnRateFilter.getValue(), stamp);
}

void FlyBoxConnection::handleFix() {
  const GPS_Data fix = nmeaParser.getGPSData();
  own.record<GPS_Data>(ISensorData::GPS) = fix;
  own.record<GroundSpeed_Data>(ISensorData::GROUND_SPEED) = GroundSpeed_Data(fix.groundSpeed, fix.timeStamp);
  own.record<Position_Data>(ISensorData::POSITION) = Position_Data(fix.longitude, fix.latitude, fix.timeStamp);
  own.record<Altitude_Data>(ISensorData::ALTITUDE) = Altitude_Data(fix.altitude, fix.timeStamp);
  for (ISensorData::Type type :
       {ISensorData::GPS, ISensorData::GROUND_SPEED, ISensorData::POSITION, ISensorData::ALTITUDE})
    own.markNew(type);
  rawHeadingAtFix = previousRawHeading;
  trackAtFix = fix.groundTrack;
}
