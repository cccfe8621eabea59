#include "ScreenFakes.h"
#include "ScreenHubFixture.h"

#include "BluetoothPairing.h"
#include "ExtGPSConfig.h"
#include "IBluetoothAdapter.h"
#include "IProfileEnvironment.h"
#include "NoBluetoothAdapter.h"

#include <IGUIEnvironment.h>
#include <IGUIListBox.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

using namespace irr;

namespace {

class RecordingEnvironment : public IProfileEnvironment {
 public:
  int chooseFromList(const std::wstring&, const std::vector<std::wstring>&) override { return choice; }
  void showMessage(const std::wstring& text) override { messages.push_back(text); }
  void showState(const std::wstring&) override {}
  // The fourth flag is false throughout, so a profile that succeeds with this environment does not
  // depend on it.
  void probeDeviceSensors(bool& g, bool& a, bool& m, bool& n) override {
    g = gyroscope;
    a = m = true;
    n = false;
  }
  bool connectFirstGenerationUnit() override { return false; }

  // In the tests below, 1 leads to EXT_GNSS_ONLY and 0 to EXT_GNSS_AND_AHRS.
  int choice = 1;
  bool gyroscope = true;
  std::vector<std::wstring> messages;
};

// Devices in reach and the addresses that accept a connection.
class ScriptedBluetooth : public IBluetoothAdapter {
 public:
  // Hands over the devices even when the result is a failure, so a caller that ignored the result
  // would list them.
  SearchResult discover(std::vector<BluetoothDevice>& found) override {
    found = inReach;
    return result;
  }
  // Notes the address before deciding, so a test can tell a refused attempt from one that was
  // never made.
  bool connect(const BluetoothDevice& device) override {
    connected.push_back(device.address);
    return device.address == accepting;
  }
  std::vector<BluetoothDevice> inReach;
  SearchResult result = FOUND;
  std::string accepting;
  std::vector<std::string> connected;
};

class ExtGPSConfigTest : public ScreenHubTest {
 protected:
  // The device and the paths go into the context before the hub is made. The configuration starts
  // with three sensors and a section S2, so the tests can see what a profile removes or leaves
  // alone.
  void SetUp() override {
    device = quietNullDevice(800, 480);
    useDevice(device);
    usePaths(&mediaPaths);
    context.eventHub = &events;
    makeHub();
    addFactory("Vedurire VezuvuRevuzi", {ISensorData::GPS, ISensorData::ATTITUDE});
    list = device->getGUIEnvironment()->addListBox(core::rect<s32>(0, 0, 100, 100));
    bluetooth.inReach = {{"GNSS-1", "00:11"}, {"GNSS-2", "00:22"}};
    bluetooth.accepting = "00:22";
    config.set("", "SensorCount", "3");
    config.set("S2", "FactoryIndex", "0");
  }
  // Members are destroyed after TearDown, so the hub is released by hand while the device still
  // exists.
  void TearDown() override {
    hub.reset();
    device->drop();
  }

  // A click on the dialog's button of that layout Id, after `before` ran.
  void click(const char* id, std::function<void()> before = [] {}) {
    // The button is searched for when the event is delivered, since the dialog does not exist yet
    // when the click is queued.
    events.gui(gui::EGET_BUTTON_CLICKED, [this, id] { return findById(id); }, before);
  }
  // The dialog's elements carry no ids of their own: they are found by their captions.
  gui::IGUIElement* findById(const char* id) {
    const std::map<std::string, std::wstring> captions = {
        {"bdiscovery", L"Search Devices"}, {"bok", L"Connect"}, {"bcancel", L"Cancel"}};
    return findByText(device->getGUIEnvironment()->getRootGUIElement(), captions.at(id));
  }
  // Goes down the tree depth first and returns the first button with that caption, or null when
  // there is none.
  gui::IGUIElement* findByText(gui::IGUIElement* element, const std::wstring& text) {
    if (element->getType() == gui::EGUIET_BUTTON && text == element->getText()) return element;
    for (gui::IGUIElement* child : element->getChildren())
      if (gui::IGUIElement* found = findByText(child, text)) return found;
    return nullptr;
  }
  gui::IGUIListBox* dialogList() {
    return static_cast<gui::IGUIListBox*>(findType(device->getGUIEnvironment()->getRootGUIElement()));
  }
  // Passes over the fixture's own list box, which hangs in the same tree, so the one found belongs
  // to the dialog. Without an open dialog the result is null.
  gui::IGUIElement* findType(gui::IGUIElement* element) {
    if (element->getType() == gui::EGUIET_LIST_BOX && element != list) return element;
    for (gui::IGUIElement* child : element->getChildren())
      if (gui::IGUIElement* found = findType(child)) return found;
    return nullptr;
  }

