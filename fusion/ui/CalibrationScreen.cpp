/*
 * Builds the calibration window from a layout description and draws the photograph, the model and
 * the instruments into it. The constructor makes what lasts as long as the object, such as the
 * scene nodes and instruments; build() makes what depends on the screen's size and orientation, so
 * rebuild() can replace that part alone. The angles live only in the edit boxes: modelRotation()
 * reads them again at each drawing, so the model follows whatever was typed or written there.
 * Drawing starts from an element inside the window, whose callback runs draw().
 */
#include "CalibrationScreen.h"

#include "AttitudeIndicator.h"
#include "CallbackInsertGUIElement.h"
#include "Compass.h"
#include "Context.h"
#include "Drawer2D.h"
#include "GUI.h"
#include "IniFile.h"
#include "Skin.h"
#include "assetFiles.h"
#include "convertTo.h"
#include "guiUtilities.h"
#include "mathUtils.h"
#include "matrix.h"
#include "textWrapping.h"

#include <ICameraSceneNode.h>
#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IGUIWindow.h>
#include <IMeshSceneNode.h>
#include <ISceneManager.h>
#include <ITimer.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>

using namespace irr;

namespace {

const wchar_t* const kCalibrationExplanation =
    L"For best accuracy you should align the sensors with the aircraft or do the installation calibration, which "
    L"defines the rotation of the sensors inside the cockpit.\nIt is also strongly recommended to do the gyro rate "
    L"calibration (top button).\nFor more informations please click on \"Help\")";

// The buttons' looks: the skin draws a button by the style number in its element id. The yaw pair
// is the other way round from the roll pair: minus shows the right-hand picture.
const std::pair<const char*, const char*> kCalibrationButtonStyles[] = {
    {"gyroRateBut", "confirmation"},    {"okBut", "confirmation"},         {"takeBut", "confirmation"},
    {"cancelBut", "cancellation"},      {"rollMinus", "roll_leftNormal"},  {"rollPlus", "roll_rightNormal"},
    {"pitchMinus", "pitch_downNormal"}, {"pitchPlus", "pitch_upNormal"},   {"yawMinus", "yaw_rightNormal"},
    {"yawPlus", "yaw_leftNormal"}};

const char* const kPictureButtons[] = {"rollMinus", "rollPlus", "pitchMinus", "pitchPlus", "yawMinus", "yawPlus"};

// The model is six times its file's size, filmed from 30 units in front of it.
constexpr f32 kTabletScale = 6.0f;
constexpr f32 kCameraDistance = 30.0f;

// Into [0, 360).
f32 positiveDegrees(f32 angle) {
  // fmod keeps the sign of the angle: 450 gives 90 at once, while -90 stays -90 and becomes 270 in
  // the next line.
  const f32 r = std::fmod(angle, 360.0f);
  return r < 0.0f ? r + 360.0f : r;
}

core::rect<s32> screenRect(video::IVideoDriver* driver) {
  const core::dimension2du size = driver->getScreenSize();
  return {0, 0, static_cast<s32>(size.Width), static_cast<s32>(size.Height)};
}

}  // namespace

CalibrationScreen::CalibrationScreen(Context* context, const FlightData* flight, const ISensorList* sensors)
    : context(context),
      device(context->getIrrlichtDevice()),
      photograph(device->getVideoDriver()->getTexture(context->getPath("media/cockpit.jpg").c_str())),
      attitude(std::make_unique<AttitudeIndicator>(context, &instruments, flight)),
      compass(std::make_unique<Compass>(context, &instruments, flight)) {
  // Both instruments already hold the address of this member, so the sensors can be filled in
  // here. It is declared before them and therefore outlives them.
  instruments.sensors = sensors;
  scene::ISceneManager* scene = device->getSceneManager();
  model = scene->addMeshSceneNode(scene->getMesh(context->getPath("media/tablet.b3d").c_str()));
  // The scene manager gives no node when the mesh could not be loaded. The screen then works
  // without a model, and drawModel() returns early.
  if (model) {
    model->setPosition({0, 0, 0});
    model->setScale({kTabletScale, kTabletScale, kTabletScale});
    // Hidden except during drawModel(), so that a drawing of the whole scene leaves it out.
    model->setVisible(false);
  }
  camera = scene->addCameraSceneNode(nullptr, {0, 0, 0}, {0, 0, 100}, -1, true);
  // The camera stands on the negative Z axis and looks at the origin, where the model is. Creating
  // it has also made it the scene's active camera.
  camera->setPosition({0, 0, -kCameraDistance});
  camera->setTarget({0, 0, 0});
  build();
}

