/*
 * Builds a copy character by character, so an ampersand it writes itself is never escaped a second
 * time.
 */
#include "htmlEscape.h"

std::string htmlEscape(const std::string& text) {
  std::string html;
  html.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '"': html += "&quot;"; break;
      case '&': html += "&amp;"; break;
      case '<': html += "&lt;"; break;
      case '>': html += "&gt;"; break;
      default: html += c;
    }
  }
  return html;
}
