#ifndef VANTREL_CHECKLISTPANEL_H
#define VANTREL_CHECKLISTPANEL_H

#include "IPanel.h"

#include <irrArray.h>
#include <rect.h>
#include <vector2d.h>

#include <vector>

class BeautifulListBox;
class CMBox;
class Context;
struct PanelServices;
class IAircraft;
namespace irr {
namespace gui {
class IGUIButton;
class IGUIComboBox;
class IGUIElement;
class IGUIEnvironment;
class IGUIStaticText;
}  // namespace gui
namespace video {
class IVideoDriver;
}
}  // namespace irr

// The checklists of an aircraft profile, created, edited and removed through the profile, and
// before them the "Scratchpad": a free-hand drawing area for notes that lives as long as the panel.
// Every change to the checklists is saved at once.
class CheckListPanel : public IPanel {
 public:
  CheckListPanel(Context* context, const PanelServices* services);
  ~CheckListPanel() override;
  CheckListPanel(const CheckListPanel&) = delete;
  CheckListPanel& operator=(const CheckListPanel&) = delete;

  void OnPageChange() override { OnHideGUI(); }
  void OnHideGUI() override;
  void render(irr::core::rect<int> rect) override;
  // Pointer events inside the last drawn rectangle are consumed (and draw on the scratchpad).
  bool processEvent(irr::SEvent event) override;
  std::string getName() override { return "CheckListPanel"; }

  void setVisible(bool visible);
  // The checklist list anew: "Scratchpad" and the chosen aircraft's checklists, "Scratchpad" selected.
  void fillCheckListBox();
  // The item list anew: the lines of the selected checklist.
  void fillCheckListViewBox();
  // Extends the current stroke to the point once it lies far enough from the last one.
  void addLine(irr::core::vector2d<int> point);

  using Stroke = irr::core::array<irr::core::vector2d<float>>;
  const std::vector<Stroke>& getStrokes() const { return strokes; }
  // The shortest step, squared, by which a stroke grows.
  int getMinimumStep() const { return minimumStep; }
  irr::gui::IGUIComboBox* getAircraftBox() const { return aircraftBox; }
  BeautifulListBox* getCheckListBox() const { return checkLists; }
  BeautifulListBox* getItemBox() const { return items; }
  irr::gui::IGUIButton* getNewButton() const { return newButton; }
  irr::gui::IGUIButton* getEditButton() const { return editButton; }
  irr::gui::IGUIButton* getRemoveButton() const { return removeButton; }
  irr::gui::IGUIButton* getHelpButton() const { return helpButton; }

 private:
  // The aircraft chosen in the box; null when none is.
  IAircraft* selectedAircraft() const;
  int selectedCheckList() const;
  void layOut(const irr::core::rect<int>& rect);
  bool processGUIEvent(const irr::SEvent& event);
  void confirmedEdit(int checkList);
  bool processMouseEvent(const irr::SEvent::SMouseInput& mouse);
  void endStroke(irr::core::vector2d<int> point);
  void saveAndRefill();

  Context* context;
  const PanelServices* services;
  irr::video::IVideoDriver* driver;
  irr::gui::IGUIEnvironment* gui;
  int screenWidth;
  int screenHeight;
  irr::gui::IGUIStaticText* checkListText;
  irr::gui::IGUIStaticText* aircraftText;
  irr::gui::IGUIComboBox* aircraftBox;
  irr::gui::IGUIButton* helpButton;
  BeautifulListBox* checkLists = nullptr;
  irr::gui::IGUIButton* newButton;
  irr::gui::IGUIButton* editButton;
  irr::gui::IGUIButton* removeButton;
  BeautifulListBox* items = nullptr;
  CMBox* pendingQuestion = nullptr;
  irr::core::rect<int> lastRect{0, 0, 0, 0};
  int minimumStep;
  bool drawing = false;
  irr::core::vector2d<int> lastPoint{0, 0};
  std::vector<Stroke> strokes;
};

#endif