// The model, the camera and the texture stay with the engine.
CalibrationScreen::~CalibrationScreen() {
  // The layout goes before the window it was built into; rebuild() keeps the same order.
  layout.reset();
  window->remove();
}

// Pointers from getWindow() and getElement() taken before this call must not be used after it, and
// the new window is hidden again. The text in the angle boxes is not carried over.
void CalibrationScreen::rebuild() {
  gui::IGUIElement* extra = getElement("bextra");
  // Copied into a string, because the element's own text disappears with the old window.
  const std::wstring extraText = extra ? extra->getText() : L"";
  const bool extraShown = extra && extra->isVisible();
  gui::IGUIElement* autopilot = getElement("bbuiltin");
  const bool autopilotShown = autopilot && autopilot->isVisible();
  layout.reset();
  window->remove();
  build();
  if (extraShown) enableExtraButton(extraText.c_str());
  setAutopilotButtonVisible(autopilotShown);
}

void CalibrationScreen::build() {
  gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  const core::rect<s32> whole = screenRect(device->getVideoDriver());
  window = addFramelessWindow(environment, whole, WindowDragging::DRAGGABLE);
  IniFile description;
  // The orientation is read here and nowhere else in the class, so turning the screen takes effect
  // only through rebuild().
  const char* file = context->portrait ? "media/GUI/calibration_portrait.gui" : "media/GUI/calibration.gui";
  readIniWithAssetSupport(device->getFileSystem(), context->getPath(file), description);
  layout = std::make_unique<GUI>(environment, &description, whole, window, true);
  styleButtons();
  if (gui::IGUIElement* explanation = getElement("explainText"))
    explanation->setText(kCalibrationExplanation);
  if (gui::IGUIElement* extra = getElement("bextra")) extra->setVisible(false);
  setAutopilotButtonVisible(false);
  // The areas come from the layout and are kept for draw(). The tablet's area keeps its own
  // proportions, which drawModel() passes to the camera.
  attitudeArea = makeQuadratic(layout->getSpecialRectangle("attPort"));
  tabletArea = layout->getSpecialRectangle("tabletView");
  compassArea = makeQuadratic(layout->getSpecialRectangle("compPort"));
  wrapTakeButtonText();
  // Stays hidden until CalibrationRun::start() shows it.
  window->setVisible(false);
  window->setDraggable(false);
  // The window owns it.
  auto* drawing = new CallbackInsertGUIElement(environment, window, [this] { draw(); });
  // The callback captures this, so the window must not outlive the object; the destructor removes
  // it.
  drawing->collapse();
}

void CalibrationScreen::styleButtons() {
  for (const auto& styled : kCalibrationButtonStyles) {
    gui::IGUIElement* button = getElement(styled.first);
    // Only the engine's numeric id changes. The layout's text id still finds the button, and
    // CalibrationRun tells buttons apart by pointer, so the style number does not disturb its
    // handling.
    if (button && context->skin) button->setID(context->skin->getButtonStyle(styled.second));
  }
  // Done with or without a skin, so the layout's text does not appear on these buttons.
  for (const char* id : kPictureButtons)
    if (gui::IGUIElement* button = getElement(id)) button->setText(L"");
}

void CalibrationScreen::wrapTakeButtonText() {
  gui::IGUIElement* take = getElement("takeBut");
  gui::IGUIFont* font = device->getGUIEnvironment()->getSkin()->getFont();
  if (!take || !font) return;
  // Leaves a tenth of the width as margin: a button 200 pixels wide has its text wrapped at 180.
  const auto width = static_cast<unsigned>(take->getRelativePosition().getWidth() * 0.9);
  take->setText(makeWordWrappedText(take->getText(), width, font, false, false).c_str());
}

gui::IGUIElement* CalibrationScreen::getElement(const std::string& id) const {
  // There is no layout while rebuild() swaps it, and callers have to expect null in any case,
  // since a layout may lack an element.
  return layout ? layout->getElement(id) : nullptr;
}

void CalibrationScreen::setAutopilotButtonVisible(bool visible) {
  if (gui::IGUIElement* autopilot = getElement("bbuiltin")) autopilot->setVisible(visible);
}

void CalibrationScreen::enableExtraButton(const wchar_t* text) {
  gui::IGUIElement* extra = getElement("bextra");
  if (!extra) return;
  extra->setVisible(true);
  extra->setText(text);
}

void CalibrationScreen::setInstrumentColours(video::SColor background, const video::SColor* frame) {
  video::SColor outline = frame ? *frame : video::SColor();
  // A null frame is passed on as null; the default colour in outline is then never handed over.
  attitude->setStyle(background, frame ? &outline : nullptr);
  compass->setStyle(&background, frame ? &outline : nullptr);
}

