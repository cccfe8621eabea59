#ifndef VANTREL_TEST_INSTRUMENTFIXTURE_H
#define VANTREL_TEST_INSTRUMENTFIXTURE_H

#include "Altitude_Data.h"
#include "Attitude_Data.h"
#include "Heading_Data.h"
#include "InstrumentSensor.h"
#include "ManualClock.h"
#include "PanelManagerFixture.h"
#include "SensorManager.h"
#include "timing.h"
#include "widgets/WidgetHarness.h"

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

// The battery's files as the hub reads them at its next step, which is taken after more than the
// hub's polling interval.
inline void setBattery(TempDir& tmp, ManualClock& clock, SensorManager& hub, const std::string& capacity,
                       const std::string& status) {
  tmp.write("BAT0/capacity", capacity + "\n");
  tmp.write("BAT0/status", status + "\n");
  clock.advanceSecs(1.5);
  hub.Update();
}

// The panel manager's fixture with the program's skin, drawer and font, the media of the source
// tree, the instruments' sensor hub and the settable clock.
class InstrumentTest : public PanelManagerTest {
 protected:
  explicit InstrumentTest(Skin::Mode mode = Skin::DARK)
      : ui(device, mode),
        instruments(tmp.file("BAT0")),
        hub(instruments.hub),
        sensor(instruments.sensor),
        flight(&instruments.flight) {
    std::filesystem::create_directory_symlink(sourceDir() + "/media", tmp.file("media"));
    context->skin = ui.skin;
    context->drawer = ui.skins->drawer.get();
    context->font = ui.font;
    makeManager();
    panels->setSensorHub(hub.get(), hub.get(), &hub->getPushedValues());
  }
  ~InstrumentTest() override {
    panels.reset();
    context->skin = nullptr;
    context->drawer = nullptr;
    context->font = nullptr;
  }

  void freshRecords() { instruments.freshRecords(); }
  // The flight data of a frame drawn now.
  void capture() { instruments.capture(); }
  void setBattery(const std::string& capacity, const std::string& status) {
    ::setBattery(tmp, clock, *hub, capacity, status);
  }

  ManualClock clock{100.0};
  WidgetHarness ui;
  InstrumentHub instruments;
  std::unique_ptr<SensorManager>& hub;
  InstrumentSensor*& sensor;
  const FlightData* const flight;
};

#endif
