/*
 * Gathers usage figures in memory and passes them on in batches. The constructor loads the stored
 * record, counts the start and pushes; after that update() drives everything, turning changes of
 * window activity into booked time and the screen reported by screenDrawn() into the trail.
 * Changes only mark the record dirty, and update() pushes it once the delay has passed. The
 * destructor books what is still running and pushes a last time.
 */
#include "AppTracker.h"

#include "IRPC.h"
#include "IRPCValue.h"
#include "ITrackedScreen.h"
#include "diagnostics.h"
#include "timing.h"

#include <ctime>
#include <iomanip>
#include <limits>
#include <sstream>

namespace {

// A change is sent no sooner than this after it was made.
constexpr double kTrackerPushDelaySecs = 60.0;

std::string utcTimeText(int64_t unixTime) {
  const std::time_t time = static_cast<std::time_t>(unixTime);
  std::tm broken{};
  gmtime_r(&time, &broken);
  std::ostringstream text;
  text << std::put_time(&broken, "%c %Z");
  return text.str();
}

}  // namespace

AppTracker::AppTracker(Services given, const std::string& path, const std::string& id, const std::string& appVersion,
                       bool enabled)
    : data(id), services(std::move(given)), iniPath(path), ini(path), enabled(enabled) {
  data.readFromIni(ini);
  data.appVersion = appVersion;
  data.os = "Linux";
  const int64_t now = services.epochNow();
  data.lastUsageUnixTime = static_cast<uint64_t>(now);
  data.lastUsageTime = utcTimeText(now);
  if (data.startCount < std::numeric_limits<uint32_t>::max()) ++data.startCount;
  // Pushed before the trail is cleared, so this first record still carries the screens of the
  // previous run.
  pushToServerAndSave();
  data.lastVisibleGUIElements.clear();
  windowActive = services.windowActive && services.windowActive();
  // 0 stands for "not tracking" throughout the class.
  trackingStart = windowActive ? static_cast<uint64_t>(now) : 0;
}

AppTracker::~AppTracker() {
  if (trackingStart != 0) {
    bookTrackedTime();
    pushToServerAndSave();
  } else if (data.dirty) {
    pushToServerAndSave();
  }
  std::set<ITrackedScreen*> leaving;
  // The set is emptied first, so a screen that calls screenGone() while being detached does not
  // change the set this loop runs over.
  leaving.swap(trackers);
  for (ITrackedScreen* screen : leaving) screen->detachFromTracker();
}

void AppTracker::pushToServerAndSave() {
  if (!enabled) return;
  // No service address configured: nothing leaves the machine.
  if (services.rpc) {
    services.rpc->callRemoteProcedure("pushAppTrackerData", {AppTrackerData::create(data)}, nullptr, 0, true);
  }
  data.writeToIni(ini);
  if (!ini.save(iniPath)) diag("The usage statistics cannot be written to %s\n", iniPath.c_str());
}

void AppTracker::startTimeTracking() {
  if (trackingStart == 0) trackingStart = static_cast<uint64_t>(services.epochNow());
}

void AppTracker::stopTimeTracking() {
  if (trackingStart != 0) bookTrackedTime();
}

void AppTracker::bookTrackedTime() {
  const uint64_t now = static_cast<uint64_t>(services.epochNow());
  // A wall clock set back during the stretch counts as 0 instead of wrapping to a huge unsigned
  // number.
  const uint64_t elapsed = now > trackingStart ? now - trackingStart : 0;
  data.totalUsageTime += elapsed;
  // Sums all active stretches since the start, so the longest time is that of a run, not of one
  // stretch.
  runUsageTime += elapsed;
  if (runUsageTime > data.longestUsageTime) data.longestUsageTime = runUsageTime;
  trackingStart = 0;
  setDirty();
}

void AppTracker::setEnabled(bool on) { enabled = on; }

void AppTracker::setDirty() {
  // Keeps the time of the first change, so that steady changes cannot put off the push: with
  // changes at 100 s and 150 s it is due after 160 s.
  if (data.dirty) return;
  data.dirty = true;
  dirtySince = getSecs();
}

void AppTracker::update() {
  const bool active = services.windowActive && services.windowActive();
  if (active != windowActive) {
    if (active) {
      startTimeTracking();
    } else {
      stopTimeTracking();
    }
    windowActive = active;
  }
  // The last screen drawn since the previous step counts. Steps drawing A, A, B and then nothing
  // add " A", " B" and " -".
  if (drawnTracker != previousTracker) {
    previousTracker = drawnTracker;
    data.lastVisibleGUIElements += previousTracker ? " " + previousTracker->getTrackName() : std::string(" -");
    setDirty();
  }
  drawnTracker = nullptr;
  const double now = getSecs();
  if (data.dirty && now - dirtySince > kTrackerPushDelaySecs) {
    pushToServerAndSave();
    data.dirty = false;
    dirtySince = now;
  }
}

void AppTracker::setAdditionalField(unsigned index, const std::string& value, bool markDirty) {
  // Setting index 3 in a list of one field makes it four long, with empty texts between. Growing
  // can move the list and so invalidate references from getAdditionalField().
  if (index >= data.additionalFields.size()) data.additionalFields.resize(static_cast<size_t>(index) + 1);
  if (data.additionalFields[index] == value) return;
  data.additionalFields[index] = value;
  if (markDirty) setDirty();
}

const std::string& AppTracker::getAdditionalField(unsigned index) const {
  static const std::string kNoAdditionalField;
  return index < data.additionalFields.size() ? data.additionalFields[index] : kNoAdditionalField;
}

void AppTracker::addScreenTracker(ITrackedScreen* screen) {
  if (screen) trackers.insert(screen);
}

void AppTracker::screenDrawn(ITrackedScreen* screen) { drawnTracker = screen; }

void AppTracker::screenGone(ITrackedScreen* screen) {
  trackers.erase(screen);
  // update() asks the drawn screen for its name, so a screen that is gone must not stay here.
  if (drawnTracker == screen) drawnTracker = nullptr;
}
