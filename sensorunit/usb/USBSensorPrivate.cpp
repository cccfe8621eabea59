/*
 * Talks to the sensor unit over a remote-procedure link and turns its calls into sensor readings
 * for a fusion. One pass begins with receiveAndLockData, which drains the link, updates the
 * connection state and returns with the locks held; the getters are read next, and unLock ends the
 * pass. Incoming samples count only after the unit has answered the hardware question. The second
 * half is a blocking FLARM firmware update, which shares the link and dataLock with these passes
 * and takes over the port's text while it runs.
 */
#include "USBSensorPrivate.h"

#include "IUnitEndpointFactory.h"
#include "UnitBlockingCall.h"
#include "diagnostics.h"
#include "flarmFirmware.h"
#include "timing.h"
#include "units.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <vector>

#include <poll.h>

const char* const USBSensorPrivate::NAME = "VOZ Azezade / Brimolith 2";

namespace {

// Any call or answer from the unit renews lastData; after this many seconds of silence the link
// counts as disconnected.
constexpr double kConnectedFor = 1.5;
constexpr double kCounterUploadPeriod = 5.0;
constexpr double kFlarmSearchStep = 5.0;
constexpr uint32_t kFlarmBaudRates[] = {57600, 9600};
// Handed out by pressureOf, together with a false result, until a pressure sample has been
// accepted.
constexpr double kUnitDefaultPressure = units::STANDARD_PRESSURE_HECTOPASCAL;
const char* const kReceiverSetUp = "#49-03\r";
// The port's text is emptied when this much was not taken in time.
constexpr size_t kPortTextKept = 1024;
constexpr size_t kPortChunk = 256;
// During a FLARM transfer a call goes out once: a second go could hand the loader bytes twice.
constexpr unsigned kFlarmTransferTransmissions = 1;
constexpr unsigned kFlarmTransferResendMs = 500;
// A sleep of an update for a call: the call's own time-out ends it.
constexpr double kNoFlarmDeadline = -1.0;

}  // namespace

// Every incoming procedure id is registered with this object as its handler, so all of them arrive
// in callProcedure. The FLARM reader hangs on the NMEA parser and sees the same characters.
USBSensorPrivate::USBSensorPrivate(IUnitEndpointFactory& endpoints, ThreadInfo* thread)
    : endpoint(endpoints.openUnitEndpoint()),
      internalSource(thread, 4000),
      inertial(getSecs()),
      pressureChecks{{UnitSampleCheck(1, 300.0, 1250.0, 10000.0), UnitSampleCheck(1, 300.0, 1250.0, 10000.0)}},
      lastData(getSecs()),
      nmea(NMEAParser::NMEA_ANY_TALKER, 5000) {
  std::vector<UCRPC::RegisteredFunction> table;
  for (uint16_t id : unitproc::INCOMING) table.push_back({id, this});
  rpc = std::make_unique<UCRPC::UCRPC>(endpoint.get(), table);
  nmea.setAdditionalParser(&flarm);
  const double now = getSecs();
  std::lock_guard<std::mutex> lock(dataLock);
  askForIdentity();
  // Backdated by 3 of the 5 seconds of the upload period, so the first counter upload falls due
  // about 2 seconds from now. receiveAndLockData does the same on a reconnection.
  counterUpload = now - 3.0;
  flarmSearchTime = now;
}

USBSensorPrivate::~USBSensorPrivate() = default;

std::string USBSensorPrivate::getName() { return NAME; }

// The answers come back later through OnProcedureResult, and a failed call through
// OnProcedureError. The hardware answer is the one that sets unitKnown.
void USBSensorPrivate::askForIdentity() {
  const uint8_t zero = 0;
  for (uint16_t id : {unitproc::GET_SETUP_STATE, unitproc::GET_HARDWARE_INFO, unitproc::GET_ACCESSORY_HARDWARE_INFO}) {
    rpc->callRemoteProcedure(id, &zero, 1, this);
  }
}

