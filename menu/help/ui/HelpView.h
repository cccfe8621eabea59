#ifndef VANTREL_HELPVIEW_H
#define VANTREL_HELPVIEW_H

#include "HelpCanvas.h"
#include "HelpDocument.h"
#include "HelpStyle.h"
#include "IManualView.h"

#include <string>

namespace irr {
class IrrlichtDevice;
namespace gui {
class IGUIButton;
}
}  // namespace irr

// The help viewer: the page of the help folder in a sunken pane under a bar of five buttons (back,
// forward, zoom in, zoom out, zoom reset). The page scrolls by dragging and its links open other
// pages. A bar height of 0 or less makes no buttons and gives the page the whole rectangle.
class HelpView : public IManualView {
 public:
  HelpView(irr::IrrlichtDevice* device, irr::gui::IGUIElement* parent, const irr::core::rect<irr::s32>& rect,
           const std::string& file, int maxButtonWidth, int barHeight, const std::string& folder);

  void gotoFile(const std::string& file) override { document.gotoFile(file); }
  void setStyleTextColor(irr::video::SColor colour) override { style.textColor = colour; }
  // The page's text is laid out at the font's default scale.
  void setFlexibleFont(FlexibleFont* font) override;
  void draw() override;
  bool OnEvent(const irr::SEvent& event) override;

  // The page shown as an HTML document with the title.
  std::string toHTML(const std::string& title) const { return document.toHTML(title); }

  const HelpDocument& getDocument() const { return document; }
  const HelpCanvas& getCanvas() const { return canvas; }
  irr::gui::IGUIButton* getButton(int index) const { return buttons[index]; }
  // The page's area in screen pixels: the view without its button bar.
  irr::core::rect<irr::s32> getContentRect() const;

  enum Button { BACK, FORWARD, ZOOM_IN, ZOOM_OUT, ZOOM_RESET, BUTTON_COUNT };

 private:
  void addButtons(int maxButtonWidth);
  void press(int button);

  HelpStyle style;
  HelpDocument document;
  HelpCanvas canvas;
  int barHeight;
  irr::gui::IGUIButton* buttons[BUTTON_COUNT] = {};
};

#endif
