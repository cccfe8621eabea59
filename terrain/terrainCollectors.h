#ifndef VANTREL_TERRAINCOLLECTORS_H
#define VANTREL_TERRAINCOLLECTORS_H

#include "AllocationCollector.h"
#include "MMData.h"

#include <string>

class MMTerrainNode;

// Height arrays and tile objects recycled while the levels are computed, so that the number
// allocated follows the most in use at one time rather than the number of nodes.
extern ArrayAllocationCollector<int16_t, TILE_SAMPLES> mmDataCollector;
extern ObjectAllocationCollector<MMData> mmObjCollector;

// The node's tile in an object and array from the collectors; give it back with returnMMGarbage.
MMData* loadMMDataWithCollector(MMTerrainNode* node, const std::string& directory);
// Gives the array (when there is one) and the object back to their collectors.
void returnMMGarbage(MMData* data);

#endif
