// The factories of the network and simulator sensors and of the UDP forwarder as the program's
// start-up registers them, and their settings forms on the engine's null driver.
#include "CommonIniEditor.h"
#include "Context.h"
#include "DiagnosticsCapture.h"
#include "DriverSensorFactories.h"
#include "FlightGearSensorFactory.h"
#include "ISensorForwarder.h"
#include "ISensorForwarderFactory.h"
#include "LoopbackPeer.h"
#include "RPCSensorFactory.h"
#include "SensorHubSetUp.h"
#include "SensorManager.h"
#include "SettingsFormRunner.h"
#include "TempDir.h"
#include "UDPForwarderFactory.h"
#include "UDPSensorFactory.h"
#include "XPlaneSensorFactory.h"
#include "ui/ScreenFakes.h"
#include "ui/ScriptedScreenTest.h"
#include "StandInSensorFactories.h"

#include <IGUIButton.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Form answers are scripted before the call that opens the form: confirm() registers the events,
// then the factory's setup() opens the form they act on. formsKept() has to run earlier still,
// because the lambdas given to confirm() copy the pointer it fills in.
class NetworkFactoriesTest : public StartUpHubTest {
 protected:
  // Clicks Ok on the open form once the row holds the text (or as it is when no row is given).
  void confirm(const std::function<CommonIniEditor*()>& form, int row = -1, const wchar_t* text = L"") {
    // The edit is registered ahead of the click, so the text is in the row before Ok is pressed.
    // With the default row of -1 only the click remains and the form's own values are accepted.
    if (row >= 0) {
      events.gui(
          irr::gui::EGET_EDITBOX_CHANGED, [form, row] { return form()->getRowElement(row); },
          [form, row, text] { form()->getRowElement(row)->setText(text); });
    }
    events.gui(irr::gui::EGET_BUTTON_CLICKED, [form] { return form()->getOkButton(); });
  }

  // A form runner on the test's screen for a factory to own; `kept` is left pointing at it.
  std::unique_ptr<ISettingsFormRunner> formsKept(SettingsFormRunner*& kept) {
    // The factory that receives the runner owns it, so the raw pointer left in `kept` is good only
    // as long as that factory lives.
    auto forms = std::make_unique<SettingsFormRunner>(context.get(), &screen, hub().getServices().panels);
    kept = forms.get();
    return forms;
  }
};

}  // namespace

TEST_F(NetworkFactoriesTest, EveryKindTakesItsStoredSlot) {
  const std::vector<std::string> placeholders =
      setUp->registerFactories(driverSensorFactoryMakers(context.get(), hub().driverServices(), setUp->getScreenHost()),
                               driverForwarderFactoryMakers(context.get(), hub().driverServices(),
                                                            setUp->getScreenHost()),
                               standInSensorFactories());
  for (const char* mine : {"UDPSensorFactory", "FlightGearSensorFactory", "XPlaneSensorFactory", "GDL90SensorFactory",
                           "RPCSensorFactory", "UDPForwarderFactory"})
    EXPECT_EQ(std::find(placeholders.begin(), placeholders.end(), mine), placeholders.end()) << mine;
  // These positions are what a stored FactoryIndex means: index 2 in S1 below brings back the UDP
  // sensor and index 8 in S2 the RPC sensor. Moving a factory to another slot would make existing
  // settings load a different kind.
  const auto& factories = hub().getSensorFactories();
  EXPECT_EQ(factories[2]->getName(), "UDP (forwarded data)");
  EXPECT_EQ(factories[4]->getName(), "FlightGear Flight Simulator");
  EXPECT_EQ(factories[5]->getName(), "XPlane Flight Simulator");
  EXPECT_EQ(factories[6]->getName(), "GDL90 compatible device");
  EXPECT_EQ(factories[8]->getName(), "RPCSensor");
  EXPECT_EQ(hub().getForwarders().getForwarderFactory(1)->getName(), "UDP");

  // Stored sensors and a stored forwarder of these kinds come back at the next start.
  LoopbackPeer receiver(SOCK_DGRAM);
  IniFile config;
  // The count of 3 covers index 0 too, for which no section is written here; S1 and S2 are the two
  // sensors under test.
  config.set("", "SensorCount", "3");
  config.set("S1", "FactoryIndex", "2");
  config.set("S1", "bindPort", std::to_string(loopback::freePort(SOCK_DGRAM)));
  config.set("S1", "timeOut", "500");
  config.set("S2", "FactoryIndex", "8");
  config.set("S2", "port", std::to_string(loopback::freePort(SOCK_STREAM)));
  // The D keys hold the index of a default sensor: 1 makes S1 the source of altitude and 2 makes
  // S2 the source of traffic, as the checks below show.
  config.set("", "D5", "1");
  config.set("", "D15", "2");
  config.set("", "ForwarderCount", "1");
  config.set("F0", "ForwarderFactory", "1");
  config.set("F0", "Broadcast", "0");
  config.set("F0", "TargetAddress", "127.0.0.1");
  config.set("F0", "TargetPort", std::to_string(receiver.port()));
  setUp->loadSensors(&config, true);
  ASSERT_EQ(hub().getSensorInterfaceCount(), 3);
  EXPECT_EQ(hub().getDefaultSensor(ISensorData::ALTITUDE)->getName(), "UDPSensor");
  EXPECT_EQ(hub().getDefaultSensor(ISensorData::TRAFFIC)->getName(), "RPCSensor");
  ASSERT_EQ(hub().getForwarders().getSensorForwarderCount(), 1);
  EXPECT_EQ(hub().getForwarders().getSensorForwarder(0)->getName(), "UDPForwarder");
  // The cast is unchecked and relies on slot 1 holding the UDP forwarder factory, whose name was
  // compared above.
  const auto* forwarderFactory = static_cast<UDPForwarderFactory*>(hub().getForwarders().getForwarderFactory(1));
  EXPECT_EQ(forwarderFactory->getTypeMapping().size(), 2u);
  hub().unload();
}

