#ifndef VANTREL_WAYPOINTFACTORY_H
#define VANTREL_WAYPOINTFACTORY_H

#include "ASingleFormFactory.h"

// Waypoints, public ones and the user's own, with their airway usage. A custom one is edited in one form.
class WaypointFactory : public ASingleFormFactory {
 public:
  explicit WaypointFactory(Context* context, const ChartRenderServices& services = ChartRenderServices());

  std::wstring getName() override { return L"Waypoint"; }
};

#endif
