/*
 * Lights a tinted lamp picture by sensor accuracy or by one tolerance of the current procedure.
 * The constructor picks the images by kind and skin mode, and render tints them with currentColour
 * or, for the sensor kind, with one strip for each level sent over the network. render also stores
 * the lamp's square, which processEvent uses to tell whether a press hit the lamp. Such a press is
 * first offered to the sensors, and if none takes it, a box with sensorReport opens.
 */
#include "WarningLamp.h"

#include "IPushedSensorValues.h"
#include "ISensorList.h"
#include "panelColours.h"
#include "gaugeGeometry.h"
#include "Context.h"
#include "Drawer2D.h"
#include "FlightData.h"
#include "IProcedure.h"
#include "IProcedureManager.h"
#include "ISensor.h"
#include "ISensorDataFactory.h"
#include "PanelServices.h"
#include "CMBox.h"
#include "mathUtils.h"
#include "panelSupport.h"
#include "utf8.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace {


// Any level other than the two named ones reads as wrong.
const char* levelText(ISensor::WarningLevel level) {
  if (level == ISensor::GOOD) return "high accuracy";
  if (level == ISensor::MAYBE_WRONG) return "low accuracy";
  return "wrong";
}

}  // namespace

video::SColor lampLevelColour(int level) {
  if (level == 1) return PANEL_YELLOW;
  if (level == 2) return PANEL_RED;
  return PANEL_GREEN;
}

// The procedure kinds have one image whatever the skin and no frame. For the sensor kind,
// useCircle matters only in the modern dark skin.
LampImages lampImagesOf(WarningLamp::WarningType type, bool modernDark, bool useCircle) {
  switch (type) {
    case WarningLamp::ALTITUDE: return {"media/lamp_alt.png", nullptr};
    case WarningLamp::COURSE: return {"media/lamp_course.png", nullptr};
    case WarningLamp::SPEED: return {"media/lamp_speed.png", nullptr};
    default: break;
  }
  if (!modernDark) return {"media/lamp_bg.png", "media/lamp.png"};
  return {useCircle ? "media/circle.png" : "media/logo_plane.png", "media/lamp.png"};
}

WarningLamp::WarningLamp(Context* context, const PanelServices* services, const FlightData* flight, WarningType type,
                         bool fillBackground, bool useCircle)
    : context(context), services(services), flight(flight), type(type), fillBackground(fillBackground) {
  // The images follow the skin mode at construction, while render asks for the mode again on each
  // call.
  const LampImages images = lampImagesOf(type, skinModeOf(context) == Skin::MODERN_DARK, useCircle);
  lampTexture = loadPanelTexture(context, images.lamp);
  frameTexture = images.frame ? loadPanelTexture(context, images.frame) : nullptr;
}

// The sensor kind without a sensor list takes level 0, which is green. For the procedure kinds
// white means no active procedure or a check switched off; with the check on it is yellow when
// warned, else green. Red comes from sensor levels alone.
video::SColor WarningLamp::currentColour() const {
  const ISensorList* sensors = services->sensors;
  if (type == DEFAULTSENSORS) return lampLevelColour(sensors ? sensors->getDefaultSensorsWarningLevel() : 0);
  IProcedureManager* procedures = services->procedures;
  if (!procedures || !procedures->hasActiveProcedure()) return PANEL_WHITE;
  const IProcedure* procedure = procedures->getCurrentProcedure();
  const ProcedureSettings& settings = procedure->getSettings();
  const ProcedureGuidance& guidance = procedure->getGuidance();
  // The last branch serves SPEED, as the sensor kind has already returned above.
  const bool checked = type == ALTITUDE ? settings.checkAltitude : type == COURSE ? settings.checkCourse : settings.checkGroundSpeed;
  if (!checked) return PANEL_WHITE;
  const bool warned =
      type == ALTITUDE ? guidance.altitudeWarning : type == COURSE ? guidance.courseWarning : guidance.groundSpeedWarning;
  return warned ? PANEL_YELLOW : PANEL_GREEN;
}

