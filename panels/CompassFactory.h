#ifndef VANTREL_COMPASSFACTORY_H
#define VANTREL_COMPASSFACTORY_H

#include "APanelFactoryWithoutOptions.h"

// Makes compasses.
class CompassFactory : public APanelFactoryWithoutOptions {
 public:
  explicit CompassFactory(Context* context) : APanelFactoryWithoutOptions(context) {}

  std::string getName() override { return "Compass"; }
  // A live compass (default colours, marker at north) drawn into the rectangle.
  void renderPreview(irr::core::rect<int> rect) override;

 protected:
  IPanel* makePanel() override;
};

#endif
