#ifndef VANTREL_FACTORYORDERS_H
#define VANTREL_FACTORYORDERS_H

#include <functional>
#include <map>
#include <string>
#include <vector>

// The fixed orders in which the factories are registered with their managers. The configuration
// files store positions in these lists (FactoryIndex of sensor and panel sections, ForwarderFactory
// of forwarder sections, the procedure type), so the orders are part of the file format: slots are
// only ever appended. The program has a factory for every slot; a program that links only some
// kinds (a test, a fuzz target) fills the others with stand-ins of its own.

enum class FactoryList { SENSOR_DATA, SENSOR, FORWARDER, PANEL, PROCEDURE };

struct FactorySlot {
  // The factory's class, with the argument it is made with where one class fills several slots,
  // as in "PressureFactory(inside)"; unique within its list.
  std::string name;
  // The record type a sensor-data slot serves (registered by type, so its call order is free);
  // the slot's position for every other list.
  int key;
  // The name stored beside the position where the list stores one (FactoryName of a panel
  // section); empty for the other lists.
  std::string storedName = "";
};

// The slots of a list in registration order.
const std::vector<FactorySlot>& factorySlots(FactoryList list);

// The slot a stored position names: the text's leading decimal number, when it lies inside the
// list. Null for a negative position, one beyond the list or text without a number. Sensor-data
// slots are looked up by record type.
const FactorySlot* slotOfStoredIndex(FactoryList list, const std::string& storedText);

// The sections of ready-made sensor configurations the profile chooser offers, with their profile
// classes, in order.
struct ProfileSection {
  std::wstring title;
  std::vector<std::string> profiles;
};
const std::vector<ProfileSection>& configProfileSections();

// Registers one factory per slot of the list, in order: the made factory where there is a maker,
// else the stand-in made for the slot. Without a stand-in maker the list ends before the first slot
// that has no maker, so that no later slot takes its position. Returns the slots not filled by a
// maker of their own. A maker for a class the list does not know is refused with a message, so a
// misspelt name cannot shift slots.
template <typename Factory>
std::vector<std::string> registerInStoredOrder(FactoryList list,
                                               const std::map<std::string, std::function<Factory*()>>& makers,
                                               const std::function<Factory*(const FactorySlot&)>& makeStandIn,
                                               const std::function<void(const FactorySlot&, Factory*)>& add);

// Reports makers whose class has no slot in the list; true when there is none.
bool everyMakerHasASlot(FactoryList list, const std::vector<std::string>& makerNames);

template <typename Factory>
std::vector<std::string> registerInStoredOrder(FactoryList list,
                                               const std::map<std::string, std::function<Factory*()>>& makers,
                                               const std::function<Factory*(const FactorySlot&)>& makeStandIn,
                                               const std::function<void(const FactorySlot&, Factory*)>& add) {
  std::vector<std::string> names;
  for (const auto& maker : makers) names.push_back(maker.first);
  everyMakerHasASlot(list, names);
  std::vector<std::string> unfilled;
  bool ended = false;
  for (const FactorySlot& slot : factorySlots(list)) {
    const auto maker = makers.find(slot.name);
    const bool own = maker != makers.end();
    // Without a stand-in a later factory would take this position: the list ends before it.
    ended = ended || (!own && !makeStandIn);
    if (ended || !own) unfilled.push_back(slot.name);
    if (!ended) add(slot, own ? maker->second() : makeStandIn(slot));
  }
  return unfilled;
}

#endif
