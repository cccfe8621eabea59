#ifndef VANTREL_NDBELEMENT_H
#define VANTREL_NDBELEMENT_H

#include "ARadioStationElement.h"

#include <cstdint>
#include <string>

// A non-directional radio beacon.
//
// Body: latitude, longitude (doubles), frequency in kHz (int32), identifier, name, remarks
// (strings), high-altitude, low-altitude and airway use (flag bytes), magnetic variation (float):
// 39 bytes and the bytes of the three texts. Summary byte 1: the usage bits of usageBits.
class NDBElement : public ARadioStationElement {
 public:
  NDBElement();

  void merge(IChartElement* other) override;
  void setDefaults() override;
  // The one key "NDB: <kHz> khz" with a zero frequency.
  std::map<std::string, std::vector<Frequency>> getNavFrequencies() override;

  // The frequency in kHz with at least three digits: "007", "375", "1750"; the sign of a negative
  // value goes before the digits ("-005").
  std::string getFormattedFrequency() const;

  // kHz; 0 and -1 count as unknown when records are merged.
  int32_t frequency;

 protected:
  RecordFields fields() override;
  // "NDB".
  std::string getKindWord() override { return "NDB"; }
};

#endif
