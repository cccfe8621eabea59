#include "LayoutElement.h"

#include "IniFile.h"
#include "convertTo.h"
#include "stringUtils.h"

using namespace irr;

namespace {

// "Left" (or "Top") and "Center" are recognised; anything else aligns to the lower right.
gui::EGUI_ALIGNMENT alignmentFromName(const std::string& name, const char* upperLeftName) {
  if (name == upperLeftName) return gui::EGUIA_UPPERLEFT;
  if (name == "Center") return gui::EGUIA_CENTER;
  return gui::EGUIA_LOWERRIGHT;
}

}  // namespace

LayoutElement LayoutElement::read(const IniFile& layout, int index) {
  const std::string section = "E" + convertToString(index);
  const auto value = [&](const char* key) -> const std::string& { return layout.get(section, key); };
  LayoutElement e;
  e.type = value("Type");
  e.visibilityDomain = convertStringTo<int>(value("VisibilityDomain"));
  e.horizontalAlignment = alignmentFromName(value("HAlign"), "Left");
  e.verticalAlignment = alignmentFromName(value("VAlign"), "Top");
  e.text = value("Text");
  e.id = value("Id");
  e.defaultValue = value("Default");
  e.rect = parseLayoutRect(value("Rect"));
  e.editType = editTypeFromName(value("EditType"));
  e.hidesDomain = convertStringTo<int>(value("Hides"));
  e.switchesDomain = convertStringTo<int>(value("Switches"));
  parseSeparatedString(e.exclusiveCounterParts, value("ExclusiveCounterParts"), ",", true);
  return e;
}