double CalibrationScreen::readAngle(const char* editBox) const {
  gui::IGUIElement* box = getElement(editBox);
  // A box the layout lacks reads as 0, and writeAngle() ignores it, so a layout without one of the
  // angles still works.
  return box ? convertWStringTo<double>(box->getText()) : 0.0;
}

void CalibrationScreen::writeAngle(const char* editBox, double degrees) {
  if (gui::IGUIElement* box = getElement(editBox)) box->setText(convertToWString(degrees).c_str());
}

core::vector3df CalibrationScreen::modelRotation() const {
  // The box angles cannot go to the model directly, because the engine applies its X, Y and Z
  // rotations in its own order. They are combined into one matrix, in the order CalibrationRun
  // uses, and read back as the engine's angles.
  const Matrix3x3 r = createYawMatrix(readAngle("yawEdit") / DEGREES_PER_RADIAN) *
                      createPitchMatrix(readAngle("pitchEdit") / DEGREES_PER_RADIAN) *
                      createRollMatrix(readAngle("rollEdit") / DEGREES_PER_RADIAN);
  const core::vector3df degrees = Matrix3x32Matrix4x4(r).getRotationDegrees();
  return {positiveDegrees(degrees.X), positiveDegrees(degrees.Y), positiveDegrees(degrees.Z)};
}

void CalibrationScreen::draw() {
  video::IVideoDriver* driver = device->getVideoDriver();
  // Comes first, with the viewport still covering the screen, because the model is drawn over it.
  drawPhotograph();
  driver->setViewPort(tabletArea);
  drawModel();
  attitude->render(attitudeArea);
  compass->render(compassArea);
  // Gives the full screen back, or whatever the GUI draws next would be squeezed into a part of
  // it.
  driver->setViewPort(screenRect(driver));
}

// The photograph covers the tablet's area, cut to it, its middle on the area's middle.
void CalibrationScreen::drawPhotograph() {
  Drawer2D* drawer = context->getDrawer();
  // An empty area has nothing to show.
  if (!drawer || !photograph || tabletArea.getArea() <= 0) return;
  const core::dimension2du size = photograph->getOriginalSize();
  // The larger ratio covers the area, the smaller would leave strips bare. A picture of 1600 x
  // 1000 over an area of 400 x 500 has ratios 0.25 and 0.5; with 0.5 it becomes 800 x 500 and
  // loses 200 pixels on the left and right.
  const double scale = std::max(static_cast<double>(tabletArea.getWidth()) / size.Width,
                                static_cast<double>(tabletArea.getHeight()) / size.Height);
  const core::dimension2di scaled(static_cast<s32>(size.Width * scale), static_cast<s32>(size.Height * scale));
  const core::position2di centre = tabletArea.getCenter();
  // The far edges are the near ones plus the full size, so odd sizes keep their last pixel: a
  // width of 801 runs from 400 left of the centre to 401 right of it.
  const core::rect<s32> destination(centre.X - scaled.Width / 2, centre.Y - scaled.Height / 2,
                                    centre.X - scaled.Width / 2 + scaled.Width, centre.Y - scaled.Height / 2 + scaled.Height);
  drawer->draw(photograph, destination, &tabletArea);
}

// The model is filmed alone: it is shown, drawn and hidden again, and the scene's camera is given
// back. Neither is registered with the scene manager, whose lists only a drawing of the whole
// scene would empty.
void CalibrationScreen::drawModel() {
  if (!model || tabletArea.getArea() <= 0) return;
  video::IVideoDriver* driver = device->getVideoDriver();
  scene::ISceneManager* scene = device->getSceneManager();
  model->setRotation(modelRotation());
  scene::ICameraSceneNode* previous = scene->getActiveCamera();
  // Set at each drawing because rebuild() can change the area; the test above rules out a height
  // of zero.
  camera->setAspectRatio(static_cast<f32>(tabletArea.getWidth()) / static_cast<f32>(tabletArea.getHeight()));
  scene->setActiveCamera(camera);
  // Must come before OnAnimate(), which skips hidden nodes. That call works out the absolute
  // transformation, and without it the model would be drawn with its previous rotation.
  model->setVisible(true);
  const u32 now = device->getTimer()->getTime();
  camera->OnAnimate(now);
  model->OnAnimate(now);
  // Depth values left by earlier drawing could otherwise hide parts of the model.
  driver->clearZBuffer();
  // Rendering the camera sets the view and projection that the model is then drawn with, so it has
  // to come first.
  camera->render();
  model->render();
  model->setVisible(false);
  scene->setActiveCamera(previous);
}
