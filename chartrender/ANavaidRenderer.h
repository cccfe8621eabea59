#ifndef VANTREL_ANAVAIDRENDERER_H
#define VANTREL_ANAVAIDRENDERER_H

#include "APointRenderer.h"

#include <SColor.h>

#include <optional>

class ANavaidElement;

// What the renderers of navaids and waypoints share: on the map the symbol with the selection halo
// and the ident beside it, once a tile pass; the pointer test on the symbol; the sketch; in the 3D
// view the boxed label. Whether an element shows, on the map and in the 3D view, is what the
// renderer's pre-tests say of its summary, so that the pre-test and the drawing never disagree.
// A renderer gives the look of an element in the chart style and when its ident is left out.
class ANavaidRenderer : public APointRenderer {
 public:
  float renderSketch(IChartElement* element, irr::core::rect<int> area) override;
  bool hasSketch() override { return true; }
  void render2D(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) override;
  bool isMouseOver2D(IMap2D* map, IChartElement* element, int index, const irr::core::vector2d<int>& pointer) override;
  void render3D(IChartElement* element, IMap3D* map, int index) override;

 protected:
  // The symbol of one element.
  struct Symbol {
    irr::video::ITexture* texture;
    // In symbol sizes; the ident keeps as far from the element's pixel.
    float scale;
    // The texture's aspect; without one it is drawn square.
    std::optional<irr::core::dimension2d<int>> aspect;
    irr::video::SColor tint;
    // False for an element that the map shows only as a target of the pointer and the halo: no
    // symbol, no ident. Its sketch still shows the symbol.
    bool onMap;
  };

  // boxColour: the 3D label's box.
  ANavaidRenderer(Context* context, const ChartRenderServices& services, irr::video::SColor boxColour);

  virtual Symbol symbolOf(const ANavaidElement& navaid) const = 0;
  // The ident's look; none where the element goes without its ident at the map's zoom.
  virtual std::optional<LabelStyle> identStyleOf(int index, IMap2D* map, const ANavaidElement& navaid) const = 0;

 private:
  bool isVisible2D(int index, IMap2D* map, IChartElement* element);
  void drawSymbol(IMap2D* map, int index, const ChartPosition& position, bool toRTT, Symbol& symbol) const;

  irr::video::SColor boxColour;
};

#endif
