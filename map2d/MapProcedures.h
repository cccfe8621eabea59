#ifndef VANTREL_MAPPROCEDURES_H
#define VANTREL_MAPPROCEDURES_H

#include "ChartPosition.h"
#include "shapes2D.h"

#include <rect.h>
#include <vector2d.h>

class Drawer2D;
class IChartElementRenderer;
class IChartElementSource;
class IProcedure;
class IProcedureManager;
class Map2DView;

namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// The flight plan on the map: the procedures' courses drawn as textured bands, and the editing by
// dragging. A press on a procedure's location knob drags that location ("existing" drag; a drop
// on the delete area deletes the procedure); a press on a course places a new direct-to point
// before that procedure ("new" drag); a drop near a suitable chart element snaps to it. The map
// never owns a procedure: the manager makes, keeps and deletes them. Main thread only.
class MapProcedures {
 public:
  struct Textures {
    irr::video::ITexture* course = nullptr;
    irr::video::ITexture* entry = nullptr;
    irr::video::ITexture* proceeding = nullptr;
  };
  static constexpr int NO_ELEMENT = -999999999;

  // renderers: one per element type (null where none); screenUnit: the screen's geometric mean side.
  MapProcedures(Map2DView& view, Drawer2D* drawer, IChartElementRenderer* const* renderers, double screenUnit,
                const Textures& textures);

  // The procedures after the current one (at most count; 0 all, below 0 none) while the option to
  // show them is on, then the current one on top.
  void drawAllProcedures(IProcedureManager* plan, bool tile, int count);
  void drawProcedure(IProcedure* procedure, bool tile, bool succeeding);
  // The draggable procedure whose location lies nearest the panel point, closer than radius.
  IProcedure* getDraggableProcedure(IProcedureManager* plan, irr::core::vector2d<float> point, float radius,
                                    IProcedure** next);
  // The procedure whose course passes nearest the panel point, closer than radius.
  IProcedure* getClosestProcedure(IProcedureManager* plan, irr::core::vector2d<float> point, float radius,
                                  IProcedure** next);

  // A press at the panel point: true when it picked a procedure and the drag began.
  bool startDrag(IProcedureManager* plan, IChartElementSource* chart, irr::core::vector2d<float> point);
  void moveDrag(IProcedureManager* plan, IChartElementSource* chart, irr::core::vector2d<float> point);
  // Ends the drag with its effect on the flight plan.
  void releaseDrag(IProcedureManager* plan, IChartElementSource* chart, irr::core::vector2d<float> point);
  // Ends the drag without effect.
  void dropDrag();
  // The drag point's position, both moved onto a chart element within the pick radius that a
  // direct-to can lead to and whose renderer reports it under its own pixel.
  void determineDragPosAndSnap(IProcedureManager* plan, IChartElementSource* chart);
  bool isDragging() const { return draggedProcedure != nullptr; }

  IProcedure* draggedProcedure = nullptr;
  IProcedure* nextProcedure = nullptr;
  int draggingExisting = 0;
  irr::core::vector2d<float> dragPoint{0, 0};
  ChartPosition dragPosition{0, 0};
  int snapElement = NO_ELEMENT;
  int viewModeBeforeDrag = 0;
  // Panel pixels; laid out by the frame.
  irr::core::rect<int> deleteArea{0, 0, 0, 0};
  float pickRadius;

 private:
  irr::core::vector2d<float> pixelOf(const ChartPosition& position, bool tile) const;
  void drawRun(irr::video::ITexture* texture);

  Map2DView& view;
  Drawer2D* drawer;
  IChartElementRenderer* const* renderers;
  double screenUnit;
  Textures textures;
  Points2D polylinePoints;
};

#endif
