/*
 * Follows the battery's charge and power state and turns changes into redraws, history samples and
 * panel messages. step() drives it all: it remembers the old values, polls once more than a second
 * has passed, records the fill, then compares old with new to decide on messages.
 */
#include "BatteryMonitor.h"

#include "IPanelNotices.h"
#include "redrawRequest.h"
#include "timing.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

BatteryMonitor::BatteryMonitor() : lastPoll(getSecs()), history(9, 1.0, 3.0) {}

bool BatteryMonitor::readFirstLine(const std::string& file, std::string& line) const {
  for (const std::string& directory : directories) {
    std::ifstream in(directory + file);
    if (!in) continue;
    std::getline(in, line);
    return true;
  }
  return false;
}

// A file found in no directory leaves its old value in place. Any status text other than
// Discharging, such as Full, counts as external power.
void BatteryMonitor::poll() {
  std::string line;
  if (readFirstLine("/capacity", line)) fill = std::strtod(line.c_str(), nullptr) / 100.0;
  if (readFirstLine("/status", line)) state = line == "Discharging" ? DISCHARGING : EXTERNAL_POWER;
}

void BatteryMonitor::recordFill(double now) {
  if (std::fabs(fill - history.newestValue()) <= 0.0001) return;
  ++changeCount;
  history.add(fill, now);
}

void BatteryMonitor::step(IPanelNotices* panels, const void* powerOwner) {
  const double now = getSecs();
  // Taken before the poll, so a change shows in one step only and its message is not raised again
  // by later steps.
  const int stateBefore = state;
  const double fillBefore = fill;
  if (now - lastPoll > 1.0) {
    lastPoll = now;
    poll();
    // The battery panel shows the state and the charge.
    if (state != stateBefore || fill != fillBefore) requestRedraw();
  }
  recordFill(now);
  if (panels) showMessages(panels, powerOwner, stateBefore, fillBefore);
}

void BatteryMonitor::showMessages(IPanelNotices* panels, const void* powerOwner, int stateBefore,
                                  double fillBefore) {
  if (stateBefore == EXTERNAL_POWER && state <= DISCHARGING)
    panels->setMessage(powerOwner, L"\nExternal power lost.\n", IPanelNotices::ALERT, -1);
  // UNKNOWN lies below DISCHARGING, so a first reading of external power removes the message too.
  if (stateBefore <= DISCHARGING && state == EXTERNAL_POWER) panels->removeMessage(powerOwner);
  if (state == UNKNOWN) return;
  // The thresholds are single-precision values, as the levels were always compared.
  if (fill > static_cast<double>(0.15f)) return;
  // Only a step that moved the fill by more than half a percentage point goes on: 0.15 to 0.14
  // shows 14%, an unchanged fill nothing.
  if (std::fabs(fill - static_cast<double>(static_cast<float>(fillBefore))) <= static_cast<double>(0.005f)) return;
  const int percent = static_cast<int>(100.0 * fill + 0.5);
  panels->setMessage(&lowBatteryOwner, L"\nLow Battery: " + std::to_wstring(percent) + L"%\n",
                     IPanelNotices::ALERT, -1);
}

bool BatteryMonitor::getChargeSpeed(double& rate) {
  if (changeCount <= 1) return false;
  rate = history.rate();
  return true;
}
