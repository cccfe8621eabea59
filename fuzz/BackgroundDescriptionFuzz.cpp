// A ".bg" description from a downloaded package, read as the database's scan reads it: its vendor
// name becomes the folder of images that are computed and deleted, which must stay directly in the
// folder the description lies in. The same bytes as an image file name.

#include "BackgroundRegistry.h"
#include "ChartFuzzHome.h"
#include "FuzzSupport.h"
#include "backgroundDescription.h"

#include <filesystem>
#include <sstream>

namespace {

void checkFolder(const VendorBackgrounds& description, const std::string& images) {
  const std::string& folder = description.getFolderPath();
  const std::string own = folder.substr(images.size());
  if (folder.compare(0, images.size(), images) != 0 || own.find_first_of("/\\") != own.size() - 1 ||
      own.find("..") != std::string::npos) {
    fuzzFailure("image folder outside the description's folder: " + folder);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ChartFuzzHome& home = chartFuzzHome();
  const std::string images = home.home + "/Images/";
  std::filesystem::create_directories(images);
  home.write("Images/package.bg", data, size);
  BackgroundRegistry registry;
  registry.load({images}, "", [] {});
  for (const auto& vendor : registry.getVendors()) {
    for (const auto& description : vendor.second) {
      checkFolder(*description, images);
      for (const int area : description->calculateLeafList()) {
        if (!description->isBackgroundTextureLoadable(description->getBgType(), area)) fuzzFailure("listed area lost");
      }
    }
  }

  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::istringstream in(bytes);
  parseBgStream(in, nullptr, nullptr, nullptr, nullptr, nullptr);
  IArea::BgType kind = IArea::VFR;
  int area = 0;
  if (parseBgFileName(bytes, kind, area) && area < 0) fuzzFailure("negative area from a file name");
  return 0;
}
