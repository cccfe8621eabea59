#ifndef VANTREL_VENDORBACKGROUNDS_H
#define VANTREL_VENDORBACKGROUNDS_H

#include "IArea.h"
#include "Trie.h"

#include <list>
#include <string>

// One loaded ".bg" description: a vendor's background images of one kind for the areas it lists,
// downloaded ones or (common flag) ones computed from them. The list does not change after loading.
class VendorBackgrounds {
 public:
  // Reads the description; the vendor's images lie in baseDirectory + vendor + "_Backgrounds/".
  VendorBackgrounds(const std::string& descriptionFile, const std::string& baseDirectory);
  VendorBackgrounds(const VendorBackgrounds&) = delete;
  VendorBackgrounds& operator=(const VendorBackgrounds&) = delete;

  bool isCommon() const { return common; }
  const std::string& getBgFilePath() const { return descriptionPath; }
  const std::string& getFolderPath() const { return folderPath; }
  const std::string& getVendor() const { return vendor; }
  IArea::BgType getBgType() const { return kind; }

  // The image of the area for the kind asked (not necessarily this description's kind), whether
  // listed or not; empty for a kind outside VFR to IFRH.
  std::string getBackgroundTexturePath(IArea::BgType kind, int area) const;
  // This description is of that kind and lists the area.
  bool isBackgroundTextureLoadable(IArea::BgType kind, int area) const;
  // Every listed area once, in no particular order.
  std::list<int> calculateLeafList() const;
  // Deletes the description file and every listed image of its kind; failures are ignored.
  void deleteFromStorage() const;

 private:
  std::string vendor;
  std::string folderPath;
  IArea::BgType kind = IArea::VFR;
  bool common = false;
  // The decimal text of every listed area.
  Trie areas;
  std::string descriptionPath;
};

#endif
