/*
 * Checks shader materials on the NULL driver, where no shader can be built. One test covers the
 * silent fallback; the other runs the callbacks against a recorder and compares the uniforms they
 * set with the lists they publish.
 */
#include "FontTestSupport.h"
#include "PolyShaderCallback.h"
#include "PolyShaderWithTextureCallback.h"
#include "RecordingServices.h"
#include "SDFFCallback.h"
#include "SDFFWithShadowsCallback.h"
#include "DiagnosticsCapture.h"
#include "shaderMaterial.h"
#include "shaderSource.h"

#include <SMaterial.h>

#include <gtest/gtest.h>

#include <set>

using namespace irr;

using ShaderMaterial = NullDeviceFontTest;

// No shaders to build on the NULL driver, and nothing to say about it either: the files are not read.
TEST_F(ShaderMaterial, DriverWithoutShadersFallsBackSilently) {
  // The folder holds neither file, so an attempt to read them could show up in the captured log.
  setShaderDirectory(tmp.path());
  DiagnosticsCapture captured;
  const std::vector<video::E_MATERIAL_TYPE> types =
      buildShaderMaterials(device, "Missing.vert", "Missing.frag", {{"", nullptr, {"uA"}}, {"#define B\n", nullptr, {}}});
  EXPECT_EQ(types, std::vector<video::E_MATERIAL_TYPE>(2, video::EMT_TRANSPARENT_ALPHA_CHANNEL));
  EXPECT_EQ(captured.take(), "");
}

// The lists the materials are checked against name exactly what the callbacks set.
TEST_F(ShaderMaterial, CallbacksListTheUniformsTheySet) {
  PolyShaderCallback outline;
  PolyShaderWithTextureCallback texturedOutline;
  outline.init(device);
  texturedOutline.init(device);
  SDFFCallback text(device, manager);
  SDFFWithShadowsCallback shadowedText(device, manager);
  struct Case {
    const char* what;
    video::IShaderConstantSetCallBack* callback;
    const std::vector<std::string>& names;
  } cases[] = {
      {"outline", &outline, PolyShaderCallback::uniformNames()},
      {"textured outline", &texturedOutline, PolyShaderWithTextureCallback::uniformNames()},
      {"text", &text, SDFFCallback::uniformNames()},
      {"text with shadow", &shadowedText, SDFFWithShadowsCallback::uniformNames()},
  };
  for (const Case& c : cases) {
    // A fresh recorder for each callback, so that names set by one cannot hide a gap in the next.
    RecordingServices services(device->getVideoDriver());
    // The material comes before the constants, since a callback may take values from it that it
    // passes on.
    c.callback->OnSetMaterial(video::SMaterial());
    c.callback->OnSetConstants(&services, 0);
    // Compared as sets: order does not matter, but a missing name fails just as an extra one does.
    EXPECT_EQ(services.names(), std::set<std::string>(c.names.begin(), c.names.end())) << c.what;
  }
}
