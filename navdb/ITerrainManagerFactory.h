#ifndef VANTREL_ITERRAINMANAGERFACTORY_H
#define VANTREL_ITERRAINMANAGERFACTORY_H

#include <string>

class ITerrainManager;

// Creates the terrain manager that the navigation database owns; the terrain subsystem sits above
// the database and supplies it.
class ITerrainManagerFactory {
 public:
  virtual ~ITerrainManagerFactory() = default;
  // A new manager over the terrain folder whose thread is running, owned by the caller.
  virtual ITerrainManager* create(const std::string& terrainDirectory, bool check, int treeType, int size) = 0;
};

#endif
