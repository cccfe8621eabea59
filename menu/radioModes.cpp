/*
 * Translates between the mode numbers of the list, the capabilities of the receivers and the
 * frequencies they are tuned to. The modes table drives modeName and plan, while modeOf goes the
 * other way with literal mode numbers. Nothing here touches a radio: plan only returns the
 * outcome, the assignments and the text for the pilot.
 */
#include "radioModes.h"

#include "airData.h"
#include "convertTo.h"
#include "flightPlanText.h"

#include <cmath>

namespace radiomodes {
namespace {

struct Mode {
  const wchar_t* name;
  unsigned needed;
  Capability first;
  Capability second;
};

// The position in this table is the mode number. modeOf returns these positions as literals, so
// reordering the rows means changing it too.
const Mode modes[modeCount] = {
    {L"Off", 1, NONE, NONE},
    {L"ADS-B 1090 + 978 Mhz", 2, ADSB_1090, UAT_978},
    {L"ADS-B 1090 Mhz", 1, ADSB_1090, NONE},
    {L"ADS-B 978 Mhz", 1, UAT_978, NONE},
    {L"ILS (LOC+GS)", 2, LOCALIZER, GLIDESLOPE},
    {L"ADS-B 1090 Mhz + LOC", 2, ADSB_1090, LOCALIZER},
    {L"LOC", 1, LOCALIZER, NONE},
};

uint64_t fixedFrequency(Capability capability, uint64_t localizerHz, uint64_t glideslopeHz) {
  switch (capability) {
    case ADSB_1090: return 1090000000;
    case UAT_978: return 978000000;
    case GLIDESLOPE: return glideslopeHz;
    default: return localizerHz;
  }
}

}  // namespace

const wchar_t* modeName(int mode) { return mode >= 0 && mode < modeCount ? modes[mode].name : L""; }

int modeOf(unsigned receiverCount, Capability first, uint64_t firstHz, Capability second, uint64_t secondHz,
           uint64_t& frequencyHz) {
  // A localizer on the first receiver takes precedence; the second one supplies the frequency only
  // when the first is no localizer.
  frequencyHz = first == LOCALIZER ? firstHz : 0;
  if (receiverCount >= 2 && second != NONE) {
    if (second == LOCALIZER && first != LOCALIZER) frequencyHz = secondHz;
    if (second == UAT_978) return 1;
    if (second == GLIDESLOPE) return 4;
    if (second == LOCALIZER) return 5;
    return 0;
  }
  if (first == ADSB_1090) return 2;
  if (first == UAT_978) return 3;
  if (first == LOCALIZER) return 6;
  return 0;
}

Plan plan(int mode, unsigned receiverCount, uint64_t localizerHz) {
  Plan result;
  if (receiverCount == 0) {
    result.message = L"Error: No radio available.";
    return result;
  }
  // Mode -1 ends here as well. ILS (mode 4) needs two receivers, so with one it is refused.
  if (mode < 0 || mode >= modeCount || receiverCount < modes[mode].needed) {
    result.outcome = Plan::NOT_ENOUGH_RADIOS;
    result.message = L"Error: Probably not enough radios available.";
    return result;
  }
  const Mode& m = modes[mode];
  const uint64_t glideslopeHz = getGlideSlopeFrequency(static_cast<unsigned long>(localizerHz));
  // A glideslope frequency of 0 means no localizer channel. Only ILS depends on the pairing, so
  // the LOC modes go on with such a frequency.
  if (m.second == GLIDESLOPE && glideslopeHz == 0) {
    result.outcome = Plan::INVALID_LOCALIZER;
    result.message = L"Error: Invalid localizer frequency.";
    return result;
  }
  result.outcome = Plan::SWITCH;
  result.message = mode == 0 ? std::wstring(L"Turning off Radios ...")
                             : L"Switching to " + std::wstring(m.name) + L" ...";
  result.message += L"\nThis may take a few seconds ...";
  for (unsigned i = 0; i < receiverCount; ++i) {
    // Receivers beyond the second get NONE: mode 5 on three receivers gives ADSB_1090, LOCALIZER,
    // NONE.
    const Capability use = i == 0 ? m.first : i == 1 ? m.second : NONE;
    result.receivers.push_back({use, fixedFrequency(use, localizerHz, glideslopeHz)});
  }
  return result;
}

uint64_t frequencyOf(const std::wstring& text) {
  const double megahertz = flightplantext::number(text);
  // The negated comparison also rejects NaN, and the upper limit keeps the product at 1e12 Hz or
  // less, well within llround's range.
  if (!(megahertz > 0.0) || megahertz > 1.0e6) return 0;
  return static_cast<uint64_t>(std::llround(megahertz * 1000000.0));
}

std::wstring frequencyText(uint64_t hz) { return roundToString<wchar_t>(static_cast<double>(hz) / 1000000.0, 3); }

std::wstring stepped(const std::wstring& text, long stepHz) {
  // Signed arithmetic lets the step pass below zero before it is clamped: 0.01 MHz stepped by
  // -50000 Hz gives -40000, hence 0.
  const long long next = static_cast<long long>(frequencyOf(text)) + stepHz;
  return frequencyText(next < 0 ? 0 : static_cast<uint64_t>(next));
}

}  // namespace radiomodes
