/*
 * Brings the process from an unknown working directory to a state where paths resolve, two
 * instance locks are claimed and the storage folders have been checked. The constructor runs the
 * steps in a fixed order, because each one relies on members filled by those before it: the home
 * comes first, then the settings lock, the storage locations and the log lock. Trouble takes one
 * of two ways: a fatal one ends the process inside the constructor through abortInitWithError, a
 * storage one is collected in storageProblems and told later. Paths are built by plain
 * concatenation throughout, so appHome and the four storage paths must end with a slash.
 */
#include "SystemManager.h"

#include "CMBox.h"
#include "Context.h"
#include "DeviceIdentity.h"
#include "FlexibleFont.h"
#include "FlexibleFontManager.h"
#include "IniFile.h"
#include "LambdaModalContent.h"
#include "LocationChooser.h"
#include "RemoveList.h"
#include "Skin.h"
#include "appHomePath.h"
#include "atomicWrite.h"
#include "assetFiles.h"
#include "diagnostics.h"
#include "fileExist.h"
#include "fileTree.h"
#include "guiUtilities.h"
#include "iniLastGoodCopy.h"
#include "iniSection.h"
#include "reportError.h"
#include "runModal.h"
#include "standardFiles.h"
#include "storageChoice.h"
#include "stringUtils.h"
#include "textWrapping.h"
#include "timing.h"
#include "utf8.h"

#include <IEventReceiver.h>
#include <IGUIEnvironment.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <unistd.h>

