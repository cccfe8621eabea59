/*
 * Shows a profile's engine inputs as a window of buttons and opens the form of the one clicked.
 * The constructor builds the window from the layout file and collects the buttons so that a
 * button's position is its channel number. activate() stores the profile's index and shows the
 * list; a click then reaches OnEvent(), which passes that position to editSensor(). The list hides
 * while a form is open and returns when it ends.
 */
#include "EngineSensorsConfigurator.h"

#include "AircraftManager.h"
#include "Context.h"
#include "GUI.h"
#include "IniEditor.h"
#include "IniEditorGUIElement.h"
#include "Skin.h"
#include "assetFiles.h"
#include "diagnostics.h"
#include "guiUtilities.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace {

core::rect<s32> configuratorScreen(Context* context) {
  const core::dimension2du size = context->getIrrlichtDevice()->getVideoDriver()->getScreenSize();
  return core::rect<s32>(0, 0, static_cast<s32>(size.Width), static_cast<s32>(size.Height));
}

// The layout's buttons in the order of a profile's channels.
std::vector<std::string> channelButtonIds() {
  // The position is the channel number: bA1 is 0, bT1 is 12, bC1 is 20 and bC2 is 21, so the order
  // of these loops must not change.
  std::vector<std::string> ids;
  for (int i = 1; i <= 12; ++i) ids.push_back("bA" + std::to_string(i));
  for (int i = 1; i <= 8; ++i) ids.push_back("bT" + std::to_string(i));
  for (int i = 1; i <= 2; ++i) ids.push_back("bC" + std::to_string(i));
  return ids;
}

}  // namespace

EngineSensorsConfigurator::EngineSensorsConfigurator(Context* context, AircraftManager& profiles)
    : gui::IGUIElement(gui::EGUIET_ELEMENT, context->getIrrlichtDevice()->getGUIEnvironment(),
                       context->getIrrlichtDevice()->getGUIEnvironment()->getRootGUIElement(), -1, configuratorScreen(context)),
      context(context), profiles(profiles) {
  IniFile layout;
  readIniWithAssetSupport(context->getIrrlichtDevice()->getFileSystem(),
                          context->getPath("media/GUI/engineSensorConfig.gui"), layout);
  const core::rect<s32> screen = configuratorScreen(context);
  const s32 w = screen.getWidth();
  const s32 h = screen.getHeight();
  configWindow = addWindowForRatio(Environment, &layout, core::rect<s32>(w / 80, h / 80, w * 79 / 80, h * 79 / 80), true,
                                   this, -1);
  configWindow->setDraggable(false);
  configWindow->setNotClipped(true);
  const core::dimension2di extent = configWindow->getRelativePosition().getSize();
  layoutGui = std::make_unique<GUI>(Environment, &layout, core::rect<s32>(0, 0, extent.Width, extent.Height),
                                    configWindow, true);
  titleText = static_cast<gui::IGUIStaticText*>(layoutGui->getElement("ttitle"));
  // An id that yields null is still added, so that the buttons after it keep their channel
  // numbers.
  for (const std::string& id : channelButtonIds())
    channelButtons.push_back(static_cast<gui::IGUIButton*>(layoutGui->getElement(id)));
  closeButton = static_cast<gui::IGUIButton*>(layoutGui->getElement("bClose"));
  if (closeButton && context->skin) closeButton->setID(context->skin->getButtonStyle("confirmation"));
  drop();  // the root holds it
}

// Defined here, where GUI is a complete type, as the unique_ptr needs that to delete the layout;
// the header only declares the class.
EngineSensorsConfigurator::~EngineSensorsConfigurator() = default;

void EngineSensorsConfigurator::activate(int index) {
  const Aircraft* profile = profiles.getProfile(index);
  // Without such a profile the stored index and the display stay as they were.
  if (!profile) return;
  aircraftIndex = index;
  setVisible(true);
  // Needed besides the element's own visibility, because editSensor() hides this window
  // separately.
  configWindow->setVisible(true);
  bringToFrontRecursive(this);
  if (titleText)
    titleText->setText((L"Engine Sensor Configuration for Aircraft: " + convertUtf8ToWString(profile->name)).c_str());
}

void EngineSensorsConfigurator::editSensor(unsigned channel) {
  const Aircraft* profile = profiles.getProfile(aircraftIndex);
  if (!profile || channel >= Aircraft::CHANNEL_COUNT) return;
  auto* editor = new IniEditor(context, profile->getSectionForEngineSensorIndication(channel),
                               profile->getChannels()[channel]->getIniEditorDefinition(), nullptr);
  // This element holds the form, which removes itself when it ends.
  auto* form = new IniEditorGUIElement(editor, this, true);
  configWindow->setVisible(false);
  // Both callbacks show the list again, and they hold the window's pointer rather than this
  // element.
  gui::IGUIWindow* list = configWindow;
  form->edit(&profiles.getStore(), [list] { list->setVisible(true); }, [list] { list->setVisible(true); });
}

bool EngineSensorsConfigurator::OnEvent(const SEvent& event) {
  // The parent gets the event first, and what it takes is not handled here.
  if (Parent && Parent->OnEvent(event)) return true;
  if (event.EventType != EET_GUI_EVENT || event.GUIEvent.EventType != gui::EGET_BUTTON_CLICKED) return false;
  gui::IGUIElement* caller = event.GUIEvent.Caller;
  if (caller && caller == closeButton) {
    setVisible(false);
    return false;
  }
  for (size_t i = 0; i < channelButtons.size(); ++i) {
    // The null test keeps an event without a caller from matching a button that is missing.
    if (caller && caller == channelButtons[i]) editSensor(static_cast<unsigned>(i));
  }
  return false;
}
