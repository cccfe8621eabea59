/*
 * Builds engine elements from a layout in two passes: the first creates and registers them by Id,
 * the second lets the wrappers find each other. After that the owner's calls are passed on to the
 * wrappers in Id order. The table owns the wrappers, and each wrapper in turn holds and finally
 * removes its engine element. Special rectangles are only stored as pixel positions and have no
 * element.
 */
#include "GUI.h"

#include "ExtendedCheckBox.h"
#include "ExtendedEditBox.h"
#include "IniFile.h"
#include "LayoutElement.h"
#include "convertTo.h"
#include "guiUtilities.h"
#include "iniSection.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUICheckBox.h>
#include <IGUIComboBox.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIListBox.h>
#include <IGUIScrollBar.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>

using namespace irr;

namespace {

// The width over the height the layout was drawn for; 0 for none.
double readRatio(const IniFile& layout) { return getFromIniSection(layout, "", "Ratio", 0.0); }

}  // namespace

GUI::GUI(gui::IGUIEnvironment* environment, const IniFile* layout, core::rect<s32> area, gui::IGUIElement* parent,
         bool keepAspect)
    : environment(environment), area(area), parent(parent), keepAspect(keepAspect) {
  if (layout) build(*layout);
}

GUI::~GUI() {
  // Deleting a wrapper also takes its element out of the element tree.
  for (auto& entry : elements) delete entry.second;
  elements.clear();
  specialRectangles.clear();
}

void GUI::build(const IniFile& layout) {
  const int count = getFromIniSection(layout, "", "EleCount", 0);
  // Read before the loop, since pixelRect needs it for each element when the aspect is kept.
  ratio = readRatio(layout);
  for (const int i : LayoutElement::presentIndexes(layout, count)) {
    const LayoutElement element = LayoutElement::read(layout, i);
    const core::rect<s32> rect = pixelRect(element.rect);
    if (element.type == "SpecialRectangle") {
      specialRectangles[element.id] = rect;
      continue;
    }
    // An unknown type gives null and is skipped; the rest of the layout is still built.
    if (ExtendedGUIElement* wrapper = create(element, rect)) enter(element.id, wrapper);
  }
  // A separate pass, because a check box may name an element of a later section or address a
  // domain that is not complete until all sections are read.
  for (auto& entry : elements) entry.second->OnFinish(&elements);
}

void GUI::enter(const std::string& id, ExtendedGUIElement* wrapper) {
  // For a new Id the lookup inserts a null pointer, so a non-null slot means the Id was used
  // before. The reference lets the last line fill the same entry.
  ExtendedGUIElement*& slot = elements[id];
  if (slot) {
    // The element of an earlier section of the same Id stays where it is, out of the layout's reach.
    slot->releaseElement();
    // The wrapper no longer points to an element, so its destructor removes nothing from the tree.
    delete slot;
  }
  slot = wrapper;
}

core::rect<s32> GUI::pixelRect(const LayoutFractions& fractions) const {
  return keepAspect ? fitToArea(fractions, area, ratio) : stretchToArea(fractions, area);
}

// The caller takes over the returned wrapper. The environment's add functions hand out elements
// that belong to their parent, and the wrapper takes a reference of its own.
ExtendedGUIElement* GUI::create(const LayoutElement& e, const core::rect<s32>& rect) {
  const std::wstring text = convertUtf8ToWString(e.text);
  const auto plain = [&e](gui::IGUIElement* element) {
    return new ExtendedGUIElement(element, e.visibilityDomain, e.defaultValue);
  };
  if (e.type == "Button") return plain(environment->addButton(rect, parent, -1, text.c_str(), nullptr));
  if (e.type == "Text") {
    // The flags give a label without border or background whose text wraps at the width of its
    // rectangle.
    gui::IGUIStaticText* label = environment->addStaticText(text.c_str(), rect, false, true, parent, -1, false);
    label->setTextAlignment(e.horizontalAlignment, e.verticalAlignment);
    return plain(label);
  }
  if (e.type == "ListBox") return plain(environment->addListBox(rect, parent, -1, true));
  if (e.type == "ComboBox") return plain(environment->addComboBox(rect, parent, -1));
  if (e.type == "CheckBox") {
    auto* box = new ExtendedCheckBox(environment->addCheckBox(false, rect, parent, -1, text.c_str()),
                                     e.visibilityDomain, e.defaultValue, e.hidesDomain, e.switchesDomain,
                                     e.exclusiveCounterParts);
    // The box is created unchecked and gets its default now, before OnFinish reads the state to
    // set up its targets and counterparts.
    box->setDefaults();
    return box;
  }
  // The first argument is the engine's "horizontal" flag, hence false for the vertical bar.
  if (e.type == "VerticalScrollBar") return plain(environment->addScrollBar(false, rect, parent, -1));
  if (e.type == "HorizontalScrollBar") return plain(environment->addScrollBar(true, rect, parent, -1));
  if (e.type == "EditBox") {
    // The edit kind travels in the id argument. The other elements get -1, which is also the
    // number of INT_EDIT, so an id tells a kind only on an edit box.
    gui::IGUIEditBox* edit = environment->addEditBox(L"", rect, true, parent, e.editType);
    auto* wrapper = new ExtendedEditBox(edit, e.visibilityDomain, e.defaultValue);
    wrapper->setDefaults();
    edit->setTextAlignment(e.horizontalAlignment, e.verticalAlignment);
    return wrapper;
  }
  return nullptr;
}

// Null for an unknown Id. When sections share an Id, the one built last is returned.
gui::IGUIElement* GUI::getElement(const std::string& id) const {
  const auto found = elements.find(id);
  return found == elements.end() ? nullptr : found->second->getElement();
}

core::rect<s32> GUI::getSpecialRectangle(const std::string& id) const {
  const auto found = specialRectangles.find(id);
  // An unknown Id gives an empty rectangle at the origin rather than an error.
  return found == specialRectangles.end() ? core::rect<s32>(0, 0, 0, 0) : found->second;
}

void GUI::Update(const SEvent::SGUIEvent& event) {
  // Each wrapper gets the event and decides for itself; a check box acts only when it is the
  // caller.
  for (auto& entry : elements) entry.second->OnEvent(event);
}

// Buttons, labels, lists, combo boxes and scroll bars have the plain wrapper, whose setDefaults
// does nothing, so they keep their current state.
void GUI::setDefaults() {
  for (auto& entry : elements) entry.second->setDefaults();
}

void GUI::setVisible(bool visible) {
  for (auto& entry : elements) entry.second->getElement()->setVisible(visible);
}

// The test for an empty table comes first because begin() of an empty map must not be
// dereferenced.
bool GUI::isVisible() const { return !elements.empty() && elements.begin()->second->getElement()->isVisible(); }

gui::IGUIWindow* addWindowForRatio(gui::IGUIEnvironment* environment, const IniFile* layout, core::rect<s32> area,
                                   bool modal, gui::IGUIElement* parent, s32 id) {
  // Read directly from the layout, since the window has to exist before a GUI can be built with it
  // as parent. A null layout counts as having no ratio.
  const double ratio = layout ? readRatio(*layout) : 0.0;
  gui::IGUIWindow* window =
      addFramelessWindow(environment, calcRatioRect(area, ratio), WindowDragging::DRAGGABLE, modal, parent, id);
  return window;
}
