#ifndef VANTREL_SYSTEMMANAGER_H
#define VANTREL_SYSTEMMANAGER_H

#include "IPathResolver.h"
#include "InstanceLock.h"
#include "MountPoint.h"

#include <cstdint>
#include <string>
#include <vector>

class Context;
class Drawer2D;
class FlexibleFont;
class FlexibleFontManager;
class Skin;

// The platform layer of the application shell. Its constructor prepares what must exist before
// any other manager starts: the application home, the memory check, the data directory with its
// default files, the storage locations (chosen by the user at the first start, in a chooser drawn
// with the GUI skin), the deletions left by the update manager, the storage directories and the
// device identity. The skin is otherwise made by createSkin, once the loading page shows.
// Fatal conditions are shown in the window until a key, a click or its close (a second copy's
// also for SECOND_COPY_SCREEN_MS at most), then the process ends with code 1;
// closing the window instead of choosing the storage locations ends it with code 0. A storage
// folder that cannot be written is remembered for reportStorageProblems, the log then going to a
// writable folder of its own.
// Afterwards it resolves paths and answers memory, processor, free-space and identity queries.
class SystemManager : public IPathResolver {
 public:
  enum ScreenModePreference { SCREEN_MODE_AUTO = 0, SCREEN_MODE_LANDSCAPE = 1, SCREEN_MODE_PORTRAIT = 2, SCREEN_MODE_DYNAMIC = 3 };

  // The least RAM the program runs with.
  static constexpr int64_t requiredMemory = 999000000;
  // How long a second copy of the program shows that one runs before it ends (a key or a click
  // ends it sooner).
  static constexpr uint32_t SECOND_COPY_SCREEN_MS = 20000;

  // argv0: the first command-line word (may be null: the working directory is the home).
  SystemManager(Context* context, Drawer2D* drawer, const char* argv0);
  ~SystemManager() override;
  SystemManager(const SystemManager&) = delete;
  SystemManager& operator=(const SystemManager&) = delete;

  std::string getAppHome() const { return appHome; }
  std::string getImagePath() const { return imagePath; }
  std::string getTerrainPath() const { return terrainPath; }
  std::string getDataPath() const { return dataPath; }
  std::string getLogPath() const { return logPath; }
  // Full storage directories ending with ".Vantrel/", set after data was moved; savePaths stores them.
  void setImagePath(const std::string& path) { imagePath = path; }
  void setTerrainPath(const std::string& path) { terrainPath = path; }
  void setDataPath(const std::string& path) { dataPath = path; }
  void setLogPath(const std::string& path) { logPath = path; }
  // Writes the four locations to data/data.ini; a path not ending with ".Vantrel/" leaves its key.
  void savePaths();

  std::vector<MountPoint> getUsableMountPoints() const;
  std::vector<MountPoint> getUsableDirs() const;
  // The number of candidate locations, counted once per process.
  int getUsableDirCount() const;

  // Replaces data/config.ini by the standard configuration; a failure is told to the user (false).
  bool writeStandardConfig();

  // Tells the user, in a message box and the log, of every storage folder that could not be used
  // at start-up (call once the log is open); nothing when all of them can be written.
  void reportStorageProblems() const;
  const std::vector<std::wstring>& getStorageProblems() const { return storageProblems; }

  // Absolute paths stay; "Images/", "Terrain/", "ChartData/" and "Logs/" paths lie in the storage
  // directory of their kind, every other relative path in the application home.
  std::string getAbsolutePath(std::string path) const override;

  // The GUI skin, the engine's from now on; once (the storage chooser may have made it already).
  // Its images take seconds to load where a software renderer makes their mipmaps, so the
  // program shows its loading page first.
  void createSkin();
  // Null until createSkin.
  Skin* getSkin() const { return skin; }
  std::string getDeviceId() const { return deviceId; }

  // Total RAM in bytes; -1 when the kernel does not tell.
  static int64_t getSystemMemory();
  static int getCPUCoreCount();
  // Free bytes of the file system holding the path that an ordinary user may write (the
  // superuser's reserve left out); -1 when unknown.
  static int64_t getFreeSpace(const char* path);
  // One directory with permissions 0770; true when it was created.
  static bool mkdir(const std::string& path);
  void setScreenModePreference(ScreenModePreference preference);

 private:
  void findAppHome(const char* argv0);
  void checkMemory();
  // Another copy of the program running on the same settings or logs ends this start before it
  // touches any of their files (fatal screen).
  void claim(InstanceLock& lock, const std::string& folder, const std::wstring& what);
  void prepareData();
  // False when the window was closed instead of choosing.
  bool runLocationChooser();
  void readStoragePaths();
  void createStorageDirectories();
  // Points the log path to the first writable of data/ under the home and a folder of this user
  // under $TMPDIR (or /tmp); the text says where the log goes.
  std::wstring moveLogsToFallback();
  std::vector<std::string> dataTrees() const;

  Context* context;
  Drawer2D* drawer;
  InstanceLock settingsLock;
  InstanceLock logLock;
  std::string appHome;
  std::string imagePath;
  std::string terrainPath;
  std::string dataPath;
  std::string logPath;
  Skin* skin = nullptr;
  std::string deviceId;
  std::vector<std::wstring> storageProblems;
};

// Loads a user-interface font named in media/sdff/fonts.ini, set up for distance-field drawing
// with its regular stroke weight; null when it cannot be loaded. The paths are the system manager's.
FlexibleFont* LoadFFont(const IPathResolver* system, FlexibleFontManager* fontManager, const std::string& name);

// The message shown when the machine has less RAM than the program needs.
std::wstring notEnoughMemoryText(int64_t installedBytes);

// Whether the start must be refused: only a known amount of RAM below the requirement does.
bool refusesStartForMemory(int64_t installedBytes);

// Why the program cannot write into the folder (missing, not a folder, no permission, read-only),
// as the system describes it; empty when it can.
std::string writableFolderProblem(const std::string& folder);

// Why the storage folder of a kind (in the order of storageKeys) cannot serve; empty when it can.
// Chart data are only read, so a read-only chart data folder serves; every other kind is written.
std::string storageFolderProblem(int kind, const std::string& folder);

// The fatal screen when the data folder cannot be written: which folder and why.
std::wstring dataNotCreatedText(const std::string& folder, const std::string& reason);

#endif