void USBSensorPrivate::sendAutopilotSentence(const std::string& sentence) {
  if (!connected) return;
  rpc->callRemoteProcedure(unitproc::SEND_AUTOPILOT_SENTENCES, unitproc::packText(sentence), this);
}

// Only stores the values, replacing earlier ones of the same channel; whileConnected sends them
// with its next periodic upload.
void USBSensorPrivate::setCounterParameters(uint8_t channel, const CounterParameters& parameters) {
  counterParameters[channel] = parameters;
}

// Returns with both internalSource and dataLock held, so every call must be paired with unLock. In
// between, the same thread must not call a method that takes dataLock itself, such as
// setInterpolatedMatrix or receiveUnCorrectedAcc: a std::mutex cannot be locked twice by one
// thread.
void USBSensorPrivate::receiveAndLockData(ThreadInfo* thread, unsigned int nowMs) {
  internalSource.receiveAndLockData(thread, nowMs);
  internalGPSValid = internalSource.getGPS(internalGPS);
  const double now = getSecs();
  dataLock.lock();
  // Drained before the connection test, since the handlers run in here renew lastData. That time
  // can then lie slightly after now; the difference is negative and still counts as connected.
  while (rpc->update()) {
  }
  inertial.closePass(now);
  const bool wasConnected = connected;
  connected = now - lastData < kConnectedFor;
  // A fresh connection asks for the identity again and restarts the baud rate search by listening
  // at the current rate, before any other rate is tried.
  if (connected && !wasConnected) {
    askForIdentity();
    flarm.forgetSeen();
    flarmSearchState = 1;
    flarmSearchTime = now;
    counterUpload = now - 3.0;
  }
  // A device that comes back must answer the hardware question again before its data counts.
  if (!connected && wasConnected) unitKnown = false;
  if (connected && !flarmTransfer) {
    whileConnected(now);
  } else {
    // Keeps moving the search clock while the search is paused, so that after a transfer or a
    // silence the current step gets its full 5 seconds instead of expiring at once.
    flarmSearchTime = now;
  }
}

// The whole set of counter channels goes out again each period, so a changed value reaches the
// unit with the next round. Called with dataLock held.
void USBSensorPrivate::whileConnected(double now) {
  if (!counterParameters.empty() && now - counterUpload > kCounterUploadPeriod) {
    for (const auto& entry : counterParameters) {
      const std::vector<uint8_t> payload =
          unitproc::packCounterParameters(entry.second.minimumRisePeriodUs, entry.second.minimumPeakTimeUs,
                                          entry.second.positiveLogic, entry.first);
      rpc->writeFunctionPackage(unitproc::SET_COUNTER_PARAMETERS, 0, payload.data(),
                                static_cast<uint16_t>(payload.size()), false);
    }
    counterUpload = now;
  }
  searchFlarmBaudRate(now);
}

// Seconds until receiveAndLockData has something to do by the clock alone, or -1 when not
// connected. With the last data 0.5 s ago, the last upload 4.2 s ago and the baud rate found,
// silence is due in 1.0 s and the upload in 0.8 s, so the result is 0.8. The conditions must match
// those of whileConnected and searchFlarmBaudRate, or a sleeping caller wakes too late.
double USBSensorPrivate::connectedStepDueIn(double now) const {
  if (!connected) return -1;
  // Silence ends the connection.
  double soonest = lastData + kConnectedFor - now;
  // A transfer suspends the upload and the search, which leaves silence as the only timed step.
  if (flarmTransfer) return std::max(soonest, 0.0);
  if (!counterParameters.empty()) soonest = std::min(soonest, counterUpload + kCounterUploadPeriod - now);
  if (flarmSearchState < 2) soonest = std::min(soonest, flarmSearchTime + kFlarmSearchStep - now);
  return std::max(soonest, 0.0);
}

void USBSensorPrivate::addWaitHandles(std::vector<pollfd>& handles) {
  std::lock_guard<std::mutex> lock(dataLock);
  endpoint->addWaitHandles(handles);
}

