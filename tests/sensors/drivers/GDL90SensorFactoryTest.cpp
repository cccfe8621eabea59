/*
 * Checks how a settings section turns into a GDL90 sensor. The first tests fill an ini section,
 * let the factory load it and read back the flavour and the source it now holds; a later load
 * replaces both. The start-up tests go one level up: they register the factories with a hub, load
 * sensors by their stored factory index, and let the settings form write a section. Values have to
 * be in the section before the load, because the factory reads them there.
 */
#include "CommonIniEditor.h"
#include "DiagnosticsCapture.h"
#include "DriverSensorFactories.h"
#include "GDL90SensorHarness.h"
#include "ISensorFactory.h"
#include "SensorHubSetUp.h"
#include "SettingsFormRunner.h"
#include "ui/ScreenFakes.h"
#include "ui/ScriptedScreenTest.h"
#include "StandInSensorFactories.h"

#include <IGUIButton.h>

#include <gtest/gtest.h>

using GDL90SensorFactoryTest = GDL90SensorTest;

// Flavour names match exactly. A lower-case "talos", a trailing space or an empty text all give
// GENERIC, without an error.
TEST_F(GDL90SensorFactoryTest, SectionsChooseFlavourAndSource) {
  const struct {
    const char* flavor;
    GDL90Sensor::Flavor expected;
  } flavours[] = {{"Generic", GDL90Sensor::GENERIC},        {"Talos", GDL90Sensor::TALOS},
                  {"Levil", GDL90Sensor::LEVIL},            {"PilotAware", GDL90Sensor::PILOT_AWARE},
                  {"uAvionix", GDL90Sensor::UAVIONIX},      {"talos", GDL90Sensor::GENERIC},
                  {"Talos ", GDL90Sensor::GENERIC},         {"", GDL90Sensor::GENERIC}};
  // One factory serves all rows, so order matters: "talos" follows "uAvionix", and GENERIC there
  // shows that an unknown name resets the flavour instead of leaving the previous one.
  for (const auto& f : flavours) {
    set("flavor", f.flavor);
    factory->loadSetupFromIni(&config, "S1");
    EXPECT_EQ(factory->getFlavor(), f.expected) << f.flavor;
  }

  // A section without a port binds port 0; with the serial source the port is not read.
  IniFile sections;
  sections.set("S2", "useSerial", "0");
  factory->loadSetupFromIni(&sections, "S2");
  EXPECT_EQ(factory->getSource().port, 0);
  EXPECT_FALSE(factory->getSource().useSerial);
  sections.set("S3", "useSerial", "1");
  // The load of S2 left port 0 behind. The 4000 expected below is therefore neither this 5555 nor
  // a leftover, but the built-in value each load starts from.
  sections.set("S3", "port", "5555");
  sections.set("S3", "deviceNode", "/dev/ttyACM3");
  sections.set("S3", "baudRate", "115200");
  factory->loadSetupFromIni(&sections, "S3");
  EXPECT_TRUE(factory->getSource().useSerial);
  EXPECT_EQ(factory->getSource().deviceNode, "/dev/ttyACM3");
  EXPECT_EQ(factory->getSource().baudRate, 115200);
  EXPECT_EQ(factory->getSource().port, 4000);
  // The peers' addresses keep their built-in values until the settings name others.
  EXPECT_EQ(factory->getSource().talosAddress, "0.0.0.0");
  EXPECT_EQ(factory->getSource().talosTcpPort, 8081);
  EXPECT_EQ(factory->getSource().talosUdpPort, 5001);
  EXPECT_EQ(factory->getSource().levilAddress, "192.168.1.1");
  EXPECT_EQ(factory->getSource().levilPort, 2000);

  DiagnosticsCapture diagnostics;
  // 70000 is above 65535, the largest port. Cut to 16 bits it would become 4464, a valid but wrong
  // port, so the load must reject it before narrowing.
  sections.set("S4", "port", "70000");
  factory->loadSetupFromIni(&sections, "S4");
  EXPECT_EQ(factory->getSource().port, 0);
  EXPECT_EQ(diagnostics.take(), "S4: port 70000 is no port; 0 is used\n");
}

