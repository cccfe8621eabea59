/*
 * Keeps the named plans as sections of one in-memory IniFile and turns procedures into keys and
 * back. Storing numbers the procedures from 0 and lets each write its own keys; retrieving reads
 * the count, checks it against the entries present and hands each entry to the factory it names.
 * An import has to pass findPlanSetProblem before the stored plans are touched. Storing and
 * importing change memory alone, so save has to follow for the file to change.
 */
#include "SavedFlightPlans.h"

#include "IProcedure.h"
#include "IProcedureFactory.h"
#include "diagnostics.h"
#include "iniDamage.h"
#include "iniLastGoodCopy.h"
#include "timing.h"

#include <charconv>

namespace {

const char* const COUNT_KEY = "cnt";
const char* const KEY_PREFIX = "proc[";

// The name key of the first entry is "proc[0].name"; the spelling must match what the procedures
// write through insertInIni.
std::string entryKey(unsigned n, const char* key) { return KEY_PREFIX + std::to_string(n) + "]." + key; }

// An unsigned 32-bit decimal and nothing else.
bool parseCount(const std::string& text, unsigned& count) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, count);
  // Text left over after the digits fails, as in "3x", and so do a sign, a leading blank and
  // 4294967296, which overflows. In the "3x" case count has already been set to 3, so callers must
  // not use it after false.
  return result.ec == std::errc() && result.ptr == end;
}

// Null factories are skipped and the first of equal names wins. The factory stays the caller's.
IProcedureFactory* factoryNamed(const std::vector<IProcedureFactory*>& factories, const std::string& name) {
  for (IProcedureFactory* factory : factories) {
    if (factory && factory->getName() == name) return factory;
  }
  return nullptr;
}

// How many entries of the section a reader may visit: the count, or fewer when the section lacks
// the entry's name key.
unsigned entriesHeld(const IniFile::Section& section, unsigned count, const std::string& plan) {
  for (unsigned n = 0; n < count; ++n) {
    // The walk stops at the first gap: a count of 5 with names for 0, 1 and 3 gives 2, and entry 3
    // is not visited. A huge damaged count therefore costs no more than the entries really there.
    if (section.count(entryKey(n, "name")) == 0) {
      diag("Saved flight plan \"%s\" counts %u procedures but holds %u; the rest is ignored\n", plan.c_str(), count,
           n);
      return n;
    }
  }
  return count;
}

std::string sectionProblem(const std::string& name, const IniFile::Section& section) {
  // Keys without a section header have no plan to belong to, so the nameless section passes only
  // when it is empty.
  if (name.empty()) return section.empty() ? std::string() : "values stand outside a plan";
  unsigned count = 0;
  const auto countText = section.find(COUNT_KEY);
  if (countText == section.end() || !parseCount(countText->second, count))
    return "plan \"" + name + "\" has no valid count";
  for (const auto& [key, value] : section) {
    // Only the start of the key is compared, because the fields after the index are the
    // procedures' own affair.
    if (key != COUNT_KEY && key.rfind(KEY_PREFIX, 0) != 0) return "plan \"" + name + "\" holds the key " + key;
  }
  // Every entry has a name key, so the count cannot exceed the keys the section holds.
  if (count > section.size()) return "plan \"" + name + "\" counts more procedures than it holds";
  // The indexes must run from 0 without a gap: a count of 2 with names for 0 and 2 fails on
  // procedure 1.
  for (unsigned n = 0; n < count; ++n) {
    if (section.count(entryKey(n, "name")) == 0) return "plan \"" + name + "\" lacks procedure " + std::to_string(n);
  }
  return {};
}

}  // namespace

SavedFlightPlans::SavedFlightPlans(std::string path) : path(std::move(path)) {
  // The parameter of the same name has been moved from, so the member must be read through this.
  if (this->path.empty()) return;
  const IniRecovery read = readKeepingDamage(this->path, plans, static_cast<std::time_t>(getEpochSecs()));
  // Other outcomes leave damage empty, which damageReport passes on as nothing to tell.
  if (read.outcome != IniRecovery::RESTORED && read.outcome != IniRecovery::DAMAGED) return;
  damage = recoveryReport("flight plans", this->path, read,
                          read.outcome == IniRecovery::RESTORED ? "The last good copy of the plans is used."
                                                                : "There is no good copy: the plans that could be read are used.");
  diag("%s\n", damage.c_str());
}

void SavedFlightPlans::insertFlightPlan(const std::string& name, const std::vector<IProcedure*>& procedures,
                                        IChartElementSource* chart) {
  // Without this, a plan of two procedures stored over one of five would keep the old entries 2 to
  // 4.
  plans.removeSection(name);
  unsigned n = 0;
  for (IProcedure* procedure : procedures) {
    if (!procedure) continue;
    // The number advances only for a procedure that is written, so a null leaves no gap: A, null,
    // B become entries 0 and 1 with a count of 2.
    procedure->insertInIni(chart, &plans, name, n++);
  }
  plans.set(name, COUNT_KEY, std::to_string(n));
}

std::vector<std::unique_ptr<IProcedure>> SavedFlightPlans::retrieveFlightPlan(
    const std::string& name, const std::vector<IProcedureFactory*>& factories, IChartElementSource* chart) const {
  std::vector<std::unique_ptr<IProcedure>> loaded;
  if (!plans.isSectionAvailable(name)) return loaded;
  const IniFile::Section& section = plans.getSection(name);
  unsigned count = 0;
  if (!parseCount(plans.get(name, COUNT_KEY), count)) return loaded;
  count = entriesHeld(section, count, name);
  for (unsigned n = 0; n < count; ++n) {
    IProcedureFactory* factory = factoryNamed(factories, plans.get(name, entryKey(n, "name")));
    if (!factory) continue;
    // A factory may return null for an entry it cannot rebuild; the entry is passed over, so the
    // result can be shorter than the count while the stored section stays as it is.
    if (std::unique_ptr<IProcedure> procedure = factory->CreateFromIni(chart, plans, name, n))
      loaded.push_back(std::move(procedure));
  }
  return loaded;
}

bool SavedFlightPlans::save() const { return saveKeepingCopy(plans, path); }

std::string SavedFlightPlans::findPlanSetProblem(const std::string& text) {
  const IniDamage damage = findIniDamage(text);
  // The raw text is checked ahead of parsing, so damage is reported as such and not as whatever
  // the parser made of it.
  if (damage.found()) return damage.description;
  IniFile parsed;
  parsed.setFromString(text);
  for (const auto& [name, section] : parsed.getSections()) {
    std::string problem = sectionProblem(name, section);
    if (!problem.empty()) return problem;
  }
  return {};
}

bool SavedFlightPlans::importData(const std::string& text, bool merge) {
  const std::string problem = findPlanSetProblem(text);
  if (!problem.empty()) {
    diag("Flight plans not imported: %s\n", problem.c_str());
    return false;
  }
  IniFile imported;
  imported.setFromString(text);
  // Clearing waits until the text has passed the check, so a rejected import loses nothing.
  if (!merge) plans.clear();
  for (const auto& [name, section] : imported.getSections()) {
    // With A stored and a text holding A and B, a merge keeps the stored A and adds B; without
    // merge the plans are empty by now and both come from the text.
    if (!name.empty() && !plans.isSectionAvailable(name)) plans.setSection(name, section);
  }
  return true;
}