TEST_F(NetworkFactoriesTest, TheStreamSensorFormWritesItsKeys) {
  SettingsFormRunner* forms = nullptr;
  UDPSensorFactory factory(hub().driverServices(), formsKept(forms));
  IniFile config;
  // Row 1 is the port to bind; the other rows keep what the form offers, and the checks below show
  // that they are written too.
  confirm([forms] { return forms->getOpenForm(); }, 1, L"2020");
  EXPECT_TRUE(factory.setup(&config, "S1"));
  EXPECT_EQ(config.get("S1", "ipv6"), "0");
  EXPECT_EQ(config.get("S1", "bindPort"), "2020");
  EXPECT_EQ(config.get("S1", "bufferSize"), "1048576");
  EXPECT_EQ(config.get("S1", "timeOut"), "500");
  EXPECT_EQ(config.get("S1", "senderAddress"), "127.0.0.1");
  factory.loadSetupFromIni(&config, "S1");
  EXPECT_EQ(factory.getBindPort(), 2020);
  EXPECT_EQ(factory.getTimeOut(), 500);
  EXPECT_FALSE(factory.getIpv6());

  // Keys written by hand: a missing number reads as 0, a missing sender as this machine.
  IniFile byHand;
  byHand.set("S1", "bindPort", "1991");
  factory.loadSetupFromIni(&byHand, "S1");
  // The factory held 500 from the load before, so 0 proves that a missing key replaces the old
  // value instead of leaving it.
  EXPECT_EQ(factory.getTimeOut(), 0);
  EXPECT_EQ(factory.getSenderAddress(), "127.0.0.1");
  // A screen change cancels the form.
  screen.result = IModalScreenHost::SCREEN_CHANGED;
  // No click is scripted this time; the screen host's result alone ends the form, and setup()
  // returns false without writing the port.
  IniFile untouched;
  EXPECT_FALSE(factory.setup(&untouched, "S1"));
  EXPECT_EQ(untouched.get("S1", "bindPort"), "");
}

TEST_F(NetworkFactoriesTest, TheForwarderFormAlwaysStartsFromTheDefaults) {
  SettingsFormRunner* forms = nullptr;
  UDPForwarderFactory factory(hub().driverServices(), formsKept(forms));
  // Row 3 is the port.
  confirm([forms] { return forms->getOpenForm(); }, 3, L"2000");
  EXPECT_TRUE(factory.setup());
  EXPECT_EQ(factory.getTargetPort(), 2000);
  EXPECT_TRUE(factory.getBroadcast());
  IniFile stored;
  EXPECT_TRUE(factory.saveSetupToIni(&stored, "F0"));
  // The whole section is compared, so a key too many fails as well as a missing or wrong one.
  EXPECT_EQ(stored.getSection("F0"),
            (std::map<std::string, std::string>{
                {"Ipv6", "0"}, {"Broadcast", "1"}, {"TargetAddress", "255.255.255.255"}, {"TargetPort", "2000"}}));

  // The rows exist only while the form is open, so the event's action copies them ahead of the
  // click on Ok. The factory still holds port 2000 at this point; 1991 in the last row shows that
  // the form does not start from it.
  std::vector<std::wstring> shown;
  events.gui(
      irr::gui::EGET_BUTTON_CLICKED, [forms] { return forms->getOpenForm()->getOkButton(); },
      [forms, &shown] {
        for (int row = 0; row < forms->getOpenForm()->getRowCount(); ++row)
          shown.push_back(forms->getOpenForm()->getValue(row));
      });
  EXPECT_TRUE(factory.setup());
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"0", L"1", L"255.255.255.255", L"1991"}));
  EXPECT_EQ(factory.getTargetPort(), 1991);

  // A section without keys: no flags, port 0, no address.
  IniFile empty;
  // The load succeeds without any key and overwrites what the second form left, broadcast on and
  // port 1991.
  EXPECT_TRUE(factory.loadSetupFromIni(&empty, "F3"));
  EXPECT_FALSE(factory.getBroadcast());
  EXPECT_EQ(factory.getTargetPort(), 0);
  EXPECT_EQ(factory.getTargetAddress(), "");
}