int USBSensorPrivate::lookAgainWithinMs(unsigned int nowMs) {
  std::lock_guard<std::mutex> lock(dataLock);
  int soonest = rpc->msUntilDue(nowMs);
  const auto take = [&soonest](int ms) {
    // A negative time means nothing is due, so it must not win the minimum; a negative soonest is
    // replaced by the first real time.
    if (ms >= 0 && (soonest < 0 || ms < soonest)) soonest = ms;
  };
  take(endpoint->lookAgainWithinMs());
  const double stepIn = connectedStepDueIn(getSecs());
  // The steps wait for a time strictly past their due time.
  if (stepIn >= 0) take(pollMilliseconds(stepIn) + 1);
  return soonest;
}

// State 1 listens, state 0 waits after a rate change, state 2 has found FLARM data and stays until
// the next connection. A rate that brings nothing is left after 5 s of listening; the next one is
// set, gets 5 s to settle and then 5 s of listening, so each further rate takes about 10 s.
void USBSensorPrivate::searchFlarmBaudRate(double now) {
  switch (flarmSearchState) {
    case 0:
      if (now - flarmSearchTime > kFlarmSearchStep) {
        // What was seen during the settling time must not count for the new rate.
        flarm.forgetSeen();
        flarmSearchState = 1;
        flarmSearchTime = now;
      }
      return;
    case 1:
      if (flarm.hasSeenFlarmData()) {
        flarmSearchState = 2;
        diag("Found baudrate\n");
        return;
      }
      if (now - flarmSearchTime > kFlarmSearchStep) {
        flarmSearchState = 0;
        flarmSearchTime = now;
        // Alternates between the two entries of kFlarmBaudRates; the modulus must follow if the
        // table grows.
        flarmBaudIndex = (flarmBaudIndex + 1) % 2;
        rpc->callRemoteProcedure(unitproc::SET_FLARM_BAUDRATE, unitproc::packBaudRate(kFlarmBaudRates[flarmBaudIndex]),
                                 this);
        diag("Trying Flarm Baudrate: %u\n", kFlarmBaudRates[flarmBaudIndex]);
      }
      return;
    default:
      return;
  }
}

// Releases in the reverse order of receiveAndLockData.
void USBSensorPrivate::unLock() {
  dataLock.unlock();
  internalSource.unLock();
}

// Even a call that is too short or comes before the unit is known renews lastData, for it proves
// that something is there. Only the data itself waits for unitKnown.
void USBSensorPrivate::callProcedure(UCRPC::IUCRPC* link, uint16_t functionId, const uint8_t* payload,
                                     uint16_t length) {
  const double now = getSecs();
  lastData = now;
  if (length < unitproc::minimumPayload(functionId)) {
    link->returnError(BAD_PAYLOAD);
    return;
  }
  if (unitKnown) takeData(functionId, payload, length);
  engine.purgeCAN(now);
}

