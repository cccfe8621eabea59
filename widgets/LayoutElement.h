#ifndef VANTREL_LAYOUTELEMENT_H
#define VANTREL_LAYOUTELEMENT_H

#include "EditType.h"
#include "LayoutGeometry.h"

#include <EGUIAlignment.h>

#include <list>
#include <string>
#include <vector>

class IniFile;

// One element section ("E0", "E1", ...) of a layout, every key read with its fallback.
struct LayoutElement {
  // Reads the section "E<index>"; a missing section gives an element of no kind.
  static LayoutElement read(const IniFile& layout, int index);
  // The indexes below count whose section the layout holds, ascending. Only they describe
  // elements, so a layout costs what it holds, whatever count it states.
  static std::vector<int> presentIndexes(const IniFile& layout, int count);

  std::string type;
  // The name callers look the element up by (not its engine id).
  std::string id;
  LayoutFractions rect;
  // Caption or content, UTF-8.
  std::string text;
  irr::gui::EGUI_ALIGNMENT horizontalAlignment = irr::gui::EGUIA_LOWERRIGHT;
  irr::gui::EGUI_ALIGNMENT verticalAlignment = irr::gui::EGUIA_LOWERRIGHT;
  int visibilityDomain = 0;
  std::string defaultValue;
  EditType editType = STRING_EDIT;
  int hidesDomain = 0;
  int switchesDomain = 0;
  std::list<std::string> exclusiveCounterParts;
};

#endif
