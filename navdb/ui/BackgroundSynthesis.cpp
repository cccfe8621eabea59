/*
 * Builds coarser images by averaging the images of an area's children, starting above the leaves
 * and ending at the root. synchronize splits a vendor's group by kind; synchronizeKind gathers the
 * leaves of one kind, lets calculateMipMaps climb the tree and writes the resulting list as a
 * common description. The files on disk link the levels: calculateMipMapLevel writes a parent's
 * PNG and accumulateChild reads it back for the next level, so finer levels must be finished
 * first. Cancel is passed up at once, while a failed write is remembered and the run goes on.
 */
#include "BackgroundSynthesis.h"

#include "AreaNode.h"
#include "AreaTable.h"
#include "IProgressOutput.h"
#include "IUserNotice.h"
#include "IrrCompat.h"
#include "atomicWrite.h"
#include "backgroundDescription.h"
#include "diagnostics.h"
#include "storageFileNames.h"
#include "stringUtils.h"

#include <IFileSystem.h>
#include <IImage.h>
#include <IVideoDriver.h>
#include <IWriteFile.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

// Sums of 8-bit channels over the child pixels that land on one output pixel. 32 bits suffice for
// about 8.4 million of them (2147483647 / 255).
struct BackgroundSynthesis::PixelSum {
  int32_t alpha = 0;
  int32_t red = 0;
  int32_t green = 0;
  int32_t blue = 0;
  int32_t count = 0;
};

namespace {

const wchar_t BASE_TEXT[] = L"Calculating MipMap levels for Background Charts...\nThis will take a long time.\n";
// The tree has eight levels; a longer chain of parents would be a broken tree.
constexpr int MAX_LEVELS = 64;

// Where pixel position t of n (0 to n - 1, measured from the start edge) lands among size output
// pixels, when the child spans from offset to offset + extent of a parent extent (degrees); -1
// outside the parent image.
std::vector<int> landingPositions(unsigned int n, double extent, double offset, double parentExtent, int size,
                                  bool fromEnd) {
  std::vector<int> positions(n);
  for (unsigned int t = 0; t < n; ++t) {
    // Rows count from the north edge but their offset is measured from the south, so the fraction
    // is flipped here and the result flipped back below. Example with size 512 and a child of
    // extent 1 at offset 1 in a parent of extent 2: column 0 gives (0 + 1) / 2 * 512 = 256, and
    // row 0 gives (1 + 1) / 2 * 512 = 512, flipped to 0.
    const double along = fromEnd ? 1.0 - static_cast<double>(t) / n : static_cast<double>(t) / n;
    double at = (along * extent + offset) / parentExtent * size;
    if (fromEnd) at = size - at;
    const double rounded = std::round(at);
    positions[t] = rounded >= 0 && rounded <= size - 1 ? static_cast<int>(rounded) : -1;
  }
  return positions;
}

// Encodes the image as PNG in memory and then replaces the file as a whole.
bool writePNG(irr::IrrlichtDevice* device, irr::video::IImage* image, const std::string& path) {
  const irr::core::dimension2du size = image->getDimension();
  // Room for the worst case of the encoder: stored blocks of every row with its filter byte.
  std::vector<char> buffer(2 * static_cast<size_t>(size.Height) * (4 * size.Width + 1) + 4096);
  // The driver picks its encoder by the extension of the name given here. The last argument leaves
  // the memory with the vector, so dropping the file does not free it.
  irr::io::IWriteFile* file = device->getFileSystem()->createMemoryWriteFile(
      buffer.data(), static_cast<irr::s32>(buffer.size()), path.c_str(), false);
  if (!file) return false;
  const bool encoded = device->getVideoDriver()->writeImageToFile(image, file, 0);
  // The write position is the encoded length and must be read before the file is dropped; the
  // buffer itself is larger.
  const long length = file->getPos();
  file->drop();
  return encoded && writeFileAtomically(path, std::string(buffer.data(), static_cast<size_t>(length)));
}

std::wstring progressText(const std::wstring& base, int level, int levels) {
  return base + L"Processing level " + std::to_wstring(level + 1) + L" of " + std::to_wstring(levels) + L".";
}

}  // namespace

