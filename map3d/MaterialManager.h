#ifndef VANTREL_MATERIALMANAGER_H
#define VANTREL_MATERIALMANAGER_H

#include "IMaterialTypes.h"
#include "shaderMaterial.h"

#include <map>
#include <string>

class ProcedureShaderCallback;
class TerrainShaderCallback;
class TerrainShading2D;
class VertexAndTextureColorCallback;
namespace irr {
class IrrlichtDevice;
}

// The engine material types of the 3D and 2D views by name. Every name starts as an engine
// material ("Solid", "VertexAlpha", "Alpha", ...); on a driver with shaders "Terrain",
// "VertexAndTextureColor" and "Procedure3D" become the shader materials of media/Shaders/, and the
// 2D terrain names those of the map's terrain shading. A shader material is built when its name is
// first asked for: each costs the driver memory and start time, and a page without a 3D view or
// a tunnel draws none. A shader that does not build keeps the name's engine material, with a line
// in the log. The callbacks exist on every driver, so the frame code sets their values without
// asking. Main thread only.
class MaterialManager : public IMaterialTypes {
 public:
  // terrain2D: the map's terrain shading, whose materials the 2D terrain names stand for (null:
  // solid).
  MaterialManager(irr::IrrlichtDevice* device, const TerrainShading2D* terrain2D);
  ~MaterialManager() override;
  MaterialManager(const MaterialManager&) = delete;
  MaterialManager& operator=(const MaterialManager&) = delete;

  // The type under the exact name (its shader built now if this is the first time); solid for any
  // other name.
  irr::video::E_MATERIAL_TYPE getMaterialType(const std::string& name) override;

  TerrainShaderCallback* getTerrainCallback() const { return terrainCallback; }
  ProcedureShaderCallback* getProcedureCallback() const { return procedureCallback; }

 private:
  // A shader material not built yet: its vertex and fragment files and its one variant.
  struct UnbuiltShader {
    const char* vertexFile;
    const char* fragmentFile;
    ShaderVariant variant;
  };
  void buildIfUnbuilt(const std::string& name);

  irr::IrrlichtDevice* device;
  std::map<std::string, irr::video::E_MATERIAL_TYPE> types;
  std::map<std::string, UnbuiltShader> unbuilt;
  TerrainShaderCallback* terrainCallback;
  VertexAndTextureColorCallback* vertexAndTextureColorCallback;
  ProcedureShaderCallback* procedureCallback;
};

#endif
