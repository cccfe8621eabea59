/*
 * Edits a custom airport through a chain of forms, driven by counters kept in the factory. Each
 * confirmation comes to afterConfirmation, which finishes the current section and then opens the
 * next form or answers STORE. While a runway form is open its section holds the texts shown in the
 * form rather than the runway's codes; finishRunway turns them back, so it has to run before the
 * chain moves on.
 */
#include "AirportFactory.h"

#include "IniEditor.h"
#include "Runway.h"
#include "SetupDescriptor.h"
#include "convertTo.h"
#include "elementForm.h"
#include "iniSection.h"

#include <algorithm>

namespace {

// RunCnt and FreqCnt are read back by name to size the chain, so renaming either key means
// changing its reader too.
const std::vector<FormRow> airportRows = {
    {"Type", "Type: ", "AIRPORT", SetupValueType::NOT_EDITABLE},
    {"Long", "Longitude: ", "8", SetupValueType::DOUBLE},
    {"Lat", "Latitude: ", "49", SetupValueType::DOUBLE},
    {"Ident", "Identifier: ", "XXXX", SetupValueType::STRING},
    {"Name", "Name: ", "Airport", SetupValueType::STRING},
    {"Rem", "Remarks: ", "-", SetupValueType::STRING},
    {"Ele", "Elevation: ", "0", SetupValueType::INT},
    {"Fuel", "Fuel: ", "100LL, JETA1", SetupValueType::STRING},
    {"Clsd", "Closed", "0", SetupValueType::BOOLEAN},
    {"Heli", "Heliport", "0", SetupValueType::BOOLEAN},
    {"Prv", "Private", "0", SetupValueType::BOOLEAN},
    {"Gldr", "Glider activities", "0", SetupValueType::BOOLEAN},
    {"FreqCnt", "#Frequencies: ", "1", SetupValueType::INT},
    {"RunCnt", "#Runways: ", "1", SetupValueType::INT},
    {"Towered", "Towered Airport", "0", SetupValueType::BOOLEAN},
    {"Military", "Military Airport", "0", SetupValueType::BOOLEAN},
    {"TPAlt", "Traffic Pattern Altitude (AGL):", "1000", SetupValueType::INT},
};

// The order matters: the first choice, SOLID, stands in for a stored surface that isn't in the
// list.
const char* const SURFACES = "SOLID;CRACKED;GRASS;WATER";
const char* const TRAFFIC_SIDES[] = {"TP0", "TP1"};

const std::vector<FormRow> runwayRows = {
    {"Type", "Type: ", SURFACES, SetupValueType::ONE_OF},
    {"Len", "Length [feet]: ", "0", SetupValueType::INT},
    {"Width", "Width [feet]: ", "0", SetupValueType::INT},
    {"Dir", "Direction: ", "180", SetupValueType::INT},
    {TRAFFIC_SIDES[0], "Left traffic? (this side)", "1", SetupValueType::BOOLEAN},
    {TRAFFIC_SIDES[1], "Left traffic? (other side)", "1", SetupValueType::BOOLEAN},
    {"Light", "Light", "0", SetupValueType::BOOLEAN},
    {"Lat0", "Threshhold latitude if available (this side):", "", SetupValueType::DOUBLE},
    {"Long0", "Threshhold longitude if available (this side):", "", SetupValueType::DOUBLE},
    {"Lat1", "Threshhold latitude if available (other side):", "", SetupValueType::DOUBLE},
    {"Long1", "Threshhold longitude if available (other side):", "", SetupValueType::DOUBLE},
    {"Ele0", "Elevation if available (this side):", "", SetupValueType::DOUBLE},
    {"Ele1", "Elevation if available (other side):", "", SetupValueType::DOUBLE},
    {"Name0", "Name e.g. 36L (this side):", "", SetupValueType::STRING},
    {"Name1", "Name e.g. 18R (other side):", "", SetupValueType::STRING},
    {"Slope0", "Glide slope in degrees (this side):", "", SetupValueType::DOUBLE},
    {"Slope1", "Glide slope in degrees (other side):", "", SetupValueType::DOUBLE},
};

const std::vector<FormRow> frequencyRows = {
    {"Name", "Frequency Name: ", "", SetupValueType::STRING},
    {"MHZ0", "Frequency (Megahertz): ", "", SetupValueType::INT},
    {"KHZ0", "Frequency (Kilohertz): ", "", SetupValueType::INT},
};

// The check box of a traffic side asks "Left traffic?"; the runway keeps the side as its code.
std::string sideText(bool left) { return left ? "1" : "0"; }
// Any text other than "1", an empty one included, counts as right.
int sideCode(const std::string& ticked) { return ticked == sideText(true) ? Runway::LEFT : Runway::RIGHT; }

bool isSurfaceChoice(const std::string& word) {
  const std::vector<std::string> choices = SetupDescriptor::choices(SURFACES);
  return std::find(choices.begin(), choices.end(), word) != choices.end();
}

}  // namespace

AirportFactory::AirportFactory(Context* context, const ChartRenderServices& services) : AChartElementFactory(context, services, IChartElement::AIRPORT, true) {}

