#ifndef VANTREL_IEXTENDABLESKIN_H
#define VANTREL_IEXTENDABLESKIN_H

#include <IGUISkin.h>

#include <map>
#include <string>
#include <unordered_map>

class Drawer2D;
class ISkinExtension;

namespace irr {
class IrrlichtDevice;
}

// A GUI skin that wraps the engine's skin: every skin operation it does not change goes to the
// parent skin, and it keeps skin extensions filed by name and id.
class IExtendableSkin : public irr::gui::IGUISkin {
 public:
  // The parent skin is not grabbed here; the device is the one the drawer draws with.
  IExtendableSkin(irr::gui::IGUISkin* parent, Drawer2D* drawer);
  ~IExtendableSkin() override;
  IExtendableSkin(const IExtendableSkin&) = delete;
  IExtendableSkin& operator=(const IExtendableSkin&) = delete;

  void serializeAttributes(irr::io::IAttributes* out,
                           irr::io::SAttributeReadWriteOptions* options = nullptr) const override;
  void deserializeAttributes(irr::io::IAttributes* in, irr::io::SAttributeReadWriteOptions* options = nullptr) override;
  irr::video::SColor getColor(irr::gui::EGUI_DEFAULT_COLOR color) const override;
  void setColor(irr::gui::EGUI_DEFAULT_COLOR which, irr::video::SColor newColor) override;
  irr::s32 getSize(irr::gui::EGUI_DEFAULT_SIZE size) const override;
  const wchar_t* getDefaultText(irr::gui::EGUI_DEFAULT_TEXT text) const override;
  void setDefaultText(irr::gui::EGUI_DEFAULT_TEXT which, const wchar_t* newText) override;
  void setSize(irr::gui::EGUI_DEFAULT_SIZE which, irr::s32 size) override;
  irr::gui::IGUIFont* getFont(irr::gui::EGUI_DEFAULT_FONT which = irr::gui::EGDF_DEFAULT) const override;
  void setFont(irr::gui::IGUIFont* font, irr::gui::EGUI_DEFAULT_FONT which = irr::gui::EGDF_DEFAULT) override;
  irr::gui::IGUISpriteBank* getSpriteBank() const override;
  void setSpriteBank(irr::gui::IGUISpriteBank* bank) override;
  irr::u32 getIcon(irr::gui::EGUI_DEFAULT_ICON icon) const override;
  void setIcon(irr::gui::EGUI_DEFAULT_ICON icon, irr::u32 index) override;
  void draw3DButtonPaneStandard(irr::gui::IGUIElement* element, const irr::core::rect<irr::s32>& rect,
                                const irr::core::rect<irr::s32>* clip = nullptr) override;
  void draw3DButtonPanePressed(irr::gui::IGUIElement* element, const irr::core::rect<irr::s32>& rect,
                               const irr::core::rect<irr::s32>* clip = nullptr) override;
  void draw3DSunkenPane(irr::gui::IGUIElement* element, irr::video::SColor bgcolor, bool flat, bool fillBackGround,
                        const irr::core::rect<irr::s32>& rect, const irr::core::rect<irr::s32>* clip = nullptr) override;
  irr::core::rect<irr::s32> draw3DWindowBackground(irr::gui::IGUIElement* element, bool drawTitleBar,
                                                   irr::video::SColor titleBarColor,
                                                   const irr::core::rect<irr::s32>& rect,
                                                   const irr::core::rect<irr::s32>* clip = nullptr,
                                                   irr::core::rect<irr::s32>* checkClientArea = nullptr) override;
  void draw3DMenuPane(irr::gui::IGUIElement* element, const irr::core::rect<irr::s32>& rect,
                      const irr::core::rect<irr::s32>* clip = nullptr) override;
  void draw3DToolBar(irr::gui::IGUIElement* element, const irr::core::rect<irr::s32>& rect,
                     const irr::core::rect<irr::s32>* clip = nullptr) override;
  void draw3DTabButton(irr::gui::IGUIElement* element, bool active, const irr::core::rect<irr::s32>& rect,
                       const irr::core::rect<irr::s32>* clip = nullptr,
                       irr::gui::EGUI_ALIGNMENT alignment = irr::gui::EGUIA_UPPERLEFT) override;
  void draw3DTabBody(irr::gui::IGUIElement* element, bool border, bool background,
                     const irr::core::rect<irr::s32>& rect, const irr::core::rect<irr::s32>* clip = nullptr,
                     irr::s32 tabHeight = -1, irr::gui::EGUI_ALIGNMENT alignment = irr::gui::EGUIA_UPPERLEFT) override;
  void drawIcon(irr::gui::IGUIElement* element, irr::gui::EGUI_DEFAULT_ICON icon,
                const irr::core::position2di position, irr::u32 starttime = 0, irr::u32 currenttime = 0,
                bool loop = false, const irr::core::rect<irr::s32>* clip = nullptr) override;
  void draw2DRectangle(irr::gui::IGUIElement* element, const irr::video::SColor& color,
                       const irr::core::rect<irr::s32>& pos, const irr::core::rect<irr::s32>* clip = nullptr) override;
  // EGST_UNKNOWN: the type does not tell an extendable skin; isExtendableSkin does.
  irr::gui::EGUI_SKIN_TYPE getType() const override;

  // Takes ownership; replaces (and deletes) an extension filed under the same name and id.
  virtual void registerExtension(ISkinExtension* extension, irr::u32 id);
  // Null when nothing is filed under the name and id.
  virtual ISkinExtension* getExtension(const std::string& name, irr::u32 id);
  virtual irr::gui::IGUISkin* getParentSkin();
  virtual irr::IrrlichtDevice* getDevice();
  virtual Drawer2D* getDrawer2D();

 protected:
  Drawer2D* drawer;
  irr::IrrlichtDevice* device;
  irr::gui::IGUISkin* parent;

 private:
  std::unordered_map<std::string, std::map<irr::u32, ISkinExtension*>> extensions;
};

// True while the pointer is a live extendable skin (check before treating the engine's current
// skin as one).
bool isExtendableSkin(const void* pointer);

#endif