namespace {

// Counted once per process: the candidate list does not change while the program runs.
int linuxMountPointCount = -1;

// The marker is an empty file whose presence alone counts: while it is missing, prepareData writes
// the default files again.
std::string markerPath(const std::string& home) { return home + "data/3.3_data_created"; }

// What the storage kinds hold, for messages; in the order of storageKeys.
const char* const storageContents[storageKindCount] = {"map images", "terrain", "chart data", "logs"};

// What a start-up screen of its own shows its text at: eight letters to a button of the screen.
void fitFontToButtons(Context* context, FlexibleFont* font) {
  // Without a recommended button size a fifth of the width and a twelfth of the height stand in: a
  // 1280 x 720 screen gives a box of 256 x 60 pixels for the eight letters.
  const irr::core::dimension2du screen = context->device->getVideoDriver()->getScreenSize();
  const int width = context->getRecommendedButtonWidth() > 0 ? context->getRecommendedButtonWidth() : screen.Width / 5;
  const int height =
      context->getRecommendedButtonHeight() > 0 ? context->getRecommendedButtonHeight() : screen.Height / 12;
  const irr::f32 scale = font->calculateOptimalScale(
      L"OOOOOOOO", irr::core::dimension2du(static_cast<irr::u32>(width), static_cast<irr::u32>(height)));
  font->setDefaultScale(irr::core::vector2df(scale, scale));
}

// Ends a fatal start-up screen at the first key or button press (before the program's event queue
// exists, the screen takes the device's events itself).
class FatalScreenInput : public irr::IEventReceiver {
 public:
  // Returning true marks the event as handled, so the key or click that ends the screen does not
  // also reach a GUI element. Key releases and mouse moves return false and go on to the engine.
  bool OnEvent(const irr::SEvent& event) override {
    const bool key = event.EventType == irr::EET_KEY_INPUT_EVENT && event.KeyInput.PressedDown;
    const bool press = event.EventType == irr::EET_MOUSE_INPUT_EVENT &&
                       (event.MouseInput.Event == irr::EMIE_LMOUSE_PRESSED_DOWN ||
                        event.MouseInput.Event == irr::EMIE_RMOUSE_PRESSED_DOWN ||
                        event.MouseInput.Event == irr::EMIE_MMOUSE_PRESSED_DOWN);
    if (key || press) pressed = true;
    return key || press;
  }
  // Set once and not cleared, so a press between two passes of the modal loop is still seen by its
  // done check.
  bool pressed = false;
};

// The message broken into lines that fit the middle of the window, with what ends the screen.
std::wstring fatalScreenText(irr::IrrlichtDevice* device, const std::wstring& message, uint32_t closeAfterMs) {
  irr::gui::IGUIFont* font = device->getGUIEnvironment()->getSkin()->getFont(irr::gui::EGDF_DEFAULT);
  // Four fifths of the current width, such as 1024 of 1280 pixels. The text is made anew at each
  // drawing, so the line breaks follow a resized window.
  const unsigned width = device->getVideoDriver()->getScreenSize().Width * 4 / 5;
  // The time is given in whole seconds: the 20000 ms of a second copy read as 20 s. With 0 there
  // is no time limit and the text asks for a key or click.
  const std::wstring ending = closeAfterMs > 0 ? L"This window closes by itself in " + std::to_wstring(closeAfterMs / 1000) +
                                                     L" s, or at any key or click."
                                               : L"Press any key or click to close this window.";
  const std::wstring text = message + L"\n\n" + ending;
  return font ? makeWordWrappedText(text, width, font, false, true) : text;
}

// A fatal start-up screen: the whole message, until a key or a click, or the window's end, or the
// given time (0: none) has passed; then the process ends with a code that tells the start failed.
[[noreturn]] void abortInitWithError(SystemManager* system, Context* context, const std::wstring& message,
                                     uint32_t closeAfterMs = 0) {
  diagText(convertWStringToString(message) + "\n");
  irr::IrrlichtDevice* device = context->device;
  // This can run before the usual fonts are set up, so a missing font manager or a font that fails
  // to load is accepted: the message is then drawn in the skin's present font. Loading needs
  // appHome, which is why findAppHome comes before the first check that may end here.
  if (FlexibleFont* font = context->fontManager ? LoadFFont(system, context->fontManager, "Roboto") : nullptr) {
    fitFontToButtons(context, font);
    device->getGUIEnvironment()->getSkin()->setFont(font);
  }
  // The receiver lives on this stack frame, so the device must let go of it before the function
  // goes on to end the process.
  FatalScreenInput input;
  device->setEventReceiver(&input);
  const uint64_t shownAt = getMilliSecs();
  LambdaModalContent screen;
  screen.onDraw = [device, &message, closeAfterMs] {
    drawStateText(device, fatalScreenText(device, message, closeAfterMs).c_str());
  };
  // A press ends the screen at once, the time limit only when one was given. The loop also returns
  // when the window goes, and the process ends in that case too.
  screen.done = [&input, shownAt, closeAfterMs] {
    return input.pressed || (closeAfterMs > 0 && getMilliSecs() - shownAt >= closeAfterMs);
  };
  ModalLoop loop;
  loop.device = device;
  runModal(loop, screen);
  device->setEventReceiver(nullptr);
  // std::exit does not unwind the stack: neither the locals here nor the half-built SystemManager
  // are destroyed, so no cleanup may be left to their destructors.
  std::exit(1);
}

// The user closed the window instead of choosing where data is kept: nothing is stored and the
// program ends; the next start asks again.
[[noreturn]] void endStartWithoutStorage() {
  diag("The storage locations were not chosen: nothing was stored and the program ends.\n");
  std::exit(0);
}

}  // namespace

// Megabytes are decimal here and rounded down, so a refused amount never reads as the required
// 999: 536870912 bytes show as 536MB, and 998999999 bytes as 998MB.
std::wstring notEnoughMemoryText(int64_t installedBytes) {
  return L"Error: Not enough memory (" + std::to_wstring(installedBytes / 1000000) +
         L"MB RAM) installed.\nAt least " + std::to_wstring(SystemManager::requiredMemory / 1000000) +
         L"MB RAM are required to run \"Vantrel\".";
}

// An unknown amount arrives as -1 and lets the start go on; exactly 999000000 bytes are enough.
bool refusesStartForMemory(int64_t installedBytes) {
  return installedBytes >= 0 && installedBytes < SystemManager::requiredMemory;
}

namespace {

// Empty means usable. stat follows symbolic links, so a link to a folder passes, while a plain
// file is told as "not a directory". errno is turned into text right after the failing call,
// before another call can change it.
std::string folderProblem(const std::string& folder, int accessMode) {
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0) return errorText(errno);
  if (!S_ISDIR(st.st_mode)) return errorText(ENOTDIR);
  // With the effective user's rights, which are the ones the program writes with.
  if (faccessat(AT_FDCWD, folder.c_str(), accessMode, AT_EACCESS) != 0) return errorText(errno);
  return std::string();
}

}  // namespace

