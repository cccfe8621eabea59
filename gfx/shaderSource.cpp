/*
 * Reads shader text from one configurable directory and feeds the combined transform to vertex
 * shaders. The directory is shared state: setting it affects later reads, not text already read.
 */
#include "shaderSource.h"

#include "IrrCompat.h"

#include <IMaterialRendererServices.h>
#include <IVideoDriver.h>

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
  // An empty directory stays empty, which makes file names relative to the working directory.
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

void setWorldViewProjection(irr::video::IMaterialRendererServices* services, irrcompat::ShaderConstantID constantID) {
  irr::video::IVideoDriver* driver = services->getVideoDriver();
  // Multiplying in this order applies the world transform to a vertex first and the projection
  // last.
  irr::core::matrix4 wvp = driver->getTransform(irr::video::ETS_PROJECTION);
  wvp *= driver->getTransform(irr::video::ETS_VIEW);
  wvp *= driver->getTransform(irr::video::ETS_WORLD);
  irrcompat::setVertexShaderConstant(services, constantID, wvp.pointer(), 16);
}
