#ifndef VANTREL_ICOMMONAPPCONTEXT_H
#define VANTREL_ICOMMONAPPCONTEXT_H

#include <string>

namespace irr {
class IrrlichtDevice;
}
class Drawer2D;
class EventReceiver;
class FlexibleFont;
class FlexibleFontManager;
class IEventHub;
class InputSystem;
class Skin;

// The part of the application context that drawing, widgets and dialogs see. It only names the
// managers it points at, so any library may include it.
class ICommonAppContext {
 public:
  virtual ~ICommonAppContext() = default;

  virtual EventReceiver* getEventReceiver() = 0;
  virtual Drawer2D* getDrawer() = 0;
  virtual irr::IrrlichtDevice* getIrrlichtDevice() = 0;
  virtual FlexibleFont* getFlexibleFont() = 0;
  virtual int getRecommendedButtonWidth() = 0;
  virtual int getRecommendedButtonHeight() = 0;
  // The absolute path of a file given relative to the program's home or storage directories.
  virtual std::string getPath(const std::string& relative) = 0;
  virtual void setSoftInputVisibility(bool visible) = 0;
  virtual void gotoURL(const std::string& address) = 0;

  irr::IrrlichtDevice* device = nullptr;
  FlexibleFontManager* fontManager = nullptr;
  Skin* skin = nullptr;
  Drawer2D* drawer = nullptr;
  EventReceiver* eventReceiver = nullptr;
  // The event receiver through the interface the toolkit uses (sub-receivers and the queue).
  IEventHub* eventHub = nullptr;
  InputSystem* inputSystem = nullptr;
};

#endif