// Each reader fills its sample and reports whether the payload could be read; a payload that fails
// leaves the earlier values in place. The two temperatures differ: there the reader's result
// becomes the availability flag.
void USBSensorPrivate::takeData(uint16_t functionId, const uint8_t* payload, uint16_t length) {
  unitproc::IMUSample imu;
  unitproc::MagSample mag;
  unitproc::EnvironmentSample environment;
  unitproc::PressureSample pressure;
  unitproc::AnalogInputs analog;
  unitproc::Thermocouples thermocouples;
  unitproc::CounterSample counter;
  int16_t tenths = 0;
  switch (functionId) {
    case unitproc::SEND_NMEA:
      return takeNMEA(unitproc::readText(payload, length));
    case unitproc::SEND_ADSB_TEXT:
      return takeADSBText(unitproc::readText(payload, length));
    case unitproc::SEND_IMU_SAMPLE:
      if (unitproc::readIMUSample(payload, length, imu)) inertial.takeIMU(imu);
      return;
    case unitproc::SEND_MAG_SAMPLE:
      if (unitproc::readMagSample(payload, length, mag)) inertial.takeMag(mag);
      return;
    case unitproc::SEND_ENVIRONMENT:
      if (unitproc::readEnvironment(payload, length, environment)) takeEnvironment(environment);
      return;
    case unitproc::SEND_DEBUG_TEXT:
      diag("debug: %s\n", unitproc::readText(payload, length).c_str());
      return;
    case unitproc::SEND_PRESSURE_SAMPLE:
      if (unitproc::readPressureSample(payload, length, pressure)) takePressure(pressure);
      return;
    case unitproc::SEND_ANALOG_INPUTS:
      if (unitproc::readAnalogInputs(payload, length, analog)) engine.takeAnalog(analog, accessoryKnown);
      return;
    case unitproc::SEND_THERMOCOUPLES:
      if (unitproc::readThermocouples(payload, length, thermocouples))
        engine.takeThermocouples(thermocouples, referenceTemperatureAvailable, referenceTemperature);
      return;
    case unitproc::SEND_OUTSIDE_TEMPERATURE:
      // An unreadable payload makes the temperature unavailable. The unit counts in tenths of a
      // degree, so 215 becomes 21.5.
      outsideTemperatureAvailable = unitproc::readTemperature(payload, length, tenths);
      outsideTemperature = tenths / 10.0;
      return;
    case unitproc::SEND_REFERENCE_TEMPERATURE:
      referenceTemperatureAvailable = unitproc::readTemperature(payload, length, tenths);
      referenceTemperature = tenths / 10.0;
      return;
    case unitproc::SEND_COUNTER:
      // lastData was set by callProcedure just before, so it serves as the arrival time, here and
      // for the CAN messages.
      if (unitproc::readCounter(payload, length, counter)) engine.takeCounter(counter, lastData);
      return;
    case unitproc::SEND_CAN_MESSAGES:
    case unitproc::SEND_CAN_MESSAGES_TOO:
      engine.takeCAN(unitproc::readCANMessages(payload, length), lastData, static_cast<uint32_t>(getMilliSecs()));
      return;
    default:
      return;
  }
}

// The text goes two ways: into portText for the terminal or the firmware loader, and through the
// parser for the fix and the FLARM data. The size is tested before appending, so the newest text
// is kept whole: 1000 characters plus 100 gives 1100, and the next call starts from empty.
void USBSensorPrivate::takeNMEA(const std::string& text) {
  if (portText.size() >= kPortTextKept) portText.clear();
  portText += text;
  // Wakes a transfer thread that sleeps in sleepOnLink while another thread drains the link.
  if (flarmTransfer) flarmWake.signal();
  for (char c : text) nmea.doStep(c);
  unitGPS = nmea.getGPSData();
  flarm.setOwnPosition(unitGPS.longitude, unitGPS.latitude, unitGPS.altitude);
}

// The reader keeps its state between calls, so a frame may be split over two payloads.
void USBSensorPrivate::takeADSBText(const std::string& text) {
  for (char c : text) {
    if (adsbText.feed(c)) adsbFrames.push(adsbText.frame());
  }
}

// Pressure arrives in pascals and temperature in tenths of a degree: 101325 gives 1013.25 hPa.
void USBSensorPrivate::takeEnvironment(const unitproc::EnvironmentSample& sample) {
  cabinPressure = sample.pressurePa / 100.0;
  temperature = sample.temperature / 10.0;
  air.accuracy = sample.iaqAccuracy;
  air.breathVocEquivalent = sample.breathVocEquivalent;
  air.iaq = sample.iaq;
}

// Index 0 is read back as static and index 1 as total pressure. Each has a check of its own, which
// works in hectopascals while the record keeps pascals. A refused sample leaves the last accepted
// record standing.
void USBSensorPrivate::takePressure(const unitproc::PressureSample& sample) {
  if (sample.index > 1) return;
  const double hectopascal = sample.pressurePa / 100.0;
  if (!pressureChecks[sample.index].accept(&hectopascal, sample.timeUs)) return;
  pressures[sample.index] = {sample.pressurePa, sample.secondReading, sample.timeUs, true};
}

