#ifndef VANTREL_TEXTPANEL_H
#define VANTREL_TEXTPANEL_H

#include "IPanel.h"

#include <SColor.h>

class Context;
struct PanelServices;

// One value a network sensor sends (the hub's generic values, by key) written after a label, in the
// colour of the value's warning level: white, yellow for caution, red for a warning. The sender's
// text is shown as it is, never read as markup; a key not sent leaves the label alone.
class TextPanel : public IPanel {
 public:
  TextPanel(Context* context, const PanelServices* services, const std::wstring& label, const std::string& key);

  void OnPageChange() override {}
  void render(irr::core::rect<int> rect) override;
  bool processEvent(irr::SEvent event) override { return true; }
  std::string getName() override { return "TextPanel"; }

  // The text and its colour for this frame.
  struct Line {
    std::wstring text;
    irr::video::SColor colour;
  };
  Line currentLine() const;
  // The same into a line kept between frames, whose text's room is reused.
  void currentLine(Line& line) const;

 private:
  Context* context;
  const PanelServices* services;
  std::wstring label;
  std::string key;
  Line shown;
};

// The colour of a value's warning level on the text panel.
irr::video::SColor textLevelColour(int warningLevel);

#endif
