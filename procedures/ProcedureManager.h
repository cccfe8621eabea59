#ifndef VANTREL_PROCEDUREMANAGER_H
#define VANTREL_PROCEDUREMANAGER_H

#include "FlightPlan.h"
#include "IProcedureManager.h"
#include "RouteProfiles.h"
#include "SavedFlightPlans.h"
#include "TunnelMesh.h"
#include "airportsAlongRoute.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class FlightData;
class IChartElementSource;
class IPilotMessages;
class IProcedureFactory;
class IUserNotice;
class TunnelWorker;

// What the flight plan manager is given by the program's composition root.
struct ProcedureManagerServices {
  // The frame's flight data the procedures are flown from; null: nothing known of the aircraft.
  const FlightData* flight = nullptr;
  // The navigation database of the moment (null while none is open).
  std::function<IChartElementSource*()> chart;
  // After every change of the plan (the panels are told there).
  std::function<void()> planChanged;
  // After the courses were built anew and the panels told (the route's profile follows them).
  std::function<void()> coursesChanged;
  // A refusal or a failure the pilot must read.
  std::function<void(const std::wstring&)> tellPilot;
  // Told in a box of a plans file that could not be read whole.
  IUserNotice* notices = nullptr;
  // The destination altitude warning and the pre-landing reminder.
  IPilotMessages* messages = nullptr;
  // The pilot's pre-landing reminder; empty for none.
  std::function<std::wstring()> preLandingReminder;
  // Asks for the procedure window for the element (null: from the current procedure's target).
  std::function<void(IChartElement* element, int index, bool keepSelection)> procedureWindow;
  // Where the stored flight plans are kept ("data/fpl.ini").
  std::string savedPlansPath;
  // Where the active plan is kept from one run to the next; empty: it is not kept.
  std::string activePlanPath;
  // The rectangle the tunnel is built of; without one no tunnel is built.
  TunnelMeshPart tunnelRing;
  // Before the active tunnel is replaced (views drop what they made of it), and after.
  std::function<void()> tunnelNodesDelete;
  std::function<void()> tunnelMeshExchanged;
  // The millisecond clock; the program's own when not given.
  std::function<uint64_t()> nowMs;
  // The terrain thread's manager of the chart of the moment (null while there is none), the stretch
  // the moving map shows, and the samples of a terrain profile: for the route's profiles.
  std::function<ITerrainManager*()> terrain;
  std::function<MapViewSpan()> mapView;
  unsigned profileSamples = 512;
};

// The one owner of the active flight plan, its procedure factories and the stored plans. Each frame
// it feeds the current procedure the aircraft's values, warns near the destination airport and goes
// on to the next procedure when the current one is finished. Main thread only.
class ProcedureManager : public IProcedureManager {
 public:
  // Within this height above the destination (feet) and above this ground speed (knots) the
  // aircraft is warned that it is low.
  static constexpr int ALTITUDE_WARNING_BAND_FT = 599;
  static constexpr double ALTITUDE_WARNING_SPEED_KT = 15.0;
  static constexpr int ALTITUDE_WARNING_MS = 1000;
  // The pre-landing reminder: within this height (feet) and distance (metres) of the destination.
  static constexpr int REMINDER_BAND_FT = 1499;
  static constexpr double REMINDER_RADIUS_M = 3704.0;
  static constexpr int REMINDER_MS = 120000;

  explicit ProcedureManager(ProcedureManagerServices services);
  ~ProcedureManager() override;
  ProcedureManager(const ProcedureManager&) = delete;
  ProcedureManager& operator=(const ProcedureManager&) = delete;

  // Factories in their registration order; the order is the procedure type.
  void addProcedureFactory(std::unique_ptr<IProcedureFactory> factory);
  int getProcedureFactoryCount() const { return static_cast<int>(factories.size()); }
  IProcedureFactory* getProcedureFactory(int i) const { return factories.at(static_cast<size_t>(i)).get(); }
  IProcedureFactory* findProcedureFactorybyType(IProcedure::Type type) const;
  // The factories build their dialogs again for the new screen.
  void OnScreenChanged();

  FlightPlan& plan() { return flightPlan; }
  const FlightPlan& plan() const { return flightPlan; }

