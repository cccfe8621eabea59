/*
 * Creates and deletes scratch directories for tests, and finds the source and artefact folders
 * from environment variables with built-in defaults. A TempDir enters its directory in a
 * process-wide register when it is made, and deletes it and takes it off the register when it
 * goes. What is still registered at exit() is deleted by the register's own destructor.
 */
#include "TempDir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The directories not yet removed. A death test's child ends with exit(), which skips its
// fixtures' destructors, so whatever it made is removed when the process ends; only by the process
// that made it, since a forked child shares its parent's directories.
class LiveDirectories {
 public:
  ~LiveDirectories() {
    for (const auto& [path, maker] : makers)
      if (maker == getpid()) remove(path);
  }
  void add(const std::string& path) {
    std::lock_guard<std::mutex> hold(lock);
    makers[path] = getpid();
  }
  void forget(const std::string& path) {
    std::lock_guard<std::mutex> hold(lock);
    makers.erase(path);
  }
  static void remove(const std::string& path) {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which matters because destructors
    // call this. A path that is already gone is no error.
    fs::remove_all(path, ignored);
  }

 private:
  std::mutex lock;
  std::map<std::string, pid_t> makers;
};

// Built on the first call and destroyed during exit(), which is what triggers the clean-up of
// leftovers.
LiveDirectories& liveDirectories() {
  static LiveDirectories directories;
  return directories;
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "vantrel-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a temporary directory";
  path_ = pattern;
  liveDirectories().add(path_);
}

TempDir::~TempDir() {
  // Deleted first, forgotten second: if the process exits in between, the register still knows the
  // path, and deleting it twice does no harm.
  LiveDirectories::remove(path_);
  liveDirectories().forget(path_);
}

std::string workingDirectory() {
  std::error_code ec;
  const fs::path path = fs::current_path(ec);
  return ec ? "" : path.string();
}

std::string TempDir::file(const std::string& name) const { return (fs::path(path_) / name).string(); }

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
  const fs::path p = fs::path(path_) / name;
  // A name such as "a/b.txt" needs its folder "a" before the stream can create the file.
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << bytes;
  return p.string();
}

std::string TempDir::read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string sourceDir() {
  const char* dir = std::getenv("VANTREL_SOURCE_DIR");
  return dir ? dir : VANTREL_SOURCE_DIR_DEFAULT;
}

std::string artefactDir() {
  const char* dir = std::getenv("VANTREL_ARTEFACT_DIR");
  const std::string folder = dir ? dir : VANTREL_ARTEFACT_DIR_DEFAULT;
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}
