// The stored flight plans: the text read as "data/fpl.ini" (every plan loaded, whatever its count
// claims) and as an exchange text (taken only when it is a whole set of plans). Loading stops at
// the entries a plan holds, an accepted text is exported as it was taken, and a refused one leaves
// the stored plans as they were.
#include "DirectProcedure.h"
#include "FuzzSupport.h"
#include "IProcedureFactory.h"
#include "NullProcedureFactory.h"
#include "SavedFlightPlans.h"

#include <string>
#include <vector>

namespace {

class DirectFactory : public NullProcedureFactory {
 public:
  std::unique_ptr<IProcedure> CreateFromIni(IChartElementSource* chart, const IniFile& file,
                                            const std::string& section, unsigned index) override {
    return std::make_unique<DirectProcedure>(chart, file, section, index, this);
  }
  std::string getName() const override { return "Direct"; }
  IProcedure::Type getType() const override { return IProcedure::DIRECT; }
};

void loadEveryPlan(const SavedFlightPlans& plans, IniFile& ini, const std::vector<IProcedureFactory*>& factories) {
  for (const auto& [name, section] : ini.getSections()) {
    const auto loaded = plans.retrieveFlightPlan(name, factories, nullptr);
    if (loaded.size() > section.size()) fuzzFailure("more procedures than the plan has keys");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  NullProcedureFactory none;
  DirectFactory direct;
  const std::vector<IProcedureFactory*> factories{&none, &direct};

  SavedFlightPlans stored("");
  IniFile* file = stored.getSavedFlightPlans();
  file->setFromString(text);
  loadEveryPlan(stored, *file, factories);

  SavedFlightPlans exchanged("");
  exchanged.getSavedFlightPlans()->set("Kept", "cnt", "0");
  const std::string before = exchanged.exportData();
  const bool taken = exchanged.importData(text, false);
  if (taken != SavedFlightPlans::findPlanSetProblem(text).empty()) fuzzFailure("import and its check disagree");
  if (!taken) {
    if (exchanged.exportData() != before) fuzzFailure("a refused text changed the stored plans");
    return 0;
  }
  IniFile expected;
  expected.setFromString(text);
  if (exchanged.exportData() != expected.toString()) fuzzFailure("an accepted text was not taken as it was");
  loadEveryPlan(exchanged, *exchanged.getSavedFlightPlans(), factories);
  return 0;
}
