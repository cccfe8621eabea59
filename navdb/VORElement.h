#ifndef VANTREL_VORELEMENT_H
#define VANTREL_VORELEMENT_H

#include "Frequency.h"
#include "ARadioStationElement.h"

#include <cstdint>
#include <string>

// A VOR-type radio navigation station: VOR, VORTAC, VORDME or TACAN.
//
// Body: latitude, longitude (doubles), frequency megahertz and kilohertz (int32), identifier, name,
// flight service stations, remarks (strings), kind (int32), TACAN channel (string), high-altitude,
// low-altitude and airway use (flag bytes), magnetic variation (float). Summary byte 1: the usage
// bits of usageBits.
class VORElement : public ARadioStationElement {
 public:
  // Values of vorType; a stored record may hold any other value, which counts as a plain VOR.
  static constexpr int32_t PLAIN_VOR = 0;
  static constexpr int32_t VORTAC = 1;
  static constexpr int32_t VORDME = 2;
  static constexpr int32_t TACAN = 3;

  // "VOR", "VORTAC", "VORDME", "TACAN", indexed by vorType.
  static const std::wstring vorTypeNames[4];
  // The entry of vorTypeNames for the kind; "VOR" for a kind outside the table.
  static const std::wstring& getVorTypeName(int32_t vorType);

  VORElement();

  void merge(IChartElement* other) override;
  void setDefaults() override;
  // "VOR" with the station frequency (VOR, VORTAC, VORDME) and "TACAN: <channel>" with a zero
  // frequency (VORTAC, TACAN).
  std::map<std::string, std::vector<Frequency>> getNavFrequencies() override;
  std::string createAML(units::UnitConverter* units, const std::string& captionAttributes) override;

  // A megahertz part of 0 or a kilohertz part of -1 counts as unknown when records are merged.
  Frequency frequency;
  std::string flightServiceStations;
  int32_t vorType;
  std::string tacanChannel;

 protected:
  RecordFields fields() override;
  // The word of vorType: "VOR", "VORTAC", "VORDME" or "TACAN".
  std::string getKindWord() override;
};

#endif
