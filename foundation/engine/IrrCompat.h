#ifndef VANTREL_IRRCOMPAT_H
#define VANTREL_IRRCOMPAT_H

// The one place that maps the engine calls this program was designed around onto the engine
// version it is built with (1.8). Nothing else branches on the engine version.

#include <EDriverTypes.h>
#include <EMaterialTypes.h>
#include <IEventReceiver.h>
#include <Keycodes.h>
#include <SColor.h>
#include <irrTypes.h>

namespace irr {
namespace gui {
class IGUIElement;
class IGUIButton;
}
namespace video {
class IVideoDriver;
class IImage;
class SMaterial;
class IMaterialRendererServices;
}  // namespace video
}  // namespace irr

namespace irrcompat {

// Driver number of the OpenGL ES 2 driver of newer engines; never created here.
constexpr irr::video::E_DRIVER_TYPE EDT_OGLES2 = static_cast<irr::video::E_DRIVER_TYPE>(7);
// The driver a window is created with when the settings ask for OpenGL ES 2: desktop OpenGL over GLX.
constexpr irr::video::E_DRIVER_TYPE DEFAULT_DRIVER = irr::video::EDT_OPENGL;
irr::video::E_DRIVER_TYPE availableDriver(irr::video::E_DRIVER_TYPE wanted);

constexpr irr::EKEY_CODE KEY_BROWSER_BACK = static_cast<irr::EKEY_CODE>(0xA6);

// SMaterial::ZBuffer value for "no depth test": this engine turns the test off with ECFN_NEVER (0).
constexpr irr::u8 ECFN_DISABLED = 0;
void setZWrite(irr::video::SMaterial& material, bool enabled);

// Texture layers of a material in this engine (newer ones have eight).
constexpr irr::u32 MATERIAL_MAX_TEXTURES_USED = _IRR_MATERIAL_MAX_TEXTURES_;

// Newer engines look a shader uniform up once and then set it by number; this one sets uniforms by
// name only, so a uniform handle is its name (a string that outlives the shader), null until looked up.
using ShaderConstantID = const irr::c8*;
ShaderConstantID getVertexShaderConstantID(irr::video::IMaterialRendererServices* services, const irr::c8* name);
ShaderConstantID getPixelShaderConstantID(irr::video::IMaterialRendererServices* services, const irr::c8* name);
// False when the handle is null or the shader has no active uniform of that name.
bool setVertexShaderConstant(irr::video::IMaterialRendererServices* services, ShaderConstantID id,
                             const irr::f32* floats, int count);
bool setPixelShaderConstant(irr::video::IMaterialRendererServices* services, ShaderConstantID id,
                            const irr::f32* floats, int count);
bool setPixelShaderConstant(irr::video::IMaterialRendererServices* services, ShaderConstantID id,
                            const irr::s32* ints, int count);

// Shader materials of this engine blend only when the material names a blend operation; newer
// engines take blending from the base material alone.
void enableShaderBlending(irr::video::SMaterial& material);

// True when the element and every parent are visible.
bool isTrulyVisible(const irr::gui::IGUIElement* element);

// Loads one image; the caller drops it. Null when the file cannot be read.
irr::video::IImage* createImageFromFile(irr::video::IVideoDriver* driver, const char* path);

// Clears colour and depth and starts a frame.
bool beginScene(irr::video::IVideoDriver* driver, irr::video::SColor clear, bool clearColor = true,
                bool clearDepth = true);

// Touch input travels as a user event: this engine has no touch event type.
enum class TouchAction { Pressed = 0, Moved = 1, Released = 2 };
struct TouchEvent {
  int id = 0;
  int x = 0;
  int y = 0;
  TouchAction action = TouchAction::Pressed;
};
irr::SEvent makeTouchEvent(const TouchEvent& touch);
// False when the event is not a touch event.
bool readTouchEvent(const irr::SEvent& event, TouchEvent& touch);

// The platform's low-memory notice travels as a user event too: this engine has no application events.
irr::SEvent makeMemoryWarningEvent();
bool isMemoryWarningEvent(const irr::SEvent& event);

// A button text colour of its own, in place of the skin's: this engine's buttons have none, so
// the button gets an override font that draws its text in that colour.
void setOverrideColor(irr::gui::IGUIButton* button, irr::video::SColor color);
bool isOverrideColorEnabled(const irr::gui::IGUIButton* button);

// The material type to draw with for `type` as newer engines draw it. Their
// EMT_TRANSPARENT_ALPHA_CHANNEL multiplies texture alpha by vertex alpha, so tinting with a
// transparent colour fades the image; this engine's ignores vertex alpha, so that type maps to a
// blend material registered with the driver. Other types stay as they are.
irr::video::E_MATERIAL_TYPE vertexTintedMaterialType(irr::video::IVideoDriver* driver,
                                                     irr::video::E_MATERIAL_TYPE type);

}  // namespace irrcompat

#endif
