/*
 * Gives the common settings form its textures, button styles and help action from the
 * application's context, which init must supply first.
 */
#include "IniEditorCustomization.h"

#include "Context.h"
#include "IContextManagers.h"
#include "Skin.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

// One object shared by the forms: each init replaces its context and textures.
IniEditorCustomization thisCustomization;

IniEditorCustomization* IniEditorCustomization::init(Context* owner) {
  context = owner;
  irr::video::IVideoDriver* driver = context->device->getVideoDriver();
  alphaBackground = driver->getTexture(context->getPath("media/alpha_back.png").c_str());
  whiteBackground = driver->getTexture(context->getPath("media/white.png").c_str());
  return this;
}

irr::s32 IniEditorCustomization::buttonStyle(const char* name) const {
  // Without a context or a skin the result is -1, so the form can ask before a skin exists.
  return context && context->skin ? context->skin->getButtonStyle(name) : -1;
}

irr::s32 IniEditorCustomization::getCancelButtonId() { return buttonStyle("cancellation"); }

irr::s32 IniEditorCustomization::getOkButtonId() { return buttonStyle("confirmation"); }

void IniEditorCustomization::OnHelpButtonPressed(const char* helpPage) {
  if (context && context->managers && helpPage) context->managers->showManualPage(helpPage);
}