  void Update(bool mainLoop) override;
  IProcedure* getCurrentProcedure() override { return flightPlan.getCurrentProcedure(); }
  IProcedure* getNullProcedure() override { return flightPlan.getNullProcedure(); }
  std::vector<IProcedure*> getRemainingProcedures() override { return flightPlan.getRemainingProcedures(); }
  // A waypoint that is not public offers none.
  bool areProceduresPossible(IChartElement* element) override;
  bool isDirectToPossible(IChartElement* element) override;
  void newProcedure(IChartElement* element, int index, bool fromDetails) override;
  void addDirectAfterCurrent(const ProcedureLocation& location) override;
  void insertDirectShortest(const ProcedureLocation& location) override;
  void addDirectBeforeOther(const ProcedureLocation& location, IProcedure* other) override;
  bool isProcedureInFPL(IProcedure* procedure) override { return flightPlan.isProcedureInFPL(procedure); }
  void deleteProcedure(IProcedure* procedure) override { flightPlan.deleteProcedure(procedure); }
  void deleteAllProcedures() override { flightPlan.deleteAllProcedures(); }
  void calculateCourseList() override { calculateCourseList(true); }
  void refreshGuidance() override;
  // Builds the courses anew; with notify the panels are told and the route's profile follows
  // (keepAirspaces: the same route, so the newest profile's airspaces are taken over).
  bool calculateCourseList(bool notify, bool keepAirspaces = false);
  // A procedure set up by its factory: behind the current one for ADD_AFTER_CURRENT, else where the
  // route grows least; then the courses are built. A null one is refused with a message.
  void insertNewProcedure(std::unique_ptr<IProcedure> procedure, int setupResult);
  void removeProceduresWithShortCourseLists(double length, bool recalculate);

  // Stored plans: the active plan under a name, a stored plan as the active one (from its first
  // procedure), the file written (a failure is told), and the exchange text.
  void insertFlightPlan(const std::string& name);
  void retrieveFlightPlan(const std::string& name);
  bool saveFlightPlans();
  IniFile* getSavedFlightPlans() { return savedPlans.getSavedFlightPlans(); }
  std::string exportData() const { return savedPlans.exportData(); }
  // A text that is not a whole set of plans changes nothing and is not saved: false.
  bool importData(const std::string& text, bool merge);
  // The active plan as it was kept last, from the procedure that was current (once the chart is open).
  void restoreActivePlan();

  // The airports within width / 2 metres of the rest of the route, in route order.
  std::list<int> findAirportsInCorridor(double width, const AirportKinds& kinds);

  // Key of the pre-landing reminder in the message area (the altitude warning's is the manager).
  const void* reminderKey() const { return &reminderShown; }
  // The terrain profiles of the side view: the newest, the one before it, and a count of those
  // received. Forcing the profile along the heading asks for one at once; ending it asks for the
  // route's profile again.
  PointCall* getLastPointCall() const { return profiles.getLastPointCall(); }
  PointCall* getPointCallBeforeLast() const { return profiles.getPointCallBeforeLast(); }
  uint64_t getProfileGeneration() const { return profiles.getGeneration(); }
  bool getForceNoFPLPC() const { return profiles.getForceNoFPLPC(); }
  void setForceNoFPLPC(bool force);
  // The profiles' terrain callback, for what hands them to the terrain thread.
  RouteProfiles& routeProfiles() { return profiles; }

  // Null without a tunnel worker.
  const TunnelMesh* getActiveTunnel() const override;
  // How often the tunnel worker is handed the aircraft, at most.
  static constexpr uint64_t HAND_OVER_PERIOD_MS = 500;

 private:
  IChartElementSource* chart() const { return services.chart ? services.chart() : nullptr; }
  std::vector<IProcedureFactory*> factoryList() const;
  std::unique_ptr<IProcedure> directTo(const ProcedureLocation& location);
  void feedGuidance(IProcedure& procedure, const AircraftState& state);
  void checkDestination(IProcedure& procedure, const ChartPosition& position, double altitude, double groundSpeed);
  void remindBeforeLanding(int heightFt, double distance);
  void tellPilot(const std::wstring& text) const;
  // After every change of the plan: the panels are told and the plan is kept for the next run.
  void planChanged();
  // Replaces the active plan by the stored plan of the name, its courses not yet built.
  void retrieveFrom(const SavedFlightPlans& plans, const std::string& name);
  // Hands the worker the aircraft (and with newCourse the current course) and shows a finished tunnel.
  void handOverToTunnel(bool newCourse);

  ProcedureManagerServices services;
  std::vector<std::unique_ptr<IProcedureFactory>> factories;
  FlightPlan flightPlan;
  SavedFlightPlans savedPlans;
  SavedFlightPlans activePlan;
  bool keepingFailed = false;
  bool restoring = false;
  bool reminderShown = false;
  bool coursesAwaitPosition = false;
  uint64_t lastHandOverMs = 0;
  std::unique_ptr<TunnelWorker> tunnel;
  RouteProfiles profiles;
};

#endif
