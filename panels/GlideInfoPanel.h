#ifndef VANTREL_GLIDEINFOPANEL_H
#define VANTREL_GLIDEINFOPANEL_H

#include "GlideAverages.h"
#include "IPanel.h"

#include <SColor.h>

#include <memory>

class ButtonTexture;
class Context;
struct PanelServices;
class FlightData;
namespace irr {
namespace gui {
class IGUIButton;
class IGUIEditBox;
class IGUIElement;
class IGUIEnvironment;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// A compact glide read-out on the one-value display's background: the glide ratio of the last 30
// seconds, the altitude left at the current procedure's location when gliding there at it or at a
// fixed ratio, and the average vertical speed. The fixed ratio is the aircraft's unless the pilot
// enters another through the "1:N" button (0 returns to the aircraft's); it is not stored.
class GlideInfoPanel : public IPanel {
 public:
  GlideInfoPanel(Context* context, const PanelServices* services, const FlightData* flight, irr::video::SColor colour);
  ~GlideInfoPanel() override;
  GlideInfoPanel(const GlideInfoPanel&) = delete;
  GlideInfoPanel& operator=(const GlideInfoPanel&) = delete;

  void OnPageChange() override { OnHideGUI(); }
  void render(irr::core::rect<int> rect) override;
  // Clicks on the ratio button and the dialog's buttons; every event goes on.
  bool processEvent(irr::SEvent event) override;
  std::string getName() override { return "GlideInfo"; }
  void OnHideGUI() override;

  // The ratio N of 1:N in use: the entered one, else the aircraft's rounded (0 without a profile).
  int fixedRatio() const;
  const GlideInfoTexts& getTexts() const { return texts; }
  irr::gui::IGUIButton* getRatioButton() const { return ratioButton; }
  irr::gui::IGUIWindow* getRatioDialog() const { return ratioDialog; }
  irr::gui::IGUIEditBox* getRatioEditBox() const { return ratioEditBox; }
  irr::gui::IGUIButton* getOkButton() const { return okButton; }
  irr::gui::IGUIButton* getCancelButton() const { return cancelButton; }

 private:
  void buildDialog();
  void measure();
  bool drawBackground(const irr::core::rect<int>& area);
  void drawTexts(const irr::core::rect<int>& area);
  GlideInfoUnits displayUnits() const;

  Context* context;
  const PanelServices* services;
  const FlightData* flight;  // null: no values
  irr::gui::IGUIEnvironment* gui;
  std::shared_ptr<ButtonTexture> background;
  irr::gui::IGUIButton* ratioButton = nullptr;
  irr::gui::IGUIButton* okButton = nullptr;
  irr::gui::IGUIButton* cancelButton = nullptr;
  irr::gui::IGUIEditBox* ratioEditBox = nullptr;
  irr::gui::IGUIWindow* ratioDialog = nullptr;
  irr::video::SColor colour;
  irr::video::SColor textColour;
  int userGlideRatio = 0;
  GlideAverages averages;
  GlideInfoTexts texts;
};

#endif
