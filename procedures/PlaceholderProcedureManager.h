#ifndef VANTREL_PLACEHOLDERPROCEDUREMANAGER_H
#define VANTREL_PLACEHOLDERPROCEDUREMANAGER_H

#include "IProcedureManager.h"
#include "NullProcedureFactory.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class IChartElementSource;
class IProcedureFactory;
class SensorManager;

// What the flight plan placeholder is given by the program's composition root.
struct ProcedureManagerServices {
  SensorManager* sensors = nullptr;
  // The navigation database of the moment (null while none is open).
  std::function<IChartElementSource*()> chart;
  // After every change of the plan (the panels are told there).
  std::function<void()> planChanged;
  // A refusal the pilot must read.
  std::function<void(const std::wstring&)> tellPilot;
  // Which of the named offers the pilot takes: its position, or -1 for none.
  std::function<int(const std::vector<std::wstring>& names)> chooseOffer;
};

// Stands in for the flight plan until it is part of the build: a plan of at most one procedure. Every
// new procedure, wherever it is asked to go, replaces it; a new procedure at an element is one of the
// factories' offers there (the pilot chooses when there are several) set up by its factory, and the
// direct-tos the map asks for are the direct-to factory's. Each frame the
// procedure is fed the aircraft's values; a procedure that finishes stays active, as the last one
// of a plan does. Main thread only.
class PlaceholderProcedureManager : public IProcedureManager {
 public:
  explicit PlaceholderProcedureManager(ProcedureManagerServices services);
  ~PlaceholderProcedureManager() override;
  PlaceholderProcedureManager(const PlaceholderProcedureManager&) = delete;
  PlaceholderProcedureManager& operator=(const PlaceholderProcedureManager&) = delete;

  // Also builds the course of a procedure set before the aircraft's position was known.
  void Update(bool mainLoop) override;
  // Keeps the factories; the direct-to factory (type 1) offers and makes the direct-tos.
  void addProcedureFactory(std::unique_ptr<IProcedureFactory> factory);
  // The factories build their dialogs again for the new screen.
  void OnScreenChanged();
  IProcedure* getCurrentProcedure() override;
  IProcedure* getNullProcedure() override { return nullProcedure.get(); }
  std::vector<IProcedure*> getRemainingProcedures() override;
  bool areProceduresPossible(IChartElement* element) override;
  bool isDirectToPossible(IChartElement* element) override;
  void newProcedure(IChartElement* element, int index, bool fromDetails) override;
  void addDirectAfterCurrent(const ProcedureLocation& location) override { setDirectTo(location); }
  void insertDirectShortest(const ProcedureLocation& location) override { setDirectTo(location); }
  void addDirectBeforeOther(const ProcedureLocation& location, IProcedure*) override { setDirectTo(location); }
  bool isProcedureInFPL(IProcedure* procedure) override { return procedure && procedure == active.get(); }
  void deleteProcedure(IProcedure* procedure) override;
  void calculateCourseList() override;
  void deleteCurrentProcedure() override { deleteProcedure(active.get()); }
  void deleteAllProcedures() override { deleteProcedure(active.get()); }

 private:
  void setDirectTo(const ProcedureLocation& location);
  // Makes the procedure the plan and builds its course; a null one is refused with the reason.
  void replacePlan(std::unique_ptr<IProcedure> procedure, const std::wstring& refusal);
  IChartElementSource* chart() const { return services.chart ? services.chart() : nullptr; }

  ProcedureManagerServices services;
  std::vector<std::unique_ptr<IProcedureFactory>> factories;
  IProcedureFactory* directFactory = nullptr;
  NullProcedureFactory nullFactory;
  std::unique_ptr<IProcedure> nullProcedure;
  std::unique_ptr<IProcedure> active;
};

#endif
