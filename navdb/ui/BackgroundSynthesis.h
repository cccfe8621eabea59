#ifndef VANTREL_BACKGROUNDSYNTHESIS_H
#define VANTREL_BACKGROUNDSYNTHESIS_H

#include "BackgroundRegistry.h"

#include <list>
#include <set>
#include <string>
#include <vector>

namespace irr {
class IrrlichtDevice;
}

class AreaTable;
class IProgressOutput;
class IUserNotice;

// Computes the images of the coarser areas above a vendor's downloaded leaf images, level by level
// up to the root: every parent image is size x size pixels, each pixel the average colour of the
// child pixels that land on it (transparent ones left out; opaque where any landed, transparent
// elsewhere). Each image replaces its file as a whole, so an interrupted run leaves no partial
// image. The progress page (may be null) shows the run and offers Cancel. Main thread only.
class BackgroundSynthesis {
 public:
  enum Result { COMPLETED, CANCELLED, WRITE_FAILED };

  static constexpr int IMAGE_SIZE = 512;

  BackgroundSynthesis(irr::IrrlichtDevice* device, const AreaTable& areas, IProgressOutput* progress,
                      IUserNotice* notices, int size = IMAGE_SIZE);

  // One vendor's descriptions: deletes the computed images of the old common descriptions, then,
  // for every kind of chart the descriptions hold, computes the levels above its leaves in the
  // folder of the first description and lists them in a new common description beside the first
  // description ("<vendor>Common.bg" for the first description's kind, "<vendor>Common_<kind>.bg"
  // for each other kind). An empty group is complete at once. On Cancel no common description of
  // that kind or of later kinds is written; the images written so far stay. WRITE_FAILED when an
  // image or a description could not be written (the run goes on with the others).
  Result synchronize(const BackgroundRegistry::Group& group);

  // Walks up from the leaves (areas outside the area tree are left out), computing every parent
  // into prefix + area + ".png"; computed gets the parents in processing order (level by level,
  // ascending within a level), emptied on Cancel.
  Result calculateMipMaps(const std::set<int>& leaves, const std::string& prefix, const std::wstring& text,
                          std::list<int>& computed);
  // Computes and writes the image of one parent area from its children's images; true for a leaf,
  // which has none. False when the image could not be written.
  bool calculateMipMapLevel(int area, const std::string& prefix);

  // The number of parent steps from the area up to the root; 0 for the root and for no area.
  int countLevels(int area) const;

 private:
  struct PixelSum;

  // Adds the pixels of the child's image to the sums of the parent's pixels they land on; a child
  // without a readable image adds nothing.
  void accumulateChild(IArea* parent, int child, const std::string& prefix, std::vector<PixelSum>& sums);
  // The one description of the kind; its leaves are the areas the others of that kind list.
  Result synchronizeKind(const BackgroundRegistry::Group& group, IArea::BgType kind, const std::string& commonPath);

  irr::IrrlichtDevice* device;
  const AreaTable& areas;
  IProgressOutput* progress;
  IUserNotice* notices;
  int size;
};

#endif
