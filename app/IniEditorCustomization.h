#ifndef VANTREL_INIEDITORCUSTOMIZATION_H
#define VANTREL_INIEDITORCUSTOMIZATION_H

#include "IIniEditorCustomization.h"

class Context;

// The application's look and help for settings forms: the skin's confirmation and cancellation
// button styles, the skin's container ids, the textures behind colour previews and the manual.
class IniEditorCustomization : public IIniEditorCustomization {
 public:
  // Takes the context of the newest form and loads the textures; returns itself.
  IniEditorCustomization* init(Context* context);

  irr::s32 getCancelButtonId() override;
  irr::s32 getOkButtonId() override;
  void OnHelpButtonPressed(const char* helpPage) override;
  irr::video::ITexture* getAlphaBackground() override { return alphaBackground; }
  irr::video::ITexture* getWhiteBackground() override { return whiteBackground; }
  irr::s32 getAggregationID() override { return 4; }
  irr::s32 getInvisibleAggregationID() override { return 4; }
  irr::s32 getAggregatableID() override { return 0; }
  irr::s32 getScrollBarID() override { return 10; }

 private:
  irr::s32 buttonStyle(const char* name) const;

  Context* context = nullptr;
  irr::video::ITexture* alphaBackground = nullptr;
  irr::video::ITexture* whiteBackground = nullptr;
};

// The one customisation every form of the program uses.
extern IniEditorCustomization thisCustomization;

#endif
