#ifndef VANTREL_TEST_RECORDINGMAP2D_H
#define VANTREL_TEST_RECORDINGMAP2D_H

#include "Context.h"
#include "Drawer2D.h"
#include "Map2DView.h"

#include <ITexture.h>

#include <cmath>

#include <set>
#include <string>
#include <vector>

// The real map view with drawing services that record what the renderers hand them. Lines are
// also drawn with the context's drawer when drawLines is set, as the map draws them, so that
// pictures show them.
class RecordingMap2D : public Map2DView {
 public:
  struct Line {
    irr::core::line2df line;
    irr::video::ITexture* texture;
    irr::video::SColor colour;
    float bandCentre;
    bool tile;
    int width;
    bool arrow;
  };
  struct Label {
    std::wstring text;
    ChartPosition anchor;
    double direction;
    irr::video::SColor colour;
    double anchorWidth, anchorHeight;
    bool hasBackground;
    bool always;
    float scale;
    bool drawBackground, centreLines;
    float borderScale;
  };
  struct Symbol {
    irr::video::ITexture* texture;
    ChartPosition position;
    float scale;
  };
  struct Text {
    std::string text;
    int x, y;
    irr::video::SColor colour;
  };

  RecordingMap2D(Context* context, irr::video::ITexture* arrowTexture = nullptr)
      : Map2DView(context, 0.05), arrow(arrowTexture) {}

  // A panel at the given place, centred on the position, showing latSpan degrees across its height.
  void look(const irr::core::rect<int>& panel, ChartPosition centre, double latSpan) {
    setViewPort(panel);
    aircraftPosition = centre;
    pixelsPerMeter = panel.getHeight() / latSpan / 111194.940345393;
    calculateResolutionParameters();
    calculateViewPortParameters();
    updateDegAreaOverScreenArea();
  }
  // A new tile pass: every one-time part may be drawn again.
  void startTilePass() { oneTimeLocks.clear(); }

  void drawSingleMapElement(int index, irr::video::ITexture* texture, ChartPosition position, bool tile,
                            irr::core::dimension2d<int>* size, float scale, bool) override {
    symbols.push_back({texture, position, scale});
  }
  void drawLine(irr::core::line2df line, irr::video::ITexture* texture, irr::video::SColor colour, float bandCentre,
                bool tile, int width, bool withArrow) override {
    lines.push_back({line, texture, colour, bandCentre, tile, width, withArrow});
    if (drawLines) drawThrough(lines.back());
  }
  void drawText(const std::string& text, int x, int y, irr::video::SColor colour, bool tile,
                irr::core::vector2df anchor, const irr::video::SColor* background) override {
    texts.push_back({text, x, y, colour});
  }
  void addRGDText(const std::wstring& text, const ChartPosition& anchor, double direction, irr::video::SColor colour,
                  double anchorWidth, double anchorHeight, const irr::video::SColor* backgroundColour, bool always,
                  float scale, bool drawBackground, bool centreLines, float borderScale) override {
    labels.push_back({text, anchor, direction, colour, anchorWidth, anchorHeight, backgroundColour != nullptr, always,
                      scale, drawBackground, centreLines, borderScale});
  }
  void addRGDCallback(IRGDCallback*, long, const ChartPosition&, double, double, double,
                      irr::core::dimension2du) override {}
  void calcFinalRGDContentRect(const RGDContent&, irr::core::vector2d<double>&, irr::core::rect<int>&) const override {}
  bool handleOneTimeRenderLock(int id, bool bypass) override { return bypass || !oneTimeLocks.insert(id).second; }

  std::vector<Line> lines;
  std::vector<Label> labels;
  std::vector<Symbol> symbols;
  std::vector<Text> texts;
  bool drawLines = false;

 private:
  void drawThrough(const Line& l) {
    Drawer2D* drawer = context->getDrawer();
    drawer->setColor(l.colour);
    drawer->drawLine(l.texture, l.line.start, l.line.end, static_cast<float>(l.width), l.bandCentre);
    drawer->setColor(irr::video::SColor(0xffffffff));
    if (!l.arrow || !arrow) return;
    const irr::core::vector2df middle = (l.line.start + l.line.end) * 0.5f;
    const float angle = static_cast<float>(
        std::atan2(l.line.end.Y - l.line.start.Y, l.line.end.X - l.line.start.X) * 57.29577950560105);
    drawer->draw(arrow, middle, irr::core::dimension2df(12.0f * l.width, 10.0f * l.width), -angle,
                 irr::core::vector2df(0.5f, 0.5f));
  }

  irr::video::ITexture* arrow;
  std::set<int> oneTimeLocks;
};

#endif
