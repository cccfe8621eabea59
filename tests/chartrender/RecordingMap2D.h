/*
 * Stands in for the on-screen map in renderer tests by turning drawing calls into plain records
 * that a test can compare. A test first calls look() to fix the projection, then runs a renderer
 * against the map and reads the public vectors, which hold the calls in the order they came.
 * Nothing here empties those vectors, so a test that renders twice finds both runs in them unless
 * it clears them. Recording comes before any drawing and does not depend on it. The private
 * helpers draw through the context's drawer and device, using the projection that look() prepared.
 * One-time parts are tracked separately, in a set of ids that lasts until startTilePass().
 */
#ifndef VANTREL_TEST_RECORDINGMAP2D_H
#define VANTREL_TEST_RECORDINGMAP2D_H

#include "Context.h"
#include "Drawer2D.h"
#include "Map2DView.h"
#include "utf8.h"

#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <ITexture.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>

#include <set>
#include <string>
#include <vector>

// The real map view with drawing services that record what the renderers hand them. Lines,
// symbols, texts and labels are also drawn when drawLines, drawSymbols and drawTexts are set, so
// that pictures show them: lines and symbols as the map draws them, texts and labels plainly in
// the GUI's built-in font (labels set off from their anchor as queued, without the map's
// overlap-free placement).
class RecordingMap2D : public Map2DView {
 public:
  // The texture is kept as a bare pointer without taking a reference, so it must outlive the
  // record if a test wants to look inside it.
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
    // Tells a missing background from a given one, since a null pointer is recorded as colour 0,
    // which is also a legal colour.
    bool hasBackground;
    irr::video::SColor background;
    bool always;
    float scale;
    bool drawBackground, centreLines;
    float borderScale;
  };
  struct Symbol {
    irr::video::ITexture* texture;
    ChartPosition position;
    float scale;
    // False when the renderer passed no size; the size field is then the default dimension and
    // means nothing.
    bool hasSize;
    irr::core::dimension2d<int> size;
    // The drawer's colour at the time, which tints the symbol.
    irr::video::SColor tint;
  };
  struct Text {
    std::string text;
    int x, y;
    irr::video::SColor colour;
    bool tile;
    irr::video::SColor background;
  };
  // The callback is noted but not called or owned here. A test that wants its effect has to call
  // it itself.
  struct Callback {
    IRGDCallback* callback;
    long id;
    ChartPosition anchor;
    double direction;
  };

  // The arrow texture is optional and stays the caller's. Without it, lines that ask for an arrow
  // are recorded and drawn as usual, just without the arrow head.
  RecordingMap2D(Context* context, irr::video::ITexture* arrowTexture = nullptr)
      : Map2DView(context, 0.05), arrow(arrowTexture) {}

  // A panel at the given place, centred on the position, showing latSpan degrees across its height.
  void look(const irr::core::rect<int>& panel, ChartPosition centre, double latSpan) {
    setViewPort(panel);
    aircraftPosition = centre;
    // Pixels per degree divided by metres per degree of latitude. A panel 1000 pixels high showing
    // 0.1 degrees has 10000 pixels per degree, which gives about 0.09 pixels per metre.
    pixelsPerMeter = panel.getHeight() / latSpan / 111194.940345393;
    // The centre and the scale were written straight into the inherited fields, so the values
    // derived from them have to be worked out again, and only after both are set.
    calculateResolutionParameters();
    calculateViewPortParameters();
    updateDegAreaOverScreenArea();
  }
  // The aircraft's altitude in metres, set by the test.
  double getAltitude() const override { return altitude; }

  // A new tile pass: every one-time part may be drawn again.
  void startTilePass() { oneTimeLocks.clear(); }

  void drawSingleMapElement(int index, irr::video::ITexture* texture, ChartPosition position, bool tile,
                            irr::core::dimension2d<int>* size, float scale, bool) override {
    // The size is copied out of the pointer, so the record stays valid after the renderer's own
    // variable is gone. The tint is read now because the drawer's colour may be different by the
    // time the test looks. A null texture is recorded too, and is left out only when drawing.
    symbols.push_back({texture, position, scale, size != nullptr, size ? *size : irr::core::dimension2d<int>(),
                       context->getDrawer()->getColor(0)});
    if (drawSymbols && texture) drawSymbol(texture, position, tile, size, scale);
  }
  void drawLine(irr::core::line2df line, irr::video::ITexture* texture, irr::video::SColor colour, float bandCentre,
                bool tile, int width, bool withArrow) override {
    lines.push_back({line, texture, colour, bandCentre, tile, width, withArrow});
    // Passing a reference into the vector is fine here because drawThrough adds no line; a
    // push_back during the call could move the elements.
    if (drawLines) drawThrough(lines.back());
  }
  void drawText(const std::string& text, int x, int y, irr::video::SColor colour, bool tile,
                irr::core::vector2df anchor, const irr::video::SColor* background) override {
    // A null background becomes colour 0, and Text has no flag to tell the two apart. The drawing
    // below uses the original pointer, so there a null still means no box.
    texts.push_back({text, x, y, colour, tile, background ? *background : irr::video::SColor(0)});
    if (drawTexts) drawPlainText(convertUtf8ToWString(text), {x, y}, anchor, colour, background);
  }
  void addRGDText(const std::wstring& text, const ChartPosition& anchor, double direction, irr::video::SColor colour,
                  double anchorWidth, double anchorHeight, const irr::video::SColor* backgroundColour, bool always,
                  float scale, bool drawBackground, bool centreLines, float borderScale) override {
    labels.push_back({text, anchor, direction, colour, anchorWidth, anchorHeight, backgroundColour != nullptr,
                      backgroundColour ? *backgroundColour : irr::video::SColor(0), always, scale, drawBackground,
                      centreLines, borderScale});
    if (drawTexts) drawLabel(labels.back());
  }
  void addRGDCallback(IRGDCallback* callback, long id, const ChartPosition& anchor, double direction, double, double,
                      irr::core::dimension2du) override {
    callbacks.push_back({callback, id, anchor, direction});
  }
  // Leaves both output arguments exactly as the caller set them.
  void calcFinalRGDContentRect(const RGDContent&, irr::core::vector2d<double>&, irr::core::rect<int>&) const override {}
  // True means the part is to be skipped. The first call with id 7 inserts it and returns false,
  // and a second one finds it and returns true until startTilePass(). A bypassed call returns true
  // before the insert, so it does not use up the id.
  bool handleOneTimeRenderLock(int id, bool bypass) override { return bypass || !oneTimeLocks.insert(id).second; }

  std::vector<Line> lines;
  std::vector<Label> labels;
  std::vector<Symbol> symbols;
  std::vector<Text> texts;
  std::vector<Callback> callbacks;
  double altitude = 0;
  bool drawLines = false;
  bool drawSymbols = false;
  bool drawTexts = false;

 private:
  void drawSymbol(irr::video::ITexture* texture, ChartPosition position, bool tile, irr::core::dimension2d<int>* size,
                  float scale) {
    const irr::core::dimension2du own = texture->getOriginalSize();
    // A given size contributes its proportions only, because the factor below scales the longer
    // side to the map's symbol size whatever the numbers are.
    const double w = size ? size->Width : own.Width, h = size ? size->Height : own.Height;
    // With a symbol size of 40, a scale of 1 and a 64 by 32 texture the factor is 40 / 64 = 0.625,
    // so the symbol is drawn 40 by 20.
    const double longer = std::round(scale * getSymbolSize()) / std::max(w, h);
    const irr::core::vector2df at = calcScreenCoordinatesf32(position.longitude, position.latitude, tile);
    context->getDrawer()->draw(texture, at, irr::core::dimension2df(static_cast<float>(w * longer), static_cast<float>(h * longer)),
                               0, irr::core::vector2df(0.5f, 0.5f));
  }
  // A box behind the text, or an outline around its letters.
  void drawPlainText(const std::wstring& text, irr::core::vector2d<int> at, irr::core::vector2df anchor,
                     irr::video::SColor colour, const irr::video::SColor* box, const irr::video::SColor* outline = nullptr) {
    irr::gui::IGUIFont* font = context->getIrrlichtDevice()->getGUIEnvironment()->getBuiltInFont();
    const irr::core::dimension2du size = font->getDimension(text.c_str());
    // The anchor is the share of the text's size that lies left of and above the point: (0, 0)
    // puts the top left corner there, (0.5, 0.5) centres the text on it.
    const irr::core::vector2d<int> corner(at.X - static_cast<int>(size.Width * anchor.X),
                                          at.Y - static_cast<int>(size.Height * anchor.Y));
    const irr::core::rect<irr::s32> area(corner.X - 2, corner.Y - 1, corner.X + static_cast<int>(size.Width) + 2,
                                         corner.Y + static_cast<int>(size.Height) + 1);
    if (box) context->getIrrlichtDevice()->getVideoDriver()->draw2DRectangle(*box, area);
    if (outline) {
      // Four copies, each shifted by one pixel, form the outline. They must come before the text
      // itself, which then covers their middle.
      for (const irr::core::vector2d<irr::s32>& shift : {irr::core::vector2d<irr::s32>(-1, 0), {1, 0}, {0, -1}, {0, 1}})
        font->draw(text.c_str(), area + shift, *outline, true, true);
    }
    font->draw(text.c_str(), area, colour, true, true);
  }
  void drawLabel(const Label& l) {
    if (l.text.empty()) return;
    irr::gui::IGUIFont* font = context->getIrrlichtDevice()->getGUIEnvironment()->getBuiltInFont();
    const double height = font->getDimension(l.text.c_str()).Height;
    // Distance between the two centres at which a label straight above or below just touches the
    // anchor's box. A text 10 high and an anchor 20 high give 5 + 10 = 15 pixels. The same
    // distance is used in the other directions.
    const double away = height / 2 + l.anchorHeight / 2;
    const double radians = l.direction / 57.29577950560105;
    const irr::core::vector2df anchor = calcScreenCoordinatesf32(l.anchor.longitude, l.anchor.latitude, false);
    // Direction 0 is up and 90 is right. Screen Y grows downwards, hence the minus before the
    // cosine.
    const irr::core::vector2d<int> at(static_cast<int>(anchor.X + away * std::sin(radians)),
                                      static_cast<int>(anchor.Y - away * std::cos(radians)));
    const irr::video::SColor quarter(255, l.colour.getRed() / 4, l.colour.getGreen() / 4, l.colour.getBlue() / 4);
    // No outline without drawBackground; otherwise the given background, or else an opaque, darker
    // shade of the text colour. Text in (200, 100, 40) gets an outline in (50, 25, 10).
    const irr::video::SColor* border = !l.drawBackground ? nullptr : l.hasBackground ? &l.background : &quarter;
    drawPlainText(l.text, at, {0.5f, 0.5f}, l.colour, nullptr, border);
  }
  void drawThrough(const Line& l) {
    Drawer2D* drawer = context->getDrawer();
    drawer->setColor(l.colour);
    drawer->drawLine(l.texture, l.line.start, l.line.end, static_cast<float>(l.width), l.bandCentre);
    // Back to white before the arrow, so that neither the arrow nor later drawing takes on the
    // line's colour. This also replaces any colour a renderer had set before the line, which a
    // later symbol record would otherwise show as its tint.
    drawer->setColor(irr::video::SColor(0xffffffff));
    if (!l.arrow || !arrow) return;
    const irr::core::vector2df middle = (l.line.start + l.line.end) * 0.5f;
    // Angle of the line on the screen in degrees, handed to the drawer with its sign turned round.
    // A line from (0, 0) to (10, 10) gives 45, so the arrow is drawn with -45.
    const float angle = static_cast<float>(
        std::atan2(l.line.end.Y - l.line.start.Y, l.line.end.X - l.line.start.X) * 57.29577950560105);
    drawer->draw(arrow, middle, irr::core::dimension2df(12.0f * l.width, 10.0f * l.width), -angle,
                 irr::core::vector2df(0.5f, 0.5f));
  }

  irr::video::ITexture* arrow;
  std::set<int> oneTimeLocks;
};

#endif
