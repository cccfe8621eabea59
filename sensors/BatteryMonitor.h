#ifndef VANTREL_BATTERYMONITOR_H
#define VANTREL_BATTERYMONITOR_H

#include "BatteryHistory.h"

#include <string>
#include <vector>

class IPanelNotices;

// The device battery as the power-supply files tell it, read at most once a second, with the
// messages for lost external power and a low battery. A device without those files never shows
// a message.
class BatteryMonitor {
 public:
  enum State { UNKNOWN = 0, DISCHARGING = 1, EXTERNAL_POWER = 2 };

  BatteryMonitor();

  void setDirectories(const std::vector<std::string>& directories) { this->directories = directories; }
  // powerOwner keys the external-power message; the low-battery message has a key of its own.
  void step(IPanelNotices* panels, const void* powerOwner);

  int getState() const { return state; }
  double getFill() const { return fill; }
  // False while the fill has changed at most once.
  bool getChargeSpeed(double& rate);
  double getLastSampleTime() const { return history.newestTime(); }

 private:
  // True when the file of the first directory that has it was read.
  bool readFirstLine(const std::string& file, std::string& line) const;
  void poll();
  void recordFill(double now);
  void showMessages(IPanelNotices* panels, const void* powerOwner, int stateBefore, double fillBefore);

  std::vector<std::string> directories;
  double lastPoll;
  int state = UNKNOWN;
  double fill = 0.0;
  unsigned changeCount = 0;
  BatteryHistory history;
  // Its address keys the low-battery message.
  const char lowBatteryOwner = 0;
};

#endif