// Answers renew lastData just as incoming calls do, so a unit that only answers also stays
// connected.
void USBSensorPrivate::OnProcedureResult(const uint8_t* payload, uint16_t length, uint16_t functionId) {
  lastData = getSecs();
  switch (functionId) {
    case unitproc::GET_HARDWARE_INFO:
    case unitproc::GET_ACCESSORY_HARDWARE_INFO:
      takeHardwareInfo(functionId, payload, length);
      return;
    case unitproc::SET_CAN_SPEED:
      if (length >= 1) diag("setCANSpeed result: %d\n", payload[0] != 0);
      return;
    case unitproc::SET_COUNTER_PARAMETERS:
      if (length >= 1) diag("setCounterParameters result: %d\n", payload[0] != 0);
      return;
    case unitproc::GET_SETUP_STATE: {
      // Only five zero bytes ask for the set-up; 0 0 1 0 0 or an answer shorter than five bytes
      // changes nothing.
      if (length < 5 || std::any_of(payload, payload + 5, [](uint8_t b) { return b != 0; })) return;
      diag("Setup required, setting up...\n");
      rpc->callRemoteProcedure(unitproc::SEND_RECEIVER_COMMAND, unitproc::packText(kReceiverSetUp), this);
      const uint8_t parameter[5] = {0x00, 0x01, 0x00, 0x00, 0x00};  // u32 256, u8 0
      rpc->callRemoteProcedure(unitproc::SET_SETUP_PARAMETER, parameter, sizeof parameter, this);
      return;
    }
    default:
      return;
  }
}

void USBSensorPrivate::takeHardwareInfo(uint16_t functionId, const uint8_t* payload, uint16_t length) {
  unitproc::HardwareInfo info;
  if (!unitproc::readHardwareInfo(payload, length, info)) return;
  const bool isUnit = functionId == unitproc::GET_HARDWARE_INFO;
  diag("%s hardwareID: %u hardwareVersion: %u apiVersion: %u\n", isUnit ? "Brimolith" : "Dorvak", info.id,
       unsigned{info.hardwareVersion}, unsigned{info.apiVersion});
  // Hardware version in the low byte, API version in the next: 2 and 3 give 2 + 3 * 256 = 770.
  const uint16_t versions = static_cast<uint16_t>(info.hardwareVersion | (info.apiVersion << 8));
  if (!isUnit) {
    accessoryId = info.id;
    accessoryVersions = versions;
    accessoryKnown = true;
    return;
  }
  unitId = info.id;
  unitVersions = versions;
  if (!unitKnown) diag("The sensor unit answered as one: its data is used from now on\n");
  // Opens the gate in callProcedure. The accessory's answer returns earlier and never opens it.
  unitKnown = true;
}

// The repeated question can end here again, so the asking goes on until the unit answers or the
// connection drops; after that, the reconnection in receiveAndLockData asks anew.
void USBSensorPrivate::OnProcedureError(ProcedureError code, uint16_t functionId) {
  diag("ucrpc procedure error: %d functionID: %u\n", static_cast<int>(code), unsigned{functionId});
  // Until the unit says who it is its data is not used: ask again while it is there.
  if (functionId == unitproc::GET_HARDWARE_INFO && code == NO_ANSWER && connected && !unitKnown) {
    const uint8_t zero = 0;
    rpc->callRemoteProcedure(unitproc::GET_HARDWARE_INFO, &zero, 1, this);
  }
}

// This getter and those below, up to getDeltaMatrix, do not lock: they belong between
// receiveAndLockData and unLock, where dataLock is already held.
bool USBSensorPrivate::getAcc(irr::core::vector3d<double>& acc) {
  acc = inertial.takeAcc();
  return true;
}

