#ifndef VANTREL_DIRECTPROCEDUREFACTORY_H
#define VANTREL_DIRECTPROCEDUREFACTORY_H

#include "GeneralProcedureFactory.h"

// Offers "Direct" at waypoints, NDBs, VORs and airports and makes the direct-to without a dialog:
// it is added after the current procedure. Registered as procedure type 1, "Direct".
class DirectProcedureFactory : public GeneralProcedureFactory {
 public:
  explicit DirectProcedureFactory(ProcedureFactoryServices services) : GeneralProcedureFactory(std::move(services)) {}

  std::string getName() const override { return "Direct"; }
  IProcedure::Type getType() const override { return IProcedure::DIRECT; }
  bool areProceduresPossible(IChartElement* element) override;
  std::list<IndicatedProcedure> getPossibleProcedures(IChartElement* element, int chartIndex) override;
  // Remembers the offer's element for the next Create.
  int setup(IndicatedProcedure& procedure, IChartElement* element) override;
  // Null (and said in the log) when the chart no longer holds the element.
  std::unique_ptr<IProcedure> Create() override;
  // Null (and said in the log) when the saved procedure has no usable location.
  std::unique_ptr<IProcedure> CreateFromIni(IChartElementSource* chart, const IniFile& file, const std::string& section,
                                            unsigned index) override;

 private:
  int pendingChartIndex = 0;
};

#endif
