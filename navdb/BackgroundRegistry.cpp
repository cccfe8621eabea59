/*
 * Groups background descriptions by vendor and finds the image of an area among them. Loading
 * fills the groups and picks the current vendor, which findImage asks before the others.
 */
#include "BackgroundRegistry.h"

#include "backgroundDescription.h"
#include "diagnostics.h"
#include "sortedFileList.h"
#include "stringUtils.h"

void BackgroundRegistry::load(const std::vector<std::string>& folders, const std::string& preferred,
                              const std::function<void()>& keepAlive) {
  for (const std::string& folder : folders) {
    for (const std::string& path : sortedFileList(folder)) {
      if (!isStringSuffixEqual(path, ".bg")) continue;
      std::unique_ptr<VendorBackgrounds> description(new VendorBackgrounds(path, folder));
      keepAlive();
      if (!isSafeVendorName(description->getVendor())) {
        diag("Background description refused, its vendor name is not usable in a folder name: %s\n", path.c_str());
        continue;
      }
      // Loading adds to the groups already there, so a second load without clear would list the
      // descriptions twice.
      vendors[description->getVendor()].push_back(std::move(description));
    }
  }
  const auto found = vendors.find(preferred);
  // The pointer leads into a map node, which stays in place when vendors are added later; it holds
  // until clear.
  current = found != vendors.end() ? &*found : vendors.empty() ? nullptr : &*vendors.begin();
}

void BackgroundRegistry::clear() {
  vendors.clear();
  current = nullptr;
}

void BackgroundRegistry::setCurrent(const std::string& vendor) {
  const auto found = vendors.find(vendor);
  current = found != vendors.end() ? &*found : nullptr;
}

std::string BackgroundRegistry::getBackgroundTexturePath(const Group* group, IArea::BgType kind, int area) {
  if (!group) return "";
  for (const auto& description : *group) {
    // The first description that lists the area decides, even if the path it gives is empty.
    if (description->isBackgroundTextureLoadable(kind, area)) return description->getBackgroundTexturePath(kind, area);
  }
  return "";
}

std::string BackgroundRegistry::findImage(IArea::BgType kind, int area) const {
  const Group* first = getCurrent();
  std::string path = getBackgroundTexturePath(first, kind, area);
  for (auto vendor = vendors.begin(); path.empty() && vendor != vendors.end(); ++vendor) {
    // The current group was asked already; with none current, first is null and no vendor is
    // skipped.
    if (&vendor->second != first) path = getBackgroundTexturePath(&vendor->second, kind, area);
  }
  return path;
}
