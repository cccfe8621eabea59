#ifndef VANTREL_IMATERIALTYPES_H
#define VANTREL_IMATERIALTYPES_H

#include <EMaterialTypes.h>

#include <string>

// The engine material types registered under names ("Solid", "Alpha") by the material manager of
// the 3D view.
class IMaterialTypes {
 public:
  virtual ~IMaterialTypes() = default;
  virtual irr::video::E_MATERIAL_TYPE getMaterialType(const std::string& name) = 0;
};

#endif
