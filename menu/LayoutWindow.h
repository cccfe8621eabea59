#ifndef VANTREL_LAYOUTWINDOW_H
#define VANTREL_LAYOUTWINDOW_H

#include <EGUIElementTypes.h>
#include <rect.h>

#include <memory>
#include <set>
#include <string>

class Context;
class GUI;
namespace irr {
namespace gui {
class IGUIButton;
class IGUICheckBox;
class IGUIEditBox;
class IGUIElement;
class IGUIListBox;
class IGUIStaticText;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// A window of the menu built from a .gui layout of the program's media. Elements are found by
// their layout ids; an id the layout lacks, or holds as another kind of element, is told to the log
// once and found as null, so a damaged layout leaves its window short of an element rather than the
// program without its menu. The window starts hidden.
class LayoutWindow {
 public:
  enum class Placement {
    // The window of the layout's ratio, as large as fits centred in the area; the layout fills it.
    FitRatio,
    // The window covers the area; the layout fills it within a margin of 10 pixels.
    Margin,
  };

  // keepAspect: the layout's elements keep their shapes (see GUI).
  LayoutWindow(Context* context, const std::string& layout, const irr::core::rect<int>& area, Placement placement,
               bool keepAspect);
  ~LayoutWindow();
  LayoutWindow(const LayoutWindow&) = delete;
  LayoutWindow& operator=(const LayoutWindow&) = delete;

  irr::gui::IGUIWindow* getWindow() const { return window; }
  // The element of the id whatever its kind; null when the layout lacks it (nothing told).
  irr::gui::IGUIElement* element(const std::string& id) const;
  irr::gui::IGUIButton* button(const std::string& id);
  irr::gui::IGUIStaticText* text(const std::string& id);
  irr::gui::IGUICheckBox* checkBox(const std::string& id);
  irr::gui::IGUIListBox* listBox(const std::string& id);
  irr::gui::IGUIEditBox* editBox(const std::string& id);

 private:
  irr::gui::IGUIElement* find(const std::string& id, irr::gui::EGUI_ELEMENT_TYPE type);

  std::string layoutName;
  irr::gui::IGUIWindow* window = nullptr;
  std::unique_ptr<GUI> gui;
  std::set<std::string> told;
};

#endif
