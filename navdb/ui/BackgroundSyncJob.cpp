/*
 * Goes through the chart's vendors, skips those whose marker file does not read as dirty, and runs
 * a BackgroundSynthesis for each of the others while the progress page stands alone. A mark is
 * cleared only after a COMPLETED result, so a failed or cancelled vendor is still dirty at the
 * next run. The reload of the chart's backgrounds comes once, after the loop, and only if a vendor
 * was processed.
 */
#include "BackgroundSyncJob.h"

#include "IChart.h"
#include "IPathResolver.h"
#include "IniFile.h"
#include "diagnostics.h"
#include "iniSection.h"
#include "progressPageAlone.h"
#include "storageFileNames.h"
#include "syncMaybe.h"

BackgroundSyncJob::BackgroundSyncJob(irr::IrrlichtDevice* device, const IPathResolver* paths,
                                     IProgressOutput* progressPage, IUserNotice* notices, IPanelDisplay* panels)
    : device(device), paths(paths), progressPage(progressPage), notices(notices), panels(panels) {}

// The group must not be empty, which run checks beforehand. The marker name is appended directly,
// so the folder path has to end with a separator.
std::string BackgroundSyncJob::markerOf(const BackgroundRegistry::Group& group) const {
  const std::string folder = group.front()->getFolderPath();
  return (paths ? paths->getAbsolutePath(folder) : folder) + storageFileNames::DIRTY_MARKER;
}

void BackgroundSyncJob::run(IChart& chart) {
  bool synchronized = false;
  for (const auto& vendor : chart.getBackgrounds().getVendors()) {
    if (vendor.second.empty()) continue;
    const std::string marker = markerOf(vendor.second);
    IniFile markerFile(marker);
    const bool dirty = getFromIniSection(markerFile, "", "dirty", false);
    diag("dfile: %s\ndirty: %i\n", marker.c_str(), dirty ? 1 : 0);
    if (!dirty) continue;
    diagText("Dirty flag found...\n");
    const BackgroundSynthesis::Result result = synchronizeOnProgressPage(chart.getAreaTable(), vendor.second);
    if (result == BackgroundSynthesis::CANCELLED) return;
    // Set before the result is checked for failure, because a partly failed run may also have
    // replaced images.
    synchronized = true;
    if (result != BackgroundSynthesis::COMPLETED) {
      diag("Background images of %s incomplete, computed again at the next check\n", vendor.first.c_str());
      continue;
    }
    markerFile.set("", "dirty", "0");
    if (!markerFile.save(marker)) diag("Could not clear the dirty mark %s\n", marker.c_str());
    syncMaybe();
  }
  if (!synchronized) return;
  // Copied before the backgrounds are deleted, so that the same selection can be passed to the
  // reload.
  const std::string current = chart.getBackgrounds().getCurrentName();
  chart.deleteBackgrounds();
  chart.loadBackgrounds(current);
}

BackgroundSynthesis::Result BackgroundSyncJob::synchronizeOnProgressPage(const AreaTable* areas,
                                                                         const BackgroundRegistry::Group& group) {
  showProgressPageAlone(progressPage, panels);
  const BackgroundSynthesis::Result result = synchronize(areas, group);
  endProgressPageAlone(progressPage, panels);
  return result;
}

BackgroundSynthesis::Result BackgroundSyncJob::synchronize(const AreaTable* areas, const BackgroundRegistry::Group& group) {
  // WRITE_FAILED rather than COMPLETED keeps run from clearing the mark.
  if (!device || !areas) {
    diagText("Background images cannot be computed without the engine and the area tree\n");
    return BackgroundSynthesis::WRITE_FAILED;
  }
  BackgroundSynthesis synthesis(device, *areas, progressPage, notices);
  return synthesis.synchronize(group);
}
