/*
 * Builds shader materials on a real GL driver from small shader files written to a temporary
 * folder, and checks both the returned material types and the diagnostics logged on the way. Each
 * test writes its files first, then builds, then takes the captured log. The shader directory is
 * global state, pointed at the temporary folder before each test and back at the program's shaders
 * afterwards.
 */
#include "DiagnosticsCapture.h"
#include "Drawer2D.h"
#include "FlexibleFontManager.h"
#include "SharedGLWindowTest.h"
#include "TempDir.h"
#include "shaderMaterial.h"
#include "shaderSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace irr;
using video::E_MATERIAL_TYPE;

namespace {

const char* const VERTEX = "uniform mat4 uWVPMatrix;\nvoid main() { gl_Position = uWVPMatrix * gl_Vertex; }\n";
// uExtra exists only when a variant defines EXTRA. main never reads it, so the tests also require
// that a declared but unused uniform is not reported.
const char* const FRAGMENT =
    "uniform vec4 uColour;\n#ifdef EXTRA\nuniform float uExtra;\n#endif\n"
    "void main() { gl_FragColor = uColour; }\n";

size_t lineCount(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

class ShaderMaterialGL : public SharedGLWindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.ok());
    setShaderDirectory(shaders.path());
  }
  // Runs before the temporary folder member is destroyed, so the global setting does not keep
  // pointing at a removed folder.
  void TearDown() override { setShaderDirectory(sourceDir() + "/media/Shaders/"); }

  // The result holds one material type for each variant, in the same order.
  std::vector<E_MATERIAL_TYPE> build(const std::vector<ShaderVariant>& variants) {
    return buildShaderMaterials(window.device(), "Test.vert", "Test.frag", variants);
  }

  TempDir shaders;
  DiagnosticsCapture captured;
};

}  // namespace

TEST_F(ShaderMaterialGL, MissingFileFallsBackWithOneLine) {
  shaders.write("Test.vert", VERTEX);
  // Two variants share the missing file: both get the fallback, but the log must hold one line,
  // not two.
  const std::vector<E_MATERIAL_TYPE> types = build({{"", nullptr, {}}, {"#define EXTRA\n", nullptr, {}}});
  EXPECT_EQ(types, std::vector<E_MATERIAL_TYPE>(2, SHADER_FALLBACK_MATERIAL));
  const std::string log = captured.take();
  EXPECT_EQ(lineCount(log), 1u) << log;
  EXPECT_NE(log.find("Test.frag"), std::string::npos) << log;
  EXPECT_NE(log.find(shaders.path()), std::string::npos) << log;
}

TEST_F(ShaderMaterialGL, ProgramThatDoesNotBuildFallsBackWithOneLine) {
  shaders.write("Test.vert", VERTEX);
  shaders.write("Test.frag", "void main() { gl_FragColor = undeclared; }\n");
  const std::vector<E_MATERIAL_TYPE> types = build({{"", nullptr, {}}});
  EXPECT_EQ(types, std::vector<E_MATERIAL_TYPE>{SHADER_FALLBACK_MATERIAL});
  const std::string log = captured.take();
  EXPECT_EQ(lineCount(log), 1u) << log;
  EXPECT_NE(log.find("does not build"), std::string::npos) << log;
}

// Each uniform a variant sets but does not declare is named once, at building; the material still
// builds. A uniform under a section the variant's define leaves out counts as undeclared.
TEST_F(ShaderMaterialGL, UndeclaredUniformsAreReportedOnce) {
  shaders.write("Test.vert", VERTEX);
  shaders.write("Test.frag", FRAGMENT);
  // The first variant should yield two lines, for uExtra (left out without EXTRA) and the misspelt
  // uColor. The second declares all it lists and should yield none.
  const std::vector<E_MATERIAL_TYPE> types = build({
      {"", nullptr, {"uWVPMatrix", "uColour", "uExtra", "uColor"}},
      {"#define EXTRA\n", nullptr, {"uWVPMatrix", "uColour", "uExtra"}},
  });
  ASSERT_EQ(types.size(), 2u);
  EXPECT_NE(types[0], SHADER_FALLBACK_MATERIAL);
  EXPECT_NE(types[1], SHADER_FALLBACK_MATERIAL);
  EXPECT_NE(types[0], types[1]);
  const std::string log = captured.take();
  EXPECT_EQ(lineCount(log), 2u) << log;
  EXPECT_NE(log.find("uniform uExtra,"), std::string::npos) << log;
  EXPECT_NE(log.find("uniform uColor,"), std::string::npos) << log;
  // No line may name the second variant, whose define would stand before a closing bracket.
  EXPECT_EQ(log.find("EXTRA)"), std::string::npos) << log;
}

// The program's own shaders declare every uniform their callbacks set.
TEST_F(ShaderMaterialGL, ProgramShadersBuildWithoutComplaint) {
  // Replaces the temporary folder from SetUp before the drawer and the font manager are created.
  setShaderDirectory(sourceDir() + "/media/Shaders/");
  Drawer2D::initStaticVars();
  const Drawer2D drawer(window.device());
  FlexibleFontManager* fonts = new FlexibleFontManager(window.device());
  EXPECT_NE(fonts->getSDFFMaterialType(), SHADER_FALLBACK_MATERIAL);
  EXPECT_NE(fonts->getSDFFWithShadowsMaterialType(), SHADER_FALLBACK_MATERIAL);
  fonts->drop();
  EXPECT_EQ(captured.take(), "");
}