TEST_F(GDL90SensorFactoryTest, ServesTheSameTypesForEveryFlavour) {
  const std::vector<ISensorData::Type> types = factory->getSupportedDataTypes();
  EXPECT_EQ(types.size(), 17u);
  // The yes/no query is compared with the list for each type value, so a type added to only one of
  // them fails here.
  for (int type = 0; type < ISensorData::TYPE_COUNT; ++type) {
    const bool listed = std::find(types.begin(), types.end(), type) != types.end();
    EXPECT_EQ(factory->isDataTypeSupported(static_cast<ISensorData::Type>(type)), listed) << type;
  }
  EXPECT_FALSE(factory->isDataTypeSupported(ISensorData::RAW));
  // -1 lies outside the loop above; a lookup that used the type as an index would read out of
  // bounds.
  EXPECT_FALSE(factory->isDataTypeSupported(static_cast<ISensorData::Type>(-1)));
  set("port", loopback::freePort(SOCK_DGRAM));
  set("flavor", "PilotAware");
  auto sensor = create();
  EXPECT_EQ(sensor->getName(), "GDL90 compatible device");
  EXPECT_EQ(sensor->getSupportedDataTypes(), types);
  // No Update has run yet: the record of a supported type exists from creation on, while an
  // unsupported type gives null.
  EXPECT_NE(sensor->getData(ISensorData::GPS), nullptr);
  EXPECT_EQ(sensor->getData(ISensorData::RAW), nullptr);
  EXPECT_TRUE(sensor->isUsableForAutomaticLogging());
}

namespace {

// The hub as the program's start-up makes it, with this folder's sensor kinds.
using GDL90StartUpTest = StartUpHubTest;

}  // namespace

TEST_F(GDL90StartUpTest, TheGDL90KindTakesItsStoredSlot) {
  SensorManager& hub = *setUp->getHub();
  const std::vector<std::string> placeholders =
      setUp->registerFactories(driverSensorFactoryMakers(context.get(), hub.driverServices(), setUp->getScreenHost()),
                               {}, standInSensorFactories());
  EXPECT_EQ(std::find(placeholders.begin(), placeholders.end(), "GDL90SensorFactory"), placeholders.end());
  // Settings store a factory as its position in this list. A changed registration order would make
  // stored sections create another kind of sensor.
  EXPECT_EQ(hub.getSensorFactories()[6]->getName(), "GDL90 compatible device");
  EXPECT_EQ(hub.getSensorFactories()[7]->getName(), "Position Simulation");

  IniFile config;
  config.set("", "SensorCount", "2");
  config.set("S1", "FactoryIndex", "6");
  config.set("S1", "flavor", "Talos");
  // The Talos flavour takes three ports, two for datagrams and one for TCP; free ones keep the
  // test clear of sockets already in use.
  config.set("S1", "port", std::to_string(loopback::freePort(SOCK_DGRAM)));
  config.set("S1", "talosUdpPort", std::to_string(loopback::freePort(SOCK_DGRAM)));
  config.set("S1", "talosTcpPort", std::to_string(loopback::freePort(SOCK_STREAM)));
  config.set("", "D15", "1");
  setUp->loadSensors(&config, true);
  ASSERT_EQ(hub.getSensorInterfaceCount(), 2);
  EXPECT_EQ(hub.getDefaultSensor(ISensorData::TRAFFIC)->getName(), "Talos Verovaza Device");
  hub.unload();
}

TEST_F(GDL90StartUpTest, TheSettingsFormWritesTheSection) {
  SensorManager& hub = *setUp->getHub();
  CountingScreenHost screen;
  auto runner = std::make_unique<SettingsFormRunner>(context.get(), &screen, hub.getServices().panels);
  // The runner moves into the factory below, so this plain pointer stays valid only as long as the
  // factory lives.
  SettingsFormRunner* forms = runner.get();
  GDL90SensorFactory factory(hub.driverServices(), std::move(runner), nullptr);
  IniFile config;
  // The click is queued before setup() because that call returns only once the form has closed.
  // The button is looked up by a function since no form exists yet at this point.
  events.gui(irr::gui::EGET_BUTTON_CLICKED, [forms] { return forms->getOpenForm()->getOkButton(); });
  EXPECT_TRUE(factory.setup(&config, "S1"));
  EXPECT_EQ(forms->getOpenForm(), nullptr);
  // The section was empty, so pressing OK writes out the built-in values.
  EXPECT_EQ(config.get("S1", "port"), "4000");
  EXPECT_EQ(config.get("S1", "flavor"), "Generic");
  EXPECT_EQ(config.get("S1", "deviceNode"), "/dev/ttyUSB0");
  EXPECT_EQ(config.get("S1", "baudRate"), "230400");
  EXPECT_EQ(config.get("S1", "talosAddress"), "0.0.0.0");
  EXPECT_EQ(config.get("S1", "levilAddress"), "192.168.1.1");

  // A screen change cancels the form.
  screen.result = IModalScreenHost::SCREEN_CHANGED;
  // A fresh file is needed: the first one already holds a port, which would hide a cancelled form
  // that still writes.
  IniFile untouched;
  EXPECT_FALSE(factory.setup(&untouched, "S1"));
  EXPECT_EQ(untouched.get("S1", "port"), "");
}
