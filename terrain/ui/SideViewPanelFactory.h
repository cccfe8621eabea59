#ifndef VANTREL_SIDEVIEWPANELFACTORY_H
#define VANTREL_SIDEVIEWPANELFACTORY_H

#include "APanelFactoryWithoutOptions.h"

class SideProfileKeeper;
namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// Makes side views over the profiles of the one keeper; they have no options.
class SideViewPanelFactory : public APanelFactoryWithoutOptions {
 public:
  SideViewPanelFactory(Context* context, SideProfileKeeper* keeper);

  std::string getName() override { return "SideViewPanel"; }
  void renderPreview(irr::core::rect<int> rect) override;

 protected:
  IPanel* makePanel() override;

 private:
  SideProfileKeeper* keeper;
  irr::video::ITexture* preview;
};

#endif