bool USBSensorPrivate::getGyro(irr::core::vector3d<double>& gyro) {
  gyro = inertial.takeGyro();
  // Without a connection the rate reads zero, so no leftover rotation is passed on from a unit
  // that has gone silent.
  if (!connected) gyro.set(0, 0, 0);
  return true;
}

bool USBSensorPrivate::getMag(irr::core::vector3d<double>& mag) {
  mag = inertial.takeMag();
  return true;
}

bool USBSensorPrivate::getUnCalibratedMag(irr::core::vector3d<double>& mag) {
  mag = inertial.takeUnCalibratedMag();
  return true;
}

bool USBSensorPrivate::gpsQualifies(const GPS_Data& fix) const {
  return fix.fixQuality != 0 && fix.satelliteCount > 3 && fix.positionAvailable && fix.altitudeAvailable;
}

// The unit's fix wins with more than 5 satellites, or when the internal receiver has fewer than 7.
// Unit 5 and internal 8 gives the internal fix; unit 6 and internal 8, or unit 5 and internal 6,
// gives the unit's. If neither qualifies the unit's fix is returned all the same, and the result
// is still true, so the caller must look at the fix itself.
bool USBSensorPrivate::getGPS(GPS_Data& gps) {
  const bool unitBetter =
      gpsQualifies(unitGPS) && (unitGPS.satelliteCount > 5 || internalGPS.satelliteCount < 7);
  gps = internalGPSValid && gpsQualifies(internalGPS) && !unitBetter ? internalGPS : unitGPS;
  return true;
}

bool USBSensorPrivate::getIntegratedMatrix(Matrix3x3& m) {
  m = inertial.integrated();
  return true;
}

bool USBSensorPrivate::getTemperature(double& celsius) {
  celsius = temperature;
  return true;
}

bool USBSensorPrivate::getPressure(double& hectopascal) {
  hectopascal = cabinPressure;
  return true;
}

bool USBSensorPrivate::pressureOf(int index, double& hectopascal) const {
  const PressureRecord& record = pressures[static_cast<size_t>(index)];
  hectopascal = record.delivered ? record.pressurePa / 100.0 : kUnitDefaultPressure;
  return record.delivered;
}

bool USBSensorPrivate::getStaticPressure(double& hectopascal) { return pressureOf(0, hectopascal); }

bool USBSensorPrivate::getTotalPressure(double& hectopascal) { return pressureOf(1, hectopascal); }

bool USBSensorPrivate::getOAT(double& celsius) {
  celsius = outsideTemperature;
  return outsideTemperatureAvailable;
}

bool USBSensorPrivate::getSamplePeriod(double& seconds) { return inertial.samplePeriod(seconds); }

bool USBSensorPrivate::getDeltaMatrix(Matrix3x3& delta, double& t0, double& t1) {
  inertial.deltaSnapshot(delta, t0, t1);
  return true;
}

// The fusion hands these over after unLock.
void USBSensorPrivate::setInterpolatedMatrix(ThreadInfo*, const Matrix3x3& m) {
  std::lock_guard<std::mutex> lock(dataLock);
  inertial.setIntegrated(m);
}

void USBSensorPrivate::setCalibrationBias(ThreadInfo*, double x, double y, double z, double w) {
  inertial.setBias(x, y, z, w);
}

void USBSensorPrivate::setMagCalibration(ThreadInfo*, double x, double y, double z) {
  inertial.setMagOffset(x, y, z);
}

void USBSensorPrivate::setCalibrationMatrix(ThreadInfo*, const Matrix3x3& m) { inertial.setCalibrationMatrix(m); }

// Locks for itself, so it is for use outside a receive pass.
bool USBSensorPrivate::receiveUnCorrectedAcc(ThreadInfo*, irr::core::vector3d<double>& acc) {
  std::lock_guard<std::mutex> lock(dataLock);
  acc = inertial.uncorrectedAcc();
  return true;
}

// During a transfer the text belongs to the loader, which fetches it through receiveFromFlarm; the
// terminal then gets an empty string and portText stays untouched.
std::string USBSensorPrivate::takePortText() {
  std::string taken;
  if (!flarmTransfer) taken.swap(portText);
  return taken;
}

