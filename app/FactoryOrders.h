#ifndef VANTREL_FACTORYORDERS_H
#define VANTREL_FACTORYORDERS_H

#include <functional>
#include <map>
#include <string>
#include <vector>

// The fixed orders in which the factories are registered with their managers. The configuration
// files store positions in these lists (FactoryIndex of sensor and panel sections, ForwarderFactory
// of forwarder sections, the procedure type), so the orders are part of the file format: slots are
// only ever appended. A slot whose factory is not part of the program yet is filled by a named
// placeholder that creates nothing, so that every later slot keeps its position.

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

// Registers one factory per slot of the list, in order: the made factory where the program has
// one, else the placeholder made for the slot. Returns the slots that got placeholders. A maker for
// a class the list does not know is refused with a message, so a misspelt name cannot shift slots.
template <typename Factory>
std::vector<std::string> registerInStoredOrder(FactoryList list,
                                               const std::map<std::string, std::function<Factory*()>>& makers,
                                               const std::function<Factory*(const FactorySlot&)>& makePlaceholder,
                                               const std::function<void(const FactorySlot&, Factory*)>& add);

// Reports makers whose class has no slot in the list; true when there is none.
bool everyMakerHasASlot(FactoryList list, const std::vector<std::string>& makerNames);

template <typename Factory>
std::vector<std::string> registerInStoredOrder(FactoryList list,
                                               const std::map<std::string, std::function<Factory*()>>& makers,
                                               const std::function<Factory*(const FactorySlot&)>& makePlaceholder,
                                               const std::function<void(const FactorySlot&, Factory*)>& add) {
  std::vector<std::string> names;
  for (const auto& maker : makers) names.push_back(maker.first);
  everyMakerHasASlot(list, names);
  std::vector<std::string> placeholders;
  for (const FactorySlot& slot : factorySlots(list)) {
    const auto maker = makers.find(slot.name);
    if (maker != makers.end()) {
      add(slot, maker->second());
      continue;
    }
    placeholders.push_back(slot.name);
    add(slot, makePlaceholder(slot));
  }
  return placeholders;
}

#endif
