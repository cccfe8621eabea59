#ifndef VANTREL_PLACEHOLDERMANUALVIEW_H
#define VANTREL_PLACEHOLDERMANUALVIEW_H

#include "IManualView.h"

// Stands in for the help-page view until the help viewer is part of the build: it names the page
// it was asked to show.
class PlaceholderManualView : public IManualView {
 public:
  PlaceholderManualView(irr::gui::IGUIEnvironment* environment, irr::gui::IGUIElement* parent,
                        const irr::core::rect<irr::s32>& rect, std::string file);

  void gotoFile(const std::string& file) override { page = file; }
  void setStyleTextColor(irr::video::SColor colour) override { textColour = colour; }
  void setFlexibleFont(FlexibleFont* font) override {}
  void draw() override;

  const std::string& getPage() const { return page; }

 private:
  std::string page;
  irr::video::SColor textColour{255, 255, 255, 255};
};

#endif
