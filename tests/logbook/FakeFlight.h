#ifndef VANTREL_TEST_FAKEFLIGHT_H
#define VANTREL_TEST_FAKEFLIGHT_H

#include "AirportElement.h"
#include "IFlightObserver.h"
#include "IPanelNotices.h"
#include "IUserNotice.h"

#include <string>
#include <vector>

// A flight set by the test: speed, altitude, the airport near by, the aircraft and the time.
class FakeFlight : public IFlightObserver {
 public:
  FakeFlight() { restore(); }

  // Everything there again: usable sensors, the field near by, an aircraft.
  void restore() {
    usable = hasSpeed = hasAltitude = airportNear = hasAircraft = true;
    field.ident = "EDXW";
    field.name = "Westerland";
    field.elevation = 50;
  }

  bool sensorsUsableForLogging() override { return usable; }
  bool groundSpeed(double& value) override {
    value = knots;
    return hasSpeed;
  }
  bool altitude(double& value) override {
    value = metres;
    return hasAltitude;
  }
  AirportElement* nearestAirport() override { return airportNear ? &field : nullptr; }
  bool currentAircraft(std::string& model, std::string& registration) override {
    if (!hasAircraft) return false;
    model = "C172";
    registration = "D-EXYZ";
    return true;
  }
  UtcStamp utcNow() override { return now; }

  // Height above the field in feet, as an altitude in metres.
  void setHeightFt(double feet) { metres = (feet + field.elevation) * 0.3048; }

  bool usable = true;
  bool hasSpeed = true;
  bool hasAltitude = true;
  bool airportNear = true;
  bool hasAircraft = true;
  double knots = 0.0;
  double metres = 0.0;
  AirportElement field;
  UtcStamp now;
};

class FakeLogbookPanels : public IPanelNotices {
 public:
  void setMessage(const void*, const std::wstring& text, int, int) override { messages.push_back(text); }
  void removeMessage(const void*) override {}
  void onSensorsChanged() override {}
  bool processEvent(const irr::SEvent&) override { return false; }
  void showHelpPage(const std::string&) override {}

  std::vector<std::wstring> messages;
};

class FakeLogbookNotice : public IUserNotice {
 public:
  void showMessageBox(const std::wstring& text) override { boxes.push_back(text); }
  void showState(const std::wstring&) override {}

  std::vector<std::wstring> boxes;
};

#endif
