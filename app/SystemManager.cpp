#include "SystemManager.h"

#include <utility>

namespace {

std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

SystemManager::SystemManager(std::string home, StorageDirectories dirs)
    : homePath(withSlash(std::move(home))), storage(std::move(dirs)) {
  for (std::string* dir : {&storage.images, &storage.terrain, &storage.chartData, &storage.logs}) {
    *dir = withSlash(std::move(*dir));
  }
}

std::string SystemManager::getAbsolutePath(std::string path) const {
  if (startsWith(path, "/")) return path;
  const std::pair<const char*, const std::string*> storagePrefixes[] = {
      {"Images/", &storage.images},
      {"Terrain/", &storage.terrain},
      {"ChartData/", &storage.chartData},
      {"Logs/", &storage.logs},
  };
  for (const auto& [prefix, dir] : storagePrefixes) {
    if (startsWith(path, prefix) && !dir->empty()) return *dir + path.substr(std::string(prefix).size());
  }
  return homePath + path;
}
