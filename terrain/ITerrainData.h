#ifndef VANTREL_ITERRAINDATA_H
#define VANTREL_ITERRAINDATA_H

// The height data of one terrain tile; deleting it frees everything it owns.
class ITerrainData {
 public:
  virtual ~ITerrainData() = default;
};

#endif
