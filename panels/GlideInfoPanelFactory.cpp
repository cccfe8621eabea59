/*
 * Reads the background colour from the settings, passes it to new glide information panels and
 * draws their preview. loadSetupFromIni() has to run before Create() for a stored colour to take
 * effect, as a panel gets its colour when it is made and keeps it.
 */
#include "GlideInfoPanelFactory.h"

#include "Context.h"
#include "Drawer2D.h"
#include "GlideInfoPanel.h"
#include "IModalForms.h"
#include "PanelServices.h"
#include "Skin.h"
#include "panelSupport.h"

#include <IGUIFont.h>

using namespace irr;

GlideInfoPanelFactory::GlideInfoPanelFactory(Context* context, const PanelServices* services, const FlightData* flight)
    : context(context),
      services(services),
      flight(flight),
      preview(lazyPanelTexture(context, "media/onesegment.png")) {}

void GlideInfoPanelFactory::loadSetupFromIni(IniFile* ini, std::string section) {
  colour = readOpaqueColour(ini, section, "Color");
}

std::wstring GlideInfoPanelFactory::settingsForm() {
  // The backslashes keep the commas inside the default colour from separating fields. The default
  // equals the colour the factory starts with.
  return L"Color,Select Color,0\\,0\\,128,COLOR_RGB;";
}

bool GlideInfoPanelFactory::setup(IniFile* ini, std::string section) {
  // Without the form service there is nothing to run, and the setup counts as not done.
  if (!services->forms) return false;
  return services->forms->runIniSetup(ini, section, settingsForm());
}

IPanel* GlideInfoPanelFactory::Create() {
  auto* panel = new GlideInfoPanel(context, services, flight, colour);
  panel->factory = this;
  return panel;
}

void GlideInfoPanelFactory::renderPreview(core::rect<int> rect) {
  Skin* skin = context->skin;
  // The complement of the background, as in the panel itself, so that the name stands out; the
  // modern skin replaces it below.
  video::SColor text(255, 255 - colour.getRed(), 255 - colour.getGreen(), 255 - colour.getBlue());
  if (skinModeOf(context) == Skin::MODERN_DARK) {
    skin->draw3DSunkenPane(nullptr, skin->getColor(gui::EGDC_3D_HIGH_LIGHT), true, true, rect);
    text = skin->getColor(gui::EGDC_BUTTON_TEXT);
  } else if (Drawer2D* drawer = context->getDrawer()) {
    drawer->setColor(colour);
    drawer->draw(preview.get(), rect.UpperLeftCorner, core::dimension2d<int>(rect.getWidth(), rect.getHeight()), 0.0f,
                 core::vector2df(0.0f, 0.0f));
    // The drawer is shared through the context, so its colour goes back to white; otherwise later
    // images would be tinted too.
    drawer->setColor(video::SColor(0xffffffff));
  }
  gui::IGUIFont* font = skin ? skin->getFont() : nullptr;
  if (!font) return;
  const core::dimension2du size = font->getDimension(L"GlideInfo");
  // The name is left out where it would not fit, rather than cut.
  if (static_cast<int>(size.Width) < rect.getWidth() && static_cast<int>(size.Height) < rect.getHeight())
    font->draw(L"GlideInfo", rect, text, true, true, &rect);
}
