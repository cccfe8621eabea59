#ifndef VANTREL_SDFFWITHSHADOWSCALLBACK_H
#define VANTREL_SDFFWITHSHADOWSCALLBACK_H

#include "SDFFCallback.h"

// The text shader's constants plus those of the shadow behind the text.
class SDFFWithShadowsCallback : public SDFFCallback {
 public:
  using SDFFCallback::SDFFCallback;

  void OnSetConstants(irr::video::IMaterialRendererServices* services, irr::s32 userData) override;
  // Every uniform OnSetConstants sets: the text's and the shadow's.
  static const std::vector<std::string>& uniformNames();

 private:
  irrcompat::ShaderConstantID shadowOffset = nullptr;
  irrcompat::ShaderConstantID shadowSmoothing = nullptr;
  irrcompat::ShaderConstantID shadowColor = nullptr;
};

#endif
