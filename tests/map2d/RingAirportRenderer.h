#ifndef VANTREL_TEST_RINGAIRPORTRENDERER_H
#define VANTREL_TEST_RINGAIRPORTRENDERER_H

#include "AirportElement.h"
#include "ChartElementKit.h"
#include "Context.h"
#include "Drawer2D.h"
#include "IChartElementRenderer.h"
#include "IMap2D.h"
#include "utf8.h"

#include <optional>

// An airport renderer whose marks the map's tests find by geometry alone: a ring at the airport's
// reference point and its identifier as a label above it, for the kinds of airport the map's
// options show and only while the map is not zoomed far out. Nothing in the 3D view.
class RingAirportRenderer : public IChartElementRenderer {
 public:
  // kit: whose chart style the marks are drawn in.
  RingAirportRenderer(Context* context, const ChartElementKit* kit) : context(context), kit(kit) {}

  void render3D(IChartElement*, IMap3D*, int) override {}
  void render2D(IChartElement* element, IMap2D* map, int, bool toRTT, bool selected) override {
    const ChartPosition p = element->getPosition();
    const float r = radius(map);
    context->getDrawer()->drawCircle(map->calcScreenCoordinatesf32(p.longitude, p.latitude, toRTT), r, 24,
                                     RING[styleIndex()], selected ? 0.5f * r : 0.3f * r);
  }
  void render2DText(IChartElement* element, IMap2D* map, int index, bool, bool selected) override {
    if (map->handleOneTimeRenderLock(index, selected)) return;
    auto* airport = static_cast<AirportElement*>(element);
    const double side = 2.0 * radius(map);
    const int style = styleIndex();
    if (unboxedLabel) {
      map->addRGDText(convertUtf8ToWString(airport->ident), airport->getPosition(), 0, *unboxedLabel, side, side,
                      nullptr, false, 1.0f, false, false, 1.0f);
      return;
    }
    map->addRGDText(convertUtf8ToWString(airport->ident), airport->getPosition(), 0, LABEL[style], side, side,
                    &LABEL_BOX[style], false, 1.0f, true, false, 1.0f);
  }
  // Within the ring.
  bool isMouseOver2D(IMap2D* map, IChartElement* element, int, const irr::core::vector2d<int>& pointer) override {
    const ChartPosition p = element->getPosition();
    const irr::core::vector2df at = map->calcScreenCoordinatesf32(p.longitude, p.latitude, false);
    const irr::core::vector2df d(pointer.X - at.X, pointer.Y - at.Y);
    return d.getLength() <= radius(map);
  }
  int getPriority(IChartElement*) override { return PRIORITY; }
  // From the flags of the summary's second byte: closed, heliport, private and glider fields only
  // with their options.
  bool isPotentiallyRenderable(int, IMap2D* map, const char* summary) override {
    const MapOptionFlags& options = map->getOptions();
    const auto flags = static_cast<unsigned char>(summary[1]);
    if ((flags & CLOSED) && !options.closed) return false;
    if ((flags & HELIPORT) && !options.heliports) return false;
    if ((flags & PRIVATE_USE) && !options.privateAirports) return false;
    if ((flags & GLIDER) && !options.glider) return false;
    return map->getCurrentDegAreaOverScreenArea() <= SHOWN_UP_TO;
  }
  bool isPotentiallyRenderable3D(int, IMap3D*, const char*) override { return false; }

  // Above every other element of the map.
  static constexpr int PRIORITY = 10000;
  // Shown up to this zoom measure.
  static constexpr double SHOWN_UP_TO = 30;
  // Set, the labels are queued without their box in this colour.
  std::optional<irr::video::SColor> unboxedLabel;

 private:
  // Summary flag bits of an airport record.
  static constexpr unsigned char CLOSED = 1u << 0;
  static constexpr unsigned char HELIPORT = 1u << 1;
  static constexpr unsigned char PRIVATE_USE = 1u << 2;
  static constexpr unsigned char GLIDER = 1u << 3;
  // Ring and label colours of the dark, light and light-over-tiles chart styles.
  static constexpr irr::u32 RING[] = {0xffffffff, 0xff1a3d7a, 0xff1a3d7a};
  static constexpr irr::u32 LABEL[] = {0xffffffff, 0xff102040, 0xff102040};
  static inline const irr::video::SColor LABEL_BOX[] = {irr::video::SColor(0xc0303030), irr::video::SColor(0xe0f4f4f4),
                                                        irr::video::SColor(0xe0f4f4f4)};

  // The ring's radius in pixels.
  static float radius(IMap2D* map) { return 0.25f * static_cast<float>(map->getSymbolSize()); }
  int styleIndex() const {
    const int style = kit->getStyle2D();
    return style >= 0 && style < STYLE_COUNT ? style : 0;
  }

  Context* context;
  const ChartElementKit* kit;
};

#endif
