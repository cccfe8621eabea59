#ifndef VANTREL_AIRPORTFACTORY_H
#define VANTREL_AIRPORTFACTORY_H

#include "AChartElementFactory.h"

#include <cstdint>
#include <string>
#include <vector>

// Airports: a custom one is edited in a chain of forms, the airport form, then one runway form per
// counted runway (sections "Run0", "Run1" ...), then one frequency form per counted frequency entry
// (sections "Freq0", "Freq1" ...); the counts are read when the airport form is confirmed, and the
// last confirmation stores the airport. A frequency form edits the first frequency of its entry;
// the entry's further frequencies stay.
class AirportFactory : public AChartElementFactory {
 public:
  // services: what its element dialog uses of the program.
  explicit AirportFactory(Context* context, const ChartRenderServices& services = ChartRenderServices());

  std::wstring getName() override { return L"Airport"; }

 protected:
  CustomElementDialog::Step prepare(CustomElementDialog& dialog) override;

 private:
  // A row of the runway form that shows a stored runway's code otherwise than stored, and the
  // stored text it keeps while the row is left as shown.
  struct ShownCode {
    std::string key;
    std::string stored;
    std::string shown;
  };
  struct Chain {
    CustomElementDialog& dialog;
    CommonIniEditor& airportForm;
    CommonIniEditor& runwayForm;
    CommonIniEditor& frequencyForm;
  };

  CustomElementDialog::Next afterConfirmation(const Chain& chain, CommonIniEditor& confirmed);
  CustomElementDialog::Next openRunway(const Chain& chain);
  void finishRunway(IniFile& ini);
  CustomElementDialog::Next startFrequencies(const Chain& chain);
  CustomElementDialog::Next openFrequency(const Chain& chain);
  std::string runwaySection() const;

  int32_t runwayCount = 0;
  int32_t currentRunway = 0;
  int32_t frequencyCount = 0;
  int32_t currentFrequency = 0;
  std::vector<ShownCode> shownCodes;
};

#endif
