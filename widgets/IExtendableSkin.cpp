/*
 * Wraps another skin and adds a store of extensions to it. Skin calls other than getType are
 * forwarded to the parent skin, so colours, sizes, fonts and icons live there and not in the
 * wrapper. Each wrapper enters its address in a file-wide set on construction and leaves it on
 * destruction, which lets isExtendableSkin recognise it from a bare pointer. Extensions are filed
 * by name, then by id, and belong to the wrapper once registered.
 */
#include "IExtendableSkin.h"

#include "Drawer2D.h"
#include "ISkinExtension.h"

#include <set>

using namespace irr;

namespace {
// Every live extendable skin, so that code holding only the engine's skin pointer can tell.
std::set<const void*> extendableSkins;
}  // namespace

// Compares the address only and never dereferences it, so null or a pointer to a destroyed skin
// can be asked about and gives false.
bool isExtendableSkin(const void* pointer) { return extendableSkins.count(pointer) != 0; }

// A null drawer is accepted and leaves the device null. The parent must not be null, as the
// forwarding methods use it unchecked.
IExtendableSkin::IExtendableSkin(gui::IGUISkin* parentSkin, Drawer2D* drawer2D)
    : drawer(drawer2D), device(drawer2D ? drawer2D->getDevice() : nullptr), parent(parentSkin) {
  // Converted to IGUISkin first, because callers ask with the engine's IGUISkin pointer and a base
  // class may sit at another address than the whole object. The destructor must use the same
  // conversion to find the entry.
  extendableSkins.insert(static_cast<const gui::IGUISkin*>(this));
}

IExtendableSkin::~IExtendableSkin() {
  extendableSkins.erase(static_cast<const gui::IGUISkin*>(this));
  // Only the extensions are owned; the parent skin and the drawer are left alone.
  for (auto& [name, byId] : extensions) {
    for (auto& [id, extension] : byId) delete extension;
  }
}

// File an extension under one id only: the destructor deletes what each slot holds, so the same
// pointer in two slots would be deleted twice.
void IExtendableSkin::registerExtension(ISkinExtension* extension, u32 id) {
  if (!extension) return;
  // A new name or id creates a null slot here, and deleting null below does nothing.
  ISkinExtension*& slot = extensions[extension->getName()][id];
  // Registering the same extension again under its own name and id must not delete it.
  if (slot != extension) delete slot;
  slot = extension;
}

// Uses find instead of the index operator, so that asking for an absent name or id adds no empty
// entry.
ISkinExtension* IExtendableSkin::getExtension(const std::string& name, u32 id) {
  const auto byName = extensions.find(name);
  if (byName == extensions.end()) return nullptr;
  const auto byId = byName->second.find(id);
  return byId == byName->second.end() ? nullptr : byId->second;
}

gui::IGUISkin* IExtendableSkin::getParentSkin() { return parent; }

IrrlichtDevice* IExtendableSkin::getDevice() { return device; }

Drawer2D* IExtendableSkin::getDrawer2D() { return drawer; }

// Everything below but the type is the parent skin's.

void IExtendableSkin::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const {
  // The registered extensions are not written; only the parent's attributes are.
  parent->serializeAttributes(out, options);
}

void IExtendableSkin::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options) {
  parent->deserializeAttributes(in, options);
}

video::SColor IExtendableSkin::getColor(gui::EGUI_DEFAULT_COLOR color) const { return parent->getColor(color); }

// Changes the parent itself, so whoever uses the parent directly sees the new colour too.
void IExtendableSkin::setColor(gui::EGUI_DEFAULT_COLOR which, video::SColor newColor) {
  parent->setColor(which, newColor);
}

s32 IExtendableSkin::getSize(gui::EGUI_DEFAULT_SIZE size) const { return parent->getSize(size); }

const wchar_t* IExtendableSkin::getDefaultText(gui::EGUI_DEFAULT_TEXT text) const {
  return parent->getDefaultText(text);
}

void IExtendableSkin::setDefaultText(gui::EGUI_DEFAULT_TEXT which, const wchar_t* newText) {
  parent->setDefaultText(which, newText);
}

void IExtendableSkin::setSize(gui::EGUI_DEFAULT_SIZE which, s32 size) { parent->setSize(which, size); }

gui::IGUIFont* IExtendableSkin::getFont(gui::EGUI_DEFAULT_FONT which) const { return parent->getFont(which); }

