#ifndef VANTREL_USBSENSORPRIVATE_H
#define VANTREL_USBSENSORPRIVATE_H

#include "ADSBTextReader.h"
#include "FlarmSentenceReader.h"
#include "GPS_Data.h"
#include "IRawSource.h"
#include "IUCRemoteProcedureCallReceiver.h"
#include "IUCRemoteProcedureCaller.h"
#include "InternalRawDataSource.h"
#include "NMEAParser.h"
#include "UCRPC.h"
#include "UnitADSBRing.h"
#include "UnitEngineChannels.h"
#include "UnitInertialSamples.h"
#include "UnitSampleCheck.h"
#include "WakeSignal.h"
#include "unitProcedures.h"
#include "units.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class IUnitEndpointFactory;

// The link to the second-generation sensor unit over its USB serial port: it takes the unit's calls
// (samples, GNSS sentences, ADS-B frames, engine, CAN and air values) and is the raw source of the
// unit's own fusion, whose thread pumps the link in receiveAndLockData and holds the data lock until
// unLock. Between passes that thread sleeps on the link's handles until bytes arrive or the link
// has something due. Everyone else takes the same lock before touching the link or what it received.
//
// The unit is connected while its calls keep coming (1.5 s); at every connection it is asked for its
// set-up state and its hardware. Its data is used only once it has answered the hardware question:
// any device with the generic USB id would otherwise be taken for the unit.
class USBSensorPrivate : public UCRPC::IUCRemoteProcedureCaller,
                         public UCRPC::IUCRemoteProcedureCallReceiver,
                         public IRawSource {
 public:
  struct AirQuality {
    uint8_t accuracy = 0;            // 0 to 3
    uint32_t breathVocEquivalent = 0;  // 0.1 ppm
    uint32_t iaq = 25;               // 0.1
  };
  struct CounterParameters {
    uint32_t minimumRisePeriodUs = 0;
    uint32_t minimumPeakTimeUs = 0;
    bool positiveLogic = false;
  };

  USBSensorPrivate(IUnitEndpointFactory& endpoints, ThreadInfo* thread);
  ~USBSensorPrivate() override;
  USBSensorPrivate(const USBSensorPrivate&) = delete;
  USBSensorPrivate& operator=(const USBSensorPrivate&) = delete;

  std::mutex& getDataLock() { return dataLock; }
  bool isConnected() const { return connected; }
  IRawADSBSource* getADSBSource() { return &adsbFrames; }
  // The rest with the data lock held.
  bool isUnitKnown() const { return unitKnown; }
  UnitEngineChannels& getEngineChannels() { return engine; }
  AirQuality getAirQuality() const { return air; }
  // True once the unit's NMEA carried a FLARM sentence since the last (re)connection.
  bool hasSeenFlarmData() const { return flarm.hasSeenFlarmData(); }
  // FLARM's targets and status, read from the unit's NMEA.
  FlarmSentenceReader& getFlarm() { return flarm; }
  // Procedure 20; a call that cannot be placed is reported and dropped.
  void sendAutopilotSentence(const std::string& sentence);
  // Sent to the unit every 5 s while connected; a channel keeps its entry until replaced.
  void setCounterParameters(uint8_t channel, const CounterParameters& parameters);
  unsigned droppedFrames() const { return rpc->droppedFrames(); }
  // The FLARM/GNSS port behind the unit, with the data lock held: what it said since the last take
  // (nothing while a FLARM update reads it), and text to it in calls of 256 bytes without answer;
  // the send returns whether the unit is connected.
  std::string takePortText();
  bool sendPortText(const std::string& text);

  // Uploads the FLARM2 image of a firmware container to the FLARM behind the unit: empty after
  // success, else what to tell the pilot. Call it without the data lock and off the main thread: it
  // takes the lock only for each step, so the fusion keeps running. It sleeps on the link until the
  // unit answers, the FLARM speaks or a time is due, and every wait is bounded and ends early once
  // keepGoing, which it asks whenever it wakes, returns false.
  std::wstring executeFlarmUpdate(const std::string& file, const std::function<bool()>& keepGoing);
  // Any thread: wakes the update's sleep, so that it asks keepGoing at once.
  void interruptFlarmUpdate() { flarmWake.signal(); }

  // UCRPC::IUCRemoteProcedureCallReceiver
  void callProcedure(UCRPC::IUCRPC* link, uint16_t functionId, const uint8_t* payload, uint16_t length) override;
  // UCRPC::IUCRemoteProcedureCaller
  void OnProcedureResult(const uint8_t* payload, uint16_t length, uint16_t functionId) override;
  void OnProcedureError(ProcedureError code, uint16_t functionId) override;

  // IRawSource: the getters hold between receiveAndLockData and unLock on the fusion thread.
  void receiveAndLockData(ThreadInfo* thread, unsigned int nowMs) override;
  void unLock() override;
  bool getCompatibility() override { return true; }
  bool getAcc(irr::core::vector3d<double>& acc) override;
  bool getGyro(irr::core::vector3d<double>& gyro) override;
  bool getMag(irr::core::vector3d<double>& mag) override;
  bool getUnCalibratedMag(irr::core::vector3d<double>& mag) override;
  bool getGPS(GPS_Data& gps) override;
  bool getIntegratedMatrix(Matrix3x3& m) override;
  bool getTemperature(double& celsius) override;
  bool getPressure(double& hectopascal) override;
  bool getStaticPressure(double& hectopascal) override;
  bool getTotalPressure(double& hectopascal) override;
  bool getOAT(double& celsius) override;
  bool getSamplePeriod(double& seconds) override;
  bool getDeltaMatrix(Matrix3x3& delta, double& t0, double& t1) override;
  std::string getRawNMEA() override { return std::string(); }
  void setInterpolatedMatrix(ThreadInfo* thread, const Matrix3x3& m) override;
  void setCalibrationBias(ThreadInfo* thread, double x, double y, double z, double w) override;
  void setMagCalibration(ThreadInfo* thread, double x, double y, double z) override;
  void setCalibrationMatrix(ThreadInfo* thread, const Matrix3x3& m) override;
  bool receiveUnCorrectedAcc(ThreadInfo* thread, irr::core::vector3d<double>& acc) override;
  bool getConnectivity() override { return connected; }
  std::string getName() override;
  // The link is pumped in the fusion's passes: the fusion sleeps on its handles, and until whatever
  // the link or the connection has due without input (a call to send again, a flush, a reopening,
  // the connection's end, the counter upload or the FLARM rate search's next step).
  void addWaitHandles(std::vector<pollfd>& handles) override;
  int lookAgainWithinMs(unsigned int nowMs) override;
  void setDataSignal(WakeSignal* signal) override { internalSource.setDataSignal(signal); }
  void dropDataSignal(WakeSignal* signal) override { internalSource.dropDataSignal(signal); }

  static const char* const NAME;

 private:
  struct PressureRecord {
    uint32_t pressurePa = 0;
    uint16_t secondReading = 0;
    uint32_t timeUs = 0;
    bool delivered = false;
  };

  void askForIdentity();
  void whileConnected(double now);
  // Seconds from now until whileConnected has a step due; negative when none will be.
  double connectedStepDueIn(double now) const;
  void searchFlarmBaudRate(double now);
  void takeData(uint16_t functionId, const uint8_t* payload, uint16_t length);
  void takeNMEA(const std::string& text);
  void takeADSBText(const std::string& text);
  void takeEnvironment(const unitproc::EnvironmentSample& sample);
  void takePressure(const unitproc::PressureSample& sample);
  void takeHardwareInfo(uint16_t functionId, const uint8_t* payload, uint16_t length);
  bool gpsQualifies(const GPS_Data& fix) const;
  void setFlarmTransfer(bool on);
  void serviceLink();
  bool callUnitAndWait(uint16_t functionId, const std::vector<uint8_t>& payload);
  bool sendToFlarm(const uint8_t* bytes, unsigned count, const std::function<bool()>& keepGoing);
  unsigned receiveFromFlarm(uint8_t* buffer, unsigned capacity);
  // About ms milliseconds, or until the FLARM's bytes wait when untilBytes; false once keepGoing
  // says stop.
  bool waitForFlarm(unsigned ms, bool untilBytes, const std::function<bool()>& keepGoing);
  bool flarmBytesWait();
  // Sleeps until the link has input or something due, the update is woken or dueSecs comes, then
  // services the link.
  void sleepOnLink(double dueSecs);
  bool pressureOf(int index, double& hectopascal) const;

  std::mutex dataLock;
  std::unique_ptr<ICommunicationEndpoint> endpoint;
  std::unique_ptr<UCRPC::UCRPC> rpc;
  InternalRawDataSource internalSource;
  GPS_Data internalGPS;
  bool internalGPSValid = false;

  uint32_t unitId = 0;
  uint16_t unitVersions = 0;
  uint32_t accessoryId = 0;
  uint16_t accessoryVersions = 0;
  bool unitKnown = false;
  bool accessoryKnown = false;

  UnitInertialSamples inertial;
  std::array<UnitSampleCheck, 2> pressureChecks;
  std::array<PressureRecord, 2> pressures;
  double cabinPressure = units::STANDARD_PRESSURE_HECTOPASCAL;
  double temperature = 25.0;       // °C
  AirQuality air;
  double outsideTemperature = 0.0;
  bool outsideTemperatureAvailable = false;
  double referenceTemperature = 0.0;
  bool referenceTemperatureAvailable = false;
  UnitEngineChannels engine;

  std::atomic<bool> connected{true};
  double lastData;

  NMEAParser nmea;
  // The port's text since the last take; a FLARM update reads it itself while flarmTransfer is set.
  std::string portText;
  bool flarmTransfer = false;
  // Given while an update may sleep: the unit answered its call, the FLARM sent bytes, or the
  // update is interrupted. Whichever thread pumps the link gives it.
  WakeSignal flarmWake;
  FlarmSentenceReader flarm;
  GPS_Data unitGPS;
  ADSBTextReader adsbText;
  UnitADSBRing adsbFrames;

  std::map<uint8_t, CounterParameters> counterParameters;
  double counterUpload = 0.0;
  // FLARM baud-rate search: 0 pause, 1 listen, 2 found.
  int flarmSearchState = 0;
  double flarmSearchTime = 0.0;
  size_t flarmBaudIndex = 0;
};

#endif
