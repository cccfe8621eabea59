#ifndef VANTREL_SHADERSOURCE_H
#define VANTREL_SHADERSOURCE_H

#include "IrrCompat.h"

#include <string>

namespace irr {
namespace video {
class IMaterialRendererServices;
}
}  // namespace irr

// The GLSL files of the program live in one directory: "media/Shaders/" below the working directory
// until the application names the one under its home.
void setShaderDirectory(const std::string& directory);
const std::string& getShaderDirectory();

// Reads one file of the shader directory. False, with the text emptied, when it cannot be read.
bool readShaderSource(const std::string& fileName, std::string& source);

// Hands the driver's projection x view x world matrix to the vertex shader constant.
void setWorldViewProjection(irr::video::IMaterialRendererServices* services, irrcompat::ShaderConstantID constantID);

#endif
