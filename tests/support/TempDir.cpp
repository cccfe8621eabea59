#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "vantrel-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a temporary directory";
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string workingDirectory() {
  std::error_code ec;
  const fs::path path = fs::current_path(ec);
  return ec ? "" : path.string();
}

std::string TempDir::file(const std::string& name) const { return (fs::path(path_) / name).string(); }

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
  const fs::path p = fs::path(path_) / name;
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