// Sends pieces of at most 256 characters: 600 go out as 256, 256 and 88. The result tells only
// whether the unit is connected, not that the text arrived.
bool USBSensorPrivate::sendPortText(const std::string& text) {
  for (size_t at = 0; at < text.size(); at += kPortChunk) {
    const std::vector<uint8_t> payload = unitproc::packText(text.substr(at, kPortChunk));
    rpc->writeFunctionPackage(unitproc::SEND_FLARM_DATA, 0, payload.data(), static_cast<uint16_t>(payload.size()),
                              false);
  }
  return connected;
}

// Text from before the switch is dropped both ways, so the loader does not read old NMEA as an
// answer and the terminal does not show loader bytes.
void USBSensorPrivate::setFlarmTransfer(bool on) {
  std::lock_guard<std::mutex> lock(dataLock);
  flarmTransfer = on;
  portText.clear();
  if (on) {
    rpc->setRetryPolicy(kFlarmTransferTransmissions, kFlarmTransferResendMs);
  } else {
    rpc->setRetryPolicy(UCRPC::UCRPC::MAX_TRANSMISSIONS, UCRPC::UCRPC::RESEND_INTERVAL_MS);
  }
}

void USBSensorPrivate::serviceLink() {
  std::lock_guard<std::mutex> lock(dataLock);
  while (rpc->update()) {
  }
}

// The call cannot be abandoned half-way (the link holds its address), but it ends by itself: it is
// sent once and fails when unanswered.
bool USBSensorPrivate::callUnitAndWait(uint16_t functionId, const std::vector<uint8_t>& payload) {
  // Lives on this stack frame while the link holds its address, so the function may return only
  // once isOver is true.
  UnitBlockingCall call(&flarmWake);
  {
    std::lock_guard<std::mutex> lock(dataLock);
    rpc->callRemoteProcedure(functionId, payload, &call);
  }
  for (;;) {
    {
      // Another thread may drain the link and complete the call, hence the result is looked at
      // under the lock. The lock ends with this block because sleepOnLink takes it again.
      std::lock_guard<std::mutex> lock(dataLock);
      while (rpc->update()) {
      }
      if (call.isOver()) return call.answeredTrue();
    }
    sleepOnLink(kNoFlarmDeadline);
  }
}

// Each piece waits for the unit's true answer before the next one goes, which paces the upload and
// keeps the order. False means either a failed call or a cancel by keepGoing.
bool USBSensorPrivate::sendToFlarm(const uint8_t* bytes, unsigned count, const std::function<bool()>& keepGoing) {
  for (unsigned at = 0; at < count; at += kPortChunk) {
    const std::string chunk(reinterpret_cast<const char*>(bytes) + at, std::min<size_t>(count - at, kPortChunk));
    if (!callUnitAndWait(unitproc::SEND_FLARM_DATA, unitproc::packText(chunk))) {
      diag("send error.\n");
      return false;
    }
    if (!keepGoing()) return false;
  }
  return true;
}

// Does not wait: it returns 0 when nothing is there. With 300 bytes waiting and room for 256, the
// other 44 stay for the next call.
unsigned USBSensorPrivate::receiveFromFlarm(uint8_t* buffer, unsigned capacity) {
  serviceLink();
  std::lock_guard<std::mutex> lock(dataLock);
  const size_t count = std::min<size_t>(capacity, portText.size());
  std::copy(portText.begin(), portText.begin() + static_cast<long>(count), buffer);
  portText.erase(0, count);
  return static_cast<unsigned>(count);
}

// True also when the time runs out without bytes, so the caller must check what it receives; false
// means only that keepGoing cancelled. keepGoing is asked after each wake, not at a fixed rate.
bool USBSensorPrivate::waitForFlarm(unsigned ms, bool untilBytes, const std::function<bool()>& keepGoing) {
  const double end = getSecs() + ms / 1000.0;
  serviceLink();
  while (keepGoing()) {
    if (getSecs() >= end || (untilBytes && flarmBytesWait())) return true;
    sleepOnLink(end);
  }
  return false;
}

