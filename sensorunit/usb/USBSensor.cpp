/*
 * Joins the sensor unit's link, its fusion, the ADS-B and FLARM targets and the software radios
 * into one sensor. Update runs the frame: it collects the radios' records, advances the fusion,
 * takes over under the link's data lock what was received, and then warns and merges traffic from
 * its own copies without the lock. getData hands out pointers to this sensor's records, the
 * fusion's or the radios', so the destructor takes the parts down in a fixed order.
 */
#include "USBSensor.h"

#include "ADSB.h"
#include "FlarmUpdateJob.h"
#include "Heading_Data.h"
#include "IActiveRadio.h"
#include "IAirQualitySetting.h"
#include "ICounterInputReader.h"
#include "IPanelNotices.h"
#include "IPortTerminal.h"
#include "ISensorFusion.h"
#include "ThreadInfo.h"
#include "TrafficElement.h"
#include "UATUplink_Data.h"
#include "USBSensorFactory.h"
#include "USBSensorPrivate.h"
#include "USBSensorRTLSDRManager.h"
#include "flarmStatusText.h"
#include "utf8.h"
#include "timing.h"
#include "trafficHelpers.h"

#include <chrono>
#include <map>
#include <utility>

namespace {

constexpr size_t kMaxAutopilotSentence = 256;
// How often the screen is drawn while a FLARM update runs on its thread.
constexpr auto kFlarmUpdateFrame = std::chrono::milliseconds(20);
constexpr double kRadiansPerDegree = 1.0 / 57.29577950560105;

// Breath VOC equivalent (0.1 ppm) from which, and IAQ (0.1) above which, the air is bad; by sensitivity.
struct AirBounds {
  uint32_t breathVoc;
  uint32_t iaq;
};
constexpr AirBounds kAirBounds[] = {{300, 1509}, {700, 2009}, {1400, 2509}};

}  // namespace

// The link comes first because the fusion and the ADS-B decoder are built on it. Starting
// lastAirWarning at the present time holds back air warnings for the first AIR_WARNING_SECONDS.
USBSensor::USBSensor(USBSensorFactory* factory_, bool forceGroundtrack)
    : ACalibratedSensor(factory_->getAutopilotHost(), factory_, "\r\n", -1.0, factory_->makeCalibration()),
      factory(factory_),
      link(std::make_unique<USBSensorPrivate>(*factory_->getEndpoints(), ThreadInfo::forMainThread())),
      lastAirWarning(getSecs()) {
  fusion = factory->makeFusion(link.get(), forceGroundtrack);
  sensorFusion = fusion.get();
  adsb = std::make_unique<ADSB>(link->getADSBSource());
  radios = std::make_unique<USBSensorRTLSDRManager>([this] { forgetRadioRecords(); });
  if (IActiveRadio* hub = factory->getHub().radios) hub->setActiveRadioManager(radios.get());
  setShowAutopilotSettings(true);
  enableExtraButton(L"GNSS & Flarm");
}

USBSensor::~USBSensor() {
  // The terminal's functions capture this sensor, so it closes while link and portText still
  // exist.
  terminal.reset();
  IActiveRadio* hub = factory->getHub().radios;
  // Only this sensor's own manager is taken off the hub; one that was set in the meantime stays.
  if (hub && hub->getActiveRadioManager() == radios.get()) hub->setActiveRadioManager(nullptr);
  forgetRadioRecords();
  // The fusion's thread pumps the link: it ends first.
  sensorFusion = nullptr;
  fusion.reset();
  adsb.reset();
  radios.reset();
  link.reset();
}

std::string USBSensor::getName() { return USBSensorPrivate::NAME; }

// radioData and radioTraffic only borrow the manager's records, so the pointers must go before
// those records do. The merged traffic is emptied along with them.
void USBSensor::forgetRadioRecords() {
  radioData.fill(nullptr);
  radioTraffic.clear();
  traffic.deleteTraffic();
}

void USBSensor::collectRadioRecords(bool& newUplink) {
  radios->Update();
  radioData.fill(nullptr);
  radioTraffic.clear();
  for (unsigned radio = 0; radio < radios->getRadioCount(); ++radio) {
    for (unsigned index = 0; index < radios->getReceiverDataTypeCount(radio); ++index) {
      ISensorData* record = radios->getReceiverData(radio, index);
      if (!record) continue;
      // With several radios the last record of a type wins. Traffic is gathered separately as
      // well, so that no radio's targets are lost.
      radioData[record->getType()] = record;
      if (record->getType() == ISensorData::TRAFFIC) radioTraffic.push_back(record);
      if (record->getType() == ISensorData::UAT_UPLINK && !static_cast<UATUplink_Data*>(record)->packages.empty())
        newUplink = true;
    }
  }
}

void USBSensor::showFusionMessage(const std::string& text, int durationMs, bool warning) {
  IPanelNotices* panels = factory->getPanels();
  if (text.empty() || !panels) return;
  panels->setMessage(&fusionMessageKey, convertUtf8ToWString(text),
                     warning ? IPanelNotices::ALERT : IPanelNotices::NORMAL, durationMs);
}

