/*
 * Turns the severity and error code of a FLARM status into one wide string. The two numbers are
 * looked up separately, the severity in a switch and the code in a table, and their texts are
 * joined only when both are found. Otherwise the message is made of the raw numbers, so the caller
 * gets a non-empty text for any input.
 */
#include "flarmStatusText.h"

#include <map>

namespace {

// Null means that the severity has no title. The caller must test for it, because building a
// std::wstring from a null pointer is undefined behaviour.
const wchar_t* flarmSeverityTitle(int severity) {
  switch (severity) {
    case 1: return L"FLARM Information";
    case 2: return L"FLARM reduced funtionality";
    case 3: return L"FLARM fatal error";
    default: return nullptr;
  }
}

// By the code as FLARM sends it, in hexadecimal.
const std::map<unsigned, const wchar_t*>& flarmErrorTexts() {
  // Built on the first call and shared by later ones; the initialisation of a local static is
  // thread-safe. The values point to string literals, which live as long as the program.
  static const std::map<unsigned, const wchar_t*> texts = {
      {0x11, L"Firmware expired. Please update firmware (see Calib -> GNSS/Flarm)."},
      {0x12, L"Firmware update error."},
      {0x21, L"Power error."},
      {0x22, L"UI error."},
      {0x23, L"Audio error."},
      {0x24, L"ADC error."},
      {0x25, L"SD card error."},
      {0x26, L"USB error."},
      {0x27, L"LED error."},
      {0x28, L"EEPROM error (28)."},
      {0x29, L"General hardware error."},
      {0x2A, L"Transponder receiver Mode-C/S/ADS-B unserviceable."},
      {0x2B, L"EEPROM error (2B)."},
      {0x2C, L"GPIO error."},
      {0x31, L"GPS communication error."},
      {0x32, L"Configuration of GPS module."},
      {0x33, L"GPS antenna."},
      {0x41, L"RF communication."},
      {0x42, L"Another FLARM device with the same Radio ID is being received. Alarms are suppressed for the relevant "
             L"device."},
      {0x43, L"Wrong ICAO 24-bit address or radio ID."},
      {0x51, L"Communication error."},
      {0x61, L"Flash memory error."},
      {0x71, L"Pressure sensor error."},
      {0x81, L"Obstacle database (e.g. incorrect file type)"},
      {0x82, L"Obstacle database expired."},
      {0x91, L"Flight recorder error."},
      {0x93, L"Engine-noise recording not possible."},
      {0x94, L"Range analyzer error."},
      {0xA1, L"Configuration error, e.g. while reading flarmcfg.txt from SD/USB."},
      {0xB1, L"Invalid obstacle database license (e.g. wrong serial number)."},
      {0xB2, L"Invalid IGC feature license"},
      {0xB3, L"Invalid AUD feature license"},
      {0xB4, L"Invalid ENL feature license"},
      {0xB5, L"Invalid RFB feature license"},
      {0xB6, L"Invalid TIS feature license"},
      {0xF1, L"Other"},
      {0x100, L"Generic error"},
      {0x101, L"Flash File System error"},
      {0x110, L"Failure updating firmware of external display"},
      {0x120, L"Device is operated outside the designated region."},
  };
  return texts;
}

}  // namespace

std::wstring flarmStatusText(int severity, unsigned code) {
  const wchar_t* title = flarmSeverityTitle(severity);
  const auto text = flarmErrorTexts().find(code);
  // Severity 3 with code 0x24 gives "FLARM fatal error:", a line break and "ADC error.".
  if (title && text != flarmErrorTexts().end()) return std::wstring(title) + L":\n" + text->second;
  // std::to_wstring writes decimal, so severity 0 with code 0x21 ends in "Error Code: 33".
  return L"Unknown FLARM error:\nSeverity: " + std::to_wstring(severity) + L" Error Code: " + std::to_wstring(code);
}
