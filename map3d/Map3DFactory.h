#ifndef VANTREL_MAP3DFACTORY_H
#define VANTREL_MAP3DFACTORY_H

#include "IPanelFactory.h"
#include "LazyTexture.h"
#include "Map3D.h"
#include "Map3DOptions.h"

class Context;
namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// Makes the 3D views: keeps the options last read from a panel section, runs the settings form
// over a section and draws the kind's preview picture.
class Map3DFactory : public IPanelFactory {
 public:
  Map3DFactory(Context* context, Map3DServices services);

  void loadSetupFromIni(IniFile* ini, std::string section) override;
  // On confirmation the ranges the user typed are held within their limits.
  bool setup(IniFile* ini, std::string section) override;
  std::wstring settingsForm() override;
  IPanel* Create() override;
  std::string getName() override { return "3D-Map"; }
  void renderPreview(irr::core::rect<int> rect) override;

  const Map3DOptions& getOptions() const { return options; }

 private:
  Context* context;
  Map3DServices services;
  Map3DOptions options;
  LazyTexture preview;
};

#endif
