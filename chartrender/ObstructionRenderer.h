#ifndef VANTREL_OBSTRUCTIONRENDERER_H
#define VANTREL_OBSTRUCTIONRENDERER_H

#include "APointRenderer.h"
#include "SymbolPart.h"

#include <unordered_set>

class IMaterialTypes;
class ObstructionElement;
namespace irr {
namespace scene {
class IMesh;
class IMeshSceneNode;
class ISceneManager;
}  // namespace scene
}  // namespace irr

// Draws obstacles on the map as an icon standing on the position and in the 3D view as a scaled
// model, both coloured by the clearance between the aircraft and the obstacle's top: red near or
// above the aircraft, through yellow to green far below. Obstacles more than 1100 ft below the
// aircraft are left out unless the low obstacles are shown; the map is told when an altitude
// change alters what it drew.
class ObstructionRenderer : public APointRenderer {
 public:
  explicit ObstructionRenderer(Context* context, const ChartRenderServices& services = ChartRenderServices());
  ~ObstructionRenderer() override;
  ObstructionRenderer(const ObstructionRenderer&) = delete;
  ObstructionRenderer& operator=(const ObstructionRenderer&) = delete;

  // The 3D view's named materials; without them the engine's alpha-blended material.
  void setMaterialTypes(IMaterialTypes* materials);

  float renderSketch(IChartElement* element, irr::core::rect<int> area) override;
  bool hasSketch() override { return true; }
  void render3D(IChartElement* element, IMap3D* map, int index) override;
  void render2D(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) override;
  bool isMouseOver2D(IMap2D* map, IChartElement* element, int index, const irr::core::vector2d<int>& pointer) override;
  int getPriority(IChartElement* element) override { return 350; }
  int getSelectPriority(IChartElement* element) override { return 399; }
  bool will2DMapChange(IMap2D* map, IChartElement* element, double oldAltitude, double newAltitude) override;
  bool may2DMapPotentiallyChange(IMap2D* map, const char* summary, double oldAltitude, double newAltitude) override;
  bool isPotentiallyRenderable(int index, IMap2D* map, const char* summary) override;
  bool isPotentiallyRenderable3D(int index, IMap3D* map, const char* summary) override;
  std::string getSelectionListLabel(IChartElement* element, units::UnitConverter* units) override;
  void getTitles(std::wstring& title, std::wstring& subtitle, IChartElement* element,
                 units::UnitConverter* units) override;

  // Red up to 76.5 m of clearance (metres), through yellow at 137.5 m to green from 229 m on.
  static irr::video::SColor calcColor(double clearance);
  // The map's zoom and options let the obstacle with its top at topFeet show.
  static bool isVisibleOnMap(IMap2D* map, double topFeet);
  // The icon (two half-width ones for a group) standing on p, with the halo when selected.
  SymbolParts iconParts(const ObstructionElement& obstacle, irr::core::vector2d<int> p, int symbolSize,
                        double clearanceFeet, bool selected) const;
  irr::video::ITexture* textureFor(const ObstructionElement& obstacle) const;
  irr::scene::IMeshSceneNode* getNode() const { return node; }

 private:
  // Whether the drawing of an obstacle with its top at topMetres changes between the altitudes.
  static bool altitudeChangeAltersDrawing(IMap2D* map, double topMetres, double from, double to);
  void setColor3D(irr::video::SColor colour);

  irr::scene::ISceneManager* sceneManager;
  irr::video::ITexture* highTexture;
  irr::video::ITexture* lowTexture;
  irr::scene::IMesh* mesh;
  irr::scene::IMeshSceneNode* node = nullptr;
  // Obstacles too small for the map, told once each.
  std::unordered_set<int> reportedSmall;
};

#endif
