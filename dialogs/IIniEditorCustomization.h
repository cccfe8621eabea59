#ifndef VANTREL_IINIEDITORCUSTOMIZATION_H
#define VANTREL_IINIEDITORCUSTOMIZATION_H

#include <irrTypes.h>

namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// What a settings form takes from the application: button and container ids (looks of the skin),
// the textures behind colour previews and the help action. Never deleted through this interface.
class IIniEditorCustomization {
 public:
  virtual irr::s32 getCancelButtonId() = 0;
  virtual irr::s32 getOkButtonId() = 0;
  virtual void OnHelpButtonPressed(const char* helpPage) = 0;
  virtual irr::video::ITexture* getAlphaBackground() = 0;
  virtual irr::video::ITexture* getWhiteBackground() = 0;
  virtual irr::s32 getAggregationID() = 0;
  virtual irr::s32 getInvisibleAggregationID() = 0;
  virtual irr::s32 getAggregatableID() = 0;
  virtual irr::s32 getScrollBarID() = 0;

 protected:
  ~IIniEditorCustomization() = default;
};

#endif