  IrrlichtDevice* device = nullptr;
  MediaAndDataPaths mediaPaths{sourceDir(), tmp.path()};
  ScriptedEventHub events;
  CountingScreenHost host;
  RecordingEnvironment env;
  ScriptedBluetooth bluetooth;
  gui::IGUIListBox* list = nullptr;
};

TEST_F(ExtGPSConfigTest, PairingListsSearchesAndChecksTheSelectedDevice) {
  BluetoothPairing pairing(&bluetooth, &env, list);
  BluetoothDevice chosen;
  EXPECT_FALSE(pairing.runConnectionCheck(chosen));
  EXPECT_EQ(env.messages.back(), L"Error: No Bluetooth\u00ae device selected.");
  // Without a selection no connection may even be tried.
  EXPECT_TRUE(bluetooth.connected.empty());

  pairing.runDiscovery();
  ASSERT_EQ(list->getItemCount(), 2u);
  EXPECT_EQ(std::wstring(list->getListItem(1)), L"GNSS-2 | 00:22");
  list->setSelected(0);
  EXPECT_FALSE(pairing.runConnectionCheck(chosen));
  EXPECT_EQ(env.messages.back(), L"Error: Unable to connect to: GNSS-1 | 00:11");
  list->setSelected(1);
  // The second device has the accepted address, and a successful check hands it back through
  // `chosen`.
  ASSERT_TRUE(pairing.runConnectionCheck(chosen));
  EXPECT_EQ(chosen.address, "00:22");

  IniFile stored;
  ASSERT_TRUE(pairing.storeExtConfig(stored));
  BluetoothPairing again(&bluetooth, &env, list);
  again.initFromExtConfig(stored);
  // The list held two devices from the search; restoring replaces them with the stored one and
  // selects it.
  EXPECT_EQ(list->getItemCount(), 1u);
  EXPECT_EQ(list->getSelected(), 0);
  EXPECT_EQ(again.getDevices()[0].name, "GNSS-2");
  // An address without a device name is no paired device.
  stored.set("", "btDevice", "");
  again.initFromExtConfig(stored);
  EXPECT_EQ(list->getItemCount(), 0u);
  EXPECT_TRUE(again.getDevices().empty());
}

TEST_F(ExtGPSConfigTest, FailedSearchesSayWhy) {
  NoBluetoothAdapter none;
  // Without Bluetooth the search does not run: the caller's list stays as it was.
  std::vector<BluetoothDevice> kept = {{"GNSS-1", "00:11"}};
  EXPECT_EQ(none.discover(kept), IBluetoothAdapter::NOT_AVAILABLE);
  EXPECT_EQ(kept.size(), 1u);
  BluetoothPairing pairing(&none, &env, list);
  pairing.runDiscovery();
  EXPECT_EQ(env.messages.back(), L"Error: Bluetooth\u00ae not available or switched off.");
  bluetooth.result = IBluetoothAdapter::SEARCH_FAILED;
  BluetoothPairing failing(&bluetooth, &env, list);
  failing.runDiscovery();
  EXPECT_EQ(env.messages.back(), L"Error while searching for devices.");
  // The adapter did supply two devices along with the failure, and they must not be listed.
  EXPECT_EQ(list->getItemCount(), 0u);
  bluetooth.result = IBluetoothAdapter::FOUND;
  // A search that works but finds nothing is no failure and has a message of its own.
  bluetooth.inReach.clear();
  failing.runDiscovery();
  EXPECT_EQ(env.messages.back(), L"No compatible Bluetooth\u00ae devices found.");
}

TEST_F(ExtGPSConfigTest, ASuccessfulPairingWritesTheReceiverAndTheFlightStateSensor) {
  ExtGPSConfig profile(&context, hub.get(), &env, &host, &bluetooth);
  click("bok");  // nothing selected: the dialog stays
  click("bdiscovery");
  // The selection is made just before this second click on Connect, when the search has already
  // filled the list. Index 1 is the device that accepts.
  click("bok", [this] { dialogList()->setSelected(1); });
  ASSERT_TRUE(profile.OnConfigChosen(&config));
  EXPECT_EQ(env.messages.front(), L"Error: No Bluetooth\u00ae device selected.");
  EXPECT_EQ(config.get("S1", "configMode"), "EXT_GNSS_ONLY");
  EXPECT_EQ(config.get("S1", "FactoryName"), "Vedurire VezuvuRevuzi");
  EXPECT_EQ(config.get("S1", "AccSigma"), "0.33");
  // Two of the three sensors remain, so the old section S2 has to go as well.
  EXPECT_EQ(config.get("", "SensorCount"), "2");
  EXPECT_FALSE(config.isSectionAvailable("S2"));
  EXPECT_EQ(config.get("", "D1"), "1");
  // The paired device is kept in a file of its own, apart from the profile's configuration.
  EXPECT_EQ(IniFile(tmp.file("data/extSensorConfig.ini")).get("", "btAddress"), "00:22");
}

TEST_F(ExtGPSConfigTest, AttitudeNeedsTheDeviceSensorsButNotItsGNSS) {
  env.choice = 0;
  env.gyroscope = false;
  ExtGPSConfig profile(&context, hub.get(), &env, &host, &bluetooth);
  const std::string before = config.toString();
  EXPECT_FALSE(profile.OnConfigChosen(&config));
  // The first line names everything required, the second what is missing. The absent GNSS of the
  // device is not complained about.
  EXPECT_EQ(env.messages.back(),
            L"Error: A gyroscope, accelerometer, magnetometer and GPS/GNSS receiver is required.\n"
            L"Gyroscope is missing.\n");
  // The check fails before anything is written, so the complete text is unchanged.
  EXPECT_EQ(config.toString(), before);

  env.gyroscope = true;
  ExtGPSConfig withSensors(&context, hub.get(), &env, &host, &bluetooth);
  click("bdiscovery");
  click("bok", [this] { dialogList()->setSelected(1); });
  ASSERT_TRUE(withSensors.OnConfigChosen(&config));
  EXPECT_EQ(config.get("S1", "configMode"), "EXT_GNSS_AND_AHRS");
}

TEST_F(ExtGPSConfigTest, CancelOrAScreenChangeWritesNothing) {
  ExtGPSConfig profile(&context, hub.get(), &env, &host, &bluetooth);
  const std::string before = config.toString();
  click("bcancel");
  EXPECT_FALSE(profile.OnConfigChosen(&config));
  // No click is queued here: the host's result alone ends the dialog, with the same outcome as
  // Cancel.
  host.result = IModalScreenHost::SCREEN_CHANGE_PENDING;
  EXPECT_FALSE(profile.OnConfigChosen(&config));
  env.choice = 2;
  EXPECT_FALSE(profile.OnConfigChosen(&config));
  EXPECT_EQ(config.toString(), before);
  // Empty here means that no receiver was stored by any of the three attempts.
  EXPECT_TRUE(TempDir::read(tmp.file("data/extSensorConfig.ini")).empty());
}

}  // namespace
