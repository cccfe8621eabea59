#ifndef VANTREL_ARADIOSTATIONRENDERER_H
#define VANTREL_ARADIOSTATIONRENDERER_H

#include "ANavaidRenderer.h"

#include <string>

// What the VOR and NDB renderers share: which stations show and the details title. On the map a
// target always; beyond the zoom measure 30 nothing; up to a zoom measure of the renderer's every
// station; in between those on an airway of a shown layer. In the 3D view a target, every station
// in a stand-alone view, else those on an airway of a shown layer.
class ARadioStationRenderer : public ANavaidRenderer {
 public:
  bool isPotentiallyRenderable(int index, IMap2D* map, const char* summary) override;
  bool isPotentiallyRenderable3D(int index, IMap3D* map, const char* summary) override;

 protected:
  // allUpTo: the zoom measure up to which every station shows on the map; boxColour: the 3D
  // label's box.
  ARadioStationRenderer(Context* context, const ChartRenderServices& services, double allUpTo,
                        irr::video::SColor boxColour);

  // The ident, a blank when there is one, then the name.
  static std::wstring stationTitle(const std::string& ident, const std::string& name);

 private:
  double allUpTo;
};

#endif
