/*
 * Joins a fixed label with the text a network sensor sent under one key and draws the line in the
 * colour of its warning level. render rebuilds the line on each call, so a new value shows at the
 * next draw and a key that is gone falls back to the white label.
 */
#include "TextPanel.h"

#include "Context.h"
#include "FlexibleFont.h"
#include "IPushedSensorValues.h"
#include "PanelServices.h"
#include "utf8.h"

TextPanel::TextPanel(Context* context, const PanelServices* services, const std::wstring& label, const std::string& key)
    : context(context), services(services), label(label), key(key) {}

// Any number other than 0 and 1 is red, negative ones included.
irr::video::SColor textLevelColour(int warningLevel) {
  if (warningLevel == 0) return irr::video::SColor(255, 255, 255, 255);
  if (warningLevel == 1) return irr::video::SColor(255, 255, 255, 0);
  return irr::video::SColor(255, 255, 0, 0);
}

TextPanel::Line TextPanel::currentLine() const {
  Line line;
  currentLine(line);
  return line;
}

// Label and white are set first, so either early return leaves a complete line and nothing of the
// last frame. Label "Fuel " with a sent "42" gives "Fuel 42".
void TextPanel::currentLine(Line& line) const {
  line.text.assign(label);
  line.colour = textLevelColour(0);
  IPushedSensorValues* pushed = services->pushed;
  if (!pushed) return;
  const auto& values = pushed->getExtraData().singleValues;
  const auto found = values.find(key);
  if (found == values.end()) return;
  appendUtf8AsWString(line.text, found->second.value);
  line.colour = textLevelColour(found->second.warningLevel);
}

void TextPanel::render(irr::core::rect<int> rect) {
  FlexibleFont* font = context->getFlexibleFont();
  if (!font) return;
  currentLine(shown);
  font->draw(shown.text.c_str(), rect, shown.colour, true, true, &rect);
}