// Creating a file in a folder takes both rights: writing the folder and searching it, which is
// what X_OK means for a directory.
std::string writableFolderProblem(const std::string& folder) { return folderProblem(folder, W_OK | X_OK); }

std::string storageFolderProblem(int kind, const std::string& folder) {
  return kind == chartDataKind ? folderProblem(folder, R_OK | X_OK) : writableFolderProblem(folder);
}

std::wstring dataNotCreatedText(const std::string& folder, const std::string& reason) {
  return L"Unknown error: data could not be created.\nThe folder " + convertUtf8ToWString(folder) +
         L" cannot be written (" + convertUtf8ToWString(reason) + L").";
}

// The font's section in fonts.ini names its file and stroke weight; 0.0 is the fallback weight.
// Both paths start with media/, so they resolve against the application home and the function
// works before the storage locations are known.
FlexibleFont* LoadFFont(const IPathResolver* system, FlexibleFontManager* fontManager, const std::string& name) {
  IniFile fonts;
  readIniWithAssetSupport(fontManager->getDevice()->getFileSystem(), system->getAbsolutePath("media/sdff/fonts.ini"),
                          fonts);
  const std::string file = system->getAbsolutePath("media/sdff/") + fonts.get(name, "File");
  FlexibleFont* font = fontManager->getFont(file.c_str());
  if (!font) return nullptr;
  font->setDefaultMaterialType(fontManager->getSDFFMaterialType());
  font->setDefaultFatness(static_cast<float>(getFromIniSection(fonts, name, "Regular", 0.0)));
  return font;
}

SystemManager::SystemManager(Context* owner, Drawer2D* drawer, const char* argv0) : context(owner), drawer(drawer) {
  findAppHome(argv0);
  checkMemory();
  // The result is ignored because false also means that the folder exists already. A real failure
  // comes to light in prepareData, when the marker cannot be written.
  mkdir(appHome + "data");
  // The lock file lies in data/, so the folder must exist first; and the lock must be held before
  // prepareData writes there, or a second copy could change the files of the running one.
  claim(settingsLock, appHome + "data/", L"settings");
  prepareData();
  readStoragePaths();
  createStorageDirectories();
  // Comes after createStorageDirectories, which may have moved logPath to a fallback: the lock has
  // to guard the folder the log really goes to.
  claim(logLock, logPath + "Logs/", L"log");
  // Deletions wait until both locks have been claimed and all storage paths are known, since the
  // list is applied to those trees.
  applyRemoveList(appHome + "data/remList.txt", dataTrees());
  diag("Redeterminating Device Id...\n");
  deviceId = determineDeviceId("/sys/class/net", "/etc/machine-id");
  for (std::string* path : {&imagePath, &terrainPath, &dataPath, &logPath, &appHome}) *path = cleanPath(*path);
}

// The parent skin goes back into the environment before this object gives up its own reference, so
// the GUI is not left drawing with a skin that is gone. If no skin was made, the environment is
// left alone.
SystemManager::~SystemManager() {
  if (!skin) return;
  irr::gui::IGUIEnvironment* environment = context->device->getGUIEnvironment();
  environment->setSkin(skin->getParentSkin());
  skin->drop();
}

// The working directory is only the starting value: a given argv0 replaces it. The slash is added
// because callers append names directly, so "/opt/app" becomes "/opt/app/" and then
// "/opt/app/data".
void SystemManager::findAppHome(const char* argv0) {
  char buffer[2048];
  appHome = getcwd(buffer, sizeof(buffer)) ? buffer : "";
  diag("cdir: %s\n", appHome.c_str());
  if (appHome.empty() || (appHome.back() != '/' && appHome.back() != '\\')) appHome += '/';
  if (argv0) appHome = getAppHomePathFromArgV0(argv0);
  diag("apphome: %s\n", appHome.c_str());
}

