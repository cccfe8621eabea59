#ifndef VANTREL_APPTRACKER_H
#define VANTREL_APPTRACKER_H

#include "AppTrackerData.h"
#include "IniFile.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>

class IRPC;
class ITrackedScreen;

// Keeps the installation's usage statistics (AppTrackerData) in a section of an ini file: counts the
// start, books the time the window is active, records the trail of tracked screens and free-form
// fields, and pushes the record to the online service ("pushAppTrackerData") followed by saving the
// file, at the start, at the earliest 60 s after a change and at the end.
// Disabled, it sends nothing and writes nothing (it still counts in memory); without a service
// client it only writes the file. Main thread only.
class AppTracker {
 public:
  struct Services {
    // The online service; null when no service address is configured.
    IRPC* rpc = nullptr;
    std::function<bool()> windowActive;
    // Wall-clock seconds since 1970.
    std::function<int64_t()> epochNow;
  };

  // Reads the record, counts this start and pushes once.
  AppTracker(Services services, const std::string& iniPath, const std::string& id, const std::string& appVersion,
             bool enabled);
  // Books a running stretch of active time and pushes what changed; detaches the tracked screens.
  virtual ~AppTracker();
  AppTracker(const AppTracker&) = delete;
  AppTracker& operator=(const AppTracker&) = delete;

  virtual void pushToServerAndSave();
  virtual void startTimeTracking();
  virtual void stopTimeTracking();
  virtual void setEnabled(bool enabled);
  // Once per system step: window activity, the screen trail, and the push of a change 60 s old.
  virtual void update();
  // Grows the list when needed; an unchanged value does not dirty the record.
  virtual void setAdditionalField(unsigned index, const std::string& value, bool markDirty);
  // The field, or an empty text beyond the list.
  virtual const std::string& getAdditionalField(unsigned index) const;
  void setDirty();

  // The screen trail: a screen is registered, tells each drawing, and leaves when it goes.
  void addScreenTracker(ITrackedScreen* screen);
  void screenDrawn(ITrackedScreen* screen);
  void screenGone(ITrackedScreen* screen);

  const AppTrackerData& getData() const { return data; }

 private:
  void bookTrackedTime();

  AppTrackerData data;
  Services services;
  std::string iniPath;
  IniFile ini;
  std::set<ITrackedScreen*> trackers;
  ITrackedScreen* previousTracker = nullptr;
  ITrackedScreen* drawnTracker = nullptr;
  bool windowActive = false;
  uint64_t runUsageTime = 0;
  uint64_t trackingStart = 0;
  double dirtySince = 0;
  bool enabled;
};

#endif