void WarningLamp::render(core::rect<int> rect) {
  Drawer2D* drawer = context->getDrawer();
  video::IVideoDriver* driver = context->getIrrlichtDevice()->getVideoDriver();
  const bool modernDark = skinModeOf(context) == Skin::MODERN_DARK;
  if (fillBackground && modernDark && context->skin) driver->draw2DRectangle(context->skin->getBackgroundColor(), rect);
  // Stored before the drawer test, so presses are matched against the current place even when no
  // lamp can be drawn.
  lampSquare = makeQuadratic(rect);
  if (!drawer) return;
  const int w = lampSquare.getWidth();
  const int h = lampSquare.getHeight();
  IPushedSensorValues* pushed = services->pushed;
  // Gives the reference below an empty list to bind to when there are no pushed values; being
  // static, it outlives the call.
  static const std::vector<ISensor::WarningLevel> none;
  const std::vector<ISensor::WarningLevel>& levels = pushed ? pushed->getOverrideWarningLevels() : none;
  if (!levels.empty() && type == DEFAULTSENSORS) {
    // Each level gets an equal share of the picture. With 4 levels on a lamp 100 wide the step is
    // 0.25, so the second strip shows the texture from 0.25 to 0.5 and is drawn 25 pixels from the
    // left, 25 wide.
    const float step = 1.0f / static_cast<float>(levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
      const float u0 = static_cast<float>(i) * step;
      const float u1 = static_cast<float>(i + 1) * step;
      const core::vector2df strip[4] = {{u0, 0}, {u1, 0}, {u0, 1}, {u1, 1}};
      drawer->setTextureCoordinates(strip);
      drawer->setColor(lampLevelColour(levels[i]));
      drawer->draw(lampTexture, core::vector2d<int>(lampSquare.UpperLeftCorner.X + static_cast<int>(u0 * w), lampSquare.UpperLeftCorner.Y),
                   core::dimension2d<int>(static_cast<int>(w * step), h), 0.0f, GAUGE_PIVOT_CORNER);
    }
    // Ends the strips' cut-out, so the frame below is not drawn with the last strip's coordinates.
    drawer->setTextureCoordinates();
  } else {
    drawer->setColor(currentColour());
    drawer->draw(lampTexture, lampSquare.UpperLeftCorner, core::dimension2d<int>(w, h), 0.0f, GAUGE_PIVOT_CORNER);
  }
  // The drawer is shared through the context and keeps its colour; without white the frame would
  // take the lamp's tint.
  drawer->setColor(PANEL_WHITE);
  if (type == DEFAULTSENSORS && !modernDark && frameTexture)
    drawer->draw(frameTexture, lampSquare.UpperLeftCorner, core::dimension2d<int>(w, h), 0.0f, GAUGE_PIVOT_CORNER);
}

// Starts at index 1, so entry 0 is not listed, although a press is offered to it. An accuracy line
// appears only for those of the four data types whose default sensor is the one being listed; a
// sensor that is default for none shows just its name and details. Without flight data the
// accuracy lines are left out.
std::wstring WarningLamp::sensorReport() const {
  std::string text = "Sensor Details:\n";
  const ISensorList* sensors = services->sensors;
  for (int i = 1; sensors && i < sensors->getSensorInterfaceCount(); ++i) {
    ISensor* sensor = sensors->getSensorInterface(i);
    if (!sensor) continue;
    text += "\nSensor: " + sensor->getName() + "\n";
    text += convertWStringToUtf8String(sensor->getSensorDetails()) + "\n";
    for (ISensorData::Type t : {ISensorData::ATTITUDE, ISensorData::HEADING, ISensorData::POSITION, ISensorData::ALTITUDE}) {
      ISensorDataFactory* records = sensors->getSensorDataFactory(t);
      if (sensors->getDefaultSensor(t) != sensor || !records || !flight) continue;
      text += records->getName() + ": " + levelText(flight->status(t).warning) + "\n";
    }
  }
  return convertUtf8ToWString(text);
}

// True lets the event go on, false ends it here. The square's edges count as inside, and it is the
// one from the last render.
bool WarningLamp::processEvent(SEvent event) {
  if (event.EventType != EET_MOUSE_INPUT_EVENT || event.MouseInput.Event != EMIE_LMOUSE_PRESSED_DOWN) return true;
  if (type != DEFAULTSENSORS) return true;
  const int x = event.MouseInput.X;
  const int y = event.MouseInput.Y;
  if (x < lampSquare.UpperLeftCorner.X || x > lampSquare.LowerRightCorner.X || y < lampSquare.UpperLeftCorner.Y ||
      y > lampSquare.LowerRightCorner.Y)
    return true;
  const ISensorList* sensors = services->sensors;
  for (int i = 0; sensors && i < sensors->getSensorInterfaceCount(); ++i) {
    ISensor* sensor = sensors->getSensorInterface(i);
    // The first sensor that handles the press ends the search, and no report opens.
    if (sensor && sensor->OnWarningLampClick()) return false;
  }
  // The box shows the sensors' names and details as plain text: nothing of them is read as markup.
  new CMBox(context->getIrrlichtDevice(), sensorReport(), 1.0f, 1.0f, L"OK", nullptr, -1, -1, true, gui::EGUIA_UPPERLEFT,
            gui::EGUIA_UPPERLEFT);
  return false;
}