void SystemManager::checkMemory() {
  const int64_t memory = getSystemMemory();
  diag("actualRam: %lld bytes\n", static_cast<long long>(memory));
  if (refusesStartForMemory(memory)) {
    abortInitWithError(this, context, notEnoughMemoryText(memory));
  }
}

// Both the location chooser, at a first start, and the later regular start-up may call this; the
// guard keeps the first skin instead of replacing one already in use.
void SystemManager::createSkin() {
  if (skin) return;
  irr::gui::IGUIEnvironment* environment = context->device->getGUIEnvironment();
  irr::gui::IGUISkin* parent = environment->createSkin(irr::gui::EGST_WINDOWS_CLASSIC);
  skin = new Skin(parent, context->device, drawer, this, Skin::MODERN_DARK);
  environment->setSkin(skin);
}

// Only a lock held by another process stops the start; every other result of acquire lets it go
// on. The caller's folder must end with a slash.
void SystemManager::claim(InstanceLock& lock, const std::string& folder, const std::wstring& what) {
  const std::string path = folder + "vantrel.lock";
  if (lock.acquire(path) != InstanceLock::HELD_ELSEWHERE) return;
  // The holder's process number is only extra help: when it is not positive, the message leaves it
  // out.
  const long holder = InstanceLock::holderOf(path);
  abortInitWithError(this, context,
                     L"Vantrel is running already with the " + what + L" in " + convertUtf8ToWString(folder) +
                         (holder > 0 ? L" (process " + std::to_wstring(holder) + L")" : L"") +
                         L".\nOnly one copy may use them at a time: this one ends without changing them.",
                     SECOND_COPY_SCREEN_MS);
}

// The marker is written last, after the default files and the storage choice. A start broken off
// in between, for instance by closing the chooser, leaves no marker, and the next start does the
// whole preparation again.
void SystemManager::prepareData() {
  const std::string marker = markerPath(appHome);
  diag("apphome: %s ss: %s\n", appHome.c_str(), marker.c_str());
  const bool firstStartOfVersion = !fileExist(marker);
  if (firstStartOfVersion) writeDefaultFiles(appHome);
  // Without its storage locations the program cannot keep data: ask for them again.
  if (!fileExist(appHome + "data/data.ini") && !runLocationChooser()) endStartWithoutStorage();
  // errno is kept at once, because the file checks below may overwrite it before the message is
  // made.
  int markerError = 0;
  if (firstStartOfVersion && !writeFileAtomically(marker, "")) markerError = errno;
  // The file itself decides, not the result of the write. For the message, a problem of the folder
  // goes before the error of the write, which is used only when the folder looks writable, as on a
  // full disk.
  if (fileExist(marker)) return;
  const std::string folder = appHome + "data/";
  std::string reason = writableFolderProblem(folder);
  if (reason.empty()) reason = errorText(markerError);
  abortInitWithError(this, context, dataNotCreatedText(folder, reason));
}

bool SystemManager::runLocationChooser() {
  irr::IrrlichtDevice* device = context->device;
  irr::gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  createSkin();
  IniFile layout;
  readIniWithAssetSupport(device->getFileSystem(), getAbsolutePath("media/GUI/location.gui"), layout);
  // The chooser gets a function rather than a finished list, so each call reads the mounted file
  // systems afresh.
  LocationChooser chooser(device, layout, [this] { return getUsableDirs(); });
  skin->setGUITransparency(255);
  FlexibleFont* font = LoadFFont(this, context->fontManager, "Roboto");
  if (font) {
    fitFontToButtons(context, font);
    skin->setFont(font);
  }
  const std::optional<std::array<std::string, LocationChooser::KIND_COUNT>> chosen = chooser.run();
  showState(device, L"Please wait...");

  // The skin outlives this screen, so it gets the built-in font back before the chooser's font is
  // dropped.
  if (font) {
    context->fontManager->removeFont(font);
    skin->setFont(environment->getBuiltInFont());
    font->drop();
  }
  if (!chosen) return false;
  // A choice that cannot be stored shows at the data check that follows.
  if (!saveStorageChoice(appHome, *chosen))
    diag("Error: the storage locations could not be stored in %sdata/\n", appHome.c_str());
  return true;
}

