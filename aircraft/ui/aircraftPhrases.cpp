/*
 * Finds a screen text by its key, first in the phrases of the global language manager, with a
 * built-in English table behind them. The table is passed along as the fallback while a language
 * is loaded and answers alone when there is none.
 */
#include "aircraftPhrases.h"

#include "ConstantLanguagePhrases.h"
#include "LanguageManager.h"

namespace {

const ConstantLanguagePhrases& englishPhrases() {
  // Being a function-local static, the table is built at the first call and then stays until the
  // program ends, so its address can be passed as a fallback without anyone owning it. In the
  // literals, each doubled backslash before a comma is one backslash in the stored text; keep the
  // pair when a text is edited.
  static const ConstantLanguagePhrases phrases(std::vector<ConstantLanguagePhrases::Phrase>{
      {L"Aircraft::NAME", L"Aircraft name:"},
      {L"Aircraft::VSO", L"Vso (stall speed in landing config\\, lower end of white arc) [knots]:"},
      {L"Aircraft::VS", L"Vs (normal stall speed\\, lower end of green arc) [knots]:"},
      {L"Aircraft::VFE", L"Vfe (max. flap extended speed\\, upper end of white arc) [knots]:"},
      {L"Aircraft::VNO", L"Vno (max. structural cruising speed\\, lower end of yellow arc) [knots]:"},
      {L"Aircraft::VNE", L"Vne (never exceed speed\\, red line) [knots]:"},
      {L"Aircraft::VSSE", L"Vsse (safe single engine speed\\, -1 if n/A\\, blue line) [knots]:"},
      {L"Aircraft::VBE", L"Vbe (minimum sink speed) [knots]:"},
      {L"Aircraft::VBG", L"Vbg (best glide speed) [knots]:"},
      {L"Aircraft::INV_GLIDE_RATIO", L"Inverse Glide Ratio (= 1/GlideRatio):"},
      {L"Aircraft::ICAO_ADDRESS", L"24-Bit ICAO Adress (decimal\\, useful to filter traffic):"},
      {L"Aircraft::CALL_SIGN", L"Call Sign / Name (useful to filter traffic):"},
      {L"Aircraft::isHeli", L"aircraft is a helicopter"},
      {L"Aircraft::landingPadDiameter", L"Required landing pad diameter (heli) [m]:"},
      {L"Aircraft::rotorDiameter", L"Rotor diameter (heli) [m]:"},
      {L"Aircraft::CHECKLIST_NAME", L"Checklist Name: "},
      {L"Aircraft::CHECKLIST_TITLE", L"Checklist (each line corresponds to a checklist item):"},
      {L"AircraftManager::CURRENT", L"Current Aircraft: "},
      {L"AircraftManager::CONFIRM_DELETE", L"Do you really want to delete the selected aircraft?"},
      {L"AircraftManager::ERROR_DELETE", L"Error: You can not delete the last available aircraft."},
      {L"AircraftManager::ENGINESENSORS", L"Configure Engine Sensors"},
      {L"AircraftManager::CAN", L"Configure CANaerospace"},
      {L"OK", L"OK"},
      {L"HELP", L"Help"},
      {L"CANCEL", L"Cancel"},
      {L"DELETE", L"Delete"},
      {L"EDIT", L"Edit"},
      {L"NEW", L"New"},
      {L"NO", L"No"},
      {L"YES", L"Yes"},
      {L"PLEASE_WAIT", L"Please wait..."},
  });
  return phrases;
}

}  // namespace

const std::wstring& aircraftPhrase(const std::wstring& key) {
  // Both the manager and its phrases are tested, so a text can be asked for while either is null.
  // In that case the English table gets no further fallback.
  if (lmgr && lmgr->getPhrases()) return lmgr->getPhrases()->getPhrase(key, &englishPhrases());
  return englishPhrases().getPhrase(key, nullptr);
}
