#ifndef VANTREL_BACKGROUNDSYNCJOB_H
#define VANTREL_BACKGROUNDSYNCJOB_H

#include "BackgroundRegistry.h"
#include "BackgroundSynthesis.h"

namespace irr {
class IrrlichtDevice;
}

class IChart;
class IPanelDisplay;
class IPathResolver;
class IProgressOutput;
class IUserNotice;

// Computes the coarser background images of every vendor whose image folder is marked dirty
// ("dirty = 1" in its dirty.ini), showing the progress page in place of the panels and the main
// menu, and clears the mark of each vendor completed; the chart then reads its backgrounds again.
// Whoever opens the chart runs it. Each pointer but the device may be null and is then left out.
// Main thread only.
class BackgroundSyncJob {
 public:
  BackgroundSyncJob(irr::IrrlichtDevice* device, const IPathResolver* paths, IProgressOutput* progressPage,
                    IUserNotice* notices, IPanelDisplay* panels);

  void run(IChart& chart);

 private:
  BackgroundSynthesis::Result synchronizeOnProgressPage(const AreaTable* areas, const BackgroundRegistry::Group& group);
  BackgroundSynthesis::Result synchronize(const AreaTable* areas, const BackgroundRegistry::Group& group);
  std::string markerOf(const BackgroundRegistry::Group& group) const;

  irr::IrrlichtDevice* device;
  const IPathResolver* paths;
  IProgressOutput* progressPage;
  IUserNotice* notices;
  IPanelDisplay* panels;
};

#endif
