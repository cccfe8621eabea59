/*
 * Finds out which built-in sensors deliver data by running one short-lived fusion, and waits a
 * limited time for the link to a Wi-Fi sensor unit. The sensor result sits in one process-wide
 * record under a mutex: the first call fills it and later calls copy it. The link wait shares none
 * of that state and hands the connected client to its caller.
 */
#include "internalSensorAvailability.h"

#include "CMBox.h"
#include "Context.h"
#include "FusionSettings.h"
#include "IRotationEstimation.h"
#include "IFusionScreens.h"
#include "IWifiSensorUnitFactory.h"
#include "InternalSensorFusion.h"
#include "RotationEstimationRegistry.h"
#include "ThreadInfo.h"
#include "guiUtilities.h"
#include "redrawRequest.h"
#include "timing.h"

#include <IrrlichtDevice.h>

#include <mutex>

namespace {

// How long the unit's command link may take to come up.
constexpr double UNIT_CONNECT_SECONDS = 5.0;

// The four flags mean something only once checked is true; hold the mutex to read or write any of
// them.
struct Availability {
  std::mutex mutex;
  bool checked = false;
  bool gyro = false, acc = false, mag = false, gps = false;
};

Availability& cached() {
  static Availability availability;
  return availability;
}

FusionSettings probeSettings(Context* context) {
  FusionSettings s;
  // Without a context the path stays relative to the working directory.
  s.calibrationFile = context ? context->getPath("data/calibration.ini") : "data/calibration.ini";
  s.timeout = 2000;
  s.receiveBufferSize = 1024;
  s.slerpPerSecond = 0.3;
  s.rollContribution = 0.25;
  s.fallbackSpeed = 120.0;
  s.accSigma = s.magSigma = s.angularSigma = 1.0;
  s.useGPSFilter = true;
  s.maxAcc = 20.0;
  s.gpsK = 0.1;
  s.referenceMode = 0;
  s.estimatorType = IRotationEstimationFactory::ACC_AND_MAG_AT_0_VELOCITY;
  s.autoCalibFactor = 0.4;
  s.restAccThreshhold = 0.1;
  s.restGyrThreshhold = 0.24;
  s.autoCalibRecoveryTime = 36000.0;
  s.useAHRS = true;
  return s;
}

}  // namespace

void checkInternalSensorAvailability(Context* context, const RotationEstimationRegistry& registry, bool& gyro,
                                     bool& acc, bool& mag, bool& gps) {
  Availability& a = cached();
  // Held through the whole probe, so a second caller waits for the result instead of starting
  // another fusion.
  std::lock_guard<std::mutex> lock(a.mutex);
  if (!a.checked) {
    IRotationEstimation* estimators[IRotationEstimationFactory::TYPE_COUNT];
    registry.createAll(estimators);
    InternalSensorFusion probe(context ? context->pathResolver : nullptr, ThreadInfo::forMainThread(), estimators,
                               probeSettings(context), false, false, nullptr);
    std::string message;
    int duration = 0;
    bool warning = false;
    // One update comes before the query; its message, duration and warning are dropped.
    probe.Update(message, duration, warning);
    probe.checkAvailable(a.gyro, a.acc, a.mag, a.gps);
    // Set last, so a probe that throws is repeated by the next call. After that, a sensor found
    // missing stays missing until the process ends.
    a.checked = true;
  }
  gyro = a.gyro, acc = a.acc, mag = a.mag, gps = a.gps;
}

std::unique_ptr<IWifiFusionClient> tryConnectToBrimolith(Context* context, IWifiSensorUnitFactory* units,
                                                         IFusionScreens* screens, const std::string& knownAddress) {
  irr::IrrlichtDevice* device = context ? context->getIrrlichtDevice() : nullptr;
  if (device) showState(device, L"Please wait...");
  std::unique_ptr<IWifiFusionClient> client = units ? units->createFusionClient(knownAddress, screens) : nullptr;
  // Counted from after the client's creation: at 100.0 s the wait ends at 105.0 s.
  const double end = getSecs() + UNIT_CONNECT_SECONDS;
  // Window input ends a sleep only where the window is let handle it.
  const int windowInput = screens ? loopInputFile() : -1;
  bool up = client && client->isLinkConnected();
  while (client && !up && getSecs() < end) {
    if (screens) screens->keepResponsive();
    // The deadline is absolute, so waking early for input does not lengthen the total wait.
    up = client->waitForLink(end, windowInput);
  }
  if (up) return client;
  // Also reached when there is no factory or it made no client; without a device the failure is
  // silent.
  if (device)
    new CMBox(device,
              L"Error: Brimolith not connected.\nPlease check your wifi settings and\nmake sure the Brimolith is turned on.",
              0.5f, 0.5f, L"OK", nullptr, -1, -1, true, irr::gui::EGUIA_CENTER, irr::gui::EGUIA_CENTER);
  return nullptr;
}
