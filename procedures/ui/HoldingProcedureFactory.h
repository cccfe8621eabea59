#ifndef VANTREL_HOLDINGPROCEDUREFACTORY_H
#define VANTREL_HOLDINGPROCEDUREFACTORY_H

#include "GeneralProcedureFactory.h"
#include "HoldingProcedureDialog.h"

#include <memory>

// Offers a holding at waypoints, NDBs, VORs and at no element (the aircraft's own position) and sets
// it up in its full-screen dialog: the inbound course (the direct course from the aircraft to the
// fix when it is far enough, else the present heading), the leg length and the turns. Registered as
// procedure type 2, "Holding".
class HoldingProcedureFactory : public GeneralProcedureFactory {
 public:
  explicit HoldingProcedureFactory(ProcedureFactoryServices services);
  ~HoldingProcedureFactory() override;

  std::string getName() const override { return "Holding"; }
  IProcedure::Type getType() const override { return IProcedure::HOLDING; }
  bool areProceduresPossible(IChartElement* element) override;
  // One offer; its "cpos" parameter is "1" for the own position (no element), "0" at an element.
  std::list<IndicatedProcedure> getPossibleProcedures(IChartElement* element, int chartIndex) override;
  // Runs the dialog: 0 when left without a holding (Back, a screen change, or a holding at the own
  // position while no position is known, which the pilot is told), 1 for Add Directly, 2 for Insert.
  int setup(IndicatedProcedure& offer, IChartElement* element) override;
  // The holding the last accepted setup chose; null (and said in the log) when its element is gone.
  std::unique_ptr<IProcedure> Create() override;
  // Null (and said in the log) when the saved holding has no usable location.
  std::unique_ptr<IProcedure> CreateFromIni(IChartElementSource* chart, const IniFile& file, const std::string& section,
                                            unsigned index) override;
  void OnScreenChanged() override;

  // The straight distance below which the inbound course is the present heading: the diameter of a
  // turn of 3 degrees per second at the planned ground speed, metres.
  double minimumDistance() const;
  HoldingProcedureDialog* getHoldingDialog() const { return dialog.get(); }

 private:
  void initScreenRelated();
  // The course, leg and turns the dialog opens with.
  void startValues(IChartElement* element);
  // Takes what the dialog shows; false (and the pilot told) when the leg length is unusable.
  bool takeDialogValues();

  double course = 0.0;
  double legLength = 2.0;
  bool rightTurns = true;
  bool atOwnPosition = false;
  int elementIndex = 0;
  ChartPosition ownPosition{0, 0};
  bool ownPositionKnown = false;
  std::unique_ptr<HoldingProcedureDialog> dialog;
};

#endif