bool USBSensorPrivate::flarmBytesWait() {
  std::lock_guard<std::mutex> lock(dataLock);
  return !portText.empty();
}

// Sleeps until the link has traffic, flarmWake is signalled or the nearest time is due. With 200
// ms to the deadline, a link step due in 50 ms and a negative time from the endpoint, the limit is
// 50. A limit left at -1 makes poll wait without a time-out.
void USBSensorPrivate::sleepOnLink(double dueSecs) {
  std::vector<pollfd> handles{{flarmWake.handle(), POLLIN, 0}};
  int limit = dueSecs == kNoFlarmDeadline ? -1 : pollMilliseconds(dueSecs - getSecs());
  const auto take = [&limit](int ms) {
    if (ms >= 0 && (limit < 0 || ms < limit)) limit = ms;
  };
  {
    std::lock_guard<std::mutex> lock(dataLock);
    endpoint->addWaitHandles(handles);
    take(rpc->msUntilDue(static_cast<uint32_t>(getMilliSecs())));
    take(endpoint->lookAgainWithinMs());
  }
  // Polls without dataLock, so the other thread can go on with its passes.
  poll(handles.data(), handles.size(), limit);
  // Cleared before the link is serviced and the caller looks again: a signal that comes later
  // stays set and ends the next poll at once.
  flarmWake.clear();
  serviceLink();
}

// Returns an empty text on success, otherwise the message to show. The file is parsed and its
// image checked before the transfer mode starts, so an unusable file sends nothing to the unit.
std::wstring USBSensorPrivate::executeFlarmUpdate(const std::string& file, const std::function<bool()>& keepGoing) {
  std::list<FlarmFirmwareParameter> entries;
  if (!parseFLARMFirmware(entries, file)) return L"Unable to parse firmware file header.";
  for (const FlarmFirmwareParameter& e : entries) {
    diag("-----------------\nentryType: %u\nentryLength: %u\ncrc: %u\nplatformDescriptor: %s\nversion: %s\n"
         "extInfo: %s\nuploadStartAddress: %u\npageSize: %u\nuseIV: %u\ndataStartOffset: %u\ndataLength: %u\n",
         unsigned{e.entryType}, e.entryLength, unsigned{e.crc}, e.platformDescriptor.c_str(), e.version.c_str(),
         e.extInfo.c_str(), e.uploadStartAddress, e.pageSize, e.useIV, e.dataStartOffset, e.dataLength);
  }
  const FlarmFirmwareParameter* image = findFLARM2Firmware(entries);
  if (!image) return L"No valid flarm firmware found.";
  if (!checkFlarmFirmwareImage(*image, file)) return L"The flarm firmware file is damaged.";
  // The steps hold keepGoing by reference, which is valid because the route is used only within
  // this call.
  const FlarmLoaderRoute route{
      [this, &keepGoing](const uint8_t* bytes, unsigned count) { return sendToFlarm(bytes, count, keepGoing); },
      [this](uint8_t* buffer, unsigned capacity) { return receiveFromFlarm(buffer, capacity); },
      [this, &keepGoing](unsigned ms) { return waitForFlarm(ms, false, keepGoing); },
      [this, &keepGoing](unsigned ms) { return waitForFlarm(ms, true, keepGoing); }};
  const auto control = [this](bool on) {
    return callUnitAndWait(unitproc::SET_FLARM_BRIDGE, {static_cast<uint8_t>(on ? 1 : 0)});
  };
  setFlarmTransfer(true);
  // The leading :: selects the free loader function instead of this method of the same name. It
  // blocks until the upload is over, and the normal mode is restored whether it succeeded or not.
  const bool uploaded = ::executeFlarmUpdate(*image, file, control, route);
  setFlarmTransfer(false);
  return uploaded ? std::wstring() : L"Error during flarm firmware update. Try again...";
}
