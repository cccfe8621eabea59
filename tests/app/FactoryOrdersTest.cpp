#include "DiagnosticsCapture.h"
#include "FactoryOrders.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// Turns a failed lookup, which yields a null slot, into the text "none", so that valid and invalid
// indexes fit in one table.
std::string nameAt(FactoryList list, const char* stored) {
  const FactorySlot* slot = slotOfStoredIndex(list, stored);
  return slot ? slot->name : "none";
}

struct FakeFactory {
  explicit FakeFactory(std::string made) : name(std::move(made)) {}
  std::string name;
};

}  // namespace

TEST(FactoryOrders, StoredIndexesNameTheirFactories) {
  // Each list is probed at its last valid index and one past it, or at other limits. Negative,
  // empty, non-numeric and overflowing texts find no slot, whereas a blank after the digits is
  // tolerated. For sensor data the number is matched with the slot's key, not its place: "4" gives
  // Position, although key 4 stands sixth in the list.
  const struct {
    FactoryList list;
    const char* stored;
    const char* factory;
  } cases[] = {
      {FactoryList::SENSOR, "0", "FlightStateIMUFactory"},
      {FactoryList::SENSOR, "6", "GDL90SensorFactory"},
      {FactoryList::SENSOR, "10", "MissionDataSensorFactory"},
      {FactoryList::SENSOR, "11", "RTLSDRSensorFactory"},
      {FactoryList::SENSOR, "12", "none"},
      {FactoryList::SENSOR, "-1", "none"},
      {FactoryList::SENSOR, "", "none"},
      {FactoryList::SENSOR, "abc", "none"},
      {FactoryList::SENSOR, "99999999999999999999", "none"},
      {FactoryList::SENSOR, "7 ", "PositionSimulationSensorFactory"},
      {FactoryList::FORWARDER, "1", "UDPForwarderFactory"},
      {FactoryList::FORWARDER, "2", "none"},
      {FactoryList::PANEL, "2", "Map2DFactory"},
      {FactoryList::PANEL, "18", "EngineIndicatorFactory"},
      {FactoryList::PANEL, "20", "BarPanelFactory"},
      {FactoryList::PANEL, "21", "VideoPanelFactory"},
      {FactoryList::PANEL, "22", "none"},
      {FactoryList::PROCEDURE, "0", "NullProcedureFactory"},
      {FactoryList::PROCEDURE, "4", "InterceptProcedureFactory"},
      {FactoryList::SENSOR_DATA, "4", "SensorDataFactory<Position_Data>"},
      {FactoryList::SENSOR_DATA, "17", "LocGsFactory(glideslope)"},
      {FactoryList::SENSOR_DATA, "25", "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(nameAt(c.list, c.stored), c.factory) << c.stored;
}

TEST(FactoryOrders, ListsHaveTheirLengthsAndEveryRecordTypeOnce) {
  EXPECT_EQ(factorySlots(FactoryList::SENSOR).size(), 12u);
  EXPECT_EQ(factorySlots(FactoryList::FORWARDER).size(), 2u);
  EXPECT_EQ(factorySlots(FactoryList::PANEL).size(), 22u);
  EXPECT_EQ(factorySlots(FactoryList::PROCEDURE).size(), 5u);
  // The vector keeps order and repeats, while the set drops repeated names; 25 entries in each
  // mean that no name occurs twice.
  std::vector<int> types;
  std::set<std::string> names;
  for (const FactorySlot& slot : factorySlots(FactoryList::SENSOR_DATA)) {
    types.push_back(slot.key);
    names.insert(slot.name);
  }
  // Altitude is registered before Position.
  EXPECT_EQ(types, (std::vector<int>{0, 1, 2, 3, 5, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                     23, 24}));
  EXPECT_EQ(names.size(), 25u);
}

TEST(FactoryOrders, ProfileChooserOffersFourSections) {
  const auto& sections = configProfileSections();
  ASSERT_EQ(sections.size(), 4u);
  std::vector<size_t> counts;
  for (const auto& section : sections) counts.push_back(section.profiles.size());
  EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 9, 3}));
  EXPECT_EQ(sections[2].title, L"3. Go Flying (with extra hardware):");
  EXPECT_EQ(sections[3].profiles.back(), "CustomConfig");
}

TEST(FactoryOrders, RegistrationFillsEverySlotInOrder) {
  DiagnosticsCapture output;
  std::vector<std::unique_ptr<FakeFactory>> registered;
  std::vector<int> positions;
  // Two makers match slots, namely 1 and 6. The third has a misspelt name that matches none, so it
  // must be reported and never called.
  const std::map<std::string, std::function<FakeFactory*()>> makers{
      {"GDL90SensorFactory", [] { return new FakeFactory("gdl90"); }},
      {"LogFileSensorFactory", [] { return new FakeFactory("logfile"); }},
      {"GDL90SensorFactry", [] { return new FakeFactory("misspelt"); }},
  };
  const auto standIns = registerInStoredOrder<FakeFactory>(
      FactoryList::SENSOR, makers, [](const FactorySlot& slot) { return new FakeFactory("stand-in " + slot.name); },
      [&](const FactorySlot& slot, FakeFactory* factory) {
        positions.push_back(slot.key);
        // The callback takes ownership of each factory it is handed.
        registered.emplace_back(factory);
      });
  ASSERT_EQ(registered.size(), 12u);
  EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(registered[1]->name, "logfile");
  EXPECT_EQ(registered[6]->name, "gdl90");
  EXPECT_EQ(registered[7]->name, "stand-in PositionSimulationSensorFactory");
  EXPECT_EQ(standIns.size(), 10u);
  EXPECT_EQ(standIns.front(), "FlightStateIMUFactory");
  EXPECT_EQ(output.take(), "Factory GDL90SensorFactry has no stored slot and is not registered\n");
}

// Without stand-ins a slot without its maker ends the list there: a later factory never takes its
// position, and every slot from it on is reported.
TEST(FactoryOrders, WithoutStandInsTheListEndsAtTheFirstSlotWithoutAMaker) {
  std::vector<int> positions;
  std::vector<std::unique_ptr<FakeFactory>> registered;
  const auto add = [&](const FactorySlot& slot, FakeFactory* factory) {
    positions.push_back(slot.key);
    registered.emplace_back(factory);
  };
  std::map<std::string, std::function<FakeFactory*()>> makers;
  for (const FactorySlot& slot : factorySlots(FactoryList::FORWARDER))
    makers[slot.name] = [] { return new FakeFactory("own"); };
  EXPECT_TRUE(registerInStoredOrder<FakeFactory>(FactoryList::FORWARDER, makers, nullptr, add).empty());
  EXPECT_EQ(positions, (std::vector<int>{0, 1}));

  positions.clear();
  // Only slot 0 loses its maker. UDPForwarderFactory still has one but is reported too, since
  // registering it now would put it at position 0 instead of 1.
  makers.erase("LogFileForwarderFactory");
  EXPECT_EQ(registerInStoredOrder<FakeFactory>(FactoryList::FORWARDER, makers, nullptr, add),
            (std::vector<std::string>{"LogFileForwarderFactory", "UDPForwarderFactory"}));
  EXPECT_TRUE(positions.empty()) << "the second kind would have taken the first one's position";
}
