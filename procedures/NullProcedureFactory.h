#ifndef VANTREL_NULLPROCEDUREFACTORY_H
#define VANTREL_NULLPROCEDUREFACTORY_H

#include "IProcedureFactory.h"

// The factory of the null procedure: no general values of its own, no offers, no preview.
class NullProcedureFactory : public IProcedureFactory {
 public:
  void writeGeneralValues(ProcedureSettings&) override {}
  std::unique_ptr<IProcedure> Create() override;
  // The saved values are not read.
  std::unique_ptr<IProcedure> CreateFromIni(IChartElementSource*, const IniFile&, const std::string&,
                                            unsigned) override {
    return Create();
  }
  std::string getName() const override { return "Unspecified"; }
  IProcedure::Type getType() const override { return IProcedure::NULL_PROCEDURE; }
  void renderPreview(IndicatedProcedure*, irr::core::rect<int>) override {}
};

#endif
