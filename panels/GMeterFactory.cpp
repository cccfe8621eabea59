/*
 * Makes g-meters for display and, for each preview, a temporary one without its value that lasts
 * for one render.
 */
#include "GMeterFactory.h"

#include "GMeter.h"
#include "IniFile.h"

IPanel* GMeterFactory::makePanel() { return new GMeter(context, services, flight, false); }

void GMeterFactory::renderPreview(irr::core::rect<int> rect) { GMeter(context, services, flight, true).render(rect); }

bool GMeterFactory::setup(IniFile* ini, std::string section) {
  ini->set(section, "SensorCount", "0");
  return true;
}
