#ifndef VANTREL_SAVEDFLIGHTPLANS_H
#define VANTREL_SAVEDFLIGHTPLANS_H

#include "IniFile.h"

#include <memory>
#include <string>
#include <vector>

class IChartElementSource;
class IProcedure;
class IProcedureFactory;

// The flight plans the pilot stored by name, one section each in "data/fpl.ini": "cnt" and the
// keys "proc[n].*" that each procedure writes, "proc[n].name" naming the factory that rebuilds it.
// The file is written only by save; the exchange text is the file's own text. Main thread only.
class SavedFlightPlans {
 public:
  // Loads the file at path; a missing one gives no plans. One that cannot be read whole is kept
  // aside and replaced by its last good copy, or else by the plans before the damage
  // (readKeepingDamage), and damageReport says so.
  explicit SavedFlightPlans(std::string path);
  // What the pilot is told of a file that could not be read whole; empty when it was.
  std::string damageReport() const { return damage; }

  // Stores the procedures as the plan of the name, replacing every key of an earlier plan of it.
  void insertFlightPlan(const std::string& name, const std::vector<IProcedure*>& procedures,
                        IChartElementSource* chart);
  // The procedures of the stored plan, in order; entries no factory names or can rebuild are left
  // out. Nothing for a name not stored or without a valid count. The count is trusted only as far
  // as the section holds its entries (a damaged count is said in the log).
  std::vector<std::unique_ptr<IProcedure>> retrieveFlightPlan(const std::string& name,
                                                              const std::vector<IProcedureFactory*>& factories,
                                                              IChartElementSource* chart) const;
  // Writes the file atomically with its last good copy; false (the file as it was) on failure.
  [[nodiscard]] bool save() const;
  // For the named-settings dialog, which lists and deletes sections.
  IniFile* getSavedFlightPlans() { return &plans; }
  std::string exportData() const { return plans.toString(); }
  // Takes the plans of an exchange text: with merge, those whose names are not stored yet; without,
  // the text's plans replace all. A text that is not a whole set of plans changes nothing: false.
  bool importData(const std::string& text, bool merge);
  // Why a text is not a set of plans; empty when it is.
  static std::string findPlanSetProblem(const std::string& text);

 private:
  std::string path;
  IniFile plans;
  std::string damage;
};

#endif
