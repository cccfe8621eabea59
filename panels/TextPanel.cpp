#include "TextPanel.h"

#include "Context.h"
#include "FlexibleFont.h"
#include "SensorManager.h"
#include "utf8.h"

TextPanel::TextPanel(Context* context, const std::wstring& label, const std::string& key)
    : context(context), label(label), key(key) {}

irr::video::SColor textLevelColour(int warningLevel) {
  if (warningLevel == 0) return irr::video::SColor(255, 255, 255, 255);
  if (warningLevel == 1) return irr::video::SColor(255, 255, 255, 0);
  return irr::video::SColor(255, 255, 0, 0);
}

TextPanel::Line TextPanel::currentLine() const {
  Line line{label, textLevelColour(0)};
  SensorManager* sensors = context->sensorManager;
  if (!sensors) return line;
  const auto& values = sensors->getExtraData().singleValues;
  const auto found = values.find(key);
  if (found == values.end()) return line;
  line.text += convertUtf8ToWString(found->second.value);
  line.colour = textLevelColour(found->second.warningLevel);
  return line;
}

void TextPanel::render(irr::core::rect<int> rect) {
  FlexibleFont* font = context->getFlexibleFont();
  if (!font) return;
  const Line line = currentLine();
  font->draw(line.text.c_str(), rect, line.colour, true, true, &rect);
}
