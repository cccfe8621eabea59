#ifndef VANTREL_TEST_SIDEPROFILES_H
#define VANTREL_TEST_SIDEPROFILES_H

// A flight plan of straight courses and a terrain manager that keeps the profiles asked of it, for
// the flight plan manager's terrain profiles, the side view and the 3D view.

#include "AProcedure.h"
#include "IProcedureManager.h"
#include "ITerrainManager.h"
#include "NullProcedureFactory.h"
#include "PointCall.h"
#include "ProcedureManager.h"

#include <memory>
#include <vector>

// A straight course from one position to another with a climb, whose altitude the pilot may set.
struct StraightProcedure : AProcedure {
  StraightProcedure(ChartPosition from, ChartPosition to, double fromAltitude, double toAltitude, bool entry = false)
      : AProcedure(nullptr) {
    locationType = FREE_LOCATION;
    location = to;
    CourseList course;
    for (int i = 0; i <= 10; ++i) {
      const double t = i / 10.0;
      CourseElement point;
      point.position = {from.longitude + t * (to.longitude - from.longitude), from.latitude + t * (to.latitude - from.latitude)};
      point.altitude = fromAltitude + t * (toAltitude - fromAltitude);
      point.isEntry = entry && i < 5;
      course.push_back(point);
    }
    setCourse(course);
  }
  Type getType() const override { return DIRECT; }
  std::string getName() const override { return "straight"; }
  bool isLocationAltitudeMutable() const override { return true; }
  void calculateCourseList(ChartPosition, double, double) override {}
  double getDesiredBearing(const FlightData*) const override { return 0; }
};

struct StraightPlan : IProcedureManager {
  void Update(bool) override {}
  IProcedure* getCurrentProcedure() override { return procedures.empty() ? none.get() : procedures.front(); }
  IProcedure* getNullProcedure() override { return none.get(); }
  std::vector<IProcedure*> getRemainingProcedures() override { return procedures; }
  bool areProceduresPossible(IChartElement*) override { return false; }
  void newProcedure(IChartElement*, int, bool) override {}
  void calculateCourseList() override { ++rebuilt; }
  const TunnelMesh* getActiveTunnel() const override { return tunnel; }

  std::vector<IProcedure*> procedures;
  int rebuilt = 0;
  const TunnelMesh* tunnel = nullptr;
  NullProcedureFactory nullFactory;
  std::unique_ptr<IProcedure> none = nullFactory.Create();
};

// Keeps what it is asked; serve() fills the heights with a ramp from rise metres per sample and
// hands the profile back as the terrain manager does.
struct ProfileTerrain : ITerrainManager {
  void Update() override {}
  void setPauseThreadRequest(bool) override {}
  void pauseThread(bool) override {}
  void dirtyCheck(bool) override {}
  void OnMustFreeMemory() override {}
  float getCurrentElevation(bool) override { return 0; }
  void requestTerrainImage(IPanel*, const ChartPosition&, const ChartPosition&, irr::video::IImage*) override {}
  void deleteTerrainImageRequestsFromCaller(IPanel*) override {}
  // A new request replaces the pending one of the same caller.
  void requestHeightPoints(PointCall* call) override {
    ++requests;
    asked.clear();
    asked.emplace_back(call);
  }

  // Delivers the pending request, its ground rising from base by rise per sample.
  PointCall* serve(float base, float rise) {
    std::unique_ptr<PointCall> call = std::move(asked.front());
    asked.clear();
    call->maxHeight = -10000;
    call->minHeight = 10000;
    for (unsigned i = 0; i < call->count; ++i) {
      call->heights[i] = base + rise * i;
      call->maxHeight = std::max(call->maxHeight, call->heights[i]);
      call->minHeight = std::min(call->minHeight, call->heights[i]);
    }
    PointCall* served = call.release();
    served->callback->OnPointCallResult(served);
    return served;
  }

  std::vector<std::unique_ptr<PointCall>> asked;
  int requests = 0;
};

// The flight plan manager over the flight data, its terrain profiles asked of the fake terrain.
struct ProfiledPlan {
  explicit ProfiledPlan(const FlightData* flight, unsigned samples = 256) {
    ProcedureManagerServices services;
    services.flight = flight;
    services.terrain = [this] { return &terrain; };
    services.profileSamples = samples;
    manager = std::make_unique<ProcedureManager>(services);
  }
  // A straight course appended to the plan.
  StraightProcedure* add(ChartPosition from, ChartPosition to, double fromAltitude, double toAltitude) {
    auto procedure = std::make_unique<StraightProcedure>(from, to, fromAltitude, toAltitude);
    StraightProcedure* added = procedure.get();
    manager->plan().addProcedureAfterCurrent(std::move(procedure));
    return added;
  }
  // The route's profile asked for anew and delivered, its ground rising from base by rise per sample.
  PointCall* deliver(float base, float rise) {
    manager->calculateCourseList(true);
    return terrain.serve(base, rise);
  }

  ProfileTerrain terrain;
  std::unique_ptr<ProcedureManager> manager;
};

#endif
