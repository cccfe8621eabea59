#ifndef VANTREL_AREATILEINDEX_H
#define VANTREL_AREATILEINDEX_H

#include "OSMTileIndex.h"

#include <string>
#include <vector>

// The tiles of an area download that are on disk (<tileDirectory><zoom>/<x>/<y>.png), added to a
// tile index file (one "tiles/<zoom>/<x>/<y>.png" a line) next to those it names already, so that the
// tile updater, which deletes every cached tile no index names, keeps them. False when the index
// cannot be written; the earlier index then stays as it was.
bool recordAreaTiles(const std::string& indexPath, const std::string& tileDirectory,
                     const std::vector<OSMTileIndex>& tiles);

#endif
