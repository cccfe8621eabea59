/*
 * Adapts engine calls to the engine in use, mostly as thin forwards that keep no state. Touch
 * input and low-memory notices have no event type here, so they are packed into the two integers
 * of a user event. Each make function has a reader that recognises its tag, which keeps the two
 * kinds apart from each other.
 */
#include "IrrCompat.h"

#include <IGUIElement.h>
#include <IImage.h>
#include <IMaterialRendererServices.h>
#include <IVideoDriver.h>
#include <SMaterial.h>

using namespace irr;

namespace irrcompat {

namespace {
// A user event is touch input when its first word carries this tag in the upper byte;
// below it the action (8 bits) and the touch id (16 bits); the second word holds x and y.
constexpr u32 TOUCH_TAG = 0x54000000u;
constexpr u32 MEMORY_WARNING_TAG = 0x4d000000u;
constexpr u32 TAG_MASK = 0xff000000u;
}  // namespace

video::E_DRIVER_TYPE availableDriver(video::E_DRIVER_TYPE wanted) {
  return wanted == EDT_OGLES2 ? DEFAULT_DRIVER : wanted;
}

void setZWrite(video::SMaterial& material, bool enabled) { material.ZWriteEnable = enabled; }

// The name itself serves as the handle and nothing is looked up, so an unknown name shows only
// when the constant is set.
ShaderConstantID getVertexShaderConstantID(video::IMaterialRendererServices*, const c8* name) { return name; }

ShaderConstantID getPixelShaderConstantID(video::IMaterialRendererServices*, const c8* name) { return name; }

bool setVertexShaderConstant(video::IMaterialRendererServices* services, ShaderConstantID id, const f32* floats,
                             int count) {
  // A null handle returns false before the engine is called.
  return services && id && services->setVertexShaderConstant(id, floats, count);
}

bool setPixelShaderConstant(video::IMaterialRendererServices* services, ShaderConstantID id, const f32* floats,
                            int count) {
  return services && id && services->setPixelShaderConstant(id, floats, count);
}

bool setPixelShaderConstant(video::IMaterialRendererServices* services, ShaderConstantID id, const s32* ints,
                            int count) {
  return services && id && services->setPixelShaderConstant(id, ints, count);
}

void enableShaderBlending(video::SMaterial& material) { material.BlendOperation = video::EBO_ADD; }

// Climbs to the root and stops at the first hidden element; a null element counts as visible.
bool isTrulyVisible(const gui::IGUIElement* element) {
  for (; element; element = element->getParent())
    if (!element->isVisible()) return false;
  return true;
}

video::IImage* createImageFromFile(video::IVideoDriver* driver, const char* path) {
  return driver ? driver->createImageFromFile(path) : nullptr;
}

bool beginScene(video::IVideoDriver* driver, video::SColor clear, bool clearColor, bool clearDepth) {
  return driver && driver->beginScene(clearColor, clearDepth, clear);
}

// Moved (1) with id 2 at x 100, y 50 packs into 0x54010002 and 0x00640032. The masks keep a
// negative coordinate from spilling into its neighbour; ids keep only their low 16 bits.
SEvent makeTouchEvent(const TouchEvent& touch) {
  SEvent e;
  e.EventType = EET_USER_EVENT;
  const u32 first = TOUCH_TAG | (static_cast<u32>(touch.action) & 0xffu) << 16 | (static_cast<u32>(touch.id) & 0xffffu);
  const u32 second = (static_cast<u32>(touch.x) & 0xffffu) << 16 | (static_cast<u32>(touch.y) & 0xffffu);
  e.UserEvent.UserData1 = static_cast<s32>(first);
  e.UserEvent.UserData2 = static_cast<s32>(second);
  return e;
}

// Leaves touch unmodified when it returns false.
bool readTouchEvent(const SEvent& event, TouchEvent& touch) {
  if (event.EventType != EET_USER_EVENT) return false;
  const u32 first = static_cast<u32>(event.UserEvent.UserData1);
  if ((first & TAG_MASK) != TOUCH_TAG) return false;
  const u32 second = static_cast<u32>(event.UserEvent.UserData2);
  touch.action = static_cast<TouchAction>((first >> 16) & 0xffu);
  touch.id = static_cast<int>(first & 0xffffu);
  // Going through s16 restores the sign: -5 travels as 0xfffb and comes back as -5. Coordinates
  // therefore survive only from -32768 to 32767.
  touch.x = static_cast<s16>(second >> 16);
  touch.y = static_cast<s16>(second & 0xffffu);
  return true;
}

SEvent makeMemoryWarningEvent() {
  SEvent e;
  e.EventType = EET_USER_EVENT;
  e.UserEvent.UserData1 = static_cast<s32>(MEMORY_WARNING_TAG);
  e.UserEvent.UserData2 = 0;
  return e;
}

// Only the upper byte is compared, so the lower 24 bits and the second word do not matter.
bool isMemoryWarningEvent(const SEvent& event) {
  return event.EventType == EET_USER_EVENT &&
         (static_cast<u32>(event.UserEvent.UserData1) & TAG_MASK) == MEMORY_WARNING_TAG;
}

}  // namespace irrcompat
