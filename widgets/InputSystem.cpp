/*
 * Runs text entry for the focused edit box in two halves that meet in shared state. Events arrive
 * through OnEvent, where the shown method and then the change button may use them up before the
 * GUI sees them; they also record the pointer and the marking step. render() acts on that state
 * once a frame: it opens or closes the current method according to the focus and, after the delay,
 * posts the marking keys. The current index stays valid because the platform keyboard is put in at
 * 0 and no method is removed.
 */
#include "InputSystem.h"

#include "EditType.h"
#include "ICommonAppContext.h"
#include "IEventHub.h"
#include "IniFile.h"
#include "InvalidDoubleDetector.h"
#include "InvalidIntDetector.h"
#include "IrrCompat.h"
#include "KeyInput.h"
#include "TouchKeyboard.h"
#include "convertTo.h"
#include "guiUtilities.h"
#include "iniSection.h"
#include "redrawRequest.h"
#include "timing.h"
#include "utf8.h"

#include <IGUIElement.h>
#include <IGUIEnvironment.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace {

bool isEditBox(const gui::IGUIElement* element) { return element && element->getType() == gui::EGUIET_EDIT_BOX; }

// Keeps the low eight bits, so 300 becomes 44 and -1 becomes 255.
u32 colorComponent(const IniFile& settings, const char* name) {
  return static_cast<u32>(getFromIniSection(settings, "", std::string("inputColor.") + name, 0)) & 0xffu;
}

}  // namespace

InputSystem::InputSystem(ICommonAppContext* appContext, const std::vector<KeyboardDefinition>& keyboards,
                         const std::string& changeButtonImage, std::vector<std::unique_ptr<IInput>> furtherMethods,
                         bool platformInputPreferred)
    : context(appContext),
      device(appContext->getIrrlichtDevice()),
      driver(device->getVideoDriver()),
      environment(device->getGUIEnvironment()),
      color(160, 0, 255, 0) {
  const core::rect<s32> buttonArea(0, 0, static_cast<s32>(1.5 * context->getRecommendedButtonWidth()),
                                   static_cast<s32>(1.5 * context->getRecommendedButtonHeight()));
  changeButton = std::make_unique<TouchKey>(context, 0, 0, KEY_TAB, buttonArea,
                                            driver->getTexture(context->getPath(changeButtonImage).c_str()));
  // Index 0 is the platform keyboard, so 1 is the first on-screen keyboard; without one, the
  // platform keyboard starts as current.
  current = keyboards.empty() ? 0 : 1;
  keyInput = new KeyInput(context, platformInputPreferred);
  methods.emplace_back(keyInput);
  for (const KeyboardDefinition& keyboard : keyboards) {
    methods.push_back(std::make_unique<TouchKeyboard>(context, color, keyboard));
  }
  for (auto& method : furtherMethods) methods.push_back(std::move(method));
  filters[INT_EDIT] = std::make_unique<InvalidIntDetector>();
  filters[DOUBLE_EDIT] = std::make_unique<InvalidDoubleDetector>();
  // Waits until every method is in the vector, so the further ones are coloured too; the colour
  // set first only served to build the keyboards.
  setColor(video::SColor(255, 255, 255, 255));
  if (context->eventHub) context->eventHub->addSubEventReceiver(this);
}

InputSystem::~InputSystem() {
  if (shown) methods[current]->OnDeSelect();
  if (context->eventHub) context->eventHub->removeSubEventReceiver(this);
}

// ---- Showing

bool InputSystem::qualifies(gui::IGUIElement* focus) const {
  if (!isEditBox(focus) || focus->getID() == NO_EDIT) return false;
  if (!irrcompat::isTrulyVisible(focus)) return false;
  // A method opens only after the finger is lifted.
  return !(pointerDown && !shown);
}

// Looks for a preferred method on the opening frame alone, so a method picked with the change
// button is not replaced while the box is edited. The first match in order wins, and with no match
// the current one stays.
void InputSystem::show(s32 editBoxId, bool wasShown) {
  if (!wasShown && !methods[current]->isPreferredInput(editBoxId)) {
    for (std::size_t i = 0; i < methods.size(); ++i) {
      if (!methods[i]->isPreferredInput(editBoxId)) continue;
      current = i;
      break;
    }
  }
  shown = true;
  if (!wasShown) methods[current]->OnSelect();
  changeButton->render(context->getFlexibleFont(), true, color);
  methods[current]->render();
}

void InputSystem::render() {
  const bool wasShown = shown;
  gui::IGUIElement* focus = environment->getFocus();
  if (qualifies(focus)) {
    show(focus->getID(), wasShown);
  } else {
    shown = false;
    if (wasShown) methods[current]->OnDeSelect();
  }
  if (markingStep != RELEASED) return;
  if (getSecs() - markingTime <= markingDelay) {
    // The marking waits for its delay with no event to wake the screen.
    requestRedraw();
    return;
  }
  // Back to idle first, so one tap posts the keys once.
  markingStep = IDLE;
  handleEditBoxMarking();
}

