#include "PolyShaderCallback.h"
#include "PolyShaderWithTextureCallback.h"
#include "RecordingServices.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>
#include <SMaterial.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

#include <vector>

using namespace irr;

// Both outline callbacks hand the shader a transform, texture unit 0 and the material's anti-aliasing
// width, never less than 0.0001 so that the shader's fading stays defined. (That the transform puts
// outlines on their pixels is seen in the drawer's window tests.)
TEST(PolyShaderCallback, SetsTransformTextureUnitAndAAWidth) {
  IrrlichtDevice* device = createDevice(video::EDT_NULL, core::dimension2du(64, 64));
  ASSERT_NE(device, nullptr);
  video::IVideoDriver* driver = device->getVideoDriver();

  PolyShaderCallback plain;
  PolyShaderWithTextureCallback textured;
  PolyShaderCallback* const callbacks[] = {&plain, &textured};
  for (PolyShaderCallback* callback : callbacks) {
    callback->init(device);
    struct Case { f32 shininess, delta; };
    for (const Case c : {Case{0.0f, 0.0001f}, Case{-1.0f, 0.0001f}, Case{0.1f, 0.1f}, Case{0.00005f, 0.0001f}}) {
      SCOPED_TRACE(c.shininess);
      RecordingServices services(driver);
      video::SMaterial material;
      material.Shininess = c.shininess;
      callback->OnSetMaterial(material);
      callback->OnSetConstants(&services, 0);
      EXPECT_EQ(services.floats_["uAADelta"], std::vector<f32>{c.delta});
      EXPECT_EQ(services.ints_["uTextureUnit0"], std::vector<s32>{0});
      EXPECT_EQ(services.floats_["uWVPMatrix"].size(), 16u);
    }
  }
  device->drop();
}
