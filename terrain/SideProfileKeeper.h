#ifndef VANTREL_SIDEPROFILEKEEPER_H
#define VANTREL_SIDEPROFILEKEEPER_H

#include "ChartPosition.h"
#include "ITerrainPointCallback.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class IProcedure;
class IProcedureManager;
class ITerrainManager;
class PointCall;

// What the keeper reads of the program: the aircraft's position and heading (false while the
// position is not known), the terrain manager of the moment (null while there is none), the flight
// plan, and the distance ahead the moving map shows (metres, 0 when unknown).
struct SideProfileServices {
  std::function<bool(ChartPosition& position, double& heading)> aircraft;
  std::function<ITerrainManager*()> terrain;
  IProcedureManager* plan = nullptr;
  std::function<double()> mapRange;
};

// The height profiles of the side view: along the flight plan's course with its planned altitudes
// and one altitude knob per procedure whose altitude the pilot may change, or, when the plan is
// empty or the pilot forces it, along the present heading over the distance the map shows
// (vertical situation). It asks the terrain thread for a new profile when the plan changed, and
// every few seconds in vertical situation; it keeps the newest profile and the one before it, which
// stays shown while the newest one's airspaces are found. Main thread only.
class SideProfileKeeper : public ITerrainPointCallback {
 public:
  static constexpr unsigned SAMPLES = 256;
  // How often a vertical situation profile is asked for anew.
  static constexpr uint32_t VERTICAL_SITUATION_PERIOD_MS = 5000;

  explicit SideProfileKeeper(SideProfileServices services);
  ~SideProfileKeeper() override;
  SideProfileKeeper(const SideProfileKeeper&) = delete;
  SideProfileKeeper& operator=(const SideProfileKeeper&) = delete;

  // Asks for a new profile when one is due.
  void Update(uint64_t nowMs);
  void OnPointCallResult(PointCall* call) override;

  // The newest profile and the one before it; null while there is none.
  PointCall* getLastPointCall() const { return last.get(); }
  PointCall* getPointCallBeforeLast() const { return beforeLast.get(); }
  // Counts the profiles received, so that what is made of the newest can be made once.
  uint64_t getGeneration() const { return generation; }

  // Vertical situation even while the plan has procedures.
  bool getForceNoFPLPC() const { return forceNoPlan; }
  void setForceNoFPLPC(bool force);
  // The course changed (an altitude knob was let go): the plan's courses are built again and a new
  // profile asked for.
  void calculateCourseList();

  // The profiles asked for, as they go to the terrain thread (before their heights are known).
  PointCall* makeHeadingProfile(const ChartPosition& position, double heading, double length);
  PointCall* makePlanProfile(const std::vector<IProcedure*>& procedures);

 private:
  bool followsPlan() const;
  bool request(uint64_t nowMs);
  // What tells a changed plan: its procedures, their course lengths and location altitudes.
  std::vector<double> planSignature() const;

  SideProfileServices services;
  std::unique_ptr<PointCall> last;
  std::unique_ptr<PointCall> beforeLast;
  uint64_t generation = 0;
  bool forceNoPlan = false;
  bool due = true;
  uint64_t lastRequestMs = 0;
  std::vector<double> seenPlan;
};

#endif
