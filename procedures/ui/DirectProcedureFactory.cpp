/*
 * Makes one offer per suitable element and needs no dialog. setup only stores the element's index
 * and answers at once, and Create then looks that index up in the chart, so setup has to come
 * first.
 */
#include "DirectProcedureFactory.h"

#include "DirectProcedure.h"
#include "IChartElement.h"
#include "diagnostics.h"

bool DirectProcedureFactory::areProceduresPossible(IChartElement* element) {
  if (!element) return false;
  const IChartElement::Type type = element->getType();
  return type == IChartElement::WAYPOINT || type == IChartElement::NDB || type == IChartElement::VOR ||
         type == IChartElement::AIRPORT;
}

std::list<IndicatedProcedure> DirectProcedureFactory::getPossibleProcedures(IChartElement* element, int chartIndex) {
  if (!areProceduresPossible(element)) return {};
  return {IndicatedProcedure{chartIndex, "Direct", this, {}}};
}

// The element itself is not kept, only its index; a second setup before Create replaces the first.
int DirectProcedureFactory::setup(IndicatedProcedure& procedure, IChartElement*) {
  pendingChartIndex = procedure.chartIndex;
  return ADD_AFTER_CURRENT;
}

std::unique_ptr<IProcedure> DirectProcedureFactory::Create() {
  return DirectProcedure::toElement(chart(), pendingChartIndex, this);
}

// The object is built first and then asked for its load problem, since a constructor cannot return
// null. An empty text means it loaded.
std::unique_ptr<IProcedure> DirectProcedureFactory::CreateFromIni(IChartElementSource* source, const IniFile& file,
                                                                  const std::string& section, unsigned index) {
  auto direct = std::make_unique<DirectProcedure>(source, file, section, index, this);
  if (direct->getLoadProblem().empty()) return direct;
  diag("Saved direct-to %u of %s left out: %s\n", index, section.c_str(), direct->getLoadProblem().c_str());
  return nullptr;
}
