/*
 * Makes terrain managers that share the one host held here, so panels set later reach managers
 * already made.
 */
#include "TerrainManagerFactory.h"

#include "TerrainManager.h"

TerrainManagerFactory::TerrainManagerFactory(TerrainHostServices services, unsigned long systemMemory,
                                             unsigned int processorCount)
    : host(std::move(services)), systemMemory(systemMemory), processorCount(processorCount) {}

ITerrainManager* TerrainManagerFactory::create(const std::string& terrainDirectory, bool check, int treeType,
                                               int size) {
  TerrainManagerSettings settings;
  // Read at each creation: a manager gets the level of that moment, or 0 while there are no shared
  // settings.
  settings.detailLevel = host.terrainDetailLevel();
  settings.systemMemory = systemMemory;
  settings.processorCount = processorCount;
  return new TerrainManager(&host, settings, terrainDirectory, check,
                            static_cast<TerrainManager::TerrainTreeType>(treeType), size);
}