bool USBSensor::Update() {
  bool newUplink = false;
  collectRadioRecords(newUplink);
  updateAutopilotPackages();
  std::string message;
  int duration = 0;
  bool warning = false;
  const bool fused = fusion->Update(message, duration, warning);
  showFusionMessage(message, duration, warning);
  const double now = getSecs();
  const IAirQualitySetting* airQuality = factory->getHub().airQuality;
  // Without the setting the value is 3, one past the last entry of kAirBounds, which turns the air
  // check off.
  const int sensitivity = airQuality ? airQuality->getIAQSensitivity() : 3;
  // publishReceived also fills flarmStatus and flarmTargets, so it has to run before
  // showFlarmStatus and assembleTraffic.
  followAirQuality(publishReceived(sensitivity, now), now);
  showFlarmStatus();
  assembleTraffic(now);
  return fused || newUplink;
}

// Takes over, under the link's lock, what arrived during the last frame; true when the air is bad.
bool USBSensor::publishReceived(int sensitivity, double now) {
  std::lock_guard<std::mutex> lock(link->getDataLock());
  // Whatever the terminal did not fetch during the last frame is dropped.
  portText = link->takePortText();
  const FlarmSentenceReader::Status status = link->getFlarm().handOver(now, flarmTargets);
  if (status.severity >= 0) flarmStatus = status;
  UnitEngineChannels& channels = link->getEngineChannels();
  engineUpdated = channels.publishEngine(engine);
  canUpdated = channels.publishCAN(can);
  const USBSensorPrivate::AirQuality air = link->getAirQuality();
  // Readings with an accuracy below 2 count as good air, as does a sensitivity outside the table.
  if (sensitivity < 0 || sensitivity >= 3 || air.accuracy < 2) return false;
  const AirBounds& bounds = kAirBounds[sensitivity];
  // The two bounds compare differently: at sensitivity 1 a breath VOC value of 700 is already bad,
  // while an IAQ of 2009 is not and 2010 is.
  return air.breathVocEquivalent >= bounds.breathVoc || air.iaq > bounds.iaq;
}

// Steps through 0 (good), 1 (bad, waiting) and 2 (bad for longer than AIR_PENDING_SECONDS). A
// single good frame returns to 0 and starts the wait afresh. In state 2 the warning repeats, but
// lastAirWarning outlives the reset, so air that swings between good and bad cannot warn more
// often than every AIR_WARNING_SECONDS.
void USBSensor::followAirQuality(bool bad, double now) {
  if (!bad) {
    airState = 0;
    return;
  }
  if (airState == 0) {
    airState = 1;
    airPendingSince = now;
    return;
  }
  if (airState == 1) {
    if (now - airPendingSince > AIR_PENDING_SECONDS) airState = 2;
    return;
  }
  if (now - lastAirWarning <= AIR_WARNING_SECONDS) return;
  lastAirWarning = now;
  if (IPanelNotices* panels = factory->getPanels())
    panels->setMessage(&airQualityKey, L"WARNING: Bad air quality detected (VOC or CO)", IPanelNotices::ALERT, 60000);
}

// Each code once for the sensor's life, and only for a severity above 0.
void USBSensor::showFlarmStatus() {
  const FlarmSentenceReader::Status status = flarmStatus;
  // Cleared at once, so a status is looked at in one frame only.
  flarmStatus = FlarmSentenceReader::Status();
  // The severity is tested first, so a code seen with severity 0 is not marked as shown and can
  // still raise an alert later.
  if (status.severity <= 0 || !shownFlarmCodes.insert(status.code).second) return;
  if (IPanelNotices* panels = factory->getPanels())
    panels->setMessage(&flarmStatusKey, flarmStatusText(status.severity, status.code), IPanelNotices::ALERT,
                       FLARM_STATUS_MS);
}

// The unit's ADS-B and FLARM targets and the radios' traffic as one picture: per address the most
// complete. FLARM targets move on along their tracks between their sentences.
void USBSensor::assembleTraffic(double now) {
  adsb->Update();
  std::map<uint32_t, TrafficElement*> merged;
  auto* received = static_cast<Traffic_Data*>(adsb->getData(0));
  for (const auto& entry : received->traffic) mergeTraffic(merged, entry.second.get());
  for (auto& entry : flarmTargets) {
    FlarmSentenceReader::Target& target = entry.second;
    // Only the time since the previous step is added, as the element already holds the earlier
    // ones: frames at 10.00 s and 10.02 s move it on by 0.02 s.
    extrapolateTrafficElement(&target.element, now - target.lastExtrapolation, now - target.lastExtrapolation);
    target.lastExtrapolation = now;
    mergeTraffic(merged, &target.element);
  }
  for (ISensorData* record : radioTraffic) {
    for (const auto& entry : static_cast<Traffic_Data*>(record)->traffic) mergeTraffic(merged, entry.second.get());
  }
  traffic.deleteTraffic();
  traffic.version = received->version;
  // merged merely points into the three sources, which change with the next frame; the copies make
  // traffic the owner of what it hands out.
  for (const auto& [address, target] : merged) traffic.traffic[address] = std::make_unique<TrafficElement>(*target);
}