// Damage to data.ini is not fatal: it adds a message to storageProblems, and each location is
// still filled from what could be read.
void SystemManager::readStoragePaths() {
  const std::string file = appHome + "data/data.ini";
  IniFile dataIni;
  const IniRecovery read = readKeepingDamage(file, dataIni, static_cast<std::time_t>(getEpochSecs()));
  if (read.outcome == IniRecovery::RESTORED || read.outcome == IniRecovery::DAMAGED) {
    const char* used = read.outcome == IniRecovery::RESTORED
                           ? "The last good copy of the storage locations is used."
                           : "There is no good copy: the locations that could be read are used, the application folder for the others.";
    storageProblems.push_back(convertUtf8ToWString(recoveryReport("storage locations", file, read, used)));
  }
  // The order must match storageKeys, storageFolders and storageContents, since one index serves
  // all of them; savePaths and createStorageDirectories repeat it. A stored "/mnt/data/" becomes
  // "/mnt/data/.Vantrel/"; a stored empty value counts as missing and gives the home.
  std::string* paths[] = {&imagePath, &terrainPath, &dataPath, &logPath};
  for (int kind = 0; kind < storageKindCount; ++kind) {
    // A location that was never stored falls back to the application home rather than to
    // whatever the working directory happens to be.
    const std::string& base = dataIni.get("", storageKeys[kind], appHome);
    *paths[kind] = (base.empty() ? appHome : base) + vantrelFolder;
  }
}

void SystemManager::createStorageDirectories() {
  std::string* paths[] = {&imagePath, &terrainPath, &dataPath, &logPath};
  // mkdir makes one level only, so the parent folders come before the kind folders below. The
  // trailing slash is cut off; the paths are not empty here, because readStoragePaths has appended
  // the folder name to each.
  for (const std::string* path : paths) mkdir(path->substr(0, path->size() - 1));
  for (int kind = 0; kind < storageKindCount; ++kind) {
    const std::string folder = *paths[kind] + storageFolders[kind];
    mkdir(folder);
    // The check, not the result of mkdir, tells whether the folder serves: mkdir also returns
    // false for one that exists.
    const std::string problem = storageFolderProblem(kind, folder);
    if (problem.empty()) continue;
    std::wstring text = L"Error: the storage folder for " + convertUtf8ToWString(storageContents[kind]) + L", " +
                        convertUtf8ToWString(folder) + L", cannot be used (" + convertUtf8ToWString(problem) + L").";
    // Only the log has a substitute. The other kinds keep their unusable path, and the start goes
    // on with the message stored.
    if (paths[kind] == &logPath) text += moveLogsToFallback();
    storageProblems.push_back(text);
  }
}

// An empty TMPDIR counts as unset. The user number keeps the folders of several users apart: user
// 1000 gets "/tmp/vantrel-1000/Logs". If neither place can be written, logPath stays as it was.
std::wstring SystemManager::moveLogsToFallback() {
  const char* temporary = std::getenv("TMPDIR");
  const std::string fallbacks[] = {appHome + "data/", std::string(temporary && *temporary ? temporary : "/tmp") +
                                                          "/vantrel-" + std::to_string(getuid()) + "/"};
  for (const std::string& base : fallbacks) {
    mkdir(base.substr(0, base.size() - 1));
    mkdir(base + "Logs");
    if (!writableFolderProblem(base + "Logs").empty()) continue;
    // Not a ".Vantrel/" folder, so that savePaths never stores it as the chosen location.
    logPath = base;
    return L" The log is written to " + convertUtf8ToWString(base) + L"Logs/ for now.";
  }
  return L" No folder for the log could be written.";
}

// All problems go into one report, a line each. The list is not emptied, so a second call would
// tell them again.
void SystemManager::reportStorageProblems() const {
  if (storageProblems.empty()) return;
  std::wstring text;
  for (const std::wstring& problem : storageProblems) text += (text.empty() ? L"" : L"\n") + problem;
  reportError(context->device, text);
}

