#ifndef VANTREL_GROUNDGEOMETRYFACTORY_H
#define VANTREL_GROUNDGEOMETRYFACTORY_H

#include "AOutlineFactory.h"

// Ground geometry (airport surfaces, roads, waters, borders): a custom element is edited in a main
// form with its kind, altitude, width, name and vertex count, then one form per vertex (sections
// "p0", "p1" ...). The width is entered in half metres and stored where the element keeps it for
// the renderer (the low bits of "additionalData").
class GroundGeometryFactory : public AOutlineFactory {
 public:
  explicit GroundGeometryFactory(Context* context, const ChartRenderServices& services = ChartRenderServices());

  std::wstring getName() override { return L"GroundGeometry"; }

 protected:
  void beforeMainForm(IniFile& ini) override;
  void afterMainForm(IniFile& ini) override;
};

#endif
