/*
 * Pairs a recycled tile object with a recycled height array, with the heights pointer recording
 * whether the object holds one.
 */
#include "terrainCollectors.h"

#include "MMTerrainNode.h"

ArrayAllocationCollector<int16_t, TILE_SAMPLES> mmDataCollector("mmDataCollector");
ObjectAllocationCollector<MMData> mmObjCollector("mmObjCollector");

MMData* loadMMDataWithCollector(MMTerrainNode* node, const std::string& directory) {
  int16_t* buffer = mmDataCollector.get();
  MMData* data = mmObjCollector.get();
  data->heights = nullptr;
  node->loadCorrespondingData(directory, data, buffer);
  // Still null means the load left the array unused; returnMMGarbage could not find it later.
  if (!data->heights) mmDataCollector.giveBack(buffer);
  return data;
}

void returnMMGarbage(MMData* data) {
  if (data->heights) mmDataCollector.giveBack(data->heights);
  data->heights = nullptr;
  mmObjCollector.giveBack(data);
}
