#ifndef VANTREL_RADIOMODES_H
#define VANTREL_RADIOMODES_H

#include <cstdint>
#include <string>
#include <vector>

// The usage modes of the radio receivers the radio-mode window offers, and what choosing one means
// for each receiver. Capabilities as the radio managers number them: 0 none, 1 ADS-B 1090 MHz,
// 2 localizer, 3 glideslope, 4 UAT 978 MHz.
namespace radiomodes {

constexpr int modeCount = 7;
enum Capability : int { NONE = 0, ADSB_1090 = 1, LOCALIZER = 2, GLIDESLOPE = 3, UAT_978 = 4 };

// "Off", "ADS-B 1090 + 978 Mhz", ... "LOC": the list's entries in order.
const wchar_t* modeName(int mode);

// The mode the receivers' present use stands for (receiver 1 only where there are two), and in
// frequencyHz the localizer frequency to show (0 for none).
int modeOf(unsigned receiverCount, Capability first, uint64_t firstHz, Capability second, uint64_t secondHz,
           uint64_t& frequencyHz);

struct Assignment {
  Capability capability;
  uint64_t frequencyHz;
};
struct Plan {
  enum Outcome { SWITCH, NO_RADIO, NOT_ENOUGH_RADIOS, INVALID_LOCALIZER } outcome = NO_RADIO;
  // One per receiver, receiver 0 first, when the outcome is SWITCH.
  std::vector<Assignment> receivers;
  // What the pilot is told: the switching message, or the error.
  std::wstring message;
};
// What applying the mode (-1: none chosen) with the localizer frequency does to that many receivers.
// A frequency that is no localizer channel refuses ILS before anything is said of a switch.
Plan plan(int mode, unsigned receiverCount, uint64_t localizerHz);

// The edit box's MHz text in Hz, rounded (text that is no number: 0); and back with three decimals.
uint64_t frequencyOf(const std::wstring& text);
std::wstring frequencyText(uint64_t hz);
// The text after a step button (Hz, may be negative); never below 0.
std::wstring stepped(const std::wstring& text, long stepHz);

}  // namespace radiomodes

#endif
