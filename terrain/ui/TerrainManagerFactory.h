#ifndef VANTREL_TERRAINMANAGERFACTORY_H
#define VANTREL_TERRAINMANAGERFACTORY_H

#include "ITerrainManagerFactory.h"
#include "TerrainHost.h"

// Makes the terrain manager the navigation database owns, with the program as its host. It must
// outlive every manager it made.
class TerrainManagerFactory : public ITerrainManagerFactory {
 public:
  // systemMemory and processorCount bound the threads of the terrain preparation.
  TerrainManagerFactory(TerrainHostServices services, unsigned long systemMemory, unsigned int processorCount);

  // The panels the managers hand their meshes and images to, once they exist.
  void setPanels(IPanelMeshNotices* meshNotices, IPanelDisplay* display, ISharedPanelSettings* shared) {
    host.setPanels(meshNotices, display, shared);
  }
  ITerrainManager* create(const std::string& terrainDirectory, bool check, int treeType, int size) override;

 private:
  TerrainHost host;
  unsigned long systemMemory;
  unsigned int processorCount;
};

#endif
