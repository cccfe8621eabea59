/*
 * Keeps a label and a value key from an ini section and builds text panels from them. The label is
 * converted to wide text when a panel or preview is made; the key stays as read, because TextPanel
 * looks it up unchanged among the sent values.
 */
#include "TextPanelFactory.h"

#include "Context.h"
#include "FlexibleFont.h"
#include "IniFile.h"
#include "IModalForms.h"
#include "PanelServices.h"
#include "TextPanel.h"
#include "iniSection.h"
#include "utf8.h"

void TextPanelFactory::loadSetupFromIni(IniFile* ini, std::string section) {
  label = getFromIniSection(ini->getSection(section), "label", std::string());
  key = getFromIniSection(ini->getSection(section), "key", std::string());
}

bool TextPanelFactory::setup(IniFile* ini, std::string section) {
  if (!services->forms) return false;
  return services->forms->runIniSetup(ini, section,
                                       L"label,Label:,,STRING;key,Key for value in rpc structure:,,STRING;");
}

IPanel* TextPanelFactory::Create() {
  auto* panel = new TextPanel(context, services, convertUtf8ToWString(label), key);
  panel->factory = this;
  return panel;
}

// Needs no sensor value: the label "Fuel " previews as Fuel "VALUE" in white.
void TextPanelFactory::renderPreview(irr::core::rect<int> rect) {
  FlexibleFont* font = context->getFlexibleFont();
  if (!font) return;
  const std::wstring text = convertUtf8ToWString(label) + L"\"VALUE\"";
  font->draw(text.c_str(), rect, irr::video::SColor(255, 255, 255, 255), true, true, &rect);
}