uint32_t USBSensor::lastTimeUpdated(ISensorData::Type type) {
  if (type == ISensorData::ENGINE_DATA) return engineUpdated;
  if (type == ISensorData::CAN_DATA) return canUpdated;
  // Other types have no update counter here and report a constant.
  return 1;
}

ISensorData* USBSensor::getData(ISensorData::Type type) {
  switch (type) {
    case ISensorData::ENGINE_DATA:
      return &engine;
    case ISensorData::CAN_DATA:
      return &can;
    case ISensorData::TRAFFIC:
      return &traffic;
    default:
      break;
  }
  if (type == ISensorData::ATTITUDE && !link->isConnected()) {
    // Without the unit the attitude is level, turned to the last heading.
    if (auto* heading = static_cast<Heading_Data*>(fusion->getData(ISensorData::HEADING))) {
      headingOnlyAttitude.matrix = createYawMatrix(heading->heading * kRadiansPerDegree);
      headingOnlyAttitude.timeStamp = heading->timeStamp;
      return &headingOnlyAttitude;
    }
  }
  // The fusion's record takes precedence; a radio's record serves only types for which the fusion
  // has none. Without the unit, attitude also ends up here if there is no heading.
  if (ISensorData* fused = fusion->getData(type)) return fused;
  return type >= 0 && type < ISensorData::TYPE_COUNT ? radioData[type] : nullptr;
}

bool USBSensor::isDataTypeSupported(ISensorData::Type type) { return fusion->isDataTypeSupported(type); }

std::vector<ISensorData::Type> USBSensor::getSupportedDataTypes() { return fusion->getSupportedDataTypes(); }

ISensor::WarningLevel USBSensor::getWarning(ISensorData::Type type) {
  return link->isConnected() ? fusion->getWarning(type) : WRONG;
}

std::wstring USBSensor::getSensorDetails() { return convertUtf8ToWString(fusion->getSensorDetails()); }

// While the unit is disconnected the sentences stay pending. Otherwise they are cut to
// kMaxAutopilotSentence characters and collected first, so the link's lock is held only for
// sending.
void USBSensor::handleAutopilotPackages() {
  if (!link->isConnected()) return;
  std::vector<std::string> sentences;
  for (std::string& pending : pendingSentences) {
    if (pending.empty()) continue;
    sentences.push_back(pending.substr(0, kMaxAutopilotSentence));
    pending.clear();
  }
  std::lock_guard<std::mutex> lock(link->getDataLock());
  for (const std::string& sentence : sentences) link->sendAutopilotSentence(sentence);
}

void USBSensor::OnAircraftChanged(Aircraft* aircraft) {
  ICounterInputReader* reader = factory->getCounterInputs();
  if (!aircraft || !reader) return;
  // Read before locking; one lock then covers the parameters of all channels.
  const std::vector<CounterInput> inputs = reader->counterInputsOf(aircraft);
  std::lock_guard<std::mutex> lock(link->getDataLock());
  for (const CounterInput& input : inputs)
    link->setCounterParameters(input.channel, {input.minRisePeriodUs, input.minPeakTimeUs, input.positiveLogic});
}

void USBSensor::OnExtraButtonPressed() {
  IUnitScreens* screens = factory->getScreens();
  if (!screens) return;
  // Closes a terminal that is still open before the next one is made, so two never share the
  // port's text.
  terminal.reset();
  IUnitScreens::PortLink port;
  port.send = [this](const std::string& text) {
    std::lock_guard<std::mutex> lock(link->getDataLock());
    return link->sendPortText(text);
  };
  // Hands each piece of text over once and leaves portText empty. It needs no lock, since portText
  // is the sensor's copy and not the link's.
  port.fetch = [this] { return std::exchange(portText, std::string()); };
  port.update = [this](const std::string& file, const std::function<bool()>& keepGoing) {
    return updateFlarm(file, keepGoing);
  };
  terminal = screens->openTerminal(std::move(port));
}

std::wstring USBSensor::updateFlarm(const std::string& file, const std::function<bool()>& keepGoing) {
  FlarmUpdateJob job([this, &file](const std::function<bool()>& going) { return link->executeFlarmUpdate(file, going); },
                     [this] { link->interruptFlarmUpdate(); });
  // Waits in steps of 20 ms and calls keepGoing between them to draw the screen. Cancelling does
  // not leave the loop: it runs on until the job has ended, because the job uses file by reference
  // and its result is read afterwards.
  while (!job.waitFor(kFlarmUpdateFrame)) {
    if (!keepGoing()) job.cancel();
  }
  return job.result();
}