BackgroundSynthesis::BackgroundSynthesis(irr::IrrlichtDevice* device, const AreaTable& areas, IProgressOutput* progress,
                                         IUserNotice* notices, int size)
    : device(device), areas(areas), progress(progress), notices(notices), size(size) {}

BackgroundSynthesis::Result BackgroundSynthesis::synchronize(const BackgroundRegistry::Group& group) {
  if (group.empty()) return COMPLETED;
  for (const auto& description : group) {
    if (description->isCommon()) description->deleteFromStorage();
  }
  const VendorBackgrounds& first = *group.front();
  const std::string commonBase = stripFile(first.getBgFilePath()) + first.getVendor() + storageFileNames::COMMON_BACKGROUNDS;
  // The first description's kind is entered even if that description is a common one, and it stays
  // in front because the file name without a suffix belongs to it.
  std::vector<IArea::BgType> kinds{first.getBgType()};
  for (const auto& description : group) {
    const IArea::BgType kind = description->getBgType();
    if (!description->isCommon() && std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
  }
  Result result = COMPLETED;
  for (const IArea::BgType kind : kinds) {
    const std::string suffix = kind == kinds.front() ? "" : std::string("_") + bgTypeWord(kind);
    const Result kindResult = synchronizeKind(group, kind, commonBase + suffix + storageFileNames::BACKGROUND_DESCRIPTION_SUFFIX);
    if (kindResult == CANCELLED) return CANCELLED;
    if (kindResult == WRITE_FAILED) result = WRITE_FAILED;
  }
  return result;
}

BackgroundSynthesis::Result BackgroundSynthesis::synchronizeKind(const BackgroundRegistry::Group& group,
                                                                 IArea::BgType kind, const std::string& commonPath) {
  std::set<int> leaves;
  for (const auto& description : group) {
    // Common descriptions list computed areas, not leaves, so they must not feed the walk. The set
    // also merges areas that several descriptions list.
    if (description->isCommon() || description->getBgType() != kind) continue;
    for (const int area : description->calculateLeafList()) leaves.insert(area);
  }
  const VendorBackgrounds& first = *group.front();
  std::list<int> computed;
  const Result walk = calculateMipMaps(leaves, first.getFolderPath() + bgImagePrefix(kind), BASE_TEXT, computed);
  if (walk == CANCELLED) return CANCELLED;
  if (notices) notices->showState(L"Please wait...");
  // The description is written after failed images too; returning walk then still reports
  // WRITE_FAILED.
  if (writeBgFile(commonPath, first.getVendor(), kind, true, computed)) return walk;
  diag("Could not write the background description %s\n", commonPath.c_str());
  return WRITE_FAILED;
}

// Follows the parent indexes until area 0, the root: an area whose parent is 5, whose parent is 0,
// gives 2. An area missing on the way, or a chain that has not reached the root after MAX_LEVELS
// steps, gives 0, which callers read as unknown.
int BackgroundSynthesis::countLevels(int area) const {
  int levels = 0;
  while (area > 0 && levels < MAX_LEVELS) {
    IArea* at = areas.get(area);
    if (!at) return 0;
    area = at->getParentIndex();
    ++levels;
  }
  return area == 0 ? levels : 0;
}

BackgroundSynthesis::Result BackgroundSynthesis::calculateMipMaps(const std::set<int>& leaves,
                                                                  const std::string& prefix, const std::wstring& text,
                                                                  std::list<int>& computed) {
  computed.clear();
  std::set<int> level;
  for (const int area : leaves) {
    // Unknown areas are dropped here because the loop below dereferences each area of the level.
    if (areas.get(area)) level.insert(area);
  }
  if (level.size() != leaves.size())
    diag("%i listed areas are not in the area tree\n", static_cast<int>(leaves.size() - level.size()));
  // The count is taken from the lowest-numbered leaf alone, and the walk stops once any area of a
  // level has the parent -1, so the leaves are expected to lie at one depth.
  const int levels = level.empty() ? 0 : countLevels(*level.begin());
  Result result = COMPLETED;
  for (int number = 0;; ++number) {
    std::set<int> parents;
    for (const int area : level) parents.insert(areas.get(area)->getParentIndex());
    if (parents.empty() || parents.count(-1)) break;
    const std::wstring shown = progressText(text, number, levels);
    int i = 0;
    for (const int parent : parents) {
      // Each level gets an equal share of the bar: with 3 levels, the third of 4 parents on the
      // second level shows (1 + 2 / 4) / 3 = 0.5. Zero levels would divide by zero.
      const double fraction = levels == 0 ? 0.0 : (number + static_cast<double>(i++) / parents.size()) / levels;
      if (progress && progress->renderAll(shown.c_str(), fraction, true, true)) {
        computed.clear();
        return CANCELLED;
      }
      if (!calculateMipMapLevel(parent, prefix)) result = WRITE_FAILED;
      computed.push_back(parent);
    }
    // The parents just written become the children of the next round; siblings share one entry in
    // the set, so each parent is computed once per level.
    level.swap(parents);
  }
  return result;
}

bool BackgroundSynthesis::calculateMipMapLevel(int area, const std::string& prefix) {
  AreaNode* parent = dynamic_cast<AreaNode*>(areas.get(area));
  if (!parent) return true;
  std::vector<PixelSum> sums(static_cast<size_t>(size) * size);
  for (const int child : parent->children) accumulateChild(parent, child, prefix, sums);
  irr::video::IVideoDriver* driver = device->getVideoDriver();
  irr::video::IImage* image = driver->createImage(
      irr::video::ECF_A8R8G8B8, irr::core::dimension2du(static_cast<unsigned>(size), static_cast<unsigned>(size)));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const PixelSum& sum = sums[static_cast<size_t>(y) * size + x];
      // Integer division drops the remainder: reds 10, 20 and 40 give 70 / 3 = 23. The zero count
      // must be tested first, as it would be the divisor.
      const irr::video::SColor colour =
          sum.count > 0 ? irr::video::SColor(255, sum.red / sum.count, sum.green / sum.count, sum.blue / sum.count)
                        : irr::video::SColor(0, 0, 0, 0);
      image->setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y), colour, false);
    }
  }
  const std::string path = prefix + std::to_string(area) + ".png";
  diag("writing: %s\n", path.c_str());
  const bool written = writePNG(device, image, path);
  image->drop();
  if (!written) diag("Could not write the background image %s\n", path.c_str());
  return written;
}

