#ifndef VANTREL_GUI_H
#define VANTREL_GUI_H

#include "ExtendedGUIElement.h"
#include "IGUIDefinition.h"
#include "LayoutGeometry.h"

#include <IEventReceiver.h>

#include <map>
#include <string>

class IniFile;
struct LayoutElement;

namespace irr {
namespace gui {
class IGUIEnvironment;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The engine elements a layout describes, built inside an area of a parent element. A layout is an
// ini text: "EleCount" and "Ratio" (width over height it was designed for) before any section, then
// one section "E<i>" per element with its Type, Id, Rect (fractions of the area), Text, alignments,
// VisibilityDomain, Default, EditType and check-box logic (Hides, Switches, ExclusiveCounterParts).
// Deleting the GUI removes the elements it made; the elements keep the rectangles of construction.
class GUI : public IGUIDefinition {
 public:
  using SpecialRectangles = std::map<std::string, irr::core::rect<irr::s32>>;

  // keepAspect: each element keeps the shape it has in the layout's ratio, centred on its cell,
  // rather than being stretched over it. A null or empty layout builds nothing.
  GUI(irr::gui::IGUIEnvironment* environment, const IniFile* layout, irr::core::rect<irr::s32> area,
      irr::gui::IGUIElement* parent, bool keepAspect);
  ~GUI() override;
  GUI(const GUI&) = delete;
  GUI& operator=(const GUI&) = delete;

  irr::gui::IGUIElement* getElement(const std::string& id) const override;
  irr::core::rect<irr::s32> getSpecialRectangle(const std::string& id) const override;
  const SpecialRectangles& getAllSpecialRectangles() const { return specialRectangles; }

  // Dialogs hand every GUI event they receive here, so that the layout's check boxes act.
  void Update(const irr::SEvent::SGUIEvent& event);
  // Check boxes and edit boxes go back to their Default.
  void setDefaults();
  void setVisible(bool visible);
  // The visibility of the element whose Id sorts first; false for a layout without elements.
  bool isVisible() const;

 private:
  void build(const IniFile& layout);
  irr::core::rect<irr::s32> pixelRect(const LayoutFractions& fractions) const;
  // The wrapped engine element of the element's kind; null for an unknown kind.
  ExtendedGUIElement* create(const LayoutElement& element, const irr::core::rect<irr::s32>& rect);
  void enter(const std::string& id, ExtendedGUIElement* wrapper);

  irr::gui::IGUIEnvironment* environment;
  irr::core::rect<irr::s32> area;
  irr::gui::IGUIElement* parent;
  bool keepAspect;
  double ratio = 0.0;
  ExtendedGUIElementTable elements;
  SpecialRectangles specialRectangles;
};

// A borderless window without title bar or close button, of the layout's Ratio, as large as fits
// centred in the area; layouts are built into its extent (0, 0, width, height) with keepAspect.
irr::gui::IGUIWindow* addWindowForRatio(irr::gui::IGUIEnvironment* environment, const IniFile* layout,
                                        irr::core::rect<irr::s32> area, bool modal, irr::gui::IGUIElement* parent,
                                        irr::s32 id);

#endif
