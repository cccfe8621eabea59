/*
 * Keeps one set of tile options and builds panels from it. Loading a section fills the fields, and
 * both a created panel and a preview are constructed from those fields, so the load has to come
 * first. The settings form edits the section alone; the fields follow at the next load.
 */
#include "OneSegmentPanelFactory.h"

#include "Context.h"
#include "IniFile.h"
#include "IModalForms.h"
#include "iniSection.h"
#include "PanelServices.h"

void OneSegmentPanelFactory::loadSetupFromIni(IniFile* ini, std::string section) {
  // The tile is always opaque; the stored components keep their low 8 bits.
  const auto component = [&](const char* key) { return static_cast<irr::u32>(getFromIniSection(*ini, section, key, 0)) & 0xffu; };
  // A stored 300 becomes 44 and a stored -1 becomes 255.
  color = irr::video::SColor(255, component("Color.R"), component("Color.G"), component("Color.B"));
  segmentTypeOf(getFromIniSection(ini->getSection(section), "Type", std::string()), type);
  drawRightBorder = getFromIniSection(*ini, section, "drawRightBorder", false);
  drawBottomBorder = getFromIniSection(*ini, section, "drawBottomBorder", false);
  transparent = getFromIniSection(*ini, section, "transparent", false);
}

std::wstring OneSegmentPanelFactory::settingsForm() {
  // An entry is key, label, default or choices, and kind; commas and semicolons inside a part are
  // escaped with a backslash. The Type names have to be ones segmentTypeOf accepts.
  return L"Color,Select Color,0\\,0\\,128,COLOR_RGB;Type,Type: ,HEADING\\;BEARING\\;ETE\\;ETA\\;DISTANCE\\;NEXTWPT\\;"
         L"GROUNDSPEED\\;ALTITUDE\\;ALTITUDE_AGL\\;UTC\\;DATE\\;POSITION\\;SATCOUNT\\;PRESSURE_INSIDE\\;PRESSURE_OUTSIDE\\;"
         L"TEMPERATURE_INSIDE\\;TEMPERATURE_OUTSIDE\\;PRESSURE_ALTITUDE,ONE_OF;drawRightBorder,Draw right border (if modern "
         L"skin),0,BOOLEAN;drawBottomBorder,Draw bottom border (if modern skin),0,BOOLEAN;transparent,transparent "
         L"background,0,BOOLEAN;";
}

bool OneSegmentPanelFactory::setup(IniFile* ini, std::string section) {
  if (!services->forms) return false;
  return services->forms->runIniSetup(ini, section, settingsForm());
}

IPanel* OneSegmentPanelFactory::Create() {
  auto* panel = new OneSegmentPanel(context, services, flight, chart, color, type, drawRightBorder, drawBottomBorder,
                                    transparent, false);
  panel->factory = this;
  return panel;
}

void OneSegmentPanelFactory::renderPreview(irr::core::rect<int> rect) {
  // The temporary panel lives for this statement only; its last argument, true, is the one that
  // spares the shared picture.
  OneSegmentPanel(context, services, flight, chart, color, type, drawRightBorder, drawBottomBorder, transparent, true)
      .renderPreview(rect);
}