// A stored number that is no port was cut to 16 bits: 70000 bound 4464, -1 bound 65535.
TEST_F(NetworkFactoriesTest, AStoredNumberThatIsNoPortIsReportedAndNotCut) {
  UDPSensorFactory stream(hub().driverServices(), nullptr);
  RPCSensorFactory network(hub().driverServices(), nullptr, nullptr);
  UDPForwarderFactory forwarder(hub().driverServices(), nullptr);
  // Each row loads section S1 into its factory and returns the port it kept. The fallback differs:
  // the two UDP kinds drop to 0, the network sensor to 48753.
  const struct {
    const char* key;
    std::function<int(IniFile&)> read;
    int fallback;
  } kinds[] = {
      {"bindPort", [&](IniFile& ini) { stream.loadSetupFromIni(&ini, "S1"); return stream.getBindPort(); }, 0},
      {"port", [&](IniFile& ini) { network.loadSetupFromIni(&ini, "S1"); return network.getPort(); }, 48753},
      {"TargetPort", [&](IniFile& ini) { forwarder.loadSetupFromIni(&ini, "S1"); return forwarder.getTargetPort(); }, 0},
  };
  DiagnosticsCapture diagnostics;
  for (const auto& kind : kinds) {
    // The three texts leave the range in different ways: 70000 is above 65535, -1 is below 0, and
    // 99999999999 does not even fit a 32-bit int.
    for (const char* text : {"70000", "-1", "99999999999"}) {
      IniFile ini;
      ini.set("S1", kind.key, text);
      EXPECT_EQ(kind.read(ini), kind.fallback) << kind.key << " " << text;
      // take() empties the capture, so every bad value has to bring its own message with section
      // and key.
      EXPECT_NE(diagnostics.take().find(std::string("S1: ") + kind.key + " "), std::string::npos) << kind.key << text;
    }
    // 65535 is the highest valid port, so it has to pass unchanged and without a message.
    IniFile ini;
    ini.set("S1", kind.key, "65535");
    EXPECT_EQ(kind.read(ini), 65535) << kind.key;
    EXPECT_EQ(diagnostics.take(), "");
  }
  // Nothing listens on port 0: the network sensor's peer must be a port of its own.
  IniFile zero;
  zero.set("S1", "port", "0");
  // Index 1 is the "port" row of the table, so this depends on the order of its rows.
  EXPECT_EQ(kinds[1].read(zero), 48753);
}

TEST_F(NetworkFactoriesTest, TheNetworkAndSimulatorFormsWriteTheirKeys) {
  SettingsFormRunner* rpcForms = nullptr;
  RPCSensorFactory rpc(hub().driverServices(), formsKept(rpcForms), nullptr);
  IniFile config;
  // No row is edited, so the section receives exactly what the form proposes.
  confirm([rpcForms] { return rpcForms->getOpenForm(); });
  EXPECT_TRUE(rpc.setup(&config, "S1"));
  EXPECT_EQ(config.get("S1", "ipAddress"), "127.0.0.1");
  EXPECT_EQ(config.get("S1", "port"), "48753");
  EXPECT_EQ(config.get("S1", "flavor"), "Generic");

  SettingsFormRunner* xplaneForms = nullptr;
  XPlaneSensorFactory xplane(hub().driverServices(), formsKept(xplaneForms), nullptr);
  confirm([xplaneForms] { return xplaneForms->getOpenForm(); }, 0, L"192.168.1.20");
  EXPECT_TRUE(xplane.setup(&config, "S2"));
  EXPECT_EQ(config.get("S2", "senderAddress"), "192.168.1.20");
  xplane.loadSetupFromIni(&config, "S2");
  EXPECT_EQ(xplane.getSenderAddress(), "192.168.1.20");

  SettingsFormRunner* flightGearForms = nullptr;
  FlightGearSensorFactory flightGear(hub().driverServices(), formsKept(flightGearForms), nullptr);
  confirm([flightGearForms] { return flightGearForms->getOpenForm(); });
  EXPECT_TRUE(flightGear.setup(&config, "S3"));
  EXPECT_EQ(config.get("S3", "senderAddress"), "127.0.0.1");
}