// The wrapper keeps no pointer to the font and takes no reference; holding it is the parent's
// business.
void IExtendableSkin::setFont(gui::IGUIFont* font, gui::EGUI_DEFAULT_FONT which) { parent->setFont(font, which); }

gui::IGUISpriteBank* IExtendableSkin::getSpriteBank() const { return parent->getSpriteBank(); }

void IExtendableSkin::setSpriteBank(gui::IGUISpriteBank* bank) { parent->setSpriteBank(bank); }

u32 IExtendableSkin::getIcon(gui::EGUI_DEFAULT_ICON icon) const { return parent->getIcon(icon); }

void IExtendableSkin::setIcon(gui::EGUI_DEFAULT_ICON icon, u32 index) { parent->setIcon(icon, index); }

void IExtendableSkin::draw3DButtonPaneStandard(gui::IGUIElement* element, const core::rect<s32>& rect,
                                               const core::rect<s32>* clip) {
  // The parent draws with its own methods and knows nothing of the wrapper. A derived skin that
  // overrides getColor, for instance, does not thereby recolour the panes the parent draws.
  parent->draw3DButtonPaneStandard(element, rect, clip);
}

void IExtendableSkin::draw3DButtonPanePressed(gui::IGUIElement* element, const core::rect<s32>& rect,
                                              const core::rect<s32>* clip) {
  parent->draw3DButtonPanePressed(element, rect, clip);
}

void IExtendableSkin::draw3DSunkenPane(gui::IGUIElement* element, video::SColor bgcolor, bool flat,
                                       bool fillBackGround, const core::rect<s32>& rect, const core::rect<s32>* clip) {
  parent->draw3DSunkenPane(element, bgcolor, flat, fillBackGround, rect, clip);
}

core::rect<s32> IExtendableSkin::draw3DWindowBackground(gui::IGUIElement* element, bool drawTitleBar,
                                                        video::SColor titleBarColor, const core::rect<s32>& rect,
                                                        const core::rect<s32>* clip,
                                                        core::rect<s32>* checkClientArea) {
  // Both the returned rectangle and checkClientArea are the parent's affair, so windows keep the
  // client area they would have with the parent skin.
  return parent->draw3DWindowBackground(element, drawTitleBar, titleBarColor, rect, clip, checkClientArea);
}

void IExtendableSkin::draw3DMenuPane(gui::IGUIElement* element, const core::rect<s32>& rect,
                                     const core::rect<s32>* clip) {
  parent->draw3DMenuPane(element, rect, clip);
}

void IExtendableSkin::draw3DToolBar(gui::IGUIElement* element, const core::rect<s32>& rect,
                                    const core::rect<s32>* clip) {
  parent->draw3DToolBar(element, rect, clip);
}

void IExtendableSkin::draw3DTabButton(gui::IGUIElement* element, bool active, const core::rect<s32>& rect,
                                      const core::rect<s32>* clip, gui::EGUI_ALIGNMENT alignment) {
  parent->draw3DTabButton(element, active, rect, clip, alignment);
}

void IExtendableSkin::draw3DTabBody(gui::IGUIElement* element, bool border, bool background,
                                    const core::rect<s32>& rect, const core::rect<s32>* clip, s32 tabHeight,
                                    gui::EGUI_ALIGNMENT alignment) {
  parent->draw3DTabBody(element, border, background, rect, clip, tabHeight, alignment);
}

void IExtendableSkin::drawIcon(gui::IGUIElement* element, gui::EGUI_DEFAULT_ICON icon,
                               const core::position2di position, u32 starttime, u32 currenttime, bool loop,
                               const core::rect<s32>* clip) {
  parent->drawIcon(element, icon, position, starttime, currenttime, loop, clip);
}

// The highlights of aggregatable elements are drawn through this method, so overriding it in a
// derived skin affects them as well.
void IExtendableSkin::draw2DRectangle(gui::IGUIElement* element, const video::SColor& color,
                                      const core::rect<s32>& pos, const core::rect<s32>* clip) {
  parent->draw2DRectangle(element, color, pos, clip);
}

// Not forwarded: code that picks a cast by skin type could otherwise take the wrapper for the
// parent's class.
gui::EGUI_SKIN_TYPE IExtendableSkin::getType() const { return gui::EGST_UNKNOWN; }
