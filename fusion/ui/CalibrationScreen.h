#ifndef VANTREL_CALIBRATIONSCREEN_H
#define VANTREL_CALIBRATIONSCREEN_H

#include "PanelServices.h"

#include <SColor.h>
#include <rect.h>
#include <vector3d.h>

#include <memory>
#include <string>

class AttitudeIndicator;
class Compass;
class Context;
class FlightData;
class GUI;
class ISensorList;
namespace irr {
class IrrlichtDevice;
namespace gui {
class IGUIElement;
class IGUIWindow;
}  // namespace gui
namespace scene {
class ICameraSceneNode;
class IMeshSceneNode;
}  // namespace scene
namespace video {
class ITexture;
}
}  // namespace irr

// The full-screen window of the installation calibration (media/GUI/calibration.gui, in portrait
// calibration_portrait.gui): a model of the device over a cockpit photograph, turned by the angles
// in the pitch, roll and yaw boxes; the attitude indicator and the compass of the default sensors;
// the boxes with their plus and minus buttons and the buttons of the calibration. It is built
// hidden; a new screen size rebuilds it with the state of its autopilot and extra buttons.
class CalibrationScreen {
 public:
  // The context must have an engine device; the instruments read the flight data (null: no values)
  // and the hub's sensors.
  CalibrationScreen(Context* context, const FlightData* flight, const ISensorList* sensors);
  ~CalibrationScreen();
  CalibrationScreen(const CalibrationScreen&) = delete;
  CalibrationScreen& operator=(const CalibrationScreen&) = delete;

  // For the screen's size and orientation now.
  void rebuild();
  irr::gui::IGUIWindow* getWindow() const { return window; }
  // The element of the layout id; null when the layout has none.
  irr::gui::IGUIElement* getElement(const std::string& id) const;
  void setAutopilotButtonVisible(bool visible);
  // Shows the extra button with the text.
  void enableExtraButton(const wchar_t* text);
  // The two instruments' colours; a null second colour draws them without an outline.
  void setInstrumentColours(irr::video::SColor background, const irr::video::SColor* frame);

  // The edit box as a number; text that does not read as one gives 0.
  double readAngle(const char* editBox) const;
  void writeAngle(const char* editBox, double degrees);
  // The model's rotation in the engine's degrees for the angles in the boxes, each in [0, 360).
  irr::core::vector3df modelRotation() const;

  const irr::core::rect<irr::s32>& getTabletArea() const { return tabletArea; }
  const irr::core::rect<irr::s32>& getAttitudeArea() const { return attitudeArea; }
  const irr::core::rect<irr::s32>& getCompassArea() const { return compassArea; }
  irr::scene::IMeshSceneNode* getModel() const { return model; }

 private:
  void build();
  void styleButtons();
  void wrapTakeButtonText();
  void draw();
  void drawPhotograph();
  void drawModel();

  Context* context;
  irr::IrrlichtDevice* device;
  std::unique_ptr<GUI> layout;
  irr::gui::IGUIWindow* window = nullptr;
  irr::core::rect<irr::s32> tabletArea;
  irr::core::rect<irr::s32> attitudeArea;
  irr::core::rect<irr::s32> compassArea;
  irr::video::ITexture* photograph;
  irr::scene::IMeshSceneNode* model = nullptr;
  irr::scene::ICameraSceneNode* camera = nullptr;
  PanelServices instruments;  // the hub alone
  std::unique_ptr<AttitudeIndicator> attitude;
  std::unique_ptr<Compass> compass;
};

#endif
