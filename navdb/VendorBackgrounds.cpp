/*
 * Reads a background description once, in the constructor, and answers all later questions from
 * the vendor, kind and area set kept from it. Image files are named by folder, kind prefix and
 * area number, and lookup and deletion both build their paths that way.
 */
#include "VendorBackgrounds.h"

#include "backgroundDescription.h"
#include "diagnostics.h"

#include <cstdio>
#include <cstdlib>

VendorBackgrounds::VendorBackgrounds(const std::string& descriptionFile, const std::string& baseDirectory)
    : descriptionPath(descriptionFile) {
  diag("Load VendorBackgrounds: %s\n", descriptionFile.c_str());
  // This must come before folderPath is built, because the parser fills in the vendor name used
  // there.
  const std::list<int> listed = parseBgFile(descriptionFile, &vendor, nullptr, &kind, &common, nullptr);
  folderPath = baseDirectory + vendor + "_Backgrounds/";
  for (const int area : listed) areas.insert(std::to_string(area), 1);
}

std::string VendorBackgrounds::getBackgroundTexturePath(IArea::BgType kind, int area) const {
  if (kind < IArea::VFR || kind > IArea::IFRH) return "";
  return folderPath + bgImagePrefix(kind) + std::to_string(area) + ".png";
}

bool VendorBackgrounds::isBackgroundTextureLoadable(IArea::BgType kind, int area) const {
  return kind == this->kind && areas.isElement(std::to_string(area));
}

std::list<int> VendorBackgrounds::calculateLeafList() const {
  std::list<int> leaves;
  for (const std::string& word : areas.createIdentifierList("")) leaves.push_back(std::atoi(word.c_str()));
  return leaves;
}

void VendorBackgrounds::deleteFromStorage() const {
  std::remove(descriptionPath.c_str());
  // Here kind is the description's own, so images of other kinds in the same folder stay.
  for (const std::string& image : areas.createIdentifierList(bgImagePrefix(kind))) {
    std::remove((folderPath + image + ".png").c_str());
  }
}
