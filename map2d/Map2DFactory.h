#ifndef VANTREL_MAP2DFACTORY_H
#define VANTREL_MAP2DFACTORY_H

#include "IPanelFactory.h"
#include "Map2D.h"
#include "MapPanelOptions.h"

class Context;
namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// Makes the moving-map panels: keeps the options last read from a panel section, runs the settings
// form over a section and draws the kind's preview picture.
class Map2DFactory : public IPanelFactory {
 public:
  // construction: what every panel is made with (the services of later subsystems in it).
  explicit Map2DFactory(Context* context, Map2DConstruction construction = Map2DConstruction());

  void loadSetupFromIni(IniFile* ini, std::string section) override;
  // On confirmation the section also gets the panel framework's sensor slots, unused by the map.
  bool setup(IniFile* ini, std::string section) override;
  std::wstring settingsForm() override;
  IPanel* Create() override;
  std::string getName() override { return "2D-Map"; }
  void renderPreview(irr::core::rect<int> rectangle) override;

  const MapPanelOptions& getOptions() const { return options; }

 private:
  Context* context;
  Map2DConstruction construction;
  MapPanelOptions options;
  irr::video::ITexture* previewTexture;
};

#endif
