#ifndef VANTREL_DATAMOVESCREEN_H
#define VANTREL_DATAMOVESCREEN_H

#include "FullscreenLayout.h"
#include "MountPoint.h"
#include "dataMove.h"

#include <IEventReceiver.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class CMBox;
class Context;

// What the move screen does on disk; the defaults are the system's (tests put their own).
struct DataMoveServices {
  using CopyFunction =
      std::function<std::vector<std::pair<std::string, std::string>>(const std::string& from, const std::string& to)>;

  // The usable storage locations, in the order of the location list.
  std::function<std::vector<MountPoint>()> locations;
  // 0 or the system's error number.
  std::function<int(const std::string& from, const std::string& to)> rename = renameFolder;
  // Copies the tree; the (source, target) pairs of the copied files.
  CopyFunction copy;
  // Sets the kind's storage folder and stores the paths.
  std::function<void(MovedData kind, const std::string& storageFolder)> setStoragePath;
  // The list of files removed at the next start.
  std::string removalListPath;
};

// The screen that moves one kind of installed data (terrain, images, chart data) to another storage
// location (media/GUI/moveUpdates.gui). Within a file system the folder is renamed into the
// location's ".Vantrel/"; across file systems the files are copied, every one is checked, and only
// when all arrived does the storage path change and the old files go on the removal list.
class DataMoveScreen {
 public:
  DataMoveScreen(Context* context, DataMoveServices services);

  // The names and space texts of the locations that hold each kind; call when the download
  // manager opens.
  void refreshLocations();
  // The events of the screen and the answers of its boxes; true when the event was one of them.
  bool processEvent(const irr::SEvent& event);
  // The three steps: Move, "Yes" to the move, "Yes" to the copy.
  void startMove();
  void move();
  void copy();

  FullscreenLayout& getLayout() { return layout; }
  MovedData chosenKind() const;
  // The box opened last, null when none.
  CMBox* getOpenBox() const { return openBox; }
  const std::string& getDestination() const { return moveDestination; }

 private:
  void showChosenLocation();
  void updateSpace();
  void tell(const std::wstring& text, bool covering = true);
  void finishCopy(const std::vector<std::pair<std::string, std::string>>& copied);

  Context* context;
  DataMoveServices services;
  FullscreenLayout layout;
  std::vector<MountPoint> storageLocations;
  MountPoint selectedStorage;
  // Terrain, images, chart data.
  std::array<std::wstring, 3> locationNames;
  std::array<std::wstring, 3> spaceTexts;
  MovedData movingKind = MovedData::CHART_DATA;
  std::string moveSource;
  std::string moveTarget;
  std::string moveDestination;
  CMBox* moveBox = nullptr;
  CMBox* copyBox = nullptr;
  CMBox* openBox = nullptr;
};

#endif
