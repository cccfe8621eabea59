#ifndef VANTREL_BACKGROUNDREGISTRY_H
#define VANTREL_BACKGROUNDREGISTRY_H

#include "IArea.h"
#include "VendorBackgrounds.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The loaded background descriptions by vendor (name order), each vendor's in loading order, and
// the vendor whose images are looked for first (or none).
class BackgroundRegistry {
 public:
  using Group = std::vector<std::unique_ptr<VendorBackgrounds>>;
  using Vendors = std::map<std::string, Group>;

  // Loads every ".bg" file directly in the folders, in folder order and each folder's files sorted
  // without regard to case; keepAlive runs after each. A description whose vendor name is unsafe
  // in a path is refused with a log line. The current vendor becomes the preferred one, else the
  // first by name, else none.
  void load(const std::vector<std::string>& folders, const std::string& preferred, const std::function<void()>& keepAlive);
  // Forgets every description; no vendor is current.
  void clear();

  const Vendors& getVendors() const { return vendors; }
  bool contains(const std::string& vendor) const { return vendors.count(vendor) != 0; }
  // The vendor's entry, created empty when missing.
  const Group& add(const std::string& vendor) { return vendors[vendor]; }

  const Group* getCurrent() const { return current ? &current->second : nullptr; }
  // Empty when none is current.
  std::string getCurrentName() const { return current ? current->first : std::string(); }
  // A vendor without an entry makes none current.
  void setCurrent(const std::string& vendor);
  void setNoneCurrent() { current = nullptr; }

  // The image of the area that the first of the group's descriptions listing it for the kind
  // gives; empty when none does or without a group.
  static std::string getBackgroundTexturePath(const Group* group, IArea::BgType kind, int area);
  // The image of the current vendor, else of the first other vendor by name that has one.
  std::string findImage(IArea::BgType kind, int area) const;

 private:
  Vendors vendors;
  Vendors::value_type* current = nullptr;
};

#endif