void InputSystem::cycleMethod() {
  methods[current]->OnDeSelect();
  current = (current + 1) % methods.size();
  methods[current]->OnSelect();
}

// ---- Events

bool InputSystem::processEvent(const SEvent& event) {
  if (shown && !methods[current]->processEvent(event)) return false;
  if (event.EventType == EET_MOUSE_INPUT_EVENT) return processMouseEvent(event.MouseInput);
  if (event.EventType == EET_GUI_EVENT) processGUIEvent(event.GUIEvent);
  return true;
}

bool InputSystem::processMouseEvent(const SEvent::SMouseInput& mouse) {
  if (mouse.isLeftPressed()) {
    // A release can still carry the pressed state of the button, so the kind of event decides.
    if (mouse.Event == EMIE_LMOUSE_LEFT_UP) {
      pointerDown = false;
    } else {
      pointerDown = true;
      if (!shown) return true;
    }
  } else {
    pointerDown = false;
  }
  if (shown) {
    bool inside = false;
    // The method changes when the button is let go, not on the press; a pointer inside the button
    // is withheld from the GUI either way.
    if (changeButton->processMouseEvent(mouse, &inside) && !changeButton->getEvent().PressedDown) cycleMethod();
    if (inside) return false;
  }
  // Needs a focus event before the release, so later taps in a box that keeps its focus leave the
  // selection alone.
  if (mouse.Event == EMIE_LMOUSE_LEFT_UP && markingStep == FOCUSED) {
    markingStep = RELEASED;
    markingTime = getSecs();
  }
  return true;
}

void InputSystem::processGUIEvent(const SEvent::SGUIEvent& event) {
  gui::IGUIElement* caller = event.Caller;
  if (!isEditBox(caller)) return;
  switch (event.EventType) {
    case gui::EGET_EDITBOX_CHANGED:
      filter(caller);
      break;
    case gui::EGET_EDITBOX_ENTER:
      if (caller->getID() != MULTILINE_STRING_EDIT && caller->getID() != TERMINAL_EDIT) {
        // Without focus the box no longer qualifies, so the next render() closes the method.
        environment->removeFocus(environment->getFocus());
      }
      break;
    case gui::EGET_ELEMENT_FOCUSED:
      markingStep = FOCUSED;
      break;
    default:
      break;
  }
}

// Runs the whole text through the detector on each change, from a fresh start because boxes of one
// kind share it. In an integer box "1-2a" becomes "12". Bytes of non-ASCII characters are neither
// digits nor signs and drop out. Text that is already valid is not set again.
void InputSystem::filter(gui::IGUIElement* editBox) {
  const auto found = filters.find(editBox->getID());
  if (found == filters.end()) return;
  IInvalidCharDetector& detector = *found->second;
  detector.reset();
  const std::string typed = convertWStringToUtf8String(editBox->getText());
  std::string kept;
  for (const char byte : typed) {
    if (detector.nextChar(byte)) kept += byte;
  }
  if (kept != typed) editBox->setText(convertUtf8ToWString(kept).c_str());
}

// ---- Selection after a tap

void InputSystem::handleEditBoxMarking() {
  const gui::IGUIElement* focus = environment->getFocus();
  if (!isEditBox(focus)) return;
  const s32 id = focus->getID();
  if (id == INT_EDIT || id == DOUBLE_EDIT || id == DESTINATION_EDIT) {
    postKeyStroke(device, KEY_END, 0, false);
    postKeyStroke(device, KEY_KEY_A, L'a', true);
  } else if (id == STRING_EDIT) {
    // Plain text only gets the cursor at its end; multi-line and terminal boxes match neither
    // branch and are left alone.
    postKeyStroke(device, KEY_END, 0, false);
  }
}

// ---- Settings

void InputSystem::loadInputSettingsFromIni(const IniFile& settings) {
  setColor(video::SColor(colorComponent(settings, "A"), colorComponent(settings, "R"), colorComponent(settings, "G"),
                         colorComponent(settings, "B")));
}

void InputSystem::setColor(video::SColor newColor) {
  color = newColor;
  for (auto& method : methods) method->setColor(color);
}

void InputSystem::setChangeButtonLocation(const core::rect<s32>& rectangle) { changeButton->setRectangle(rectangle); }

void InputSystem::setPlatformDependentInputPreferred(bool preferred) {
  keyInput->setPreferred(preferred);
  // Clearing the preference leaves the current method as it is.
  if (preferred) current = 0;
}

bool InputSystem::isPlatformDependentInputPreferred() const { return keyInput->isPreferred(); }
