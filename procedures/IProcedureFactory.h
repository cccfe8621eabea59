#ifndef VANTREL_IPROCEDUREFACTORY_H
#define VANTREL_IPROCEDUREFACTORY_H

#include "IProcedure.h"

#include <rect.h>

#include <list>
#include <map>
#include <memory>
#include <string>

class IChartElement;
class IProcedureFactory;

// A procedure offered at a chart element: made by getPossibleProcedures, handed to setup and
// renderPreview.
struct IndicatedProcedure {
  int chartIndex = 0;
  // The label in menus.
  std::string name;
  IProcedureFactory* factory = nullptr;
  // Procedure-specific values (none for a direct-to).
  std::map<std::string, std::string> parameters;
};

// Makes the procedures of one type: offers them at chart elements, sets them up, creates them new
// or from a saved flight plan and draws their previews. Main thread only.
class IProcedureFactory {
 public:
  // What setup asks of the flight plan.
  enum SetupResult { NO_PROCEDURE = 0, ADD_AFTER_CURRENT = 1, INSERT_SHORTEST = 2 };

  virtual ~IProcedureFactory() = default;

  // The factory's general values for a new procedure of its making.
  virtual void writeGeneralValues(ProcedureSettings& settings) = 0;
  virtual std::list<IndicatedProcedure> getPossibleProcedures(IChartElement* element, int chartIndex) { return {}; }
  virtual bool areProceduresPossible(IChartElement* element) { return false; }
  // The procedure the last setup chose; null when it cannot be made (the reason is told).
  virtual std::unique_ptr<IProcedure> Create() = 0;
  // The procedure at the index of a saved flight plan's section; null when it cannot be made.
  virtual std::unique_ptr<IProcedure> CreateFromIni(IChartElementSource* chart, const IniFile& file,
                                                    const std::string& section, unsigned index) = 0;
  // The name saved under "proc[<index>].name".
  virtual std::string getName() const = 0;
  virtual IProcedure::Type getType() const = 0;
  // A SetupResult.
  virtual int setup(IndicatedProcedure& procedure, IChartElement* element) { return NO_PROCEDURE; }
  // Draws the preview of the offer into the screen rectangle.
  virtual void renderPreview(IndicatedProcedure* offer, irr::core::rect<int> rect) = 0;
  virtual void OnScreenChanged() {}
};

#endif
