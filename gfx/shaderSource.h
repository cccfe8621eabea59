#ifndef VANTREL_SHADERSOURCE_H
#define VANTREL_SHADERSOURCE_H

#include <string>

// The GLSL files of the program live in one directory: "media/Shaders/" below the working directory
// until the application names the one under its home.
void setShaderDirectory(const std::string& directory);
const std::string& getShaderDirectory();

// Reads one file of the shader directory. False, with the text emptied, when it cannot be read.
bool readShaderSource(const std::string& fileName, std::string& source);

#endif
