#ifndef VANTREL_ENGINEINDICATORDRAWING_H
#define VANTREL_ENGINEINDICATORDRAWING_H

#include "EngineIndicatorSettings.h"
#include "engineGaugeReading.h"
#include "LazyTexture.h"

#include <CMeshBuffer.h>
#include <S3DVertex.h>
#include <rect.h>
#include <vector2d.h>

#include <array>
#include <string>

class Context;
class Drawer2D;
namespace irr {
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// How one engine gauge draws its value and label: a dial with a needle over 270 degrees, a
// horizontal or a vertical bar with a pointer, or text coloured by the arc that holds the value;
// the grey scale with the used limit arcs in their colours. The dial's geometry and bands are made
// by its first drawing and kept. Main thread only.
class EngineIndicatorDrawing {
 public:
  EngineIndicatorDrawing(Context* context, const EngineIndicatorSettings& settings);
  ~EngineIndicatorDrawing();
  EngineIndicatorDrawing(const EngineIndicatorDrawing&) = delete;
  EngineIndicatorDrawing& operator=(const EngineIndicatorDrawing&) = delete;

  // The reading in the gauge's style; without a current reading the scale and the name stay, the
  // needle, pointer and value go and the instruments' failure flag covers the gauge.
  void draw(const EngineGaugeReading& reading, const irr::core::rect<int>& rect);
  // The styles; a value that is no number draws no needle, pointer or value.
  void drawRound(double value, const std::wstring& label, const irr::core::rect<int>& rect);
  void drawHorizontal(double value, const std::wstring& label, const irr::core::rect<int>& rect);
  void drawVertical(double value, const std::wstring& label, const irr::core::rect<int>& rect);
  void drawText(double value, const std::wstring& label, const irr::core::rect<int>& rect);

  // The colour of the text style: the first used arc that holds the value, else white.
  irr::video::SColor textColor(double value) const;
  // The value within the scale (when it has one) for the needle and pointers.
  double clamped(double value) const;

 private:
  using Buffer = irr::scene::CMeshBuffer<irr::video::S3DVertex>;

  void buildDial(const irr::core::rect<int>& rect);
  // The bar from one end to the other, with its arcs and pointer; width across it.
  // The pointer stays within the bar's length, off the texts at its ends.
  void drawBar(double value, irr::core::vector2d<float> from, irr::core::vector2d<float> to, float across);

  Context* context;
  irr::video::IVideoDriver* driver;
  Drawer2D* drawer;
  EngineIndicatorSettings settings;
  // 0: the grey scale; 1 to 5: the limit arcs.
  std::array<Buffer*, 6> arcs{};
  irr::core::vector2d<float> centre;
  float radius = 0;
  irr::core::rect<int> nameBox;
  irr::core::rect<int> valueBox;
  // Loaded when first drawn: a gauge's style draws only some of them, and the panel chooser makes
  // a drawing of every kind.
  LazyTexture needleTexture;
  LazyTexture pointerTexture;
  LazyTexture bandTexture;
  double screenScale;
};

#endif
