/*
 * Checks that shader files are read relative to a settable directory, which is stored with one
 * trailing slash whether or not it was given one.
 */
#include "TempDir.h"
#include "shaderSource.h"

#include <gtest/gtest.h>

using ShaderSource = TempDirTest;

TEST_F(ShaderSource, ReadsFilesOfTheShaderDirectory) {
  tmp.write("Shaders/a.frag", "void main() {}\n");
  setShaderDirectory(tmp.file("Shaders"));
  EXPECT_EQ(getShaderDirectory(), tmp.file("Shaders") + "/");
  std::string text = "old";
  EXPECT_TRUE(readShaderSource("a.frag", text));
  EXPECT_EQ(text, "void main() {}\n");
  // The old text shows that a failed read also empties the string.
  text = "old";
  EXPECT_FALSE(readShaderSource("missing.frag", text));
  EXPECT_EQ(text, "");
  setShaderDirectory(tmp.file("Shaders") + "/");
  EXPECT_EQ(getShaderDirectory(), tmp.file("Shaders") + "/");
}