void BackgroundSynthesis::accumulateChild(IArea* parent, int child, const std::string& prefix,
                                          std::vector<PixelSum>& sums) {
  IArea* area = areas.get(child);
  if (!area) return;
  irr::video::IImage* image =
      irrcompat::createImageFromFile(device->getVideoDriver(), (prefix + std::to_string(child) + ".png").c_str());
  if (!image) return;
  const irr::core::dimension2du pixels = image->getDimension();
  const ChartPosition nwP = parent->getNWEdge(), seP = parent->getSEEdge();
  const ChartPosition nwC = area->getNWEdge(), seC = area->getSEEdge();
  // Worked out once per image, since a pixel's column does not depend on its row; the loops below
  // then only look positions up.
  const std::vector<int> columns =
      landingPositions(pixels.Width, seC.longitude - nwC.longitude, nwC.longitude - nwP.longitude,
                       seP.longitude - nwP.longitude, size, false);
  const std::vector<int> rows = landingPositions(pixels.Height, nwC.latitude - seC.latitude,
                                                 seC.latitude - seP.latitude, nwP.latitude - seP.latitude, size, true);
  for (unsigned int y = 0; y < pixels.Height; ++y) {
    if (rows[y] < 0) continue;
    for (unsigned int x = 0; x < pixels.Width; ++x) {
      if (columns[x] < 0) continue;
      const irr::video::SColor colour = image->getPixel(x, y);
      // A fully transparent pixel must not raise the count, or it would darken the average. Partly
      // transparent ones count with full weight.
      if (colour.getAlpha() == 0) continue;
      PixelSum& sum = sums[static_cast<size_t>(rows[y]) * size + columns[x]];
      sum.alpha += colour.getAlpha();
      sum.red += colour.getRed();
      sum.green += colour.getGreen();
      sum.blue += colour.getBlue();
      ++sum.count;
    }
  }
  image->drop();
}
