#ifndef VANTREL_CUSTOMELEMENTWINDOW_H
#define VANTREL_CUSTOMELEMENTWINDOW_H

#include <IEventReceiver.h>
#include <rect.h>

#include <functional>

class CMBox;
class Context;
class IChart;
class IChartElement;
class IChartElementRenderer;
class IProcedureManager;
class IPanelMessages;
struct MenuServices;
namespace units {
class UnitConverter;
}
namespace irr {
namespace gui {
class IGUIButton;
class IGUIComboBox;
class IGUIScrollBar;
class IGUIStaticText;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The custom-element window of the menu ("Edit Charts"): creates custom chart elements of a type
// that has a factory, browses the existing ones (-1, -2, ...) with their label and sketch, edits
// and removes them. Removing one empties the flight plan, which may lead to it.
class CustomElementWindow {
 public:
  // Of services: chart, the database the elements are in (null while none is open); procedures,
  // the plan a removal empties; units and renderer, the chosen element's label and sketch; messages,
  // whose messages wait while an element is edited. c: the context's dialog width.
  CustomElementWindow(Context* context, const MenuServices& services, const irr::core::rect<int>& area, int c);
  ~CustomElementWindow();
  CustomElementWindow(const CustomElementWindow&) = delete;
  CustomElementWindow& operator=(const CustomElementWindow&) = delete;

  irr::gui::IGUIWindow* getWindow() const { return window; }
  void open();
  // Every frame: Edit and Remove only while custom elements exist.
  void update();
  // After the GUI: the chosen element's sketch.
  void renderSketch();
  // True when the event came from one of its elements. guarded runs an editor; it returns whether
  // the screen was rebuilt meanwhile, and then result is false. help shows the help page.
  bool processEvent(const irr::SEvent::SGUIEvent& event, const std::function<bool(const std::function<void()>&)>& guarded,
                    const std::function<bool()>& help, bool& result);
  void updateDescString();

  irr::gui::IGUIComboBox* getTypeBox() const { return types; }
  irr::gui::IGUIButton* getCreateButton() const { return create; }
  irr::gui::IGUIStaticText* getIndexText() const { return indexText; }
  irr::gui::IGUIScrollBar* getIndexBar() const { return indexBar; }
  irr::gui::IGUIButton* getEditButton() const { return edit; }
  irr::gui::IGUIButton* getRemoveButton() const { return remove; }
  CMBox* getRemovalBox() const { return removal; }

 private:
  IChart* chart() const;
  int customCount() const;
  // The element the index bar stands on; null without one.
  IChartElement* chosen() const;
  void askRemoval();
  void removeChosen();

  Context* context;
  IProcedureManager* plan;
  std::function<IChart*()> chartSource;
  units::UnitConverter* userUnits;
  IPanelMessages* messages;
  std::function<IChartElementRenderer*(int type)> rendererOf;
  irr::core::rect<int> sketchArea;
  irr::gui::IGUIWindow* window;
  irr::gui::IGUIComboBox* types;
  irr::gui::IGUIButton* create;
  irr::gui::IGUIButton* help;
  irr::gui::IGUIStaticText* indexText;
  irr::gui::IGUIScrollBar* indexBar;
  irr::gui::IGUIButton* edit;
  irr::gui::IGUIButton* remove;
  CMBox* removal = nullptr;
};

#endif
