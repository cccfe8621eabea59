#ifndef VANTREL_TEST_GDL90SENSORHARNESS_H
#define VANTREL_TEST_GDL90SENSORHARNESS_H

// GDL90 sensors made by their factory over a hub, fed by loopback peers.

#include "BoundedWait.h"
#include "GDL90Calibration.h"
#include "GDL90Frames.h"
#include "GDL90Sensor.h"
#include "GDL90SensorFactory.h"
#include "IGDL90SensorUI.h"
#include "LoopbackPeer.h"
#include "SensorHubAutopilotHost.h"
#include "timing.h"
#include "ui/ScreenHubFixture.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>

class RecordingGDL90UI : public IGDL90SensorUI {
 public:
  void showMessage(const std::wstring& text) override { messages.push_back(text); }
  void calibrate(GDL90Calibration& calibration) override {
    ++calibrations;
    calibration.rollOffset += 1;
  }
  std::vector<std::wstring> messages;
  int calibrations = 0;
};

// A hub with the GDL90 factory; sensors made from the settings of section S1.
class GDL90SensorTest : public ScreenHubTest {
 protected:
  GDL90SensorTest() {
    makeHub();
    factory = new GDL90SensorFactory(hub->driverServices(), nullptr, nullptr);
    hub->addSensorFactory(factory);
    autopilot = std::make_unique<SensorHubAutopilotHost>(&hub->getAutopilotSource());
  }

  // A sensor of the section's settings through the factory, without screens.
  std::unique_ptr<GDL90Sensor> create() {
    factory->loadSetupFromIni(&config, "S1");
    return std::unique_ptr<GDL90Sensor>(static_cast<GDL90Sensor*>(factory->Create()));
  }
  // The same sensor with recording screens.
  std::unique_ptr<GDL90Sensor> createWithUI(RecordingGDL90UI*& ui) {
    factory->loadSetupFromIni(&config, "S1");
    auto screens = std::make_unique<RecordingGDL90UI>();
    ui = screens.get();
    return std::make_unique<GDL90Sensor>(factory->getSource(), factory->getFlavor(), factory, hub->driverServices(),
                                         autopilot.get(), std::move(screens));
  }
  void set(const char* key, const std::string& value) { config.set("S1", key, value); }
  void set(const char* key, unsigned short value) { config.set("S1", key, std::to_string(value)); }

  // Updates the sensor until the condition holds; false after a bounded number of tries.
  static bool updateUntil(ISensor& sensor, const std::function<bool()>& done) {
    return boundedwait::stepUntil([&] { sensor.Update(); }, done);
  }
  // Updates until an update received bytes; false when none came within a bounded time.
  static bool receive(ISensor& sensor) {
    return boundedwait::waitUntil([&] { return sensor.Update(); });
  }
  // Sends the framed message from the peer to the port and updates until it arrived.
  static bool deliver(ISensor& sensor, const LoopbackPeer& peer, unsigned short port, const Bytes& message) {
    peer.sendTo(port, frames::frame(message));
    return receive(sensor);
  }

  GDL90SensorFactory* factory;
  std::unique_ptr<SensorHubAutopilotHost> autopilot;
};

#endif