// All three forms are added up front, so that a confirmation can be told by the address of its
// form. The step copies the chain, but that holds only references: the dialog, its forms and this
// factory have to live as long as the step.
CustomElementDialog::Step AirportFactory::prepare(CustomElementDialog& dialog) {
  const Chain chain{dialog, dialog.addForm(makeElementForm(context, airportRows)),
                    dialog.addForm(makeElementForm(context, runwayRows)),
                    dialog.addForm(makeElementForm(context, frequencyRows))};
  dialog.open(chain.airportForm, "");
  return [this, chain](CommonIniEditor& confirmed) { return afterConfirmation(chain, confirmed); };
}

CustomElementDialog::Next AirportFactory::afterConfirmation(const Chain& chain, CommonIniEditor& confirmed) {
  IniFile& ini = chain.dialog.getIni();
  if (&confirmed == &chain.airportForm) {
    // With RunCnt 2 and FreqCnt 1 the chain is airport, Run0, Run1, Freq0, store. With both counts
    // 0 the airport is stored right away. The index restarts here because it is a member and keeps
    // its value from an earlier chain.
    runwayCount = formCount(ini, "", "RunCnt");
    currentRunway = 0;
    return runwayCount > 0 ? openRunway(chain) : startFrequencies(chain);
  }
  if (&confirmed == &chain.runwayForm) {
    // This has to come before the increment, since runwaySection is built from currentRunway;
    // otherwise the next runway's section would be converted.
    finishRunway(ini);
    ++currentRunway;
    return currentRunway < runwayCount ? openRunway(chain) : startFrequencies(chain);
  }
  ++currentFrequency;
  return currentFrequency < frequencyCount ? openFrequency(chain) : CustomElementDialog::STORE;
}

std::string AirportFactory::runwaySection() const { return "Run" + std::to_string(currentRunway); }

// A stored traffic side other than left shows unticked, and a surface that is none of the choices
// as the first choice; a row left as shown keeps the stored code (an unknown side or surface stays
// unknown).
CustomElementDialog::Next AirportFactory::openRunway(const Chain& chain) {
  IniFile& ini = chain.dialog.getIni();
  const std::string section = runwaySection();
  // Only empty counts become "0"; those of a stored runway stay as they are.
  for (const char* key : {"App0Cnt", "App1Cnt"}) {
    if (ini.get(section, key).empty()) ini.set(section, key, "0");
  }
  // Entries left from the previous runway would otherwise be written into this one's section.
  shownCodes.clear();
  for (const char* key : TRAFFIC_SIDES) {
    // A new runway has no stored side, so there is nothing to remember for this row.
    if (!ini.isAvailable(section, key)) continue;
    const std::string stored = ini.get(section, key);
    const std::string shown = sideText(getFromIniSection(ini, section, key, 0) == Runway::LEFT);
    if (shown != stored) shownCodes.push_back({key, stored, shown});
  }
  const std::string surface = ini.get(section, "Type");
  if (ini.isAvailable(section, "Type") && !isSurfaceChoice(surface)) {
    shownCodes.push_back({"Type", surface, SetupDescriptor::choices(SURFACES).front()});
  }
  // The shown texts go into the section before the form opens on it. The stored codes survive only
  // in shownCodes until finishRunway.
  for (const ShownCode& code : shownCodes) ini.set(section, code.key, code.shown);
  chain.dialog.open(chain.runwayForm, section);
  return CustomElementDialog::NEXT_FORM_OPENED;
}

// A row left as shown gets back its stored code; a ticked side becomes the runway's code for it.
void AirportFactory::finishRunway(IniFile& ini) {
  const std::string section = runwaySection();
  std::vector<std::string> kept;
  for (const ShownCode& code : shownCodes) {
    // A differing text means the row was edited, so the stored code is dropped in favour of the
    // new entry.
    if (ini.get(section, code.key) != code.shown) continue;
    ini.set(section, code.key, code.stored);
    kept.push_back(code.key);
  }
  // Restored rows are skipped because they hold a code again, not a tick, and would be recoded as
  // left or right. An unknown side left unticked thus stays unknown, while ticking it stores the
  // code for left.
  for (const char* key : TRAFFIC_SIDES) {
    if (std::find(kept.begin(), kept.end(), key) == kept.end()) {
      ini.set(section, key, convertToString(sideCode(ini.get(section, key))));
    }
  }
}

CustomElementDialog::Next AirportFactory::startFrequencies(const Chain& chain) {
  // The count is read when the frequencies start, which is after the last runway form if there are
  // runways.
  frequencyCount = formCount(chain.dialog.getIni(), "", "FreqCnt");
  currentFrequency = 0;
  return frequencyCount > 0 ? openFrequency(chain) : CustomElementDialog::STORE;
}

// An entry keeps the frequencies it has beyond the first; a new one has the form's.
CustomElementDialog::Next AirportFactory::openFrequency(const Chain& chain) {
  IniFile& ini = chain.dialog.getIni();
  const std::string section = "Freq" + std::to_string(currentFrequency);
  // A missing or zero count becomes 1 so that the entry counts the frequency being edited; a count
  // of 3 stays 3.
  if (formCount(ini, section, "Count") < 1) ini.set(section, "Count", "1");
  chain.dialog.open(chain.frequencyForm, section);
  return CustomElementDialog::NEXT_FORM_OPENED;
}
