/*
 * Formats radio frequencies from whole numbers, padding the kilohertz so that 5 reads as .005 and
 * cannot be taken for .5.
 */
#include "frequencyText.h"

#include <cstdio>

std::string frequencyText(const Frequency& frequency) {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%03d", frequency.megahertz, frequency.kilohertz);
  return text;
}

std::string frequencyListText(const std::vector<Frequency>& frequencies) {
  std::string text;
  for (const Frequency& f : frequencies) {
    if (!text.empty()) text += ", ";
    text += frequencyText(f);
  }
  return text;
}
