#include "shaderSource.h"

#include <fstream>
#include <sstream>

namespace {

std::string& shaderDirectory() {
  static std::string directory = "media/Shaders/";
  return directory;
}

}  // namespace

void setShaderDirectory(const std::string& directory) {
  shaderDirectory() = directory;
  if (!directory.empty() && directory.back() != '/') shaderDirectory() += '/';
}

const std::string& getShaderDirectory() { return shaderDirectory(); }

bool readShaderSource(const std::string& fileName, std::string& source) {
  source.clear();
  std::ifstream file(shaderDirectory() + fileName, std::ios::binary);
  if (!file) return false;
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) return false;
  source = text.str();
  return true;
}