// The trees may overlap or repeat: a location that fell back to the home lies inside appHome, and
// several kinds may share one folder.
std::vector<std::string> SystemManager::dataTrees() const { return {appHome, imagePath, terrainPath, dataPath, logPath}; }

void SystemManager::savePaths() {
  const std::string path = appHome + "data/data.ini";
  IniFile dataIni(path);
  const std::string* paths[] = {&imagePath, &terrainPath, &dataPath, &logPath};
  for (int kind = 0; kind < storageKindCount; ++kind) {
    // The file holds the chosen location without the program's own folder: "/mnt/data/.Vantrel/"
    // is stored as "/mnt/data/", and readStoragePaths appends the rest again. A log path moved to
    // a fallback lacks that ending and is skipped, so the user's choice survives a temporary
    // fault.
    if (!isStringSuffixEqual(*paths[kind], vantrelFolder)) continue;
    dataIni.set("", storageKeys[kind], paths[kind]->substr(0, paths[kind]->size() - std::string(vantrelFolder).size()));
  }
  if (saveKeepingCopy(dataIni, path)) return;
  reportError(context->device,
              L"Error: the new storage locations could not be stored in " + convertUtf8ToWString(path) + L".");
}

std::vector<MountPoint> SystemManager::getUsableMountPoints() const { return readUsableMountPoints("/proc/mounts"); }

std::vector<MountPoint> SystemManager::getUsableDirs() const {
  return collectUsableDirs("/proc/mounts", findUserHome(), appHome);
}

int SystemManager::getUsableDirCount() const {
  // -1 stands for not yet counted, so a result of 0 is kept as well. Drives mounted later do not
  // change the number, although getUsableDirs would list them.
  if (linuxMountPointCount < 0) linuxMountPointCount = static_cast<int>(getUsableDirs().size());
  return linuxMountPointCount;
}

bool SystemManager::writeStandardConfig() {
  if (writeStandardConfigFile(appHome)) return true;
  reportError(context->device, L"Error: the standard configuration could not be written to " +
                                   convertUtf8ToWString(appHome) + L"data/config.ini.");
  return false;
}

std::string SystemManager::getAbsolutePath(std::string path) const {
  if (!path.empty() && path[0] == '/') return path;
  const std::pair<const char*, const std::string*> storagePrefixes[] = {
      {"Images/", &imagePath}, {"Terrain/", &terrainPath}, {"ChartData/", &dataPath}, {"Logs/", &logPath}};
  for (const auto& [prefix, base] : storagePrefixes) {
    // The prefix stays in the result: "Images/a.png" becomes "/mnt/data/.Vantrel/Images/a.png". It
    // includes the slash, so "Images" alone or "ImagesOld/a.png" goes to the application home, as
    // does an empty path.
    if (isStringPrefixEqual(path, prefix)) return *base + path;
  }
  return appHome + path;
}

int64_t SystemManager::getSystemMemory() {
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return -1;
  // The kernel counts in units of mem_unit bytes: 2097152 units of 4096 bytes are 8589934592
  // bytes. The cast comes before the product, which would overflow a 32-bit long.
  return static_cast<int64_t>(info.totalram) * info.mem_unit;
}

int SystemManager::getCPUCoreCount() { return static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)); }

int64_t SystemManager::getFreeSpace(const char* path) {
  MountPoint space;
  if (!path || !queryFileSystem(path, space)) return -1;
  return static_cast<int64_t>(space.free);
}

// The leading colons choose the system call; without them the name would mean this method. The
// umask may take rights away from 0770, and a missing parent folder makes the call fail.
bool SystemManager::mkdir(const std::string& path) { return ::mkdir(path.c_str(), 0770) == 0; }

void SystemManager::setScreenModePreference(ScreenModePreference preference) {
  // Automatic mode is what the desktop does anyway and passes silently. Each other mode only
  // brings up the message; nothing is stored or changed.
  if (preference == SCREEN_MODE_AUTO) return;
  new CMBox(context->device, L"Manual screen orientation changes are not supported on desktop operating systems.",
            0.75f, 0.75f, L"OK", nullptr, -1, -1, true, irr::gui::EGUIA_UPPERLEFT, irr::gui::EGUIA_UPPERLEFT);
}
